/*
 * Owns the coroutine frame: move assignment destroys the frame held so far, then takes the other's
 * and leaves that one empty.
 */
#include "engine/routines/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

}  // namespace engine
