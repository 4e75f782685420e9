#pragma once

#include "engine/core/Delegate.h"

// Calls of the members that a higher layer installs into a service: nothing, or the default answer, while
// a member is not installed.

template <class... Params, class... Args>
void CallIfInstalled(const engine::Delegate<void(Params...)>& member, const Args&... args) {
    if (member) member(args...);
}

template <class R, class... Params, class... Args>
R AnswerOr(const engine::Delegate<R(Params...)>& member, R defaultValue, const Args&... args) {
    return member ? member(args...) : defaultValue;
}
