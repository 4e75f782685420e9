/*
 * Checks how directional presses move a single focus among rectangular elements spread over
 * stacked screens, and which elements may hold it. Fake screens and elements supply rectangles,
 * depths and blocking flags, and write each callback into one shared trace, so that the order of
 * notifications can be compared as a list. Screens pass through show, show complete, exit and exit
 * complete, and the focus is chosen again along the way. The last part drives the same moves from
 * input axes through an AnalogDpad.
 */
#include "framework/input/AnalogDpad.h"
#include "framework/input/DpadUI.h"

#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/ui/Screen.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using BraskEngine::DpadUI;
using engine::Rect;
using Strings = std::vector<std::string>;

// One list shared by elements, screens and the change listener, since the tests compare the order
// of calls across all of them. It outlives each test, so the fixture clears it.
Strings& Trace() {
    static Strings trace;
    return trace;
}

class FakeScreen;

// An element whose rectangle follows its layout rectangle when refreshed.
class FakeElement final : public DpadUI::IElement {
public:
    FakeElement(std::string name, FakeScreen* screen, Rect layout)
        : _name(std::move(name)), _screen(screen), _layout(layout) {}

    // Defined further down, because converting FakeScreen to IScreen needs the complete class.
    DpadUI::IScreen* _pScreen() override;
    Rect _pRect() const override { return _rect; }
    int _pDepth() const override { return _depth; }
    bool _pIsVisible() const override { return _visible; }
    void RefreshRect() override {
        // The layout becomes visible to the focus code only here. A test that moves `_layout` sees
        // no effect until something refreshes the element, and the counter shows how often that
        // happened.
        _rect = _layout;
        ++_refreshes;
    }
    void OnGainedFocus() override { Trace().push_back(_name + ".OnGainedFocus"); }
    void OnLostFocus() override { Trace().push_back(_name + ".OnLostFocus"); }

    std::string _name;
    FakeScreen* _screen;
    Rect _layout;
    Rect _rect;
    int _depth = 0;
    bool _visible = true;
    int _refreshes = 0;
};

class FakeScreen final : public DpadUI::IScreen {
public:
    explicit FakeScreen(std::string name, int depth = 0) : _name(std::move(name)), _depth(depth) {}

    // The element keeps a pointer to this screen, so the screen must stay at its address while its
    // elements are in use.
    FakeElement& Add(std::string name, Rect layout) {
        FakeElement& element = _elements.emplace_back(std::move(name), this, layout);
        return element;
    }

    int _pElementCount() const override { return static_cast<int>(_elements.size()); }
    // `at` throws on an index outside the list, so a wrong index fails the test instead of reading
    // stray memory.
    DpadUI::IElement* GetElement(int i) override { return &_elements.at(static_cast<size_t>(i)); }
    DpadUI::IElement* _pInitialFocusElement() override { return _initialFocus; }
    int _pDepth() const override { return _depth; }
    bool _pIsBlocking() const override { return _blocking; }
    bool _pIsScrollingHorizontal() const override { return _scrollsHorizontally; }
    bool _pIsScrollingVertical() const override { return _scrollsVertically; }
    // The out parameter is written only when a depth is set; otherwise the caller's value is
    // untouched and the result is false.
    bool GetBlockingElementDepth(int& blockingElementDepth) const override {
        if (_blockingElementDepth) blockingElementDepth = *_blockingElementDepth;
        return _blockingElementDepth.has_value();
    }
    void OnElementGainedFocus(DpadUI::IElement* element) override {
        // The cast holds because elements reach a screen only through Add, which creates
        // FakeElements.
        Trace().push_back(_name + ".OnElementGainedFocus " + static_cast<FakeElement*>(element)->_name);
    }
    void OnElementLostFocus(DpadUI::IElement* element) override {
        Trace().push_back(_name + ".OnElementLostFocus " + static_cast<FakeElement*>(element)->_name);
    }

    std::string _name;
    int _depth;
    bool _blocking = false;
    bool _scrollsHorizontally = false;
    bool _scrollsVertically = false;
    // Set while something like an open drop-down is in front: elements of this screen with a lower
    // depth cannot take the focus.
    std::optional<int> _blockingElementDepth;
    // Null means no preference, in which case the first targetable element gets the focus.
    DpadUI::IElement* _initialFocus = nullptr;
    // A deque keeps the elements where they are as more are added.
    std::deque<FakeElement> _elements;
};

DpadUI::IScreen* FakeElement::_pScreen() { return _screen; }

// Null becomes "none", so traces and checks can name a missing focus like any other.
std::string NameOf(DpadUI::IElement* element) {
    return element != nullptr ? static_cast<FakeElement*>(element)->_name : "none";
}

class DpadUITests : public ::testing::Test {
protected:
    // The listener is subscribed before any screen is shown, so the very first focus change is
    // traced too.
    DpadUITests() {
        Trace().clear();
        _dpad._pOnFocusElementChanged().Subscribe([](DpadUI::IElement* from, DpadUI::IElement* to) {
            Trace().push_back("changed " + NameOf(from) + " -> " + NameOf(to));
        });
    }

    // Shown and finished showing.
    void Show(FakeScreen& screen) {
        // Two stages with different effects: a screen blocks others from the first call on, but
        // its elements become active only with the second.
        _dpad.OnShowScreen(&screen);
        _dpad.OnShowScreenComplete(&screen);
    }
    void Exit(FakeScreen& screen) {
        // The first call takes the screen's elements out of play; the screen itself is counted
        // until the second.
        _dpad.OnExitScreen(&screen);
        _dpad.OnExitScreenComplete(&screen);
    }
    std::string Focus() const { return NameOf(_dpad._pFocusElement()); }
    // Empties the trace as it is read, so the next check sees only what happened since.
    static Strings TakeTrace() { return std::exchange(Trace(), {}); }

    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
    DpadUI _dpad{"Menu"};
};

// The focus is a square of 100 at the origin; each candidate's gap from it points some degrees off the right.
TEST_F(DpadUITests, APressMovesToTheCandidateInItsConeCloseBeatingNearer) {
    struct Candidate {
        const char* name;
        Rect rect;
    };
    // `focus` is the name expected to hold the focus after one press to the right; "focus" itself
    // means that the press moved nothing.
    struct Case {
        const char* name;
        std::vector<Candidate> candidates;
        const char* focus;
    };
    const Candidate straight{"straight", {600, 20, 50, 50}};                   // gap (500, 0)
    const Candidate thirty{"thirty", {200, 100 + 57.735f, 50, 50}};            // gap (100, 57.7): 30 degrees
    const Candidate seventy{"seventy", {120, 100 + 54.95f, 50, 50}};           // gap (20, 54.9): 70 degrees
    const Candidate nearStraight{"nearStraight", {300, 100 + 17.6f, 50, 50}};  // gap (200, 17.6): 5 degrees
    // With the default limits, up to 10 degrees is close and up to 60 is allowed. So straight wins
    // at a distance of 500 over thirty at about 115, while nearStraight, about 201 away, beats
    // straight because both are close. In the last case thirty is again about 115 away and its
    // rival about 379, and neither is close, so distance decides.
    const Case cases[] = {
        {"close beats nearer", {thirty, straight}, "straight"},
        {"within the allowed cone", {thirty}, "thirty"},
        {"outside the allowed cone", {seventy}, "focus"},
        {"nearer of two close ones", {straight, nearStraight}, "nearStraight"},
        {"nearer of two allowed ones", {thirty, {"thirtyFar", {400, 100 + 230.9f, 50, 50}}}, "thirty"},
    };
    for (const Case& press : cases) {
        SCOPED_TRACE(press.name);
        FakeScreen screen("Screen");
        // Added first, so it is the element that receives the focus when the screen has finished
        // showing.
        screen.Add("focus", {0, 0, 100, 100});
        for (const Candidate& candidate : press.candidates) screen.Add(candidate.name, candidate.rect);
        DpadUI dpad("Press");
        dpad.OnShowScreen(&screen);
        dpad.OnShowScreenComplete(&screen);
        ASSERT_EQ(NameOf(dpad._pFocusElement()), "focus");
        dpad.ChangeFocus({3, 0});  // any length: the direction is normalised
        EXPECT_EQ(NameOf(dpad._pFocusElement()), press.focus);
        dpad.OnExitScreen(&screen);
        dpad.OnExitScreenComplete(&screen);
    }
}

// Both candidates overlap the focus vertically (60 to 110 and -10 to 40 against 0 to 100), so both
// gaps are (200, 0). An equal distance must not displace the candidate already found, which leaves
// the order of activation to decide.
TEST_F(DpadUITests, TwoCloseCandidatesAtOneDistanceGoToTheOneActivatedFirst) {
    FakeScreen screen("Screen");
    screen.Add("focus", {0, 0, 100, 100});
    screen.Add("upper", {300, 60, 50, 50});
    screen.Add("lower", {300, -10, 50, 50});
    Show(screen);
    _dpad.ChangeFocus({1, 0});
    EXPECT_EQ(Focus(), "upper");
}

TEST_F(DpadUITests, AnOverlappingElementIsNoDistanceAwayAndScoresByItsCentreOffset) {
    FakeScreen screen("Screen");
    screen.Add("focus", {0, 0, 100, 100});
    screen.Add("far", {300, 0, 100, 100});
    screen.Add("overlap", {50, 10, 100, 100});  // centres 50 right, 10 up: a score of 50
    Show(screen);
    // The rectangles overlap on both axes, so there is no gap to measure and the direction is the
    // raw offset between the centres (50, 50) and (100, 60). It is not normalised, which is why a
    // score can exceed 1.
    EXPECT_EQ(DpadUI::GetLinkVector({0, 0, 100, 100}, {50, 10, 100, 100}).distance, 0.0f);
    EXPECT_EQ(DpadUI::GetLinkVector({0, 0, 100, 100}, {50, 10, 100, 100}).direction, (engine::Vector2{50, 10}));
    _dpad.ChangeFocus({1, 0});
    EXPECT_EQ(Focus(), "overlap");

    // Nearly on top of the focus, the unnormalised offset scores below the allowed cone.
    FakeScreen other("Other");
    other.Add("focus", {0, 0, 100, 100});
    // The offset (0.4, 0) scores 0.4 for a press to the right, less than 0.5, the cosine of 60
    // degrees, so the focus stays although the element lies exactly in that direction.
    other.Add("onTop", {0.4f, 0, 100, 100});
    DpadUI dpad("Other");
    dpad.OnShowScreen(&other);
    dpad.OnShowScreenComplete(&other);
    dpad.ChangeFocus({1, 0});
    EXPECT_EQ(NameOf(dpad._pFocusElement()), "focus");
}

TEST_F(DpadUITests, TheLinkIsTheGapBetweenTheEdgesOnEachAxis) {
    struct Case {
        Rect to;
        engine::Vector2 direction;
        float distance;
    };
    // An axis on which the rectangles overlap or touch adds no gap. In the fourth case the gaps
    // are 130 - 100 = 30 and 140 - 100 = 40, which gives a length of 50 and the direction (0.6,
    // 0.8). In the last case both gaps are 0, so the centres (50, 50) and (105, 25) give (55,
    // -25).
    const Case cases[] = {
        {{130, 20, 10, 10}, {1, 0}, 30},   // right
        {{-50, 20, 10, 10}, {-1, 0}, 40},  // left: to's high edge minus from's low edge
        {{20, 150, 10, 10}, {0, 1}, 50},   // above
        {{130, 140, 10, 10}, {0.6f, 0.8f}, 50},
        {{100, 20, 10, 10}, {55, -25}, 0},  // touching on x, overlapping on y: the centre offset
    };
    for (const Case& link : cases) {
        const DpadUI::LinkVector got = DpadUI::GetLinkVector({0, 0, 100, 100}, link.to);
        EXPECT_FLOAT_EQ(got.distance, link.distance);
        EXPECT_NEAR(got.direction.x, link.direction.x, 1e-5f);
        EXPECT_NEAR(got.direction.y, link.direction.y, 1e-5f);
    }
}

// The listeners come last, so they are told when both elements and screens already know. A direct
// move sends one change from old to new, without passing through none.
TEST_F(DpadUITests, AFocusChangeTellsTheOldElementAndScreenThenTheNewOnesThenTheListeners) {
    FakeScreen screen("Screen");
    FakeElement& first = screen.Add("first", {0, 0, 100, 100});
    screen.Add("second", {300, 0, 100, 100});
    _dpad.OnShowScreen(&screen);
    EXPECT_EQ(Focus(), "none") << "a screen that is only showing has no active elements";
    EXPECT_TRUE(TakeTrace().empty());
    _dpad.OnShowScreenComplete(&screen);
    EXPECT_EQ(TakeTrace(),
              (Strings{"first.OnGainedFocus", "Screen.OnElementGainedFocus first", "changed none -> first"}));
    EXPECT_EQ(first._refreshes, 1) << "activated elements refresh their rectangles";

    _dpad.ChangeFocus({1, 0});
    EXPECT_EQ(TakeTrace(), (Strings{"first.OnLostFocus", "Screen.OnElementLostFocus first", "second.OnGainedFocus",
                                    "Screen.OnElementGainedFocus second", "changed first -> second"}));
    // Setting the focus directly needs no direction.
    _dpad._pFocusElement(&first);
    EXPECT_EQ(Focus(), "first");
    TakeTrace();
    _dpad._pFocusElement(&first);
    EXPECT_TRUE(TakeTrace().empty()) << "the same focus again changes nothing";
}

// The popup does not block, so showing it leaves the focus on the menu. Its preferred element
// counts only when a focus has to be chosen.
TEST_F(DpadUITests, AShowingScreenPrefersItsInitialFocusAndAnExitingOneGivesTheFocusBack) {
    FakeScreen menu("Menu");
    menu.Add("play", {0, 0, 100, 100});
    Show(menu);
    FakeScreen popup("Popup", 1);
    popup.Add("no", {0, 300, 100, 100});
    popup._initialFocus = &popup.Add("yes", {200, 300, 100, 100});
    Show(popup);
    EXPECT_EQ(Focus(), "play") << "a focus that is still targetable stays";

    // Clearing the focus and completing the show again forces a new choice; "yes" wins although
    // "no" was added earlier.
    _dpad._pFocusElement(nullptr);
    _dpad.OnShowScreenComplete(&popup);
    EXPECT_EQ(Focus(), "yes");

    _dpad.OnExitScreen(&popup);
    EXPECT_EQ(Focus(), "play");
    // Between the two exit calls the screen still counts, but its elements are already gone: the
    // one left active is "play".
    EXPECT_EQ(_dpad._pActiveScreenCount(), 2);
    EXPECT_EQ(_dpad._pActiveElements().size(), 1u);
    _dpad.OnExitScreenComplete(&popup);
    EXPECT_EQ(_dpad._pActiveScreenCount(), 1);
}

// The popup at depth 2 blocks the menu at depth 0, so the focus moves over as soon as the popup's
// element is active.
TEST_F(DpadUITests, ABlockingScreenInFrontTakesTheFocusFromEverythingBehindIt) {
    FakeScreen menu("Menu");
    menu.Add("play", {0, 0, 100, 100});
    menu.Add("shop", {300, 0, 100, 100});
    Show(menu);
    FakeScreen popup("Popup", 2);
    popup._blocking = true;
    popup.Add("ok", {0, 300, 100, 100});
    Show(popup);
    EXPECT_EQ(_dpad._pBlockingScreenDepth(), 2);
    EXPECT_EQ(Focus(), "ok");
    EXPECT_FALSE(_dpad.IsElementTargetable(menu.GetElement(1)));
    // "play" lies straight below "ok" with a gap of (0, -200), so without the blocking this press
    // would reach it.
    _dpad.ChangeFocus({0, -1});
    EXPECT_EQ(Focus(), "ok") << "the menu below is blocked";

    TakeTrace();
    Exit(popup);
    EXPECT_FALSE(_dpad._pBlockingScreenDepth().has_value());
    EXPECT_EQ(Focus(), "play") << "back to the first targetable element";
    // On exit the focus is first lost and then chosen afresh, so the listeners hear two changes,
    // unlike the single one of a direct move.
    EXPECT_EQ(TakeTrace(), (Strings{"ok.OnLostFocus", "Popup.OnElementLostFocus ok", "changed ok -> none",
                                    "play.OnGainedFocus", "Menu.OnElementGainedFocus play", "changed none -> play"}));
}

TEST_F(DpadUITests, AnOpenDropDownBlocksTheElementsBelowItsDepth) {
    FakeScreen menu("Menu");
    menu.Add("back", {0, 0, 100, 100});
    Show(menu);
    FakeScreen settings("Settings", 1);
    settings.Add("music", {0, 300, 100, 100});
    FakeElement& option = settings.Add("option", {0, 500, 100, 100});
    option._depth = 3;
    // The screen itself is not marked as blocking, yet its depth 1 becomes the blocking screen
    // depth, which shuts out "back" on the menu at depth 0. Within the screen, "music" at depth 0
    // is below 2 and blocked, while "option" at depth 3 remains.
    settings._blockingElementDepth = 2;
    Show(settings);
    EXPECT_EQ(_dpad._pBlockingScreenDepth(), 1);
    EXPECT_EQ(_dpad._pBlockingElementDepth(), 2);
    EXPECT_FALSE(_dpad.IsElementTargetable(menu.GetElement(0)));
    EXPECT_FALSE(_dpad.IsElementTargetable(settings.GetElement(0)));
    EXPECT_TRUE(_dpad.IsElementTargetable(&option));
    EXPECT_EQ(Focus(), "option");

    // A blocking screen in front outranks the drop-down; one behind does not.
    FakeScreen behind("Behind", 0);
    behind._blocking = true;
    _dpad.OnShowScreen(&behind);
    EXPECT_EQ(_dpad._pBlockingScreenDepth(), 1);
    EXPECT_EQ(_dpad._pBlockingElementDepth(), 2);
    // At depth 4 this screen takes over the blocking and clears the element depth. It has no
    // elements and everything behind it is blocked, so no focus is left, even before it has
    // finished showing.
    FakeScreen front("Front", 4);
    front._blocking = true;
    _dpad.OnShowScreen(&front);
    EXPECT_EQ(_dpad._pBlockingScreenDepth(), 4);
    EXPECT_FALSE(_dpad._pBlockingElementDepth().has_value());
    EXPECT_EQ(Focus(), "none");
}

TEST_F(DpadUITests, ElementsOffTheDisplayCountOnlyOnScreensThatScrollThatWay) {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    struct Case {
        Rect rect;
        bool horizontal;
        bool vertical;
        bool targetable;
    };
    // An element counts as off the display only when it lies wholly beyond an edge: at x = -101
    // its right edge is at -1, at x = -100 it is at 0 and still counts. Scrolling helps only along
    // its own axis, so the element at y = -150 stays out on a screen that scrolls horizontally.
    const Case cases[] = {
        {{-101, 0, 100, 100}, false, false, false},
        {{-100, 0, 100, 100}, false, false, true},  // its right edge on the display's left edge
        {{static_cast<float>(width) + 1, 0, 100, 100}, false, false, false},
        {{static_cast<float>(width) + 1, 0, 100, 100}, true, false, true},
        {{static_cast<float>(width) + 1, 0, 100, 100}, false, true, false},
        {{0, static_cast<float>(height) + 1, 100, 100}, false, true, true},
        {{0, -150, 100, 100}, true, false, false},
    };
    for (const Case& place : cases) {
        SCOPED_TRACE(testing::Message() << place.rect.x << ", " << place.rect.y);
        FakeScreen screen("Screen");
        screen._scrollsHorizontally = place.horizontal;
        screen._scrollsVertically = place.vertical;
        FakeElement& element = screen.Add("element", place.rect);
        // The screen is never shown here, so nothing else would copy the layout into the rectangle
        // that the check reads.
        element.RefreshRect();
        EXPECT_EQ(_dpad.IsElementTargetable(&element), place.targetable);
    }
    FakeScreen screen("Screen");
    FakeElement& hidden = screen.Add("hidden", {0, 0, 100, 100});
    hidden._visible = false;
    EXPECT_FALSE(_dpad.IsElementTargetable(&hidden));
    EXPECT_FALSE(_dpad.IsElementTargetable(nullptr));
}

// Hiding an element is not noticed by itself in this test; the layout change is what makes the
// focus be checked again. With no other element to go to, it ends at none.
TEST_F(DpadUITests, WithNothingTargetableTheFocusIsLost) {
    FakeScreen screen("Screen");
    FakeElement& only = screen.Add("only", {0, 0, 100, 100});
    Show(screen);
    TakeTrace();
    only._visible = false;
    _dpad.OnScreenLayoutChanged(&screen);
    EXPECT_EQ(Focus(), "none");
    EXPECT_EQ(TakeTrace(), (Strings{"only.OnLostFocus", "Screen.OnElementLostFocus only", "changed only -> none"}));

    // A move needs a starting element. Without one the press is logged as a warning and does
    // nothing more.
    _dpad.ChangeFocus({1, 0});
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[DpadUI:Menu] Cannot change focus because no current focus"), 1u);
}

TEST_F(DpadUITests, ALayoutChangeRefreshesTheRectanglesAndTakesInNewContent) {
    FakeScreen screen("Screen");
    FakeElement& first = screen.Add("first", {0, 0, 100, 100});
    Show(screen);
    first._layout = {0, 50, 100, 100};
    _dpad.OnScreenLayoutChanged(&screen);
    EXPECT_EQ(first._rect.y, 50.0f);
    // One refresh from activation and one from the layout change.
    EXPECT_EQ(first._refreshes, 2);

    FakeElement& added = screen.Add("added", {300, 50, 100, 100});
    _dpad.OnScreenLayoutChanged(&screen);
    EXPECT_EQ(_dpad._pActiveElements().size(), 1u) << "without a content change nothing new is taken in";
    // The content flag makes the screen's elements be read again. "first" is already active and is
    // not added twice, so the list grows from 1 to 2.
    _dpad.OnScreenLayoutChanged(&screen, true);
    EXPECT_EQ(_dpad._pActiveElements().size(), 2u);
    _dpad.ChangeFocus({1, 0});
    EXPECT_EQ(Focus(), "added");

    FakeElement& given = screen.Add("given", {600, 50, 100, 100});
    // New elements can also be handed over directly. The exact list checks that each is present
    // once and in the order of activation.
    _dpad.OnScreenLayoutChanged(&screen, true, {&given});
    EXPECT_EQ(_dpad._pActiveElements(), (std::vector<DpadUI::IElement*>{&first, &added, &given}));
    _dpad.ChangeFocus({1, 0});
    EXPECT_EQ(Focus(), "given");
    EXPECT_GE(added._refreshes, 2);
}

// Screen positions have y pointing up, so the top row is at 300. From any corner the diagonal one
// lies at 45 degrees, within the allowed cone, but the straight neighbour is close and also
// nearer, so it wins.
TEST_F(DpadUITests, ArrowPressesFromTheInputAxesMoveTheFocusOncePerPress) {
    FakeScreen screen("Grid");
    screen.Add("topLeft", {0, 300, 100, 100});
    screen.Add("topRight", {300, 300, 100, 100});
    screen.Add("bottomLeft", {0, 0, 100, 100});
    screen.Add("bottomRight", {300, 0, 100, 100});
    Show(screen);
    // The owner's wiring: each just-pressed direction is one move, in screen coordinates (up is +y).
    BraskEngine::AnalogDpad dpad;
    dpad._pOnJustPressedRight().Subscribe([this] { _dpad.ChangeFocus({1, 0}); });
    dpad._pOnJustPressedLeft().Subscribe([this] { _dpad.ChangeFocus({-1, 0}); });
    dpad._pOnJustPressedUp().Subscribe([this] { _dpad.ChangeFocus({0, 1}); });
    dpad._pOnJustPressedDown().Subscribe([this] { _dpad.ChangeFocus({0, -1}); });
    auto frame = [&](float horizontal, float vertical) {
        // The order matters: the axes are set, the engine runs its frame, the dpad polls and
        // raises its events, and only then is the focus read.
        _engine->GetInput().SetAxis("Horizontal", horizontal);
        _engine->GetInput().SetAxis("Vertical", vertical);
        _engine->Step();
        dpad.OnUpdate();
        return Focus();
    };
    EXPECT_EQ(Focus(), "topLeft");
    EXPECT_EQ(frame(1, 0), "topRight");
    EXPECT_EQ(frame(1, 0), "topRight") << "a held direction moves once";
    // Releasing moves nothing, but it ends the press, so that a later one counts as new.
    EXPECT_EQ(frame(0, 0), "topRight");
    EXPECT_EQ(frame(0, -1), "bottomRight");
    EXPECT_EQ(frame(0, 0), "bottomRight");
    EXPECT_EQ(frame(-0.95f, 0), "bottomLeft");
    // An axis value of 0.5 is not a press while -0.95 is, so the following full press is the first
    // one upward and moves the focus.
    EXPECT_EQ(frame(0, 0.5f), "bottomLeft") << "below the press threshold";
    EXPECT_EQ(frame(0, 1), "topLeft");
}

TEST_F(DpadUITests, AMissingScreenIsLoggedAndSkipped) {
    FakeScreen screen("Screen", 1);
    screen._blocking = true;
    _dpad.OnShowScreen(nullptr);
    _dpad.OnShowScreen(&screen);
    // One missing screen gives two messages over both calls. The valid screen shown after it still
    // takes effect, as its blocking depth 1 shows.
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[DpadUI:Menu] Expected screen to have IScreen"), 2u);
    EXPECT_EQ(_dpad._pBlockingScreenDepth(), 1);
    EXPECT_EQ(_dpad._pLogTag(), "[DpadUI:Menu] ");
    // Limits in degrees either side of the pressed direction. The cone cases above, at 5, 30 and
    // 70 degrees, rest on these defaults.
    EXPECT_EQ(DpadUI::CLOSE_ANGLE_MAX_DEFAULT, 10.0f);
    EXPECT_EQ(DpadUI::ALLOW_ANGLE_MAX_DEFAULT, 60.0f);
}

}  // namespace
