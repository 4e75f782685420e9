/*
 * Answers questions about the build from one lazily filled record of KEY=VALUE lines. The named
 * facts go through GetVar, which has LoadIfNeeded fill the record before the first search;
 * Initialize does the parsing, whether the text comes from the resource or from a caller. The
 * parsed lines and the two cached sizes sit in State(), and ResetStatics, registered with
 * RunStatics, empties it so that the next lookup loads again. GetData reads the record without
 * loading it.
 */
#include "framework/lifecycle/OrvikBuildInfo.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/text/InvariantText.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Screen.h"

#include <cctype>

namespace BraskEngine::OrvikBuildInfo {

namespace {

constexpr const char* RESOURCE_NAME = "BuildInfo";

struct Record {
    // Absent until the first load.
    std::optional<std::vector<std::string>> keys;
    // Runs parallel to keys: values[i] belongs to keys[i], so both must grow together.
    std::vector<std::string> values;
    std::optional<std::string> data;
    // -1 marks a size that has not been read yet; CachedSize tests for it.
    int32_t width = -1;
    int32_t height = -1;
};

// A function-local static is built at its first use, so the record is ready even when another
// file's static initialiser asks for a fact.
Record& State() {
    static Record record;
    return record;
}

void ResetStatics() { State() = Record(); }

[[maybe_unused]] const bool resetRegistered = (RunStatics::Register(&ResetStatics), true);

// An empty text gives one empty part, and adjacent separators give an empty part between them. The
// result therefore has at least one element, which Initialize relies on for parts[0].
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

void LoadIfNeeded() {
    if (State().keys) return;
    std::optional<std::string> text;
    if (engine::Engine::TryCurrent() != nullptr) text = engine::Resources::Current().LoadText(RESOURCE_NAME);
    // Without an engine or a resource text, the empty text is parsed, which still sets keys: the
    // facts then give their defaults, and the resource is not tried again until the record is
    // reset.
    Initialize(text.value_or(""));
}

bool ReadsTrue(std::string_view value) {
    return engine::text::ParseBool(engine::text::TrimWhitespace(value)).value_or(false);
}

int32_t CachedSize(int32_t& cache, std::string_view key, int screenSize) {
    // A WIDTH of "1024" is parsed once and 1024 is kept. "wide" is no integer, so the screen size
    // of that moment is kept instead, and a later change of the screen does not show.
    if (cache == -1) {
        const std::string text = GetVar(key, std::to_string(screenSize));
        cache = engine::text::ParseInt32(text).value_or(screenSize);
    }
    return cache;
}

}  // namespace

void Initialize(std::string_view data) {
    Record& record = State();
    record.keys.emplace();
    record.values.clear();
    record.data = std::string(data);
    size_t start = 0;
    for (;;) {
        const size_t end = data.find('\n', start);
        std::string_view line =
            data.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The '\r' of a Windows line end is removed only where a '\n' follows; on a last line
        // without '\n' it stays part of the text.
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        const std::vector<std::string> parts = Split(line, '=');
        record.keys->push_back(parts[0]);
        // "A=b=c" splits into three parts, of which the first two are kept. A line without "=" is
        // stored with an empty value, so GetVar answers its key with the default.
        record.values.push_back(parts.size() > 1 ? parts[1] : std::string());
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

std::string GetVar(std::string_view key, std::string_view defaultValue) {
    LoadIfNeeded();
    const Record& record = State();
    for (size_t i = 0; i < record.keys->size(); ++i) {
        // The first match ends the search: an empty first line hides a filled later one with the
        // same key and gives the default.
        if ((*record.keys)[i] != key) continue;
        return record.values[i].empty() ? std::string(defaultValue) : record.values[i];
    }
    return std::string(defaultValue);
}

std::string GetDefine(std::string_view partialKey, std::string_view defaultValue) {
    for (const std::string& define : Split(GetVar("DEFINES", ""), ' ')) {
        // A define that contains the partial key is at least as long as it, so substr stays in
        // range.
        if (define.find(partialKey) != std::string::npos) return define.substr(partialKey.size());
    }
    return std::string(defaultValue);
}

std::vector<std::string> GetLanguages(std::string_view defaultLang) {
    std::vector<std::string> languages = _pLanguages();
    if (languages.empty()) languages.emplace_back(defaultLang);
    return languages;
}

std::optional<std::string> GetData() { return State().data; }

std::string _pAppName() { return GetVar("APP_NAME", "TAVRIN"); }
std::string _pBambooVersion() { return GetVar("BAMBOO_VERSION", "0"); }
std::string _pBuildDate() { return GetVar("BUILD_DATE", "1985-08-26 01:20:00"); }
std::string _pBuildId() { return GetVar("BUILD_ID", "Internal"); }
std::string _pBundleId() { return GetVar("BUNDLE_ID", ""); }
std::string _pBundleVersion() { return GetVar("BUNDLE_VERSION", "0"); }
std::string _pCertificate() { return GetVar("CERTIFICATE", ""); }
std::string _pDefines() { return GetVar("DEFINES", ""); }
std::string _pDeviceCapabilities() { return GetVar("DEVICE_CAPS", ""); }
std::string _pOsVersion() { return GetVar("OS_VERSION", ""); }
std::string _pPlatform() { return GetVar("PLATFORM", "Web"); }
std::string _pProjectCode() { return GetVar("PROJECT_CODE", "TAVRIN"); }
bool _pSplitApk() { return ReadsTrue(GetVar("SPLIT_APK", "false")); }
std::string _pTitle() { return GetVar("TITLE", "Project Title"); }
std::string _pVersion() { return GetVar("VERSION", "0"); }
std::string _pProject() { return GetVar("PROJECT", "TAVRIN"); }
std::string _pColour() { return GetVar("COLOR", "#000"); }
std::string _pExportFormat() { return GetVar("EXPORT_FORMAT", ""); }
bool _pWantAab() { return engine::text::ToLowerInvariant(_pExportFormat()) == "aab"; }
bool _pWantBitcode() { return engine::text::ToLowerInvariant(_pExportFormat()) == "bitcode"; }

std::vector<std::string> _pLanguages() {
    const std::string languages = GetVar("LANGS", "");
    // Split would give one empty string here, and GetLanguages would then see a filled list and
    // leave out its default.
    if (languages.empty()) return {};
    return Split(languages, '|');
}

int32_t _pWidth() { return CachedSize(State().width, "WIDTH", engine::Screen::Width()); }
int32_t _pHeight() { return CachedSize(State().height, "HEIGHT", engine::Screen::Height()); }

int32_t GetVarAsInteger(std::string_view key, std::string_view defaultValue) {
    const std::string value = GetVar(key, defaultValue);
    // The cast to unsigned char in the loop is needed because isdigit is undefined for a negative
    // char, which a byte outside ASCII can be.
    size_t digits = 0;
    while (digits < value.size() && std::isdigit(static_cast<unsigned char>(value[digits])) != 0) ++digits;
    // "120b7" has three leading digits and gives 120, with "b7" logged as left out; "-5" has none,
    // so it gives 0 with the warning.
    const std::optional<int32_t> number =
        digits > 0 ? engine::text::ParseInt32(std::string_view(value).substr(0, digits)) : std::nullopt;
    if (!number) {
        engine::Log::Warning(std::string(LOG_TAG) + std::string(key) + " \"" + value +
                             "\" is not an integer: 0 is used");
        return 0;
    }
    if (digits < value.size()) {
        engine::Log::Info(std::string(LOG_TAG) + std::string(key) + " \"" + value + "\" is read as " +
                          std::to_string(*number) + "; \"" + value.substr(digits) + "\" is left out");
    }
    return *number;
}

int32_t _pVersionAsInteger() { return GetVarAsInteger("VERSION", "0"); }
int32_t _pBambooVersionAsInteger() { return GetVarAsInteger("BAMBOO_VERSION", "0"); }

}  // namespace BraskEngine::OrvikBuildInfo
