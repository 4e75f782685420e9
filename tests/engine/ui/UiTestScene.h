#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/widgets/Image.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace ui_testing {

// Finger 0 goes down at the point (or moves there), for one frame.
inline void Finger(engine::Engine& engine, engine::Vector2 point) {
    engine.GetInput().SetTouch(0, point);
    engine.Step();
}

// Finger 0 lifts, for one frame.
inline void Lift(engine::Engine& engine) {
    engine.GetInput().ReleaseTouch(0);
    engine.Step();
}

// Finger 0 goes down at the point and lifts: two frames.
inline void Tap(engine::Engine& engine, engine::Vector2 point) {
    engine.GetInput().SetTouch(0, point);
    engine.GetInput().ReleaseTouch(0);
    engine.StepFrames(2);
}

// An engine with a private assets folder, a 1080 x 1920 screen covered by an overlay canvas, and an
// event system with its input module.
class UiTest : public ::testing::Test {
protected:
    UiTest() : _engine(Settings(_assets)) {
        _canvas = &engine::GameObject::Create("Canvas", true);
        _canvas->AddComponent<engine::Canvas>();
        engine::GameObject& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::InputModule>();
    }

    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.runStartupHooks = false;
        return settings;
    }

    engine::GameObject& Canvas() { return *_canvas; }

    // A rectangle under `parent`, centred `center` away from the parent's centre, with an image.
    static engine::GameObject& AddBox(engine::GameObject& parent, std::string name, engine::Vector2 center,
                                      engine::Vector2 size) {
        engine::GameObject& box = engine::World::Current().CreateChild(parent, std::move(name), true);
        auto& rect = static_cast<engine::RectTransform&>(box.GetTransform());
        rect.SetAnchoredPosition(center);
        rect.SetSizeDelta(size);
        box.AddComponent<engine::Image>();
        return box;
    }

    void Finger(engine::Vector2 point) { ui_testing::Finger(_engine, point); }
    void Lift() { ui_testing::Lift(_engine); }
    void Tap(engine::Vector2 point) { ui_testing::Tap(_engine, point); }

    testing_support::TempFolder _assets;
    engine::Engine _engine;
    engine::GameObject* _canvas = nullptr;
};

}  // namespace ui_testing
