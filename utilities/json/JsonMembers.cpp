/*
 * Keeps an object's members in a vector and, from 12 members on, a hash table of their positions
 * beside it. Find and Set scan the vector while there is no table and otherwise probe it from the
 * key's hash. The table holds positions, not keys, so a change that moves members must rebuild it.
 */
#include "utilities/json/JsonMembers.h"

#include <cstring>

namespace BraskEngine {

namespace {

// A fast hash of short keys: eight bytes at a time, multiplied and folded.
size_t HashOf(std::string_view key) {
    constexpr uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ULL;
    // Starting from the length separates keys that the zero-padded tail would make equal, such as
    // "a" and "a" followed by a zero byte.
    uint64_t hash = key.size() * MULTIPLIER;
    size_t pos = 0;
    for (; pos + 8 <= key.size(); pos += 8) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, key.data() + pos, 8);
        hash = (hash ^ chunk) * MULTIPLIER;
        hash ^= hash >> 29;
    }
    if (pos < key.size()) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, key.data() + pos, key.size() - pos);
        hash = (hash ^ chunk) * MULTIPLIER;
        hash ^= hash >> 29;
    }
    // Slots are picked by the low bits, so the high half is folded into them.
    return static_cast<size_t>(hash ^ (hash >> 32));
}

bool SameKey(const std::string& stored, std::string_view key) {
    // The first characters are compared here, so that most different keys cost no call.
    return stored.size() == key.size() &&
           (key.empty() || (stored[0] == key[0] && std::memcmp(stored.data(), key.data(), key.size()) == 0));
}

}  // namespace

size_t JsonMembers::Find(std::string_view key) const {
    if (_slotCount == 0) {
        for (size_t i = 0; i < _items.size(); ++i) {
            if (SameKey(_items[i].key, key)) return i;
        }
        return NOT_FOUND;
    }
    const size_t mask = _slotCount - 1;
    // The mask wraps the probe around a power-of-two table; the empty slots that the half-full
    // limit guarantees end the loop.
    for (size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
        const uint32_t entry = _slots[slot];
        if (entry == 0) return NOT_FOUND;
        if (SameKey(_items[entry - 1].key, key)) return entry - 1;
    }
}

void JsonMembers::Set(std::string_view key, std::shared_ptr<JsonNode> value) {
    if (_slotCount == 0) {
        const size_t position = Find(key);
        if (position != NOT_FOUND) {
            _items[position].value = std::move(value);
            return;
        }
        _items.emplace_back(key, std::move(value));
        if (_items.size() >= INDEX_FROM) RebuildIndex();
        return;
    }
    const size_t hash = HashOf(key);
    const size_t mask = _slotCount - 1;
    size_t slot = hash & mask;
    for (; _slots[slot] != 0; slot = (slot + 1) & mask) {
        JsonMember& member = _items[_slots[slot] - 1];
        if (SameKey(member.key, key)) {
            member.value = std::move(value);
            return;
        }
    }
    _items.emplace_back(key, std::move(value));
    // Sixteen members still fit 32 slots; the 17th makes 34 and forces a rebuild, which also
    // enters the new member.
    if (2 * _items.size() > _slotCount) {
        RebuildIndex();
    } else {
        // The probe stopped at this empty slot, and the size after the append is the new position
        // + 1.
        _slots[slot] = static_cast<uint32_t>(_items.size());
    }
}

void JsonMembers::Reserve(size_t count) { _items.reserve(count); }

void JsonMembers::EraseAt(size_t position) {
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(position));
    if (_items.size() < INDEX_FROM) {
        _slots.reset();
        _slotCount = 0;
    } else {
        // Members behind the erased one moved down by one, so their stored positions are stale.
        RebuildIndex();
    }
}

void JsonMembers::InsertIntoIndex(size_t position, size_t hash) {
    const size_t mask = _slotCount - 1;
    size_t slot = hash & mask;
    while (_slots[slot] != 0) slot = (slot + 1) & mask;
    _slots[slot] = static_cast<uint32_t>(position + 1);
}

void JsonMembers::RebuildIndex() {
    // Sized by the vector's capacity, not its size: room for exactly 100 members gives 256 slots,
    // so filling it needs no second rebuild.
    size_t capacity = 32;
    while (capacity < 2 * _items.capacity()) capacity *= 2;
    _slots = std::make_unique<uint32_t[]>(capacity);  // zeroed: every slot empty
    _slotCount = static_cast<uint32_t>(capacity);
    for (size_t i = 0; i < _items.size(); ++i) InsertIntoIndex(i, HashOf(_items[i].key));
}

}  // namespace BraskEngine
