/*
 * Turns text into key letters and back, either at once or spread over frames. The immediate forms
 * hand the text, key and addend to QueryScrambling, while the two routines go through four phases
 * here and pause along the way, so that a long text does not hold up one frame. Decoding undoes
 * the encoding phases in opposite order: letters to digits, reversal, removal of fillers, groups
 * to characters. An unusable key or addend ends either kind with an error line and an empty text.
 * The encrypt and decrypt members share one busy flag, which the completion delegate clears.
 */
#include "online/encryption/BasicEncryption.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Utf.h"
#include "utilities/web/QueryScrambling.h"

#include <algorithm>
#include <utility>

namespace BraskEngine {
namespace {

namespace Scrambling = QueryScrambling;

// Without a running engine the answer is null, the same as for a setting that is not there, so
// callers need one test for both.
const nlohmann::json* Setting(std::string_view path) {
    const engine::Engine* running = engine::Engine::TryCurrent();
    return running != nullptr ? running->Settings().Find(path) : nullptr;
}

std::string KeyOrDefault(const std::optional<std::string>& keyOverride) {
    // Only an absent override falls back to the setting; one that is present is used as it stands,
    // and an invalid one is refused later.
    return keyOverride ? *keyOverride : BasicEncryption::keyDefault();
}

void LogError(std::string_view what) { engine::Log::Error(std::string(BasicEncryption::LOG_TAG) + std::string(what)); }

// Scrambles or refuses with a line that says why; the text itself is never logged.
std::string ScrambleOrRefuse(std::string_view input, const std::string& key) {
    const std::optional<int64_t> addend = BasicEncryption::ScramblerAddend();
    if (!Scrambling::IsKeyValid(key) || !addend) {
        LogError("Can not scramble: the key or the addend setting is missing or invalid");
        return {};
    }
    std::mt19937 random = Scrambling::ClockSeededRandom();
    const std::optional<std::string> scrambled =
        Scrambling::Scramble(engine::text::Utf8ToUtf16(input), key, *addend, random);
    if (!scrambled) {
        LogError("Can not scramble a text of " + std::to_string(input.size()) +
                 " bytes: a character's code is too high for four digits");
        return {};
    }
    return *scrambled;
}

std::string UnscrambleOrRefuse(std::string_view input, const std::string& key) {
    const std::optional<int64_t> addend = BasicEncryption::ScramblerAddend();
    if (!Scrambling::IsKeyValid(key) || !addend) {
        LogError("Can not unscramble: the key or the addend setting is missing or invalid");
        return {};
    }
    const std::optional<std::u16string> text = Scrambling::Unscramble(input, key, *addend);
    if (!text) {
        LogError("Can not unscramble a text of " + std::to_string(input.size()) + " bytes: not made by the scrambler");
        return {};
    }
    return engine::text::Utf16ToUtf8(*text);
}

// Pauses the routine for a frame after each item whose index is a multiple of the threshold.
bool PausesAfter(size_t index) { return index % BasicEncryption::CHARACTER_THRESHOLD == 0; }

}  // namespace

std::string BasicEncryption::keyDefault() {
    const nlohmann::json* key = Setting(KEY_SETTING);
    // The type is tested first because get would throw on a value that is not a string.
    return key != nullptr && key->is_string() ? key->get<std::string>() : std::string();
}

std::optional<int64_t> BasicEncryption::ScramblerAddend() {
    const nlohmann::json* addend = Setting(ADDEND_SETTING);
    // A number written with a fraction, such as 5.0, is not an integer to the JSON library and
    // gives none.
    if (addend == nullptr || !addend->is_number_integer()) return std::nullopt;
    const auto value = addend->get<int64_t>();
    // Zero is refused along with negative numbers. An unsigned setting too large for int64_t turns
    // negative in the conversion above and is caught here as well.
    if (value <= 0 || value > Scrambling::GROUP_LIMIT) return std::nullopt;
    return value;
}

std::string BasicEncryption::EncryptImmediateFast(std::string_view input,
                                                  const std::optional<std::string>& keyOverride) {
    // An empty text returns before the settings are read, so it logs no error even when the key is
    // missing.
    if (input.empty()) return {};
    return ScrambleOrRefuse(input, KeyOrDefault(keyOverride));
}

std::string BasicEncryption::DecryptImmediateFast(std::string_view input,
                                                  const std::optional<std::string>& keyOverride) {
    if (input.empty()) return {};
    return UnscrambleOrRefuse(input, KeyOrDefault(keyOverride));
}

std::string BasicEncryption::GetEncryptedHexString(char16_t input, int idx) {
    // A missing addend counts as 0 here, whereas the whole-text forms refuse to work without one.
    return Scrambling::GroupDigits(input, idx, ScramblerAddend().value_or(0));
}

char16_t BasicEncryption::GetDecryptedHexString(std::string_view group, int idx) {
    return Scrambling::UnitOfGroup(group, idx, ScramblerAddend().value_or(0)).value_or(u'\uFFFD');
}

char16_t BasicEncryption::GetDecryptedHexString2(std::string_view buffer, int count, int idx) {
    // The sign is tested before the cast, which would turn a negative count into a huge one. In a
    // buffer of 8 characters, count 4 passes (4 + 4 = 8) and count 5 is refused (9).
    if (count < 0 || static_cast<size_t>(count) + 4 > buffer.size()) return u'\uFFFD';
    return GetDecryptedHexString(buffer.substr(static_cast<size_t>(count), 4), idx);
}

bool BasicEncryption::IsEncryptionKeyValid(std::string_view key) { return Scrambling::IsKeyValid(key); }

std::string BasicEncryption::encryptImmediate(std::string_view input) const {
    if (input.empty()) return {};
    return ScrambleOrRefuse(input, keyDefault());
}

// ---- Frame-stepped forms ---------------------------------------------------------------------------------

BasicEncryption* BasicEncryption::Instance() {
    // OnCreate is the one place that sets _instance, so the return below yields a component only
    // once AddComponent has led to that call. Encrypt and Decrypt therefore test for null.
    if (!_instance) {
        engine::GameObject& object = engine::GameObject::Create(OBJECT_NAME);
        object.SetHideFlags(engine::HideFlags::HideAndDontSave);
        engine::DontDestroyOnLoad(&object);
        object.AddComponent<BasicEncryption>();
    }
    return _instance.Get();
}

void BasicEncryption::Encrypt(std::string input) {
    // The routine reports through returnOnEncryptionComplete, so a caller that wants the result
    // sets that delegate first.
    BasicEncryption* component = Instance();
    if (component != nullptr) component->StartRoutine(component->EncryptSteps(std::move(input)));
}

void BasicEncryption::Decrypt(std::string input) {
    BasicEncryption* component = Instance();
    if (component != nullptr) component->StartRoutine(component->DecryptSteps(std::move(input)));
}

void BasicEncryption::encrypt(std::string input, const ReturnFunction& callback) {
    RunFrameStepped(std::move(input), callback, true);
}

void BasicEncryption::decrypt(std::string input, const ReturnFunction& callback) {
    RunFrameStepped(std::move(input), callback, false);
}

void BasicEncryption::RunFrameStepped(std::string input, const ReturnFunction& callback, bool encrypting) {
    if (_isBusy) {
        LogError(encrypting ? "Can not encrypt because busy!" : "Can not decrypt because busy!");
        callback(input);
        return;
    }
    _isBusy = true;
    ReturnFunction& completion = encrypting ? returnOnEncryptionComplete : returnOnDecryptionComplete;
    // Installed before the routine starts, because a refusal can reach it without a single pause.
    // The callback is captured by copy, since the routine may finish frames after this call has
    // returned. The flag is cleared first, so the callback already finds the component free.
    completion = ReturnFunction(this, [this, callback](const std::string& result) {
        _isBusy = false;
        callback(result);
    });
    if (encrypting) {
        StartRoutine(EncryptSteps(std::move(input)));
    } else {
        StartRoutine(DecryptSteps(std::move(input)));
    }
}

void BasicEncryption::encrpytionComplete(const std::string& result) {
    // An unset delegate is skipped, so a run started without a receiver simply loses its result.
    if (returnOnEncryptionComplete) returnOnEncryptionComplete(result);
}

void BasicEncryption::decrpytionComplete(const std::string& result) {
    if (returnOnDecryptionComplete) returnOnDecryptionComplete(result);
}

// The text is taken by value so that the coroutine keeps its own copy across pauses; a reference
// could outlive the caller's string. An empty text still gets the key check, then passes through
// the phases without a pause and gives an empty result.
engine::Routine BasicEncryption::EncryptSteps(std::string input) {
    // Key and addend are read once, so a settings change between two frames cannot mix two keys in
    // one text.
    const std::string key = keyDefault();
    const std::optional<int64_t> addend = ScramblerAddend();
    const std::u16string units = engine::text::Utf8ToUtf16(input);
    if (!Scrambling::IsKeyValid(key) || !addend) {
        LogError("Can not scramble: the key or the addend setting is missing or invalid");
        // Each way out of the routine reports a result, even a failed one. A new exit must do the
        // same, or a run started by encrypt would leave the component busy.
        encrpytionComplete({});
        co_return;
    }
    // Phase 1: the groups, the last character first.
    std::string digits;
    for (size_t i = 0; i < units.size(); ++i) {
        // The index counts from the end of the text: for "abc", i = 0 takes c, 1 takes b and 2
        // takes a. Decoding relies on the same numbering.
        const std::string group =
            Scrambling::GroupDigits(units[units.size() - 1 - i], static_cast<int64_t>(i), *addend);
        // Decoding cuts the digits into fours, so one group of five would shift all groups after
        // it.
        if (group.size() > 4) {
            LogError("Can not scramble a text of " + std::to_string(input.size()) +
                     " bytes: a character's code is too high for four digits");
            encrpytionComplete({});
            co_return;
        }
        digits += group;
        if (PausesAfter(i)) co_await engine::NextFrame{};
    }
    // Phase 2: the fillers.
    std::mt19937 random = Scrambling::ClockSeededRandom();
    // Both ends are included, which matches the 16 entries of bases.
    std::uniform_int_distribution<int> filler(0, 15);
    std::string mixed;
    for (size_t j = 0; j < digits.size(); ++j) {
        // A filler goes in front of the third digit, the sixth and so on: 12345678 becomes
        // 12x345x678. The fillers thus land at indexes 2, 6, 10, which is every fourth place of
        // the mixed text.
        if (j % 3 == 2) mixed.push_back(bases[static_cast<size_t>(filler(random))]);
        mixed.push_back(digits[j]);
        if (PausesAfter(j)) co_await engine::NextFrame{};
    }
    // Phase 3: the reversal.
    std::string reversed;
    for (size_t r = 0; r < mixed.size(); ++r) {
        reversed.push_back(mixed[mixed.size() - 1 - r]);
        if (PausesAfter(r)) co_await engine::NextFrame{};
    }
    // Phase 4: digits to key letters.
    std::string letters;
    for (size_t l = 0; l < reversed.size(); ++l) {
        // The digit's place in bases picks the letter: 0 takes key[0] and A takes key[10]. A digit
        // not found there would index the key with npos, so the groups must be written with the
        // characters of bases.
        letters.push_back(key[bases.find(reversed[l])]);
        if (PausesAfter(l)) co_await engine::NextFrame{};
    }
    encrpytionComplete(letters);
}

engine::Routine BasicEncryption::DecryptSteps(std::string input) {
    const std::string key = keyDefault();
    const std::optional<int64_t> addend = ScramblerAddend();
    if (!Scrambling::IsKeyValid(key) || !addend) {
        LogError("Can not unscramble: the key or the addend setting is missing or invalid");
        decrpytionComplete({});
        co_return;
    }
    // Phase 1: key letters to digits; other characters are dropped.
    std::string digits;
    for (size_t i = 0; i < input.size(); ++i) {
        const size_t at = key.find(input[i]);
        // The reverse lookup: the letter at index 10 of the key gives A. Since find stops at the
        // first match, a key with a repeated letter could not be read back.
        if (at != std::string::npos) digits.push_back(bases[at]);
        if (PausesAfter(i)) co_await engine::NextFrame{};
    }
    // Phase 2: the reversal.
    std::string reversed;
    for (size_t r = 0; r < digits.size(); ++r) {
        reversed.push_back(digits[digits.size() - 1 - r]);
        if (PausesAfter(r)) co_await engine::NextFrame{};
    }
    // Phase 3: the fillers go.
    std::string kept;
    for (size_t p = 0; p < reversed.size(); ++p) {
        // Counts positions with the fillers still in: from 12x345x678, indexes 2 and 6 go and
        // 12345678 is left.
        if (p % 4 != 2) kept.push_back(reversed[p]);
        if (PausesAfter(p)) co_await engine::NextFrame{};
    }
    // Only whole groups can be decoded; 7 remaining digits are refused, while none at all pass and
    // give an empty text.
    if (kept.size() % 4 != 0) {
        LogError("Can not unscramble a text of " + std::to_string(input.size()) + " bytes: not made by the scrambler");
        decrpytionComplete({});
        co_return;
    }
    // Phase 4: the groups from the front; each character goes in front of those decoded before it.
    std::u16string text;
    for (size_t e = 0; e < kept.size(); e += 4) {
        // e / 4 is the group's number, which equals the index used in encoding, so the first
        // group, number 0, holds the last character.
        const std::optional<char16_t> unit =
            Scrambling::UnitOfGroup(std::string_view(kept).substr(e, 4), static_cast<int64_t>(e / 4), *addend);
        if (!unit) {
            LogError("Can not unscramble a text of " + std::to_string(input.size()) +
                     " bytes: not made by the scrambler");
            decrpytionComplete({});
            co_return;
        }
        // For "abc" the groups arrive as c, b, a, and the text grows from c to bc to abc.
        text.insert(text.begin(), *unit);
        // Counts groups, not digits, so the pauses come after groups 0, 200, 400, that is at e =
        // 0, 800, 1600.
        if (PausesAfter(e / 4)) co_await engine::NextFrame{};
    }
    decrpytionComplete(engine::text::Utf16ToUtf8(text));
}

void BasicEncryption::Describe(engine::TypeBuilder<BasicEncryption>& type) { (void)type; }

void BasicEncryption::OnCreate() {
    // The first component stays registered; a later one leaves the reference alone.
    if (_instance) return;
    _instance = this;
}

void BasicEncryption::OnRemove() {
    // Removing an unregistered duplicate must not clear the reference to the one in use. Once the
    // registered one goes, the next Instance call makes a new object.
    if (_instance.Get() == this) _instance.Reset();
}

ENGINE_REGISTER_TYPE(BasicEncryption)
}  // namespace BraskEngine
