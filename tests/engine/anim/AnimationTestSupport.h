#pragma once

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace anim_testing {

// The clips the animation tests play (steps of 0.1 s keep clear of the event times).
inline constexpr const char* CLIPS = R"([
  {"name": "Pop", "length": 0.5, "events": [{"time": 0, "function": "Mark", "argument": "start"},
                                            {"time": 0.25, "function": "Mark", "argument": "middle"},
                                            {"time": 0.5, "function": "Mark", "argument": "end"}]},
  {"name": "Pulse", "length": 0.3, "loop": true, "events": [{"time": 0.05, "function": "Mark", "argument": "tick"}]},
  {"name": "Intro", "length": 1.0, "events": [{"time": 0.55, "function": "Ping"}, {"time": 0.55, "function": "Nobody"}]},
  {"name": "ShowClip", "length": 0.5, "events": [{"time": 0.25, "function": "ANIM_EVENT_EndTweenIn"}]},
  {"name": "Short", "length": 0.2}
])";

// Records the animation events it receives as "<frame>:<mark>".
class EventReceiver : public engine::Component {
    ENGINE_TYPE(EventReceiver, engine::Component)
public:
    static void Describe(engine::TypeBuilder<EventReceiver>& type);
    std::vector<std::string> _marks;

private:
    void Record(const std::string& mark) { _marks.push_back(std::to_string(engine::Time::FrameCount()) + ":" + mark); }
    void Mark(const std::string& mark) { Record(mark); }
    void Ping() { Record("ping"); }
    void EndTweenIn() { Record("EndTweenIn"); }
};

// An engine whose assets hold the clip table, and more data files as a test needs.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() : _engine(Settings(_assets)) {}

    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        assets.Write("resources/Assets/AnimationClips.json", CLIPS);
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.runStartupHooks = false;
        return settings;
    }

    // A live copy of the template written at resources/<path>.json.
    engine::GameObject& FromTemplate(const std::string& path, const std::string& json) {
        _assets.Write("resources/" + path + ".json", json);
        engine::GameObject* found = engine::Resources::Current().LoadTemplate(path);
        EXPECT_NE(found, nullptr);
        return engine::Instantiate(*found);
    }

    testing_support::TempFolder _assets;
    engine::Engine _engine;
};

}  // namespace anim_testing
