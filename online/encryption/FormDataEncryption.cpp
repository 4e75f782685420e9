/*
 * Scrambles and unscrambles the form fields of a download request, either on a whole field list at
 * once or as a walk over one request. In the at-once form, packing escapes the values and joins
 * the pairs into one text, and unpacking splits that text again and undoes the escapes. The walk
 * goes from NextEntry through OnKeyScrambled, ScrambleValue and OnValueScrambled back to
 * NextEntry, with _changeIndex naming the field in work. As a long text may finish later, the
 * request's field list must keep its order and length until the walk is done.
 */
#include "online/encryption/FormDataEncryption.h"

#include "engine/core/Log.h"
#include "online/downloads/DownloadRequest.h"
#include "online/encryption/BasicEncryption.h"
#include "utilities/web/UrlBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace BraskEngine {
namespace {

// Turns a plus sign into a space and a percent escape into the byte it names, so "a%26b+c" becomes
// "a&b c". A percent sign with fewer than two characters after it is kept as it stands.
std::string UrlUnescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            plain.push_back(' ');
        } else if (c == '%' && i + 2 < text.size()) {
            const std::string hex(text.substr(i + 1, 2));
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            // The number has to cover both characters. For "%4G" strtol stops after the 4, so the
            // percent sign is kept and "4G" follows as plain text.
            if (end == hex.c_str() + 2) {
                plain.push_back(static_cast<char>(value));
                i += 2;
            } else {
                plain.push_back(c);
            }
        } else {
            plain.push_back(c);
        }
    }
    return plain;
}

// The pairs of a query text: split at "&", then each pair at "="; a pair that does not split into exactly
// two parts is left out.
std::vector<std::pair<std::string, std::string>> SplitPairs(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    // The bound includes text.size(), so a text that ends in "&" gives one last empty piece:
    // "a=1&" yields "a=1" and then "", which has no "=" and drops out. After the last piece start
    // is size + 1, which ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('&', start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.find('=', equals + 1) == std::string_view::npos)
            pairs.emplace_back(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
        start = end + 1;
    }
    return pairs;
}

// An absent key and an empty one count the same: both choose the field-by-field form.
bool HasSingleKey(const std::optional<std::string>& singleEncryptedEntryKey) {
    return singleEncryptedEntryKey && !singleEncryptedEntryKey->empty();
}

}  // namespace

void FormDataEncryption::EncryptImmediate(std::vector<FormDataEntry>& formData,
                                          const std::optional<std::string>& keyOverride,
                                          const std::optional<std::string>& singleEncryptedEntryKey) {
    if (!HasSingleKey(singleEncryptedEntryKey)) {
        for (FormDataEntry& entry : formData) {
            if (!entry.doEncrypt) continue;
            entry.key = BasicEncryption::EncryptImmediateFast(entry.key, keyOverride);
            entry.value = BasicEncryption::EncryptImmediateFast(entry.value.value_or(""), keyOverride);
        }
        return;
    }
    std::string packed;
    std::vector<FormDataEntry> kept;
    // With a=1 and b=2 marked and c unmarked, the list becomes c followed by one field that holds
    // the scrambled "a=1&b=2&". Unmarked fields keep their order among themselves.
    for (FormDataEntry& entry : formData) {
        if (entry.doEncrypt) {
            packed += entry.key + "=" + UrlBuilder::UrlEncode(entry.value.value_or("")) + "&";
        } else {
            kept.push_back(std::move(entry));
        }
    }
    formData = std::move(kept);
    // Without a marked field nothing was packed, and no extra field is added.
    if (!packed.empty())
        formData.emplace_back(*singleEncryptedEntryKey, BasicEncryption::EncryptImmediateFast(packed, keyOverride),
                              true);
}

void FormDataEncryption::DecryptImmediate(std::vector<FormDataEntry>& formData,
                                          const std::optional<std::string>& keyOverride,
                                          const std::optional<std::string>& singleEncryptedEntryKey) {
    if (!HasSingleKey(singleEncryptedEntryKey)) {
        for (FormDataEntry& entry : formData) {
            if (!entry.doEncrypt) continue;
            entry.key = BasicEncryption::DecryptImmediateFast(entry.key, keyOverride);
            entry.value = BasicEncryption::DecryptImmediateFast(entry.value.value_or(""), keyOverride);
        }
        return;
    }
    // Just the first field with this key is unpacked, whether or not it is marked.
    for (auto it = formData.begin(); it != formData.end(); ++it) {
        if (it->key != *singleEncryptedEntryKey) continue;
        // The text is taken out before the erase destroys its field. Erasing and appending also
        // invalidate the iterator, so the loop must return afterwards and not go on.
        const std::string plain = BasicEncryption::DecryptImmediateFast(it->value.value_or(""), keyOverride);
        formData.erase(it);
        // The unpacked fields go to the end of the list. An empty value comes back as no value:
        // "a=1&b=&" gives a with "1" and b with none.
        for (auto& [key, value] : SplitPairs(plain)) {
            std::string unescaped = UrlUnescape(value);
            formData.emplace_back(std::move(key),
                                  unescaped.empty() ? std::nullopt : std::optional<std::string>(std::move(unescaped)),
                                  true);
        }
        return;
    }
}

// ---- The object form ----------------------------------------------------------------------------------------

std::shared_ptr<FormDataEncryption> FormDataEncryption::Start(std::shared_ptr<DownloadRequest> request,
                                                              OnComplete onComplete) {
    // Scramble calls shared_from_this, so a shared_ptr must own the walk before its first step;
    // the constructor therefore cannot start it. With short texts or no marked field, onComplete
    // can already have run when this returns.
    auto walk = std::make_shared<FormDataEncryption>(Token{}, std::move(request), std::move(onComplete));
    walk->NextEntry(0);
    return walk;
}

// The constructor is public because make_shared has to reach it; the private Token steers other
// code to Start.
FormDataEncryption::FormDataEncryption(Token, std::shared_ptr<DownloadRequest> downloadRequest, OnComplete onComplete)
    : request(std::move(downloadRequest)), _onComplete(std::move(onComplete)) {}

void FormDataEncryption::NextEntry(size_t from) {
    std::vector<FormDataEntry>& entries = request->formData;
    _changeIndex = from;
    while (_changeIndex < entries.size() && !entries[_changeIndex].doEncrypt) ++_changeIndex;
    if (_changeIndex >= entries.size()) {
        if (_onComplete) _onComplete(request);
        return;
    }
    Scramble(entries[_changeIndex].key, &FormDataEncryption::OnKeyScrambled);
}

void FormDataEncryption::Scramble(const std::string& text, void (FormDataEncryption::*then)(const std::string&)) {
    BasicEncryption* scrambler = BasicEncryption::Instance();
    if (scrambler == nullptr) return;
    if (text.size() <= static_cast<size_t>(BasicEncryption::CHARACTER_THRESHOLD)) {
        (this->*then)(scrambler->encryptImmediate(text));
        return;
    }
    // The captured self keeps the walk alive until the result arrives, even if the caller dropped
    // the pointer it got from Start.
    scrambler->encrypt(text, {scrambler, [self = shared_from_this(), then](const std::string& result) {
                                  (self.get()->*then)(result);
                              }});
}

void FormDataEncryption::OnKeyScrambled(const std::string& scrambled) {
    if (scrambled.empty()) {
        engine::Log::Error("Uh oh. Encryption failed!");
        return;
    }
    // Only NextEntry moves _changeIndex, so it still names the field whose key was handed to the
    // scrambler.
    request->formData[_changeIndex].key = scrambled;
    ScrambleValue();
}

void FormDataEncryption::ScrambleValue() {
    Scramble(request->formData[_changeIndex].value.value_or(""), &FormDataEncryption::OnValueScrambled);
}

void FormDataEncryption::OnValueScrambled(const std::string& scrambled) {
    request->formData[_changeIndex].value = scrambled;
    NextEntry(_changeIndex + 1);
}

}  // namespace BraskEngine
