#pragma once

#include "engine/core/Delegate.h"
#include "online/downloads/FormDataEntry.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BraskEngine {

class DownloadRequest;

// The query scrambler (BasicEncryption) applied to the form fields of a download request.
//
// The static forms work on a field list at once: each field marked `doEncrypt` gets its key and value
// scrambled (or unscrambled), or, with a single key, the marked fields are packed into one text
// "key=<URL-escaped value>&..." that travels scrambled as the value of one new field of that key.
//
// The object form walks the request's marked fields with the default key, scrambling long texts (over
// BasicEncryption::CHARACTER_THRESHOLD characters) frame-stepped, and hands the request to `onComplete`
// when every field is done. A field whose key scrambles to nothing stops the walk with "Uh oh. Encryption
// failed!"; an empty value stays empty and the walk goes on.
class FormDataEncryption : public std::enable_shared_from_this<FormDataEncryption> {
public:
    using OnComplete = engine::Delegate<void(const std::shared_ptr<DownloadRequest>&)>;

    static void EncryptImmediate(std::vector<FormDataEntry>& formData, const std::optional<std::string>& keyOverride,
                                 const std::optional<std::string>& singleEncryptedEntryKey);
    static void DecryptImmediate(std::vector<FormDataEntry>& formData, const std::optional<std::string>& keyOverride,
                                 const std::optional<std::string>& singleEncryptedEntryKey);

    // Starts the walk over the request's fields.
    static std::shared_ptr<FormDataEncryption> Start(std::shared_ptr<DownloadRequest> request, OnComplete onComplete);

    std::shared_ptr<DownloadRequest> request;

private:
    struct Token {};

public:
    FormDataEncryption(Token, std::shared_ptr<DownloadRequest> downloadRequest, OnComplete onComplete);

private:
    // Moves to the next marked field from `from` on and scrambles its key; past the last, completes.
    void NextEntry(size_t from);
    void ScrambleValue();
    // Scrambles the text, at once or frame-stepped, and continues with the result.
    void Scramble(const std::string& text, void (FormDataEncryption::*then)(const std::string&));
    void OnKeyScrambled(const std::string& scrambled);
    void OnValueScrambled(const std::string& scrambled);

    OnComplete _onComplete;
    size_t _changeIndex = 0;
};

}  // namespace BraskEngine
