/*
 * Runs the shipped game inside a test and plays it through simulated touches and keys. A test
 * first boots to the main menu, then taps or changes the flow state, and steps fixed frames so
 * that the game can react. Input is set on the engine's simulator and has no effect until frames
 * are stepped. The engine sits in an optional, which lets a test end the run and begin another on
 * the same data folder.
 */
#pragma once

#include "frontend/map/ScreenMap.h"

#include "progress/collections/ControllerCollections.h"
#include "round/flow/ControllerGameFlow.h"

#include "framework/screens/ScreenFacade.h"
#include "framework/sound/SoundFacade.h"
#include "framework/sound/SoundFacadePool.h"
#include "framework/sound/SoundFacadePooledElement.h"
#include "framework/startup/Facades.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSimulator.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The shipped game booted to its main menu, and a player's finger on its screens.
namespace frontend_testing {

using eGameFlowState = ControllerGameFlow::eGameFlowState;

constexpr double FRAME = 1.0 / 60.0;

class FrontEndTest : public ::testing::Test {
protected:
    // Waits at most 10 s of game time, about 600 frames. The final check is needed because
    // StepUntil gives no sign of having timed out. A failed assertion leaves this function but not
    // the calling test.
    void BootToMainMenu() {
        _game.Boot();
        StepUntil([] { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::MAIN_MENU; }, 10);
        ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU);
    }
    static BraskEngine::ScreenFacade* Facade() { return BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance(); }
    static void SetState(eGameFlowState state) { ControllerGameFlow::_pInstance()->SetGameFlowState(state); }
    static eGameFlowState State() { return ControllerGameFlow::_pGameFlowState(); }

    // The pixel point of an object's position, as the screens' camera sees it.
    static engine::Vector2 PointOf(const engine::GameObject& object) {
        const engine::GameObject* camera = engine::GameObject::Find(ScreenBaseProject<>::UI_CAMERA_OBJECT_NAME);
        return engine::RectTransformUtility::WorldToScreenPoint(
            camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr, object.GetTransform().GetPosition());
    }
    // Touch and release are both set before stepping; the two frames let the press and the lift be
    // handled one after the other.
    void Tap(engine::Vector2 point) {
        _game.GetInput().SetTouch(0, point);
        _game.GetInput().ReleaseTouch(0);
        _game.StepFrames(2, FRAME);
    }
    void Tap(const engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        Tap(PointOf(*object));
    }
    // The second frame, with the key up, ends the press, so that a following call counts as a new
    // one.
    void PressBack() {
        _game.GetInput().SetKey(engine::KeyCode::Escape, true);
        _game.Step(FRAME);
        _game.GetInput().SetKey(engine::KeyCode::Escape, false);
        _game.Step(FRAME);
    }
    // The sound groups of the one-shot voices playing now.
    static std::vector<std::string> PlayingSounds() {
        // A group is listed once per voice, so it can appear several times. Without a sound facade
        // or pool the list is empty.
        std::vector<std::string> groups;
        const BraskEngine::SoundFacade* facade = BraskEngine::SoundFacade::_pInstance();
        if (facade == nullptr || facade->_pOneShotPool() == nullptr) return groups;
        for (const BraskEngine::SoundFacadePooledElement* element : facade->_pOneShotPool()->_pUsedElements()) {
            if (element->_pSoundEffectInfo() != nullptr) groups.push_back(element->_pSoundEffectInfo()->soundGroupName);
        }
        return groups;
    }
    static bool IsPlaying(const std::string& group) {
        const std::vector<std::string> groups = PlayingSounds();
        return std::find(groups.begin(), groups.end(), group) != groups.end();
    }
    void StepFrames(int frames) { _game.StepFrames(frames, FRAME); }
    // Rounds down and adds a frame, so that the time is not cut short: 0.49 s is 29.4 frames, and
    // 30 are run.
    void StepSeconds(double seconds) { _game.StepFrames(static_cast<int>(seconds / FRAME) + 1, FRAME); }
    // The condition is tested before a frame is run, so one that already holds costs no frames.
    void StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME) && !done(); ++frame) _game.Step(FRAME);
    }

    // The game starts again, not booted, on the same device folder with a setting changed.
    void RestartWith(std::string_view setting) {
        // Pointers to objects of the old run are invalid afterwards. The test has to boot again
        // itself.
        engine::EngineSettings settings = testing_support::ShippedGameSettings(_data.Path());
        settings.Override(setting);
        _run.reset();
        _run.emplace(std::move(settings));
    }

    // Declared before the engine, so the folder exists when the settings need its path and
    // outlives the run.
    testing_support::TempFolder _data;
    std::optional<engine::Engine> _run{std::in_place, testing_support::ShippedGameSettings(_data.Path())};
    // Refers to the engine inside the optional. A restart builds the new engine in the same
    // storage, so the helpers can go on using this name.
    engine::Engine& _game = *_run;
};

// The child of `root` at the slash-separated path; null when there is none.
inline engine::GameObject* Child(engine::GameObject& root, std::string_view path) {
    // Takes one name per round: for "A/B" it finds A, then goes on with "B". An empty path gives
    // the root itself. Among children of the same name the last one wins, as the loop doesn't stop
    // at a match.
    engine::GameObject* object = &root;
    while (object != nullptr && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        engine::GameObject* next = nullptr;
        for (engine::GameObject* child : object->GetChildren()) {
            if (child->GetName() == name) next = child;
        }
        object = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return object;
}

}  // namespace frontend_testing
