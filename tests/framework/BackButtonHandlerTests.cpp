/*
 * Simulates presses of the Escape key and counts how often the back button event reaches its
 * listeners. The fixture subscribes a counting listener and creates a handler, which notices the
 * key as frames are stepped and which sources can block until they withdraw. The event and the
 * block function are reached without a handler object, so the tests also use them with a second
 * handler or with none.
 */
#include "framework/screens/BackButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSimulator.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <vector>

using BraskEngine::BackButtonHandler;
using BraskEngine::BooleanStateRequests;

namespace {

class BackButtonHandlerTests : public ::testing::Test {
protected:
    // The members are built before this body runs, so the engine is up and _listener is complete
    // when they are used.
    BackButtonHandlerTests() {
        BackButtonHandler::_pOnDeviceBackButtonPressed().Subscribe(_listener);
        _handler = engine::GameObject::Create("Handler").AddComponent<BackButtonHandler>();
    }

    // One frame in which the back key goes down (and it is up again before the next).
    void PressBack() {
        // Two frames are needed: the second sees the key up, so that the next press counts as a
        // new key down.
        _engine->GetInput().SetKey(engine::KeyCode::Escape, true);
        _engine->Step();
        _engine->GetInput().SetKey(engine::KeyCode::Escape, false);
        _engine->Step();
    }

    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
    int _presses = 0;
    BackButtonHandler::DOnDeviceBackButtonPressed _listener{[this](bool& isHandled) {
        // This listener is subscribed first, in the constructor, so it still sees false when a
        // later one sets the flag.
        EXPECT_FALSE(isHandled);
        ++_presses;
    }};
    BackButtonHandler* _handler = nullptr;
    BooleanStateRequests::Context _popup{"Popup"};
    BooleanStateRequests::Context _tutorial{"Tutorial"};
};

TEST_F(BackButtonHandlerTests, ThePressReachesTheListenersOncePerKeyDown) {
    PressBack();
    EXPECT_EQ(_presses, 1);
    _engine->GetInput().SetKey(engine::KeyCode::Escape, true);
    _engine->StepFrames(3);  // held: one press
    EXPECT_EQ(_presses, 2);
}

TEST_F(BackButtonHandlerTests, ListenersShareOneHandledFlag) {
    std::vector<bool> seen;
    BackButtonHandler::DOnDeviceBackButtonPressed handles([](bool& isHandled) { isHandled = true; });
    BackButtonHandler::DOnDeviceBackButtonPressed records([&seen](bool& isHandled) { seen.push_back(isHandled); });
    BackButtonHandler::_pOnDeviceBackButtonPressed().Subscribe(handles);
    BackButtonHandler::_pOnDeviceBackButtonPressed().Subscribe(records);
    PressBack();
    EXPECT_EQ(seen, std::vector<bool>{true});
}

// A blocked press is dropped, not kept: once the block is lifted, a frame without a new key down
// brings nothing.
TEST_F(BackButtonHandlerTests, APressWhileBlockedIsLost) {
    BackButtonHandler::BlockBackButton(true, &_popup);
    EXPECT_TRUE(_handler->_pIsBackButtonDisabled());
    PressBack();
    BackButtonHandler::BlockBackButton(false, &_popup);
    _engine->Step();
    EXPECT_EQ(_presses, 0);
    PressBack();
    EXPECT_EQ(_presses, 1);
    EXPECT_EQ(_log.Count("[BackButtonHandler] BlockBackButton: True, Popup"), 1u);
    EXPECT_EQ(_log.Count("[BackButtonHandler] BlockBackButton: False, Popup"), 1u);
}

TEST_F(BackButtonHandlerTests, TheKeyStaysBlockedUntilTheLastSourceWithdraws) {
    BackButtonHandler::BlockBackButton(true, &_popup);
    BackButtonHandler::BlockBackButton(true, &_tutorial);
    BackButtonHandler::BlockBackButton(false, &_popup);
    PressBack();
    EXPECT_EQ(_presses, 0);

    // Blocks count by source, not by call, so the repeated block adds nothing and one withdrawal
    // frees the key.
    BackButtonHandler::BlockBackButton(true, &_tutorial);  // the same source twice, withdrawn once
    BackButtonHandler::BlockBackButton(false, &_tutorial);
    PressBack();
    EXPECT_EQ(_presses, 1);
}

TEST_F(BackButtonHandlerTests, ASecondHandlerRemovesItselfAndAPressWithoutListenersDoesNothing) {
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.AddComponent<BackButtonHandler>();
    _engine->Step();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[BackButtonHandler] Instance already exists"), 1u);
    EXPECT_EQ(other.GetComponent<BackButtonHandler>(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Other"), nullptr);
    PressBack();
    // Two working handlers would have raised the event twice for this press.
    EXPECT_EQ(_presses, 1);

    BackButtonHandler::_pOnDeviceBackButtonPressed().Unsubscribe(_listener);
    PressBack();
    EXPECT_EQ(_presses, 1);
}

// A block made without a handler is not remembered, so the new handler delivers the press. The
// listener subscribed in the constructor is still heard, as its subscription does not end with the
// old handler.
TEST_F(BackButtonHandlerTests, BlockingWithoutAHandlerWarnsAndALaterHandlerStartsFree) {
    engine::Destroy(&_handler->GetGameObject());
    _engine->Step();
    BackButtonHandler::BlockBackButton(true, &_popup);
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[BackButtonHandler] BlockBackButton: No handler"), 1u);
    engine::GameObject::Create("New").AddComponent<BackButtonHandler>();
    PressBack();
    EXPECT_EQ(_presses, 1);
}

}  // namespace
