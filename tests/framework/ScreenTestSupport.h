#pragma once

#include "framework/screens/IScreenTweener.h"
#include "framework/screens/ScreenBaseOf.h"
#include "framework/screens/ScreenFacade.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace testing_support {

// The steps screens took, as "<screen>.<Step>", in one shared trace.
std::vector<std::string>& ScreenTrace();
std::vector<std::string> TakeScreenTrace();

// A screen that records its steps and, when asked, handles the back key.
class TestScreen : public BraskEngine::ScreenBaseOf<TestScreen> {
    ENGINE_TYPE(TestScreen, BraskEngine::ScreenBaseOf<TestScreen>)
public:
    bool _handlesBack = false;
    int _backPresses = 0;

    void SetDepth(int depth) { _pDepth(depth); }

protected:
    void OnNewScreensRegistered() override;
    void OnRegisterScreen() override;
    void OnInitialise() override;
    void OnShowScreen() override;
    void OnExitScreen() override;
    void OnScreenShowComplete() override;
    void OnScreenExitComplete() override;
    void OnScreenSoftExitComplete() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    void Record(const std::string& step) { ScreenTrace().push_back(GetName() + "." + step); }
};

// A second screen class.
class OtherTestScreen final : public BraskEngine::ScreenBaseOf<OtherTestScreen> {
    ENGINE_TYPE(OtherTestScreen, BraskEngine::ScreenBaseOf<OtherTestScreen>)
};

// An animation the test drives: it runs from its begin until Finish (or a forced end).
class TestTweener final : public engine::Component, public BraskEngine::IScreenTweener {
    ENGINE_TYPE(TestTweener, engine::Component)
public:
    bool _autoIn = false;
    bool _autoOut = false;
    bool _blocking = true;
    bool _tweeningIn = false;
    bool _tweeningOut = false;
    int _beginsIn = 0;
    int _beginsOut = 0;
    int _forcedEnds = 0;

    void Finish() { _tweeningIn = _tweeningOut = false; }

    bool _pIsAutoTweenIn() const override { return _autoIn; }
    bool _pIsAutoTweenOut() const override { return _autoOut; }
    bool _pIsAutoTweenOutBlocking() const override { return _blocking; }
    bool _pIsTweeningIn() const override { return _tweeningIn; }
    bool _pIsTweeningOut() const override { return _tweeningOut; }
    void BeginAutoTweenIn() override;
    void BeginAutoTweenOut() override;
    void ForceEndTween() override;
};

// An engine with a back button handler and a screen facade (with a main canvas) whose object holds the
// screens the test adds; the screens are registered in the first frame (the facade's start).
class ScreenTests : public ::testing::Test {
protected:
    ScreenTests();
    ~ScreenTests() override;

    // An inactive screen object under the main canvas, with a canvas.
    template <class T = TestScreen>
    T& AddScreen(const std::string& name, int depth = 0, bool isLayer = false);
    // An animation on a child of the screen.
    TestTweener& AddTweener(BraskEngine::ScreenBase& screen, bool autoIn, bool autoOut, bool blocking = true);
    void RegisterScreens() { _engine->Step(); }
    // One frame in which the back key goes down.
    void PressBack();
    BraskEngine::ScreenFacade& Facade() { return *_facade; }
    BraskEngine::ScreenFlow& MainFlow() { return *_facade->_pMainScreenFlow(); }
    std::string CurrentName() const;

    engine::LogCapture _log;
    BootedEngine _engine;
    BraskEngine::ScreenFacade* _facade = nullptr;
    engine::GameObject* _canvas = nullptr;

private:
    engine::GameObject& AddScreenObject(const std::string& name);
};

template <class T>
T& ScreenTests::AddScreen(const std::string& name, int depth, bool isLayer) {
    T& screen = *AddScreenObject(name).AddComponent<T>();
    screen._uguiScreenDepth = depth;
    screen._isLayer = isLayer;
    return screen;
}

}  // namespace testing_support
