/*
 * Builds the scene the screen tests run in and provides the screens and animations they observe.
 * The constructor creates the back button handler and a facade whose object carries the main
 * canvas; screens are then added below that canvas as inactive objects and registered by the first
 * stepped frame. TestScreen writes its callbacks to one shared trace, which a test empties to look
 * at a section of its own.
 */
#include "tests/framework/ScreenTestSupport.h"

#include "framework/screens/BackButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/Canvas.h"

#include <utility>

namespace testing_support {

std::vector<std::string>& ScreenTrace() {
    // Static, so it outlives a test; the fixture clears it at both ends.
    static std::vector<std::string> trace;
    return trace;
}

std::vector<std::string> TakeScreenTrace() { return std::exchange(ScreenTrace(), {}); }

ENGINE_REGISTER_TYPE(TestScreen)
ENGINE_REGISTER_TYPE(OtherTestScreen)
ENGINE_REGISTER_TYPE(TestTweener)

void TestScreen::OnNewScreensRegistered() { Record("OnNewScreensRegistered"); }

void TestScreen::OnRegisterScreen() {
    ScreenBaseOf::OnRegisterScreen();
    Record("OnRegisterScreen");
}

void TestScreen::OnInitialise() { Record("OnInitialise"); }

void TestScreen::OnShowScreen() {
    ScreenBaseOf::OnShowScreen();
    Record("OnShowScreen");
}

void TestScreen::OnExitScreen() {
    ScreenBaseOf::OnExitScreen();
    Record("OnExitScreen");
}

// Recorded before the base call, unlike the show and exit steps above, so steps that the base sets
// off here come later in the trace.
void TestScreen::OnScreenShowComplete() {
    Record("OnScreenShowComplete");
    ScreenBaseOf::OnScreenShowComplete();
}

void TestScreen::OnScreenExitComplete() {
    Record("OnScreenExitComplete");
    ScreenBaseOf::OnScreenExitComplete();
}

void TestScreen::OnScreenSoftExitComplete() { Record("OnScreenSoftExitComplete"); }

void TestScreen::OnDeviceBackButtonPressed(bool& isHandled) {
    ++_backPresses;
    Record("OnDeviceBackButtonPressed");
    // Sets the flag and never clears it, so a press that was handled before stays handled.
    if (_handlesBack) isHandled = true;
}

void TestTweener::BeginAutoTweenIn() {
    ++_beginsIn;
    _tweeningIn = true;
}

void TestTweener::BeginAutoTweenOut() {
    ++_beginsOut;
    _tweeningOut = true;
}

void TestTweener::ForceEndTween() {
    ++_forcedEnds;
    // Clears both directions, whichever one was running.
    Finish();
}

ScreenTests::ScreenTests() {
    ScreenTrace().clear();
    engine::GameObject::Create("BackButtonHandler").AddComponent<BraskEngine::BackButtonHandler>();
    engine::GameObject& facadeObject = engine::GameObject::Create("ScreenFacade", true);
    _canvas = &engine::World::Current().CreateChild(facadeObject, "MainCanvas", true);
    auto* canvas = _canvas->AddComponent<engine::Canvas>();
    // The facade reads its editor values at creation: it is added last.
    facadeObject.SetActive(false);
    _facade = facadeObject.AddComponent<BraskEngine::ScreenFacade>();
    _facade->_uguiMainCanvas = canvas;
    facadeObject.SetActive(true);
}

ScreenTests::~ScreenTests() { ScreenTrace().clear(); }

engine::GameObject& ScreenTests::AddScreenObject(const std::string& name) {
    engine::GameObject& object = engine::World::Current().CreateChild(*_canvas, name, true);
    // Left inactive, so the screen component that AddScreen adds gets its depth and layer flag
    // before the object is activated.
    object.SetActive(false);
    object.AddComponent<engine::Canvas>();
    return object;
}

TestTweener& ScreenTests::AddTweener(BraskEngine::ScreenBase& screen, bool autoIn, bool autoOut, bool blocking) {
    engine::GameObject& child = engine::World::Current().CreateChild(screen.GetGameObject(), "Anim", true);
    auto& tweener = *child.AddComponent<TestTweener>();
    tweener._autoIn = autoIn;
    tweener._autoOut = autoOut;
    tweener._blocking = blocking;
    return tweener;
}

void ScreenTests::PressBack() {
    _engine->GetInput().SetKey(engine::KeyCode::Escape, true);
    _engine->Step();
    // Released in a frame of its own, so that the next call is a new key press; one call thus
    // takes two frames.
    _engine->GetInput().SetKey(engine::KeyCode::Escape, false);
    _engine->Step();
}

std::string ScreenTests::CurrentName() const {
    const BraskEngine::ScreenBase* current = _facade->_pCurrentScreen();
    return current != nullptr ? current->GetName() : std::string("<none>");
}

}  // namespace testing_support
