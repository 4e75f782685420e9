/*
 * Hashes a text by spelling it as UTF-16 bytes, digesting them with SHA-256 and folding three of
 * the digest's four words into one.
 */
#include "utilities/collections/StringTo64BitHash.h"

#include "engine/text/Utf.h"

#include <openssl/sha.h>

#include <array>
#include <string>
#include <vector>

namespace BraskEngine::StringTo64BitHash {

namespace {

int64_t LittleEndianWord(const std::array<unsigned char, SHA256_DIGEST_LENGTH>& digest, size_t offset) {
    uint64_t word = 0;
    // Runs from the highest byte down, so the byte at offset ends up lowest: 01 02 followed by six
    // zeros gives 0x0201.
    for (size_t i = 8; i-- > 0;) word = (word << 8) | digest[offset + i];
    return static_cast<int64_t>(word);
}

}  // namespace

int64_t GetHash(std::string_view strText) {
    if (strText.empty()) return 0;
    const std::u16string units = engine::text::Utf8ToUtf16(strText);
    std::vector<unsigned char> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        // Splitting by mask and shift gives the same bytes on any host: U+0041 becomes 41 00.
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(bytes.data(), bytes.size(), digest.data());
    return LittleEndianWord(digest, 0) ^ LittleEndianWord(digest, 8) ^ LittleEndianWord(digest, 24);
}

}  // namespace BraskEngine::StringTo64BitHash
