#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The binary file of the device key/value store. Every number is little-endian:
//   magic "EKVS" | uint32 version (1) | uint64 content length | uint64 FNV-1a 64 of the content | content
//   content: uint32 entry count, then per entry in key order:
//     uint8 type (1 int, 2 float, 3 string) | uint32 key length | key bytes |
//     int32 value, float32 bits, or uint32 length and the string's bytes
// Keys and strings are byte strings: anything (empty, NUL, newlines, invalid UTF-8) round-trips.
class KeyValueStoreFile {
public:
    using Value = std::variant<int32_t, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    // What a file held: its entries, or what was wrong with it (no contents, only the fault).
    struct Decoded {
        std::optional<Entries> entries;
        std::string problem;
    };

    static std::vector<uint8_t> Encode(const Entries& entries);
    static Decoded Decode(std::span<const uint8_t> bytes);
};

}  // namespace engine
