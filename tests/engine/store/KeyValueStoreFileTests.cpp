/*
 * Checks the byte format of the key-value store from both sides. One test encodes entries and
 * decodes them back. The other builds files by hand, with Content laying out the entries and
 * WithHeader adding a matching length and checksum, so that Decode gets past the header and has to
 * find the problem in the entries themselves.
 */
#include "engine/store/KeyValueStoreFile.h"

#include <gtest/gtest.h>

#include <limits>

using engine::KeyValueStoreFile;

namespace {

// Low byte first, whatever the host's own order: 1 becomes 01 00 00 00.
void Append32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Append64(std::vector<uint8_t>& bytes, uint64_t value) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A well-formed header (magic, version 1, length, FNV-1a 64) around hand-made content.
std::vector<uint8_t> WithHeader(const std::vector<uint8_t>& content) {
    uint64_t hash = 14'695'981'039'346'656'037ull;
    // FNV-1a needs the XOR before the multiplication. The unsigned product wraps modulo 2^64,
    // which is part of the hash.
    for (const uint8_t byte : content) hash = (hash ^ byte) * 1'099'511'628'211ull;
    std::vector<uint8_t> file = {'E', 'K', 'V', 'S'};
    Append32(file, 1);
    Append64(file, content.size());
    Append64(file, hash);
    file.insert(file.end(), content.begin(), content.end());
    return file;
}

// Content: the entry count, then entries of (type, key, 4 value bytes).
std::vector<uint8_t> Content(uint32_t count, std::initializer_list<std::pair<uint8_t, std::string>> entries) {
    std::vector<uint8_t> content;
    // The count is written as given, not taken from the entries, so a case can claim more or fewer
    // than follow.
    Append32(content, count);
    for (const auto& [type, key] : entries) {
        content.push_back(type);
        Append32(content, static_cast<uint32_t>(key.size()));
        content.insert(content.end(), key.begin(), key.end());
        // Four zero bytes serve as a number or as the length of an empty string.
        Append32(content, 0);
    }
    return content;
}

}  // namespace

TEST(KeyValueStoreFileTests, EncodingDecodesToTheSameEntries) {
    // Strings holding a NUL get an explicit length, because a plain literal would end at the NUL.
    const KeyValueStoreFile::Entries entries = {{"a", int32_t{-7}},
                                                {"b", 1.5f},
                                                {std::string("\0", 1), std::string("x\0y", 3)},
                                                {"max", std::numeric_limits<int32_t>::max()}};
    const KeyValueStoreFile::Decoded decoded = KeyValueStoreFile::Decode(KeyValueStoreFile::Encode(entries));
    ASSERT_TRUE(decoded.entries.has_value()) << decoded.problem;
    EXPECT_EQ(*decoded.entries, entries);
    EXPECT_TRUE(KeyValueStoreFile::Decode(KeyValueStoreFile::Encode({})).entries.has_value());
}

TEST(KeyValueStoreFileTests, ContentWithAValidChecksumIsStillCheckedEntryByEntry) {
    struct Case {
        std::vector<uint8_t> content;
        const char* problem;
    };
    // Both buffers claim lengths that the remaining bytes cannot fill: a key of 4,294,967,295
    // bytes, and a string value of 1000 bytes, with none following.
    std::vector<uint8_t> hugeKey = Content(1, {});
    hugeKey.push_back(3);
    Append32(hugeKey, 0xFFFF'FFFFu);
    std::vector<uint8_t> hugeString = Content(1, {});
    hugeString.push_back(3);
    Append32(hugeString, 1);
    hugeString.push_back('k');
    Append32(hugeString, 1000);
    // Entries are numbered from 0 and the count decides how many are read: a count of 2 with one
    // present fails at entry 1, and a count of 1 with two present leaves bytes over. A key may not
    // repeat even under another type.
    const Case cases[] = {
        {{}, "the entry count is missing"},
        {Content(1, {{9, "k"}}), "entry 0 is malformed"},
        {Content(2, {{1, "k"}}), "entry 1 is malformed"},
        {Content(2, {{1, "k"}, {2, "k"}}), "entry 1 repeats a key"},
        {Content(1, {{1, "a"}, {1, "b"}}), "the content goes on after the last entry"},
        {hugeKey, "entry 0 is malformed"},
        {hugeString, "entry 0 is malformed"},
    };
    for (const Case& c : cases) {
        const KeyValueStoreFile::Decoded decoded = KeyValueStoreFile::Decode(WithHeader(c.content));
        EXPECT_FALSE(decoded.entries.has_value()) << c.problem;
        EXPECT_EQ(decoded.problem, c.problem);
    }
}
