/*
 * Turns the entry map into one checksummed block of bytes and back. Encode builds the content
 * first, because the header in front of it carries its length and hash. Decode works from the
 * outside in and parses entries only after the header, length and hash agree; a failed check
 * answers a problem text and no entries. ByteWriter and ByteReader handle the fields in the same
 * order, so a change to the layout must be made on both sides.
 */
#include "engine/store/KeyValueStoreFile.h"

#include <algorithm>
#include <array>
#include <bit>

namespace engine {

namespace {

constexpr std::array<uint8_t, 4> MAGIC = {'E', 'K', 'V', 'S'};
constexpr uint32_t VERSION = 1;
// 4 bytes of magic, 4 of version, 8 of length and 8 of checksum make 24.
constexpr size_t HEADER_SIZE = 24;

// These numbers are stored in files; renumbering them would make existing files decode wrongly or
// not at all.
enum class ValueType : uint8_t { Int = 1, Float = 2, String = 3 };

ValueType TypeOf(const KeyValueStoreFile::Value& value) {
    if (std::holds_alternative<int32_t>(value)) return ValueType::Int;
    if (std::holds_alternative<float>(value)) return ValueType::Float;
    return ValueType::String;
}

// FNV-1a: each byte is mixed in before the multiplication. The product wraps modulo 2^64, which is
// well defined for unsigned numbers.
uint64_t Fnv1a64(std::span<const uint8_t> bytes) {
    uint64_t hash = 14'695'981'039'346'656'037ull;
    for (const uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 1'099'511'628'211ull;
    }
    return hash;
}

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& bytes) : _bytes(bytes) {}

    template <typename T>
    void Number(T value) {
        // Shifting the value, rather than copying its memory, makes the byte order independent of
        // the machine. The uint32 258 becomes 02 01 00 00.
        for (size_t i = 0; i < sizeof(T); ++i) _bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void Text(std::string_view text) {
        Number(static_cast<uint32_t>(text.size()));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
    }

private:
    std::vector<uint8_t>& _bytes;
};

// Reads from the front of a view that shrinks with each success. It does not own the bytes, so
// they must outlive the reader. Text may have consumed its length when it fails, so callers give
// up at the first failure instead of trying again.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    bool AtEnd() const { return _bytes.empty(); }

    template <typename T>
    std::optional<T> Number() {
        if (_bytes.size() < sizeof(T)) return std::nullopt;
        T value = 0;
        // The inner cast widens the byte before the shift. Without it a uint64 would shift an int
        // by up to 56 bits, which is undefined.
        for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(_bytes[i]) << (8 * i));
        _bytes = _bytes.subspan(sizeof(T));
        return value;
    }
    std::optional<std::string> Text() {
        const std::optional<uint32_t> length = Number<uint32_t>();
        // The length is checked against the bytes left before the string is built, so a corrupt
        // huge length allocates nothing.
        if (!length || _bytes.size() < *length) return std::nullopt;
        std::string text(_bytes.begin(), _bytes.begin() + *length);
        _bytes = _bytes.subspan(*length);
        return text;
    }

private:
    std::span<const uint8_t> _bytes;
};

std::optional<KeyValueStoreFile::Value> ReadValue(ByteReader& reader, uint8_t type) {
    switch (static_cast<ValueType>(type)) {
        case ValueType::Int:
            // The bits were written as unsigned; the cast restores the sign, so 0xFFFFFFFF becomes
            // -1.
            if (const auto value = reader.Number<uint32_t>()) return static_cast<int32_t>(*value);
            return std::nullopt;
        case ValueType::Float:
            if (const auto bits = reader.Number<uint32_t>()) return std::bit_cast<float>(*bits);
            return std::nullopt;
        case ValueType::String:
            if (auto text = reader.Text()) return std::move(*text);
            return std::nullopt;
    }
    // Reached for a type byte outside 1 to 3, which makes the entry malformed.
    return std::nullopt;
}

KeyValueStoreFile::Decoded Damaged(std::string problem) { return {std::nullopt, std::move(problem)}; }

KeyValueStoreFile::Decoded DecodeContent(std::span<const uint8_t> content) {
    ByteReader reader(content);
    const std::optional<uint32_t> count = reader.Number<uint32_t>();
    if (!count) return Damaged("the entry count is missing");
    KeyValueStoreFile::Entries entries;
    // The count is not used to reserve memory. If it is too large, the loop ends at the first
    // entry that cannot be read.
    for (uint32_t i = 0; i < *count; ++i) {
        const std::optional<uint8_t> type = reader.Number<uint8_t>();
        std::optional<std::string> key = reader.Text();
        std::optional<KeyValueStoreFile::Value> value = type && key ? ReadValue(reader, *type) : std::nullopt;
        if (!value) return Damaged("entry " + std::to_string(i) + " is malformed");
        // emplace keeps the first entry and reports the clash. Encode writes from a map with
        // unique keys, so a repeat cannot come from it.
        if (!entries.emplace(std::move(*key), std::move(*value)).second) {
            return Damaged("entry " + std::to_string(i) + " repeats a key");
        }
    }
    if (!reader.AtEnd()) return Damaged("the content goes on after the last entry");
    return {std::move(entries), {}};
}

}  // namespace

std::vector<uint8_t> KeyValueStoreFile::Encode(const Entries& entries) {
    std::vector<uint8_t> content;
    ByteWriter writer(content);
    writer.Number(static_cast<uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        writer.Number(static_cast<uint8_t>(TypeOf(value)));
        writer.Text(key);
        // The variant holds one alternative, so exactly one of these three tests writes the value.
        if (const auto* number = std::get_if<int32_t>(&value)) writer.Number(static_cast<uint32_t>(*number));
        if (const auto* real = std::get_if<float>(&value)) writer.Number(std::bit_cast<uint32_t>(*real));
        if (const auto* text = std::get_if<std::string>(&value)) writer.Text(*text);
    }

    std::vector<uint8_t> file(MAGIC.begin(), MAGIC.end());
    ByteWriter header(file);
    header.Number(VERSION);
    header.Number(static_cast<uint64_t>(content.size()));
    header.Number(Fnv1a64(content));
    file.insert(file.end(), content.begin(), content.end());
    return file;
}

KeyValueStoreFile::Decoded KeyValueStoreFile::Decode(std::span<const uint8_t> bytes) {
    // Without this test an empty file would pass the magic comparison, which would compare zero
    // bytes, and be reported as truncated.
    if (bytes.empty()) return Damaged("the file is empty");
    // Compares only as many bytes as there are: "EK" passes here and is reported as truncated
    // below, while "EX" has the wrong magic.
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(std::min(bytes.size(), MAGIC.size())),
                    MAGIC.begin())) {
        return Damaged("the magic header is wrong");
    }
    if (bytes.size() < HEADER_SIZE) return Damaged("the header is truncated");
    ByteReader header(bytes.subspan(MAGIC.size()));
    // The size check above leaves at least 20 bytes after the magic, enough for 4 + 8 + 8, so
    // these reads cannot come back empty.
    const uint32_t version = *header.Number<uint32_t>();
    const uint64_t length = *header.Number<uint64_t>();
    const uint64_t checksum = *header.Number<uint64_t>();
    if (version != VERSION) return Damaged("unknown version " + std::to_string(version));
    const std::span<const uint8_t> content = bytes.subspan(HEADER_SIZE);
    if (content.size() < length) {
        return Damaged("the content is truncated (" + std::to_string(content.size()) + " of " + std::to_string(length) +
                       " bytes)");
    }
    if (content.size() > length) {
        return Damaged(std::to_string(content.size() - length) + " unexpected bytes follow the content");
    }
    if (Fnv1a64(content) != checksum) return Damaged("the checksum does not match");
    return DecodeContent(content);
}

}  // namespace engine
