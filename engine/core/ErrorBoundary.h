#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <utility>

namespace engine {

// Runs one call the engine makes into game code. An exception is logged as an exception entry
// (its message, with `where` as the stack text) and ends only that call.
template <class F>
void CallGuarded(const std::string& where, F&& call) noexcept {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& error) {
        Log::Exception(error.what(), where);
    } catch (...) {
        Log::Exception("Unknown exception", where);
    }
}

}  // namespace engine
