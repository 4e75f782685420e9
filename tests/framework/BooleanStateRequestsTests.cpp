/*
 * Checks how a true or false state is worked out from the requests of several sources and applied
 * to its owner through a setter and a getter. The highest priority decides, a disagreement at that
 * priority goes to ResolveConflict, and without requests the default holds. The tests add and
 * withdraw requests, then look at the applied value, the number of callback calls and the list of
 * requests. The last cases cover the debug page built on the states and the comparison of sources.
 */
#include "framework/core/BooleanStateRequests.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using BraskEngine::BooleanStateRequests;
using BraskEngine::RequestSource;
using ERequestField = BooleanStateRequests::ERequestField;

namespace {

// The owner's applied state, with a count of the calls of both callbacks.
struct AppliedState {
    bool value = false;
    int sets = 0;
    int gets = 0;

    // The callbacks keep a pointer to this object, so it must stay in place and outlive the
    // requests that use it.
    BooleanStateRequests::DSetState Setter() {
        return [this](bool v) {
            value = v;
            ++sets;
        };
    }
    BooleanStateRequests::DGetState Getter() {
        return [this] {
            ++gets;
            return value;
        };
    }
};

class BooleanStateRequestsTests : public ::testing::Test {
protected:
    std::unique_ptr<BooleanStateRequests> Make(bool defaultState = false,
                                               ERequestField fields = ERequestField::DEFAULT_ID_FIELDS) {
        return std::make_unique<BooleanStateRequests>(_state.Setter(), _state.Getter(), defaultState, fields);
    }

    AppliedState _state;
    BooleanStateRequests::Context _a{"A"};
    BooleanStateRequests::Context _b{"B"};
    BooleanStateRequests::Context _c{"C"};
    engine::LogCapture _log;
};

// The owner is asked for its value and set only if that differs from the default: true against
// false sets it, then false against false does not.
TEST_F(BooleanStateRequestsTests, ConstructionAppliesTheDefaultWhenTheOwnerDiffers) {
    _state.value = true;
    auto requests = Make(false);
    EXPECT_FALSE(_state.value);
    EXPECT_EQ(_state.sets, 1);
    EXPECT_EQ(_state.gets, 1);
    auto again = Make(false);
    EXPECT_EQ(_state.sets, 1);  // already the default: not set again
}

// The source alone is the identity by default, so the second call meets the first request instead
// of adding another, and one withdrawal ends it.
TEST_F(BooleanStateRequestsTests, OneRequestPerSourceUnderTheDefaultIdentity) {
    auto requests = Make();
    requests->RequestState(true, &_a);
    requests->RequestState(true, &_a);
    EXPECT_TRUE(_state.value);
    EXPECT_EQ(requests->_pRequests().size(), 1u);
    requests->RequestState(false, &_a);
    EXPECT_FALSE(_state.value);
    EXPECT_TRUE(requests->_pRequests().empty());
}

TEST_F(BooleanStateRequestsTests, TheStateHoldsUntilTheLastSourceWithdraws) {
    auto requests = Make();
    requests->RequestState(true, &_a);
    requests->RequestState(true, &_b);
    requests->RequestState(false, &_a);
    EXPECT_TRUE(_state.value);
    requests->RequestState(false, &_b);
    EXPECT_FALSE(_state.value);
}

// One request for false at priority 5 outweighs four for true at 0: neither number nor order
// counts.
TEST_F(BooleanStateRequestsTests, AHigherPriorityWinsWhateverTheOrder) {
    for (const bool highFirst : {true, false}) {
        SCOPED_TRACE(highFirst ? "high first" : "high last");
        AppliedState state;
        BooleanStateRequests requests(state.Setter(), state.Getter(), false);
        BooleanStateRequests::Context high("high");
        std::vector<BooleanStateRequests::Context> low(4);
        if (highFirst) requests.RequestState(true, &high, 5, false);
        for (const auto& source : low) requests.RequestState(true, &source, 0, true);
        if (!highFirst) requests.RequestState(true, &high, 5, false);
        EXPECT_FALSE(state.value);
        EXPECT_FALSE(requests.GetDesiredState());
    }
}

// Records the priorities its conflicts were resolved at, and answers true.
class ConflictsToTrue : public BooleanStateRequests {
public:
    using BooleanStateRequests::BooleanStateRequests;
    mutable std::vector<int32_t> conflicts;

    // The method is const, hence the mutable list. Its answer differs from the base rule, which
    // returns the default, so a test can see which rule was used.
    bool ResolveConflict(int32_t priority) const override {
        conflicts.push_back(priority);
        return true;
    }
};

// Both sides stand at priority 2, so neither wins by itself. The request at 1 is too low to settle
// the tie, while the one at 3 in the second half outranks it and decides alone.
TEST_F(BooleanStateRequestsTests, DisagreeingRequestsAtTheTopGoToTheConflictRule) {
    auto base = Make(false);
    base->RequestState(true, &_a, 2, true);
    base->RequestState(true, &_b, 2, false);
    EXPECT_FALSE(_state.value);  // the base rule answers the default
    base->RequestState(true, &_c, 1, true);
    EXPECT_FALSE(_state.value);

    AppliedState state;
    ConflictsToTrue custom(state.Setter(), state.Getter(), false);
    custom.RequestState(true, &_b, 2, false);
    custom.RequestState(true, &_a, 2, true);
    EXPECT_TRUE(state.value);
    ASSERT_FALSE(custom.conflicts.empty());
    EXPECT_EQ(custom.conflicts.back(), 2);
    custom.RequestState(true, &_c, 3, false);
    EXPECT_FALSE(state.value);  // a single request at a higher priority: no conflict
}

// In effect the default stands at the smallest int32_t value, so a request there ties with it:
// true against a default of false goes to the conflict rule, though there is just one request.
TEST_F(BooleanStateRequestsTests, TheLowestPriorityNeverLeadsButCanConflict) {
    constexpr int32_t LOWEST = std::numeric_limits<int32_t>::min();
    AppliedState state;
    ConflictsToTrue requests(state.Setter(), state.Getter(), false);
    requests.RequestState(true, &_a, LOWEST, true);
    EXPECT_TRUE(state.value);
    ASSERT_EQ(requests.conflicts.size(), 1u);
    EXPECT_EQ(requests.conflicts.front(), LOWEST);

    auto base = Make(false);
    base->RequestState(true, &_a, LOWEST, false);  // agrees with the default: no conflict
    EXPECT_FALSE(_state.value);
    base->RequestState(true, &_b, LOWEST, true);
    EXPECT_FALSE(_state.value);
}

// An unchanged request has no effect. A new priority could change the winner, so the owner's state
// is read again even though the result is the same.
TEST_F(BooleanStateRequestsTests, RepeatingARequestCallsNeitherCallbackAndAPriorityChangeRefreshes) {
    auto requests = Make();
    requests->RequestState(true, &_a, 0, true);
    const int sets = _state.sets;
    const int gets = _state.gets;
    requests->RequestState(true, &_a, 0, true);
    EXPECT_EQ(_state.sets, sets);
    EXPECT_EQ(_state.gets, gets);

    requests->RequestState(true, &_a, 4, true);
    EXPECT_EQ(_state.gets, gets + 1);
    EXPECT_EQ(requests->_pRequests().front()._priority, 4);

    requests->RequestState(false, &_b);  // no such request: nothing happens
    EXPECT_EQ(_state.gets, gets + 1);
}

// With the state in the identity, one source can ask for both values, and a withdrawal must name
// the state it takes back.
TEST_F(BooleanStateRequestsTests, IdentityBySourceAndStateKeepsOneRequestForEachState) {
    auto requests = Make(false, ERequestField::SOURCE | ERequestField::STATE);
    requests->RequestState(true, &_a, 0, true);
    requests->RequestState(true, &_a, 0, false);
    EXPECT_EQ(requests->_pRequests().size(), 2u);
    requests->RequestState(false, &_a, 0, false);
    ASSERT_EQ(requests->_pRequests().size(), 1u);
    EXPECT_TRUE(requests->_pRequests().front()._state);
}

// With no fields to compare, any call matches the existing request: B's call overwrites A's
// request, source included, and C withdraws a request it did not make.
TEST_F(BooleanStateRequestsTests, WithoutIdentityFieldsEveryCallMeetsTheFirstRequest) {
    auto requests = Make(false, ERequestField::NULL_FIELD);
    requests->RequestState(true, &_a, 0, true);
    requests->RequestState(true, &_b, 3, false);
    ASSERT_EQ(requests->_pRequests().size(), 1u);
    EXPECT_EQ(requests->_pRequests().front()._source.ToString(), "B");
    EXPECT_EQ(requests->_pRequests().front()._priority, 3);
    requests->RequestState(false, &_c);
    EXPECT_TRUE(requests->_pRequests().empty());
}

TEST_F(BooleanStateRequestsTests, NullSourcesAreRefusedOnAddAndWarnedOnWithdraw) {
    auto requests = Make();
    requests->RequestState(true, nullptr);
    EXPECT_TRUE(requests->_pRequests().empty());
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[BooleanStateRequests] Can not add request with null source!"), 1u);
    requests->RequestState(false, nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[BooleanStateRequests] Removing request with null source!"), 1u);
}

TEST_F(BooleanStateRequestsTests, DefaultClearAndListing) {
    auto requests = Make();
    requests->RequestState(true, &_a, 1, true);
    requests->RequestState(true, &_b, 0, false);
    std::vector<std::string> listed;
    requests->ForEachStateRequest([&listed](const RequestSource& source, int32_t priority, bool state) {
        listed.push_back(source.ToString() + std::to_string(priority) + (state ? "t" : "f"));
    });
    EXPECT_EQ(listed, (std::vector<std::string>{"A1t", "B0f"}));
    // An empty callback must be tolerated, not called.
    requests->ForEachStateRequest({});

    requests->Clear();
    EXPECT_FALSE(_state.value);
    // With no requests left the default decides, so changing it reaches the owner at once.
    requests->SetDefaultState(true);
    EXPECT_TRUE(_state.value);
    EXPECT_TRUE(requests->_pDefaultState());
}

TEST_F(BooleanStateRequestsTests, TheDebugPageListsStateAndRequestsAndResets) {
    auto requests = Make();
    // This source has no name, and the page lists it as Anon.
    BooleanStateRequests::Context anon;
    requests->RequestState(true, &_a, 2, true);
    requests->RequestState(true, &anon, 0, false);
    const std::shared_ptr<BraskDebugMenu> page = requests->CreateDebugMenu("BACK BUTTON");
    EXPECT_EQ(page->_debugMenuName, "BACK BUTTON");
    EXPECT_TRUE(page->_pContinuouslyRefreshInfoText());
    // A's true at priority 2 outweighs the false at 0, so the desired state is true. The number in
    // brackets is the priority.
    EXPECT_EQ(page->_pInfoText(),
              "Current State: True\nDesired State: True\nRequests:\nA: True (2)\nAnon: False (0)\n");
    ASSERT_EQ(page->_pButtons().size(), 2u);  // the back button and "Reset State"
    const auto& reset = page->_pButtons()[1];
    EXPECT_EQ(reset->_buttonText, "Reset State");
    reset->Press();
    EXPECT_TRUE(requests->_pRequests().empty());
    EXPECT_FALSE(_state.value);
}

// The page is shared and can live longer than the requests, so it must notice that they are gone:
// a refresh says so in the text, and the button does nothing. Destroying the requests does not put
// the owner back to the default either, so the state stays true.
TEST_F(BooleanStateRequestsTests, ADebugPageOutlivingItsStatesIsHarmless) {
    auto requests = Make();
    requests->RequestState(true, &_a);
    const std::shared_ptr<BraskDebugMenu> page = requests->CreateDebugMenu("STATES");
    requests.reset();
    page->RefreshText();
    EXPECT_EQ(page->_pInfoText(), "The states are gone");
    page->_pButtons()[1]->Press();  // "Reset State": nothing to reset
    EXPECT_TRUE(_state.value) << "nothing applied a state";
}

TEST(RequestSourceTests, EngineObjectsAreToldApartByTheirLife) {
    testing_support::BootedEngine engine;
    engine::GameObject& object = engine::GameObject::Create("Holder");
    const RequestSource source(&object);
    EXPECT_EQ(source.ToString(), object.ToString());
    EXPECT_EQ(source, RequestSource(&object));
    EXPECT_FALSE(source == RequestSource(nullptr));
    EXPECT_TRUE(RequestSource().IsNull());

    // A component and the object it sits on are different sources, so a request by one is not
    // taken for a request by the other.
    auto* component = object.AddComponent<testing_support::TraceComponent>();
    EXPECT_FALSE(RequestSource(component) == source);
}

}  // namespace
