/*
 * Builds the text table and picks the language that texts are read in. Instance makes the facade
 * on first use, loads the resource and passes it to Initialise, which takes the table, merges the
 * patches gathered so far, settles the default and then chooses the language. A patch takes a
 * second path: ApplyPatch gathers it, and ApplyPatchData merges it when the job counter calls
 * back. The table, the patches, the default language and the event are static, and ResetStatics
 * clears them along with the instance.
 */
#include "framework/localisation/LocalisationFacade.h"

#include "framework/startup/Facades.h"
#include "framework/startup/RunStatics.h"
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTreeOperations.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <utility>

namespace BraskEngine {

namespace {

std::optional<std::string> LoadResourceText() {
    if (engine::Engine::TryCurrent() == nullptr) return std::nullopt;
    return engine::Resources::Current().LoadText(LocalisationFacade::RESOURCE_PATH);
}

}  // namespace

std::unique_ptr<LocalisationFacade> LocalisationFacade::_instance;
JsonNodePtr LocalisationFacade::_localisationTable;
JsonNodePtr LocalisationFacade::_localisationPatchData;
std::string LocalisationFacade::_defaultLanguage;
PlayerPrefsValue<std::string> LocalisationFacade::_forcedLanguage = MakeForcedLanguage();
engine::Event<> LocalisationFacade::_onTextRefresh;
bool LocalisationFacade::_sIsDebugMenuAdded = false;
// Defined last because the statics of one file are initialised in order: the members that
// ResetStatics assigns exist before it is registered.
const bool LocalisationFacade::_resetRegistered = (RunStatics::Register(&LocalisationFacade::ResetStatics), true);

PlayerPrefsValue<std::string> LocalisationFacade::MakeForcedLanguage() {
    return PlayerPrefsValue<std::string>(
        SAVE_KEY_FORCE_LANGUAGE,
        [](std::string_view key, const std::string& defaultValue) {
            return engine::DeviceStore::GetString(key, defaultValue);
        },
        [](std::string_view key, const std::string& value) { engine::DeviceStore::SetString(key, value); },
        std::string(), false);
}

void LocalisationFacade::ResetStatics() {
    // The registration is withdrawn before the instance goes, so that Facades is not left with a
    // pointer to a destroyed facade.
    if (_instance) Facades<LocalisationFacade>::Register(nullptr);
    _instance.reset();
    _localisationTable.reset();
    _localisationPatchData.reset();
    _defaultLanguage.clear();
    _forcedLanguage = MakeForcedLanguage();
    _onTextRefresh.Clear();
    _sIsDebugMenuAdded = false;
    SHOW_DEBUG_STRING = false;
}

// Key is private, so other code cannot name it, while the constructor stays public as make_unique
// needs.
LocalisationFacade::LocalisationFacade(Key) : _patchJobs({this, &LocalisationFacade::ApplyPatchData}) {}

LocalisationFacade& LocalisationFacade::Instance() {
    if (_instance) return *_instance;
    _instance = std::make_unique<LocalisationFacade>(Key{});
    Facades<LocalisationFacade>::Register(_instance.get());
    const std::optional<std::string> text = LoadResourceText();
    if (!text) engine::Log::Warning(std::string(LOG_TAG) + "No text resource '" + RESOURCE_PATH + "'");
    // The instance is in place before the table is taken: refresh handlers may read texts.
    _instance->Initialise(text ? Extensions::LoadJson(*text) : nullptr);
    return *_instance;
}

void LocalisationFacade::Log(std::string_view message) {
    if (DO_DEBUG) engine::Log::Info("LocalisationFacade: " + std::string(message));
}

void LocalisationFacade::language(std::string_view code) {
    if (!IsAvailable(code)) {
        Log("Cannot set language to '" + std::string(code) + "' because it is not in available list of languages");
        return;
    }
    _language(std::string(code));
}

void LocalisationFacade::_language(std::string value) {
    // An unchanged code raises nothing. A new one is stored before the event, so handlers already
    // find the new language.
    if (value == _currentLanguage) return;
    _currentLanguage = std::move(value);
    _onTextRefresh.Raise();
}

// The pointer leads into the cache, which Initialise and ApplyPatchData drop, so it must not be
// kept across them. "EN|FR" starts as one empty string, fills to "EN" and gets a second string at
// the "|"; an empty list text thus gives one empty code.
const std::vector<std::string>* LocalisationFacade::availableLanguages() {
    if (!_localisation) {
        _cachedAvailableLanguages.reset();
        return nullptr;
    }
    if (_cachedAvailableLanguages) return &*_cachedAvailableLanguages;
    const JsonNodePtr list = GetData("Languages/list");
    if (!list || !list->IsString()) return nullptr;
    std::vector<std::string> languages(1);
    for (const char c : list->StringValue()) {
        if (c == '|') {
            languages.emplace_back();
        } else {
            languages.back() += c;
        }
    }
    _cachedAvailableLanguages = std::move(languages);
    return &*_cachedAvailableLanguages;
}

bool LocalisationFacade::IsAvailable(std::string_view code) {
    const std::vector<std::string>* languages = availableLanguages();
    return languages != nullptr && std::find(languages->begin(), languages->end(), code) != languages->end();
}

std::string LocalisationFacade::_pDefaultLanguage() {
    return _defaultLanguage.empty() ? std::string(_sDefaultLanguages.front()) : _defaultLanguage;
}

std::string LocalisationFacade::FixRightToLeftText(std::string text, int, bool) { return text; }

void LocalisationFacade::ForceLanguage(std::string_view code) {
    if (code.empty()) {
        _forcedLanguage.Delete();
    } else {
        _forcedLanguage._pValue(std::string(code));
    }
    engine::DeviceStore::Save();
    // Makes the whole choice again on the table already held; the gathered patches are merged in
    // again as well.
    Initialise(_localisationTable);
}

void LocalisationFacade::Initialise(const JsonNodePtr& table) {
    _localisationTable = table;
    _localisation = table && table->IsObject() && table->Has("localisation") ? table->Get("localisation") : nullptr;
    // The cached list was split from the previous table.
    _cachedAvailableLanguages.reset();
    // Patches come before the default, as they can change the language list that
    // SetDefaultLanguage checks.
    ApplyPatchData();
    if (_defaultLanguage.empty()) SetDefaultLanguage();

    const engine::DeviceLocale locale = engine::DeviceLocale::Current();
    Log("Default language code [" + _pDefaultLanguage() + "].");
    Log("looking for language on device: \nLANGUAGE ID: " + locale.languageId + " \nLANGUAGE: " + locale.language +
        " \n REGION: " + locale.region + " \n CURRENCY CODE: " + locale.currencyCode +
        " \n CURRENCY SYMBOL: " + locale.currencySymbol);

    std::string chosen = GetLanguageCode(locale.languageId);
    // Without a match the default steps in; when that is empty too, the current language ends up
    // empty.
    _language(chosen.empty() ? _defaultLanguage : std::move(chosen));
}

void LocalisationFacade::SetDefaultLanguage() {
    // The order of _sDefaultLanguages decides, not that of the list: "EN_UK|EN" gives "EN". With
    // neither in the list, the previous default stays.
    for (const char* candidate : _sDefaultLanguages) {
        if (!IsAvailable(candidate)) continue;
        _defaultLanguage = candidate;
        Log(std::string(LOG_TAG) + "Setting default language to '" + _defaultLanguage + "'");
        return;
    }
    engine::Log::Warning(std::string(LOG_TAG) + "Failed to set a valid default language");
}

void LocalisationFacade::ApplyPatch(const JsonNodePtr& patch) {
    if (!patch || !patch->IsObject()) return;
    // The patch is checked before the job begins, so that no job is left open by the early return.
    // Inside an outer BeginPatches the merge into the table waits, and several patches share one
    // refresh.
    BeginPatchJob();
    const JsonNodePtr texts = patch->Has("localisation") ? patch->Get("localisation") : nullptr;
    _localisationPatchData = Extensions::MergeJsonObjects(_localisationPatchData, texts);
    EndPatchJob();
}

void LocalisationFacade::ApplyPatchData() {
    if (!_localisationPatchData) return;
    // The gathered patches are kept after the merge, since Initialise has to apply them to a newly
    // taken table as well.
    _localisation = Extensions::MergeJsonObjects(_localisation, _localisationPatchData);
    _cachedAvailableLanguages.reset();
    SetDefaultLanguage();
    // Raised even when the language stays the same, as the texts may have changed. Within
    // Initialise this comes before the language is chosen, so a change of language raises a second
    // refresh.
    _onTextRefresh.Raise();
}

bool LocalisationFacade::TryGetSystemLanguageInfo(std::string& language, std::string& region) {
    const engine::DeviceLocale locale = engine::DeviceLocale::Current();
    // Both outputs are written even when the result is false.
    language = locale.languageId;
    region = locale.region;
    return !language.empty() && !region.empty();
}

}  // namespace BraskEngine
