/*
 * Checks what a press, a drag and a drop deliver in the ordinary case, and what happens when a
 * handler throws or destroys things. Small components with just the handlers a test needs write
 * the object's name and the event into one shared trace; a test moves the simulated finger, then
 * takes the trace, which empties it, and compares. Events a component has no handler for leave no
 * entry, so an expected list shows the handled ones alone.
 */
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/text/InvariantText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"
#include "tests/engine/ui/UiTestScene.h"

#include <stdexcept>

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

std::string At(const PointerEventData& data) {
    return "(" + engine::text::FormatFloat(data.position.x) + "," + engine::text::FormatFloat(data.position.y) + ")";
}

// A draggable card: it stops taking hits while it is dragged, so that the slot under the finger gets the drop.
class Card : public engine::Component,
             public engine::IPointerClickHandler,
             public engine::IBeginDragHandler,
             public engine::IDragHandler,
             public engine::IEndDragHandler {
    ENGINE_TYPE_INLINE(Card, engine::Component, "Card")
public:
    void OnPointerClick(PointerEventData&) override { Trace().push_back(GetName() + ".Click"); }
    void OnBeginDrag(PointerEventData&) override {
        Trace().push_back(GetName() + ".BeginDrag");
        // Used unchecked: a Card needs a CanvasGroup on its object.
        GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    }
    void OnDrag(PointerEventData& data) override { Trace().push_back(GetName() + ".Drag" + At(data)); }
    void OnEndDrag(PointerEventData&) override {
        Trace().push_back(GetName() + ".EndDrag");
        GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(true);
    }
};

// A target for drops that cannot be dragged itself, since it has no drag handler. It may throw,
// but after the drop is recorded, so that the trace still shows it.
class Slot : public engine::Component,
             public engine::IPointerClickHandler,
             public engine::IPointerEnterHandler,
             public engine::IPointerExitHandler,
             public engine::IDropHandler {
    ENGINE_TYPE_INLINE(Slot, engine::Component, "Slot")
public:
    bool _throwOnDrop = false;

    void OnPointerClick(PointerEventData&) override { Trace().push_back(GetName() + ".Click"); }
    void OnPointerEnter(PointerEventData&) override { Trace().push_back(GetName() + ".Enter"); }
    void OnPointerExit(PointerEventData&) override { Trace().push_back(GetName() + ".Exit"); }
    void OnDrop(PointerEventData& data) override {
        Trace().push_back(GetName() + ".Drop" + At(data));
        if (_throwOnDrop) throw std::runtime_error("slot is full");
    }
};

class Pressable : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_TYPE_INLINE(Pressable, engine::Component, "Pressable")
public:
    void OnPointerDown(PointerEventData&) override { Trace().push_back(GetName() + ".Down"); }
    void OnPointerUp(PointerEventData&) override { Trace().push_back(GetName() + ".Up"); }
};

class Clickable : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_TYPE_INLINE(Clickable, engine::Component, "Clickable")
public:
    // The suffix tells this handler from a Breaker on the same object.
    void OnPointerClick(PointerEventData&) override { Trace().push_back(GetName() + ".Clickable"); }
};

// Destroys a sibling, or its whole object, when clicked.
class Breaker : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_TYPE_INLINE(Breaker, engine::Component, "Breaker")
public:
    engine::Component* _victim = nullptr;
    bool _wholeObject = false;
    void OnPointerClick(PointerEventData&) override {
        Trace().push_back(GetName() + ".Breaker");
        if (_wholeObject) {
            // Destroy takes effect at the end of the frame, so the handlers that follow on this
            // object still exist while the click is being delivered.
            engine::Destroy(&GetGameObject());
        } else {
            engine::Destroy(_victim);
        }
    }
};

class PointerEventTests : public ui_testing::UiTest {
protected:
    PointerEventTests() {
        Trace().clear();
        GameObject& card = AddBox(Canvas(), "Card", {-300, 0}, {100, 150});
        card.AddComponent<engine::CanvasGroup>();
        card.AddComponent<Card>();
        _slot = AddBox(Canvas(), "Slot", {300, 0}, {200, 200}).AddComponent<Slot>();
    }

    static std::vector<std::string> Take() { return std::exchange(Trace(), {}); }

    Slot* _slot = nullptr;
};

const Vector2 ON_CARD{240, 960};
const Vector2 ON_SLOT{840, 960};

TEST_F(PointerEventTests, ADropReachesTheSlotUnderTheFingerBeforeTheCardsEndDrag) {
    Finger(ON_CARD);
    // The press leaves nothing, since Card handles neither enter nor down.
    EXPECT_EQ(Take(), std::vector<std::string>{});
    // Past the drag threshold and off the card, whose right edge is at x 290, but short of the
    // slot, which begins at 740.
    Finger({300, 960});
    EXPECT_EQ(Take(), (std::vector<std::string>{"Card.BeginDrag", "Card.Drag(300,960)"}));
    Finger(ON_SLOT);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Slot.Enter", "Card.Drag(840,960)"}));
    Finger(ON_SLOT);  // not moving: no drag event
    EXPECT_EQ(Take(), std::vector<std::string>{});
    Lift();
    // The drop comes first, while the card still lets hits through; the exit of the slot closes
    // the press.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Slot.Drop(840,960)", "Card.EndDrag", "Slot.Exit"}));
}

TEST_F(PointerEventTests, AFailingDropHandlerIsLoggedAndTheDragStillEnds) {
    _slot->_throwOnDrop = true;
    engine::LogCapture log;
    Finger(ON_CARD);
    Finger(ON_SLOT);
    Lift();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Slot.Enter", "Card.BeginDrag", "Card.Drag(840,960)",
                                                "Slot.Drop(840,960)", "Card.EndDrag", "Slot.Exit"}));
    // The exception was caught on the way, or the events after the drop would be missing, and was
    // reported exactly once.
    EXPECT_EQ(log.Count(engine::LogType::Exception, "slot is full"), 1u);
}

TEST_F(PointerEventTests, APressAndReleaseWithinTheDragThresholdIsAClick) {
    Finger(ON_CARD);
    // A diagonal of 6 and 6 is about 8.5 pixels long: under the threshold and still on the card.
    Finger({ON_CARD.x + 6, ON_CARD.y + 6});
    Lift();
    EXPECT_EQ(Take(), std::vector<std::string>{"Card.Click"});
    Tap(ON_SLOT);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Slot.Enter", "Slot.Click", "Slot.Exit"}));
}

TEST_F(PointerEventTests, AReleaseAwayFromThePressedObjectIsNoClick) {
    Finger(ON_SLOT);
    Finger({1000, 1800});  // off the slot: it has no drag handler, so nothing drags
    Lift();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Slot.Enter", "Slot.Exit"}));
}

TEST_F(PointerEventTests, DownAndUpGoToTheNearestHandlerAboveTheHitObject) {
    GameObject& button = AddBox(Canvas(), "Button", {0, 500}, {300, 100});
    button.AddComponent<Pressable>();
    GameObject& label = AddBox(button, "Label", {0, 0}, {200, 50});
    // The button's middle, at 960 + 500 = 1460. The label lies on top there and is hit, but has no
    // handler yet, so both events go up to the button.
    Tap({540, 1460});
    EXPECT_EQ(Take(), (std::vector<std::string>{"Button.Down", "Button.Up"}));
    label.AddComponent<Pressable>();
    Tap({540, 1460});
    EXPECT_EQ(Take(), (std::vector<std::string>{"Label.Down", "Label.Up"}));
}

TEST_F(PointerEventTests, EnterAndExitFollowTheFingerAcrossNestedObjects) {
    GameObject& outer = AddBox(Canvas(), "Outer", {0, 0}, {400, 400});
    outer.AddComponent<Slot>();
    GameObject& inner = AddBox(outer, "Inner", {-100, 0}, {100, 100});
    inner.AddComponent<Slot>();
    // The outer box spans x 340 to 740 and the inner one 390 to 490, so x 640 meets the outer box
    // alone and x 440 both.
    Finger({540 + 100, 960});  // on the outer box only
    Finger({540 - 100, 960});  // on the inner box, inside the outer one
    Finger({540 + 100, 960});
    Lift();  // over the object pressed: a click
    // Going into the inner box is no exit from the outer one, so that has a single enter and a
    // single exit. Passing over the inner box also does not cost the outer one its click.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Outer.Enter", "Inner.Enter", "Inner.Exit", "Outer.Click", "Outer.Exit"}));
}

TEST_F(PointerEventTests, AClickHandlerThatDestroysItsSiblingOrItsObjectEndsTheClickOnThatObject) {
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "the object" : "the sibling");
        GameObject& box = AddBox(Canvas(), "Box", {0, 500}, {300, 100});
        // Added before the Clickable, so it is called first; an entry of the Clickable would show
        // that a handler waiting for destruction was still called.
        auto* breaker = box.AddComponent<Breaker>();
        auto* victim = box.AddComponent<Clickable>();
        breaker->_victim = victim;
        breaker->_wholeObject = wholeObject;
        Tap({540, 1460});
        EXPECT_EQ(Take(), std::vector<std::string>{"Box.Breaker"});
    }
}

TEST_F(PointerEventTests, AComponentWaitingForDestructionIsNeitherActiveNorEnabled) {
    GameObject& box = AddBox(Canvas(), "Box", {0, 500}, {300, 100});
    auto* alone = box.AddComponent<Clickable>();
    auto* withObject = AddBox(Canvas(), "Other", {0, -500}, {300, 100}).AddComponent<Clickable>();
    ASSERT_TRUE(alone->IsActiveAndEnabled());
    engine::Destroy(alone);
    engine::Destroy(&withObject->GetGameObject());
    // No frame has run since the two calls, so both pointers are still valid; the answer has to
    // change at once, for a component destroyed alone as for one that goes with its object.
    EXPECT_FALSE(alone->IsActiveAndEnabled());
    EXPECT_FALSE(withObject->IsActiveAndEnabled());
}

TEST_F(PointerEventTests, ADisabledEventSystemDeliversNothing) {
    engine::EventSystem::Current()->SetEnabled(false);
    EXPECT_EQ(engine::EventSystem::Current(), nullptr);
    Tap(ON_SLOT);
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

}  // namespace
