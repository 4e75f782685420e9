#pragma once

#include <cstdint>

namespace BraskEngine {

// Ids 0, 1, 2, ... from construction or the last Reset; after 2147483647 comes -2147483648.
class SimpleIntegerIdGenerator {
public:
    int32_t _pNew() {
        const int32_t id = _next;
        _next = static_cast<int32_t>(static_cast<uint32_t>(_next) + 1u);
        return id;
    }
    void Reset() { _next = 0; }

private:
    int32_t _next = 0;
};

}  // namespace BraskEngine
