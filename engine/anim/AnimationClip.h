#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A clip: a name, a length in seconds, whether it loops, and events at times of the clip that call a
// named method (with an optional argument) on the components of the animated object. Clips carry no
// animated values. Clips are data, listed in the resource data file "Assets/AnimationClips":
//   [ {"name": "Popup_In", "length": 0.5, "loop": false,
//      "events": [{"time": 0.5, "function": "ANIM_EVENT_EndTweenIn"}, {"time": 0.1, "function": "Sfx", "argument": "pop"}]} ]
// Fields and data files refer to them by name. Shared by reference, compared by identity.
class AnimationClip {
public:
    static constexpr const char* KIND = "animation clip";

    struct Event {
        float time = 0.0f;
        std::string functionName;
        std::optional<MethodArgument> argument;
    };

    // Events are kept in time order.
    AnimationClip(std::string name, float length, bool loop, std::vector<Event> events = {});

    static std::shared_ptr<AnimationClip> Find(std::string_view name);
    static std::shared_ptr<AnimationClip> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }
    float Length() const { return _length; }
    bool IsLooping() const { return _loop; }
    const std::vector<Event>& Events() const { return _events; }

    // The events a play from `from` to `to` seconds passes (time counting on over the loops of a
    // looping clip), in order: those at `from` up to those before `to`, and those at `to` as well when
    // `includeEnd` (the frame a clip ends on).
    std::vector<const Event*> EventsBetween(double from, double to, bool includeEnd) const;

private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<Event> _events;
};

}  // namespace engine
