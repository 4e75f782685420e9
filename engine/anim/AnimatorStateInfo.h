#pragma once

#include <string>
#include <string_view>

namespace engine {

// A snapshot of an animator state: its name, its length (its clip's, 0 without one), whether it loops
// and its time as a fraction of the length (counting on past 1; 1 for a state without length).
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    float normalizedTime = 0.0f;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace engine
