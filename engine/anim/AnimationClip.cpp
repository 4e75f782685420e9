/*
 * Turns clip data into clips with time-sorted events and works out which events a span of play
 * passes. FromData hands the events it reads to the constructor, which sorts them, and
 * EventsBetween relies on that order. The pointers it returns lead into the clip's own list, so
 * the clip must outlive them.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/runtime/Engine.h"
#include "engine/systems/NamedCall.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A looping clip passed more often than this in one step fires the events of this many loops.
constexpr int MAX_LOOPS_PER_STEP = 1000;

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<Event> events)
    : _name(std::move(name)), _length(std::max(length, 0.0f)), _loop(loop), _events(std::move(events)) {
    // Stable, so events at the same time keep the order they have in the data.
    std::stable_sort(_events.begin(), _events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
}

std::shared_ptr<AnimationClip> AnimationClip::Find(std::string_view name) {
    return Engine::Current().GetAnimation().Clips().Find(name);
}

std::shared_ptr<AnimationClip> AnimationClip::FromData(const nlohmann::json& entry) {
    std::vector<Event> events;
    for (const nlohmann::json& item : entry.value("events", nlohmann::json::array())) {
        Event event{item.at("time").get<float>(), item.at("function").get<std::string>(), std::nullopt};
        if (item.contains("argument")) event.argument = NamedCall::ArgumentFromData(item.at("argument"));
        events.push_back(std::move(event));
    }
    return std::make_shared<AnimationClip>(entry.at("name").get<std::string>(), entry.at("length").get<float>(),
                                           entry.value("loop", false), std::move(events));
}

std::vector<const AnimationClip::Event*> AnimationClip::EventsBetween(double from, double to, bool includeEnd) const {
    std::vector<const Event*> passed;
    const auto take = [&](double offset, double end, bool withEnd) {
        for (const Event& event : _events) {
            const double at = offset + event.time;
            if (at >= from && (at < end || (withEnd && at <= end))) passed.push_back(&event);
        }
    };
    // A looping clip of length 0 goes this way too, since the loop arithmetic below divides by the
    // length.
    if (!_loop || _length <= 0.0f) {
        take(0.0, to, includeEnd);
        return passed;
    }
    // The start of the loop that `from` falls in: with length 0.5 and from 1.25, floor(2.5) * 0.5
    // = 1.0, so an event at 0.25 is placed at 1.25.
    double loopStart = std::floor(from / _length) * _length;
    for (int loops = 0; loopStart < to && loops < MAX_LOOPS_PER_STEP; ++loops, loopStart += _length) {
        // `includeEnd` is passed on just for a loop that reaches `to`.
        take(loopStart, std::min(to, loopStart + _length), includeEnd && loopStart + _length >= to);
    }
    return passed;
}

}  // namespace engine
