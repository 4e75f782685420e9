/*
 * Checks the order of pointer events when a press or a drag is disturbed or cut short. A Tracer on
 * a card and one on a slot append what they receive to one shared trace; the tests move a
 * simulated finger frame by frame, take the trace and compare it whole, so a missing, doubled or
 * misplaced event fails. Taking the trace also empties it, so an expectation covers what happened
 * since the last one. Several tests open with the same checked drag of the card onto the slot and
 * differ in what ends it.
 */
#include "engine/core/EnumNames.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputSimulator.h"
#include "engine/text/InvariantText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/InputSource.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Button.h"
#include "tests/engine/ui/UiTestScene.h"

#include <functional>
#include <optional>

// Drags of cards into slots, driven through the input simulator, in the cases where the player's
// finger and the game disagree: input turned off mid-drag, a drag ended by the game, handlers that
// move objects or turn input off, a move and a lift in one frame.

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::PointerEventType;
using engine::Vector2;
using Trace = std::vector<std::string>;

// Shared by the tracers, so that the order of events between two objects shows. Being static, it
// outlives a test, and the fixture has to clear it.
Trace& Recorded() {
    static Trace trace;
    return trace;
}

// Records every pointer event of its object as "<object>.<event>", with the position for drags and
// drops. With a canvas group it stops taking hits while it drags (so that the slot under the finger
// gets the drop), unless `_passHitsWhileDragging` is off. `_onEvent` lets a test act inside a handler.
class Tracer : public engine::Component,
               public engine::IPointerEnterHandler,
               public engine::IPointerExitHandler,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IPointerClickHandler,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler,
               public engine::IDropHandler {
    ENGINE_TYPE_INLINE(Tracer, engine::Component, "Tracer")
public:
    bool _passHitsWhileDragging = true;
    // Runs after the event is recorded, so in the trace the event that sets off a reaction stands
    // before the events the reaction causes. May be empty.
    std::function<void(PointerEventType, PointerEventData&)> _onEvent;

    void OnPointerEnter(PointerEventData& data) override { Record(PointerEventType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Record(PointerEventType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Record(PointerEventType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Record(PointerEventType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Record(PointerEventType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override {
        if (auto* group = GetComponent<engine::CanvasGroup>(); group != nullptr && _passHitsWhileDragging) {
            group->SetBlocksRaycasts(false);
        }
        Record(PointerEventType::BeginDrag, data);
    }
    void OnDrag(PointerEventData& data) override { Record(PointerEventType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override {
        // Restored whatever `_passHitsWhileDragging` says. Without this call the card could not be
        // hit again, so the group's state also tells a test that the drag was closed.
        if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(true);
        Record(PointerEventType::EndDrag, data);
    }
    void OnDrop(PointerEventData& data) override { Record(PointerEventType::Drop, data); }

private:
    void Record(PointerEventType type, PointerEventData& data) {
        std::string entry = GetName() + "." + std::string(engine::EnumName(type));
        if (type == PointerEventType::Drag || type == PointerEventType::Drop) {
            entry += "(" + engine::text::FormatFloat(data.position.x) + "," +
                     engine::text::FormatFloat(data.position.y) + ")";
        }
        Recorded().push_back(std::move(entry));
        if (_onEvent) _onEvent(type, data);
    }
};

// A card that ends its own drag when the application pauses or loses focus, by object or by the
// pointer that drags it.
class PausableCard : public engine::Component, public engine::IBeginDragHandler {
    ENGINE_TYPE_INLINE(PausableCard, engine::Component, "PausableCard")
public:
    bool _byPointer = false;
    // What the last CancelDrag answered. It stays as it was when there is no current event system
    // to ask.
    bool _cancelled = false;

    void OnBeginDrag(PointerEventData& data) override { _pointerId = data.pointerId; }

protected:
    void OnApplicationPause(bool) override { EndDrag(); }
    void OnApplicationFocus(bool) override { EndDrag(); }

private:
    void EndDrag() {
        engine::EventSystem* events = engine::EventSystem::Current();
        if (events == nullptr) return;
        _cancelled = _byPointer ? events->CancelDrag(_pointerId) : events->CancelDrag(GetGameObject());
    }

    int _pointerId = -1;
};

// A source of touches that answers, each frame, the one touch the test sets (none when unset).
class ScriptedInput : public engine::InputSource {
    ENGINE_TYPE_INLINE(ScriptedInput, engine::InputSource, "ScriptedInput")
public:
    std::optional<engine::Touch> _touch;

    int TouchCount() override { return _touch ? 1 : 0; }
    // Reading consumes the touch: std::exchange empties the optional, so TouchCount() answers 0
    // until the test sets the next one. On an unset touch value() throws, so the count has to be
    // asked first.
    engine::Touch GetTouch(int) override { return std::exchange(_touch, std::nullopt).value(); }
};

// The middles of the fixture's two boxes, in screen pixels: the canvas centre is at (540, 960), so
// the card at -300 lies at 540 - 300 = 240 and the slot at 540 + 300 = 840.
const Vector2 ON_CARD{240, 960};
const Vector2 ON_SLOT{840, 960};

class PointerDragTests : public ui_testing::UiTest {
protected:
    PointerDragTests() {
        Recorded().clear();
        // The card covers x 190 to 290 and the slot x 740 to 940, with empty canvas between them.
        GameObject& card = AddBox(Canvas(), "Card", {-300, 0}, {100, 150});
        card.AddComponent<engine::CanvasGroup>();
        _card = card.AddComponent<Tracer>();
        _slot = AddBox(Canvas(), "Slot", {300, 0}, {200, 200}).AddComponent<Tracer>();
        // Kept because EventSystem::Current() no longer answers a system that is disabled, while
        // the tests need it to enable it again.
        _events = engine::EventSystem::Current();
    }

    static Trace Take() { return std::exchange(Recorded(), {}); }

    // The finger presses the card and drags it onto the slot, where it rests.
    void DragCardOntoSlot() {
        Finger(ON_CARD);
        Finger(ON_SLOT);
        // The hover changes first, then the drag begins, and the first drag event follows in the
        // same frame. The check also empties the trace, so the caller then sees what ends the drag
        // and nothing else.
        EXPECT_EQ(Take(), (Trace{"Card.PointerEnter", "Card.PointerDown", "Card.PointerExit", "Slot.PointerEnter",
                                 "Card.BeginDrag", "Card.Drag(840,960)"}));
    }

    Tracer* _card = nullptr;
    Tracer* _slot = nullptr;
    engine::EventSystem* _events = nullptr;
};

struct TurnOffCase {
    const char* name;
    std::function<void(GameObject& eventSystem)> turnOff;
    std::function<void(GameObject& eventSystem)> turnOn;  // none: it cannot come back
};

// Each case works on a system of its own, so that one of them can be destroyed and the fixture's
// system is still there to prove, at the end, that input works again.
TEST_F(PointerDragTests, TurningTheInputOffEndsTheOpenDragAndForgetsThePointer) {
    const auto enableSystem = [](bool on) {
        return [on](GameObject& object) { object.GetComponent<engine::EventSystem>()->SetEnabled(on); };
    };
    const auto enableModule = [](bool on) {
        return [on](GameObject& object) { object.GetComponent<engine::InputModule>()->SetEnabled(on); };
    };
    const auto activate = [](bool on) { return [on](GameObject& object) { object.SetActive(on); }; };
    const TurnOffCase cases[] = {
        {"event system disabled", enableSystem(false), enableSystem(true)},
        {"input module disabled", enableModule(false), enableModule(true)},
        {"object deactivated", activate(false), activate(true)},
        {"object destroyed", [](GameObject& object) { engine::Destroy(&object); }, nullptr},
    };
    for (const TurnOffCase& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject& system = engine::GameObject::Create("Events");
        system.AddComponent<engine::EventSystem>();
        system.AddComponent<engine::InputModule>();
        _events->SetEnabled(false);  // the fixture's own system stays off in this test
        DragCardOntoSlot();

        test.turnOff(system);
        _engine.Step();  // a destruction takes effect at the end of the frame
        // Up, end of drag and exit arrive without a lift of the finger, and there is no drop
        // although the slot lies under it.
        EXPECT_EQ(Take(), (Trace{"Card.PointerUp", "Card.EndDrag", "Slot.PointerExit"}));
        EXPECT_TRUE(_card->GetComponent<engine::CanvasGroup>()->GetBlocksRaycasts());

        // The finger still down presses nothing: at its lift there is no drop, no up and no click.
        if (test.turnOn) test.turnOn(system);
        Lift();
        // A system that is back sees the finger as new: it enters the slot and leaves it, but the
        // press stays forgotten. After the destruction there is no system on, since the fixture's
        // is still disabled, so the trace is empty.
        const Trace expected = test.turnOn ? Trace{"Slot.PointerEnter", "Slot.PointerExit"} : Trace{};
        EXPECT_EQ(Take(), expected);
        // The destroying case has removed the object already, and `system` must not be touched
        // there.
        if (test.turnOn) engine::Destroy(&system);
        _engine.Step();
        _events->SetEnabled(true);
        Tap(ON_SLOT);  // input works as before
        EXPECT_EQ(Take(), (Trace{"Slot.PointerEnter", "Slot.PointerDown", "Slot.PointerUp", "Slot.PointerClick",
                                 "Slot.PointerExit"}));
    }
}

struct CancelCase {
    const char* name;
    bool byPointer;
    bool pause;
};

TEST_F(PointerDragTests, ACardEndsItsDragOnPauseOrFocusLossAndTheFingerDropsNothing) {
    const CancelCase cases[] = {
        {"by object, on pause", false, true},
        {"by object, on focus loss", false, false},
        {"by pointer, on pause", true, true},
        {"by pointer, on focus loss", true, false},
    };
    auto* card = _card->GetGameObject().AddComponent<PausableCard>();
    for (const CancelCase& test : cases) {
        SCOPED_TRACE(test.name);
        card->_byPointer = test.byPointer;
        DragCardOntoSlot();
        if (test.pause) {
            _engine.SimulatePause(true);
        } else {
            _engine.SimulateFocus(false);
        }
        EXPECT_TRUE(card->_cancelled);
        // The drag is over but the press is not: the finger is still down, so PointerUp waits for
        // the lift.
        EXPECT_EQ(Take(), Trace{"Card.EndDrag"});
        EXPECT_FALSE(_events->CancelDrag(_card->GetGameObject()));  // nothing left to end
        // 0 is the id of the simulated finger, so the other overload must answer false as well.
        EXPECT_FALSE(_events->CancelDrag(0));

        Finger({ON_SLOT.x + 20, ON_SLOT.y});  // the finger goes on moving: no more drag events
        Lift();
        EXPECT_EQ(Take(), (Trace{"Card.PointerUp", "Slot.PointerExit"}));
        if (test.pause) {
            _engine.SimulatePause(false);
        } else {
            _engine.SimulateFocus(true);
        }
    }
}

TEST_F(PointerDragTests, APressNotYetDraggingCancelledFromOutsideNeverBeginsToDrag) {
    Finger(ON_CARD);
    // True although nothing is dragged yet: a press on an object that could be dragged counts as
    // something to cancel.
    EXPECT_TRUE(_events->CancelDrag(0));
    Finger(ON_SLOT);
    Lift();
    EXPECT_EQ(Take(), (Trace{"Card.PointerEnter", "Card.PointerDown", "Card.PointerExit", "Slot.PointerEnter",
                             "Card.PointerUp", "Slot.PointerExit"}));
}

TEST_F(PointerDragTests, AnObjectMovedByItsEnterHandlerSendsTheFingerIntoNothingItIsNotOver) {
    GameObject& elsewhere = AddBox(Canvas(), "Elsewhere", {0, 600}, {300, 300});
    elsewhere.AddComponent<Tracer>();
    _card->_onEvent = [this, &elsewhere](PointerEventType type, PointerEventData&) {
        // The parent changes in the middle of the enter. If the walk went on to the card's new
        // parent, its Tracer would record an enter although the finger is not over it.
        if (type == PointerEventType::PointerEnter) _card->GetGameObject().SetParent(&elsewhere);
    };
    Finger(ON_CARD);
    EXPECT_EQ(_card->GetGameObject().GetParent(), &elsewhere);
    Lift();
    EXPECT_EQ(Take(), (Trace{"Card.PointerEnter", "Card.PointerDown", "Card.PointerUp", "Card.PointerClick",
                             "Card.PointerExit"}));
}

TEST_F(PointerDragTests, OnAFrameWhereTheFingerMovesAndLiftsTheMoveComesBeforeTheDrop) {
    const Trace lastMoveAndDrop{"Card.Drag(840,960)", "Card.PointerUp", "Slot.Drop(840,960)", "Card.EndDrag",
                                "Slot.PointerExit"};
    // A drag begun and ended in one frame, then one ended by a last move onto the slot.
    Finger(ON_CARD);
    // Sets the new position without running a frame, so the lift that follows brings the move and
    // the release in together.
    _engine.GetInput().SetTouch(0, ON_SLOT);
    Lift();
    Trace expected{"Card.PointerEnter", "Card.PointerDown", "Card.PointerExit", "Slot.PointerEnter", "Card.BeginDrag"};
    expected.insert(expected.end(), lastMoveAndDrop.begin(), lastMoveAndDrop.end());
    EXPECT_EQ(Take(), expected);

    Finger(ON_CARD);
    // A stop on the empty canvas between card and slot, where the drag has already begun.
    Finger({540, 960});
    Take();
    _engine.GetInput().SetTouch(0, ON_SLOT);
    Lift();
    expected = {"Slot.PointerEnter"};
    expected.insert(expected.end(), lastMoveAndDrop.begin(), lastMoveAndDrop.end());
    EXPECT_EQ(Take(), expected);
}

TEST_F(PointerDragTests, AClickNeverFollowsADragEvenWhenTheFingerLiftsOverTheDraggedObject) {
    // The card goes on blocking hits, so it stays the object under its own finger: there is no
    // exit on the way, and the drop at the end goes to the card itself.
    _card->_passHitsWhileDragging = false;
    Finger(ON_CARD);
    // x 280 is past the drag threshold but still on the card, which ends at 290.
    Finger({ON_CARD.x + 40, ON_CARD.y});
    Finger(ON_CARD);
    Lift();
    EXPECT_EQ(Take(), (Trace{"Card.PointerEnter", "Card.PointerDown", "Card.BeginDrag", "Card.Drag(280,960)",
                             "Card.Drag(240,960)", "Card.PointerUp", "Card.Drop(240,960)", "Card.EndDrag",
                             "Card.PointerExit"}));
}

struct ScriptCase {
    const char* name;
    std::vector<std::pair<engine::TouchPhase, Vector2>> frames;
    Trace trace;
};

TEST_F(PointerDragTests, AFingerTheInputSourceCancelsOrPressesAgainEndsItsOpenPressFirst) {
    using engine::TouchPhase;
    // A cancelled touch closes what is open, without a click or a drop. A second Began without an
    // end before it does the same and then starts afresh: the slot gets an exit and at once a new
    // enter and a down.
    const ScriptCase cases[] = {
        {"cancelled while pressed",
         {{TouchPhase::Began, ON_CARD}, {TouchPhase::Canceled, ON_CARD}},
         {"Card.PointerEnter", "Card.PointerDown", "Card.PointerUp", "Card.PointerExit"}},
        {"cancelled while dragging: no drop",
         {{TouchPhase::Began, ON_CARD}, {TouchPhase::Moved, ON_SLOT}, {TouchPhase::Canceled, ON_SLOT}},
         {"Card.PointerEnter", "Card.PointerDown", "Card.PointerExit", "Slot.PointerEnter", "Card.BeginDrag",
          "Card.Drag(840,960)", "Card.PointerUp", "Card.EndDrag", "Slot.PointerExit"}},
        {"pressed again while dragging",
         {{TouchPhase::Began, ON_CARD}, {TouchPhase::Moved, ON_SLOT}, {TouchPhase::Began, ON_SLOT}},
         {"Card.PointerEnter", "Card.PointerDown", "Card.PointerExit", "Slot.PointerEnter", "Card.BeginDrag",
          "Card.Drag(840,960)", "Card.PointerUp", "Card.EndDrag", "Slot.PointerExit", "Slot.PointerEnter",
          "Slot.PointerDown"}},
    };
    auto* input = _events->GetGameObject().AddComponent<ScriptedInput>();
    _events->GetComponent<engine::InputModule>()->SetInputOverride(input);
    for (const ScriptCase& test : cases) {
        SCOPED_TRACE(test.name);
        for (const auto& [phase, position] : test.frames) {
            engine::Touch touch;
            touch.position = position;
            touch.phase = phase;
            input->_touch = touch;
            _engine.Step();
        }
        EXPECT_EQ(Take(), test.trace);
        // The last script leaves the slot pressed. The events of this closing touch are dropped
        // below, so they cannot stand in a later trace.
        input->_touch = engine::Touch{0, ON_SLOT, {}, 0.0f, 1, TouchPhase::Canceled};  // ends what is left
        _engine.Step();
        Take();
    }
}

TEST_F(PointerDragTests, AHandlerThatTurnsTheInputOffEndsEachPartOfThePressOnce) {
    struct Case {
        const char* name;
        PointerEventType turnsOffAt;
        Trace trace;
    };
    // What is expected depends on how far the press had come: after the click just the exit is
    // left, after the down an up without a click, and on the enter there is no down and so no up
    // either.
    const Case cases[] = {
        {"on click",
         PointerEventType::PointerClick,
         {"Slot.PointerEnter", "Slot.PointerDown", "Slot.PointerUp", "Slot.PointerClick", "Slot.PointerExit"}},
        {"on down",
         PointerEventType::PointerDown,
         {"Slot.PointerEnter", "Slot.PointerDown", "Slot.PointerUp", "Slot.PointerExit"}},
        {"on enter", PointerEventType::PointerEnter, {"Slot.PointerEnter", "Slot.PointerExit"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Disables the system from inside its own delivery. The handler refers to this round's
        // case and is removed before the round ends.
        _slot->_onEvent = [this, &test](PointerEventType type, PointerEventData&) {
            if (type == test.turnsOffAt) _events->SetEnabled(false);
        };
        Tap(ON_SLOT);
        EXPECT_EQ(Take(), test.trace);
        _slot->_onEvent = nullptr;
        _events->SetEnabled(true);
        _engine.Step();
        Take();
    }
}

TEST_F(PointerDragTests, ADropHandlerThatTurnsTheInputOffStillEndsTheDragOnce) {
    _slot->_onEvent = [this](PointerEventType type, PointerEventData&) {
        // The system is destroyed at once, while it is still delivering the drop, not at the end
        // of the frame. `_events` points to nothing valid after this and is not used again in the
        // test.
        if (type == PointerEventType::Drop) engine::DestroyImmediate(&_events->GetGameObject());
    };
    DragCardOntoSlot();
    Lift();
    EXPECT_EQ(Take(), (Trace{"Card.PointerUp", "Slot.Drop(840,960)", "Card.EndDrag", "Slot.PointerExit"}));
}

TEST_F(PointerDragTests, EventsSentToAnObjectReachItsHandlersWithoutAFinger) {
    GameObject& label = AddBox(_slot->GetGameObject(), "Label", {0, 0}, {50, 50});
    PointerEventData data;
    data.position = {1, 2};
    // Goes through the named event types; one that Tracer does not handle would fail here.
    for (const auto& [type, name] : engine::EnumNameTable<PointerEventType>()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(engine::ExecuteEvents::GetEventHandler(&label, type), &_slot->GetGameObject());
        EXPECT_FALSE(engine::ExecuteEvents::Execute(&label, type, data));  // the label itself has no handler
        EXPECT_EQ(engine::ExecuteEvents::ExecuteHierarchy(&label, type, data), &_slot->GetGameObject());
        EXPECT_TRUE(engine::ExecuteEvents::Execute(&_card->GetGameObject(), type, data));
        const std::string suffix =
            type == PointerEventType::Drag || type == PointerEventType::Drop ? std::string("(1,2)") : std::string();
        // Two entries: the failed Execute on the label left none.
        EXPECT_EQ(Take(), (Trace{"Slot." + std::string(name) + suffix, "Card." + std::string(name) + suffix}));
    }
    _slot->SetEnabled(false);  // as for a finger: disabled handlers receive nothing
    EXPECT_EQ(engine::ExecuteEvents::ExecuteHierarchy(&label, PointerEventType::PointerClick, data), nullptr);
    EXPECT_FALSE(engine::ExecuteEvents::Execute(nullptr, PointerEventType::PointerClick, data));
    EXPECT_EQ(Take(), Trace{});

    // A simulated press on a button's label clicks the button, as a tap there would.
    GameObject& button = AddBox(Canvas(), "Button", {0, 500}, {300, 100});
    int clicks = 0;
    const engine::Delegate<void()> count = [&clicks] { ++clicks; };
    button.AddComponent<engine::Button>()->OnClick().AddListener(count);
    GameObject& caption = AddBox(button, "Caption", {0, 0}, {100, 50});
    // The target is named by the caller, so the position in `data`, far from the button, plays no
    // part.
    EXPECT_EQ(engine::ExecuteEvents::ExecuteHierarchy(&caption, PointerEventType::PointerClick, data), &button);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
