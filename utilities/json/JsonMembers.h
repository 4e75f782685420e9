#pragma once

#include "utilities/json/JsonNodePool.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

class JsonNode;

struct JsonMember {
    JsonMember(std::string_view memberKey, std::shared_ptr<JsonNode> memberValue)
        : key(memberKey), value(std::move(memberValue)) {}

    std::string key;
    std::shared_ptr<JsonNode> value;
};

using JsonMemberList = std::vector<JsonMember, JsonNodeAllocator<JsonMember>>;

// The members of a JSON object: unique keys in first-insertion order. Small objects are searched in
// order; larger ones keep a hash index of member positions so that lookups and inserts stay fast.
class JsonMembers {
public:
    static constexpr size_t NOT_FOUND = static_cast<size_t>(-1);

    const JsonMemberList& Items() const { return _items; }
    size_t Size() const { return _items.size(); }

    // Position of the member with exactly this key, or NOT_FOUND.
    size_t Find(std::string_view key) const;

    // Replaces the value of an existing key in place, or appends a new member.
    void Set(std::string_view key, std::shared_ptr<JsonNode> value);
    // Makes room for `count` members in all, so that adding them does not move the others.
    void Reserve(size_t count);

    // Removes the member at `position`; the others keep their order.
    void EraseAt(size_t position);

private:
    static constexpr size_t INDEX_FROM = 12;

    void InsertIntoIndex(size_t position, size_t hash);
    void RebuildIndex();

    JsonMemberList _items;
    // Open addressing, at most half full; 0 is an empty slot, anything else a position + 1.
    std::unique_ptr<uint32_t[]> _slots;
    uint32_t _slotCount = 0;
};

}  // namespace BraskEngine
