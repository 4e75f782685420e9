#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// The framework's reversible text scrambler (utilities/web/QueryScrambling.h), whose one use in the game is
// the query of the game's web API: the output is lower-case letters only and needs no URL escaping. The key
// and the addend are settings that the game's web service shares ("webApi.scramblerKey",
// "webApi.scramblerAddend"); the scrambling is an obfuscation, not a protection.
//
// The immediate forms are pure apart from their random fillers. A text that cannot be scrambled (an invalid
// key, a missing addend, or a character whose code + position + addend needs a fifth digit) and a text that
// was not made by the scrambler give the empty text and an error line, never a corrupted text.
//
// The frame-stepped forms run as routines of the one component, which is made on first use on a hidden
// object "BasicEncryption" that survives scene loads; only one runs at a time.
//   std::string x = BasicEncryption::EncryptImmediateFast("command=getEvents", std::nullopt);
class BasicEncryption final : public engine::Component {
    ENGINE_TYPE(BasicEncryption, engine::Component)
public:
    static constexpr const char* LOG_TAG = "[BasicEncryption] ";
    static constexpr const char* OBJECT_NAME = "BasicEncryption";
    static constexpr const char* KEY_SETTING = "webApi.scramblerKey";
    static constexpr const char* ADDEND_SETTING = "webApi.scramblerAddend";
    static constexpr std::string_view bases = "0123456789ABCDEF";
    static constexpr int CHARACTER_THRESHOLD = 200;

    using ReturnFunction = engine::Delegate<void(const std::string&)>;

    // The default key and the addend, from the running engine's settings (empty and none without them).
    static std::string keyDefault();
    static std::optional<int64_t> ScramblerAddend();

    static std::string EncryptImmediateFast(std::string_view input, const std::optional<std::string>& keyOverride);
    static std::string DecryptImmediateFast(std::string_view input, const std::optional<std::string>& keyOverride);
    // The four-digit group of the character at `idx` (more digits when it passes four).
    static std::string GetEncryptedHexString(char16_t input, int idx);
    // The character of a four-digit group at `idx`; U+FFFD when the group is not one.
    static char16_t GetDecryptedHexString(std::string_view group, int idx);
    // The character of the group that starts at `count` in `buffer`.
    static char16_t GetDecryptedHexString2(std::string_view buffer, int count, int idx);
    static bool IsEncryptionKeyValid(std::string_view key);

    // Scrambles with keyDefault at once.
    std::string encryptImmediate(std::string_view input) const;

    // The frame-stepped forms: the result reaches returnOnEncryptionComplete / returnOnDecryptionComplete.
    static void Encrypt(std::string input);
    static void Decrypt(std::string input);
    // Runs a frame-stepped form and hands the result to `callback`; while one runs, hands back the input.
    void encrypt(std::string input, const ReturnFunction& callback);
    void decrypt(std::string input, const ReturnFunction& callback);
    void encrpytionComplete(const std::string& result);
    void decrpytionComplete(const std::string& result);

    static BasicEncryption* Instance();

    ReturnFunction returnOnEncryptionComplete;
    ReturnFunction returnOnDecryptionComplete;
    bool _pIsBusy() const { return _isBusy; }

    static void Describe(engine::TypeBuilder<BasicEncryption>& type);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    void RunFrameStepped(std::string input, const ReturnFunction& callback, bool encrypting);
    engine::Routine EncryptSteps(std::string input);
    engine::Routine DecryptSteps(std::string input);

    inline static engine::Ref<BasicEncryption> _instance;
    bool _isBusy = false;
};

}  // namespace BraskEngine
