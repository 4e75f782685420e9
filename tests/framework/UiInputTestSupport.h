#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace testing_support {

// An engine with a 1080 x 1920 screen covered by an overlay canvas, and boxes and buttons on it.
class UiInputTests : public ::testing::Test {
protected:
    static constexpr engine::Vector2 SCREEN_CENTRE{540, 960};

    UiInputTests() {
        _canvas = &engine::GameObject::Create("Canvas", true);
        _canvas->AddComponent<engine::Canvas>();
    }

    // A rectangle with an image (which takes hits) on the canvas, centred `center` away from the screen's
    // centre.
    engine::GameObject& AddBox(std::string name, engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject& box = engine::World::Current().CreateChild(*_canvas, std::move(name), true);
        auto& rect = static_cast<engine::RectTransform&>(box.GetTransform());
        rect.SetAnchoredPosition(center);
        rect.SetSizeDelta(size);
        box.AddComponent<engine::Image>();
        return box;
    }

    // A button that counts its clicks in `clicks`.
    engine::Button& AddButton(std::string name, engine::Vector2 center, int& clicks) {
        auto& button = *AddBox(std::move(name), center, {200, 100}).AddComponent<engine::Button>();
        button.OnClick().AddListener([&clicks] { ++clicks; });
        return button;
    }

    // A finger goes down at the point and lifts: two frames.
    void Tap(engine::Vector2 point) {
        _engine->GetInput().SetTouch(0, point);
        _engine->GetInput().ReleaseTouch(0);
        _engine->StepFrames(2);
    }

    engine::LogCapture _log;
    BootedEngine _engine;
    engine::GameObject* _canvas = nullptr;
};

}  // namespace testing_support
