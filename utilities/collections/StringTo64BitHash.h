#pragma once

#include <cstdint>
#include <string_view>

namespace BraskEngine::StringTo64BitHash {

// A stable 64-bit hash of a text: the SHA-256 digest of its UTF-16 little-endian code units (no byte
// order mark), whose bytes 0-7, 8-15 and 24-31, each read as a little-endian signed 64-bit number,
// are combined by exclusive or. The empty text gives 0; "abc" gives -173450430466873266.
int64_t GetHash(std::string_view strText);

}  // namespace BraskEngine::StringTo64BitHash
