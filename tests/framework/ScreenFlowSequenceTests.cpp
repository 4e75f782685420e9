/*
 * Runs a table of short screen sequences and checks the state each one settles in. A row may add
 * tweeners before registration; the test body then registers the screens, shows A, runs the row's
 * steps and finishes the animations. What is compared is the set of screens up, the current
 * screen, the number of active flows, the callbacks that ran and the number of errors. Callbacks
 * are counted by name in a shared map, so one that is lost, repeated or run after a refusal
 * changes the result.
 */
#include "framework/screens/ScreenFacade.h"
#include "framework/screens/ScreenFlow.h"

#include "tests/framework/ScreenTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using BraskEngine::ScreenBase;
using BraskEngine::ScreenFlow;
using testing_support::TestScreen;
using testing_support::TestTweener;

namespace {

// Full screens A, B, C and D (depth 0), popups P1 (depth 20) and P2 (depth 10), and L (depth 5), which
// serves as a layer of B or as a popup of its own. Every sequence ends with every animation finished.
class ScreenFlowSequenceTests : public testing_support::ScreenTests {
public:
    // This part of the fixture is public because the table's lambdas are not members and reach the
    // screens and helpers through a reference.
    ScreenFlowSequenceTests()
        : _a(AddScreen("A")),
          _b(AddScreen("B")),
          _c(AddScreen("C")),
          _d(AddScreen("D")),
          _p1(AddScreen("P1", 20)),
          _p2(AddScreen("P2", 10)),
          _l(AddScreen("L", 5)) {}

    // An animation whose show or exit runs until the sequence finishes it.
    void AnimateIn(ScreenBase& screen) { _tweeners.push_back(&AddTweener(screen, true, false)); }
    // An exit that goes on after the flow has moved on (non-blocking).
    void AnimateExit(ScreenBase& screen) { _tweeners.push_back(&AddTweener(screen, false, true, false)); }
    // Counts the runs of a callback under `name`.
    BraskEngine::ScreenFlow::Action Count(const std::string& name) {
        // A name enters the map only when its callback runs, so a dropped callback shows as a
        // missing key, not as a zero. The name is captured by value because the callback may run
        // long after this call.
        return {[this, name] { ++_runs[name]; }};
    }
    // Moves the engine on without finishing any animation, so an exit in progress keeps playing.
    void Frame() { _engine->Step(); }
    BraskEngine::ScreenFacade& Screens() { return *_facade; }
    void FinishAnimations() {
        // One pass may not be enough: a screen that comes in during one pass can start an
        // animation that only a later pass can finish.
        for (int frame = 0; frame < 4; ++frame) {
            for (TestTweener* tweener : _tweeners) tweener->Finish();
            _engine->Step();
        }
    }
    // Showing and not playing its exit.
    static bool IsUp(const ScreenBase& screen) {
        // A screen playing its exit can still report that it is showing, so the kind of tween has
        // to be checked as well.
        return screen._pIsShowing() && screen._pCurrentTweenType() != ScreenBase::ScreenTweenType::TweenOut;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        // The order is fixed here and has nothing to do with depth or opening order. Expected
        // lists must follow it, as in {"A", "P1", "P2"} where P2 lies below P1.
        for (const TestScreen* screen : {&_a, &_b, &_c, &_d, &_p1, &_p2, &_l}) {
            if (IsUp(*screen)) names.push_back(screen->GetName());
        }
        return names;
    }

    TestScreen& _a;
    TestScreen& _b;
    TestScreen& _c;
    TestScreen& _d;
    TestScreen& _p1;
    TestScreen& _p2;
    TestScreen& _l;
    // Filled by AnimateIn and AnimateExit. A tweener added in another way would not be finished at
    // the end of the sequence.
    std::vector<TestTweener*> _tweeners;
    std::map<std::string, int> _runs;
};

struct FlowSequence {
    // Also becomes the name of the generated test, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    // Adds animations before the screens register.
    std::function<void(ScreenFlowSequenceTests&)> prepare;
    // Called with the screens registered and A shown in the main flow.
    std::function<void(ScreenFlowSequenceTests&)> run;
    std::vector<std::string> shown;
    std::string current;
    // Includes the main flow, so a sequence that ends without popups expects 1.
    size_t flowsInUse;
    std::map<std::string, int> callbacks;
    size_t errors;
};

// GoogleTest finds this by argument type, so it has to stay in the struct's namespace. Without it
// a failure would print the struct as raw bytes.
void PrintTo(const FlowSequence& sequence, std::ostream* out) { *out << sequence.name; }

class FlowSequences : public ScreenFlowSequenceTests, public ::testing::WithParamInterface<FlowSequence> {};

TEST_P(FlowSequences, EndWithOneScreenPerFlowAndEachCallbackRunOnce) {
    const FlowSequence& sequence = GetParam();
    // Rows without animations leave this function empty, and calling an empty std::function
    // throws.
    if (sequence.prepare) sequence.prepare(*this);
    RegisterScreens();
    // Registration logs singleton errors for screens that share a class; they must not count
    // towards the row's number.
    _log.Clear();
    _facade->ShowScreen(&_a, true, true);
    sequence.run(*this);
    FinishAnimations();

    EXPECT_EQ(Shown(), sequence.shown);
    EXPECT_EQ(CurrentName(), sequence.current);
    EXPECT_EQ(_facade->_pActiveScreenFlows().size(), sequence.flowsInUse);
    EXPECT_FALSE(_facade->_pIsAnyScreenTweening()) << "no flow is left changing";
    // Whole maps are compared, so a callback that should not have run fails the test just as a
    // missing one does.
    EXPECT_EQ(_runs, sequence.callbacks);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), sequence.errors);
    for (const auto& flow : _facade->_pActiveScreenFlows()) {
        // A flow may be active without a screen, as the main flow is after its screen has ended.
        if (ScreenBase* screen = flow->_pCurrentScreen()) {
            EXPECT_TRUE(IsUp(*screen)) << screen->GetName() << " is its flow's current screen";
        }
    }
}

using T = ScreenFlowSequenceTests;

// Each row gives, in order, its name, the preparation, the steps, the screens up, the current
// screen, the flows in use, the callback counts and the number of errors.
INSTANTIATE_TEST_SUITE_P(
    ScreenFlows, FlowSequences,
    ::testing::Values(FlowSequence{"BackToAScreenStillPlayingItsExit",
                                   [](T& f) { f.AnimateExit(f._a); },
                                   [](T& f) {
                                       f.Screens().ShowScreen(&f._b);
                                       f.Frame();  // A's soft exit: B is up while A still plays its exit
                                       // A is asked for again before it has finished leaving. The
                                       // rest of its old exit must not hide it once it is back.
                                       f.Screens().ShowPreviousScreen(f.Count("back"));
                                   },
                                   {"A"},
                                   "A",
                                   1,
                                   {{"back", 1}},
                                   0},
                      FlowSequence{"PopupReopenedDuringItsExitUnderAnotherPopup",
                                   [](T& f) { f.AnimateExit(f._p1); },
                                   [](T& f) {
                                       f.Screens().ShowPopupOverlay(&f._p1, {}, f.Count("P1 first end"));
                                       f._p1.EndFlow();
                                       f.Frame();  // the flow ends and goes back while P1 still plays its exit
                                       f.Screens().ShowPopupOverlay(&f._p2, f.Count("P2 shown"));
                                       // P1 no longer has a flow and takes a new one, making three
                                       // with those of A and P2. That flow is not ended, so "P1
                                       // second end" is missing from the expected counts.
                                       f.Screens().ShowPopupOverlay(&f._p1, f.Count("P1 shown"),
                                                                    f.Count("P1 second end"));
                                   },
                                   {"A", "P1", "P2"},
                                   "P1",
                                   3,
                                   {{"P1 first end", 1}, {"P2 shown", 1}, {"P1 shown", 1}},
                                   0},
                      FlowSequence{"OverlayRequestedDuringItsExitEndsUp",
                                   [](T& f) { f.AnimateExit(f._p1); },
                                   [](T& f) {
                                       f.Screens().ShowPopupOverlay(&f._p1);
                                       f._p1.EndFlow();
                                       // No frame passes after EndFlow, so this request arrives
                                       // while the popup is still on its way out. It must win over
                                       // the exit and leave P1 up in one popup flow.
                                       f.Screens().ShowPopupOverlay(&f._p1, f.Count("P1 shown"));
                                   },
                                   {"A", "P1"},
                                   "P1",
                                   2,
                                   {{"P1 shown", 1}},
                                   0},
                      FlowSequence{"AScreenOfAnotherFlowIsRefused",
                                   {},
                                   [](T& f) {
                                       f.Screens().ShowPopupOverlay(&f._p1);
                                       // P1 belongs to its popup flow, so the main flow refuses it
                                       // with one error and drops the callback. The next request
                                       // shows that the main flow still works.
                                       f.Screens().ShowScreen(&f._p1, false, true, f.Count("refused"));
                                       f.Screens().ShowScreen(&f._b, false, true, f.Count("B shown"));
                                   },
                                   {"B", "P1"},
                                   "P1",
                                   2,
                                   {{"B shown", 1}},
                                   1},
                      FlowSequence{"ALayerOfAnotherFlowStaysWithIt",
                                   {},
                                   [](T& f) {
                                       f._b.AddLayer(&f._l);
                                       // L is open as a popup before B, which also lists it as a
                                       // layer, is shown. Showing and leaving B must neither take
                                       // L over nor close it, so "L end" does not run.
                                       f.Screens().ShowPopupOverlay(&f._l, {}, f.Count("L end"));
                                       f.Screens().ShowScreen(&f._b, false, true, f.Count("B shown"));
                                       f.Screens().ShowScreen(&f._c, false, true, f.Count("C shown"));
                                   },
                                   {"C", "L"},
                                   "L",
                                   2,
                                   {{"B shown", 1}, {"C shown", 1}},
                                   0},
                      FlowSequence{"BackDuringATransition",
                                   [](T& f) { f.AnimateIn(f._b); },
                                   [](T& f) {
                                       f.Screens().ShowScreen(&f._b, false, true, f.Count("B shown"));
                                       // B is still animating in, so going back only runs its
                                       // callback. B completes its show and stays.
                                       f.Screens().ShowPreviousScreen(f.Count("back"));
                                   },
                                   {"B"},
                                   "B",
                                   1,
                                   {{"B shown", 1}, {"back", 1}},
                                   0},
                      FlowSequence{"ShowFromItsOwnShowCallback",
                                   {},
                                   [](T& f) {
                                       ScreenFlow* flow = f._a._pScreenFlow();
                                       // A is already the flow's current screen, and the callback
                                       // asks for it once more from inside its own completion.
                                       // Each request must complete once, without being lost or
                                       // repeated.
                                       f._a.ShowScreen(flow, true, [&f, flow] {
                                           ++f._runs["A shown"];
                                           f._a.ShowScreen(flow, true, f.Count("A shown again"));
                                       });
                                   },
                                   {"A"},
                                   "A",
                                   1,
                                   {{"A shown", 1}, {"A shown again", 1}},
                                   0},
                      FlowSequence{"ChangeFromAnExitCallbackDuringACancel",
                                   [](T& f) {
                                       f.AnimateIn(f._b);
                                       f.AnimateIn(f._c);
                                   },
                                   [](T& f) {
                                       f.Screens().ShowScreen(&f._b, false, true, f.Count("B shown"));
                                       // Asking for D cancels B's show, and B's exit runs this
                                       // handler in the middle of that change. The nested request
                                       // for C must not displace D, so neither "C shown" nor "B
                                       // shown" is expected.
                                       f._b._pOnExitComplete().Subscribe([&f] {
                                           // The count lets the handler ask for C on the first
                                           // exit only. A second exit would still raise it to 2
                                           // and fail the comparison.
                                           if (f._runs["C started"]++ == 0)
                                               f.Screens().ShowScreen(&f._c, false, true, f.Count("C shown"));
                                       });
                                       f.Screens().ShowScreen(&f._d, false, true, f.Count("D shown"));
                                   },
                                   {"D"},
                                   "D",
                                   1,
                                   {{"C started", 1}, {"D shown", 1}},
                                   0}),
    [](const ::testing::TestParamInfo<FlowSequence>& entry) { return std::string(entry.param.name); });

}  // namespace
