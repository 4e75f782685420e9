#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <utility>

namespace engine {

// Runs one call the engine makes into game code. An exception is logged as an exception entry
// (its message, with the text `where()` gives as the stack text) and ends only that call.
template <class F, class W>
void CallGuarded(F&& call, W&& where) noexcept {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& error) {
        Log::Exception(error.what(), std::forward<W>(where)());
    } catch (...) {
        Log::Exception("Unknown exception", std::forward<W>(where)());
    }
}

}  // namespace engine
