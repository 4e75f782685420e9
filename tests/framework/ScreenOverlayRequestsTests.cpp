/*
 * Checks an object that keeps an overlay screen up while at least one context requests it. The
 * first request opens a popup flow beside the main one, and releasing the last request ends the
 * flow the overlay is showing in, be it the popup's or the main flow. The overlay is brought in
 * line when a request changes and when the object is created, not from frame to frame.
 */
#include "framework/core/BooleanStateRequests.h"
#include "framework/screens/ScreenOverlayRequests.h"

#include "tests/framework/ScreenTestSupport.h"

#include <gtest/gtest.h>

using BraskEngine::BooleanStateRequests;
using BraskEngine::ScreenOverlayRequests;
using testing_support::TestScreen;

namespace {

class ScreenOverlayRequestsTests : public testing_support::ScreenTests {
protected:
    ScreenOverlayRequestsTests() {
        _home = &AddScreen("Home");
        _blocker = &AddScreen("Blocker", 50);
        RegisterScreens();
        Facade().ShowScreen(_home);
    }

    TestScreen* _home = nullptr;
    TestScreen* _blocker = nullptr;
    BooleanStateRequests::Context _download{"Download"};
    BooleanStateRequests::Context _purchase{"Purchase"};
    BooleanStateRequests::Context _login{"Login"};
};

TEST_F(ScreenOverlayRequestsTests, TheOverlayIsUpWhileAnyRequestHolds) {
    ScreenOverlayRequests requests(_blocker);
    EXPECT_FALSE(_blocker->_pIsShowing());
    requests.RequestState(true, &_download);
    requests.RequestState(true, &_purchase);
    EXPECT_TRUE(_blocker->_pIsShowing());
    EXPECT_EQ(CurrentName(), "Blocker");
    // The second flow is the popup's, beside the main flow with Home; the second request does not
    // open a third.
    EXPECT_EQ(Facade()._pActiveScreenFlows().size(), 2u) << "shown once, in a popup flow";
    requests.RequestState(false, &_download);
    EXPECT_TRUE(_blocker->_pIsShowing());
    requests.RequestState(false, &_purchase);
    EXPECT_FALSE(_blocker->_pIsShowing());
    EXPECT_EQ(Facade()._pActiveScreenFlows().size(), 1u);
    EXPECT_EQ(CurrentName(), "Home");
}

TEST_F(ScreenOverlayRequestsTests, AnOverlayClosedOtherwiseStaysClosedUntilTheRequestsChange) {
    ScreenOverlayRequests requests(_blocker);
    requests.RequestState(true, &_download);
    _blocker->EndFlow();
    // Two frames pass with the download request still held, to show that stepping alone does not
    // bring the overlay back.
    _engine->StepFrames(2);
    EXPECT_FALSE(_blocker->_pIsShowing());
    requests.RequestState(true, &_purchase);
    EXPECT_TRUE(_blocker->_pIsShowing());
}

TEST_F(ScreenOverlayRequestsTests, AnOverlayShowingInTheMainFlowIsEndedThere) {
    ScreenOverlayRequests requests(_blocker);
    requests.RequestState(true, &_download);
    _blocker->EndFlow();
    Facade().ShowScreen(_blocker);
    requests.RequestState(true, &_login);  // already showing: not shown again
    requests.RequestState(false, &_download);
    requests.RequestState(false, &_login);
    EXPECT_FALSE(_blocker->_pIsShowing());
    // The ShowScreen call above put the overlay in Home's place, and Home is not brought back, so
    // the main flow is left without a screen.
    EXPECT_EQ(MainFlow()._pCurrentScreen(), nullptr);
}

TEST_F(ScreenOverlayRequestsTests, MakingTheRequestsWhileTheOverlayShowsEndsItsFlow) {
    Facade().ShowPopupOverlay(_blocker);
    const ScreenOverlayRequests requests(_blocker);
    // No request is held yet, so the constructor itself takes the overlay down.
    EXPECT_FALSE(_blocker->_pIsShowing());
    EXPECT_EQ(Facade()._pActiveScreenFlows().size(), 1u);
}

}  // namespace
