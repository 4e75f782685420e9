/*
 * Runs the internet check and its verifier against a local HTTP server whose probe answer the
 * tests switch between a good one, a mismatch and none. The verifier holds the probe's status. The
 * check is a start-up job that waits for that status or times out, and its static properties give
 * the verdict to the rest of the game. Nothing here runs the job by itself: a test calls
 * OnStartInitialising and then polls OnUpdateInitialising while stepping the engine, until it
 * reports FINISHED.
 */
#include "online/internet/ConnectivityVerifier.h"
#include "online/internet/InternetCheckFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/localserver/LocalServices.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

using BraskEngine::InitialisationState;
using local_server::LocalServices;
using eStatus = ConnectivityVerifier::eStatus;

namespace {

// The internet check over a verifier that probes the local server.
class InternetCheckFacadeTests : public ::testing::Test {
protected:
    // Runs while _engine is being constructed and reads the server's address, so it may only use
    // members declared before _engine.
    engine::EngineSettings Settings() const {
        engine::EngineSettings settings;
        settings.values["online"] = {{"connectivityProbeUrl", server.BaseUrl() + LocalServices::PROBE_PATH}};
        return settings;
    }

    ConnectivityVerifier& AddVerifier() {
        return *engine::GameObject::Create("Verifier").AddComponent<ConnectivityVerifier>();
    }
    // The time-out is set after the component is added, so it has to be in place before the test
    // calls OnStartInitialising.
    InternetCheckFacade& AddCheck(float timeout) {
        auto& check = *engine::GameObject::Create("InternetCheck").AddComponent<InternetCheckFacade>();
        check._timeout = timeout;
        return check;
    }
    bool StepUntil(const std::function<bool()>& condition) { return online_testing::StepUntil(*_engine, condition); }

    // Members are built in this order and destroyed in reverse: the engine's settings need the
    // server's address, and the server outlives the engine that probes it.
    LocalServices server;
    engine::LogCapture _log;
    testing_support::BootedEngine _engine{Settings()};
};

TEST_F(InternetCheckFacadeTests, TheProbesAnswersAreVerifiedMismatchOrOffline) {
    ConnectivityVerifier& verifier = AddVerifier();
    _engine->Step();
    // StartVerification is not called in this round: the verifier begins its first probe by itself
    // once frames run.
    ASSERT_TRUE(StepUntil([&verifier] { return verifier._pStatus() != eStatus::PENDING_VERIFICATION; }));
    EXPECT_EQ(verifier._pStatus(), eStatus::VERIFIED);
    EXPECT_TRUE(InternetCheckFacade::_pIsOnline());

    server.SetProbeAnswer(LocalServices::eProbeAnswer::MISMATCH);
    verifier._expectedBody = "";
    verifier.StartVerification();
    // This wait ends on any status but pending, so it relies on StartVerification having put the
    // status back to pending. Otherwise the VERIFIED of the first round would end it at once.
    ASSERT_TRUE(StepUntil([&verifier] { return verifier._pStatus() != eStatus::PENDING_VERIFICATION; }));
    EXPECT_EQ(verifier._pStatus(), eStatus::MISMATCH);
    EXPECT_FALSE(InternetCheckFacade::_pIsOnline());
    EXPECT_FALSE(InternetCheckFacade::_pHasInternetCheckResult()) << "a captive portal is no verdict";

    server.Stop();
    verifier.StartVerification();
    ASSERT_TRUE(StepUntil([&verifier] { return verifier._pStatus() == eStatus::OFFLINE; }));
    // Being offline counts as a result, while the mismatch above did not, although _pIsOnline is
    // false for a mismatch too.
    EXPECT_TRUE(InternetCheckFacade::_pHasInternetCheckResult());
}

TEST_F(InternetCheckFacadeTests, AVerdictFinishesTheJobAndNoVerifierCountsAsOffline) {
    InternetCheckFacade& check = AddCheck(0);
    check.OnStartInitialising();
    EXPECT_EQ(check._pInitialisationState(), InitialisationState::FINISHED) << "no verifier: done at once";
    EXPECT_FALSE(InternetCheckFacade::_pIsOnline());

    ConnectivityVerifier& verifier = AddVerifier();
    _engine->Step();
    // The same check is started a second time after it has finished: with a verifier present the
    // job goes back to INITIALISING instead of ending inside the start call.
    check.OnStartInitialising();
    EXPECT_EQ(check._pInitialisationState(), InitialisationState::INITIALISING);
    // The condition itself advances the job, one OnUpdateInitialising per look, as no start-up
    // facade exists here to do it.
    ASSERT_TRUE(StepUntil([&check] { return check.OnUpdateInitialising() == InitialisationState::FINISHED; }));
    EXPECT_EQ(verifier._pStatus(), eStatus::VERIFIED);
    EXPECT_TRUE(InternetCheckFacade::_pIsReadyForInternetChecks());
}

// A slow start times the check out, but the run is not offline for good: the next start of the job, or a
// minute later, checks again.
TEST_F(InternetCheckFacadeTests, ATimedOutCheckIsRetriedAtTheNextStartOrAfterAMinute) {
    server.SetProbeAnswer(LocalServices::eProbeAnswer::NOTHING);
    ConnectivityVerifier& verifier = AddVerifier();
    // With no answer coming, only the half second time-out can finish the job.
    InternetCheckFacade& check = AddCheck(0.5f);
    _engine->Step();
    check.OnStartInitialising();
    ASSERT_TRUE(StepUntil([&check] { return check.OnUpdateInitialising() == InitialisationState::FINISHED; }));
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[InternetCheckFacade] Timed out after 0.5 seconds"), 1u);
    EXPECT_TRUE(InternetCheckFacade::_pDidTimeOut());
    // The time-out does more than end the job: it also stops the verifier and leaves it OFFLINE,
    // so a later check has to set it going again.
    EXPECT_TRUE(verifier._pIsStopped());
    EXPECT_EQ(verifier._pStatus(), eStatus::OFFLINE);

    server.SetProbeAnswer(LocalServices::eProbeAnswer::OK);
    // Starting the job clears the time-out flag at once and makes the stopped verifier probe
    // again, without a call to StartVerification.
    check.OnStartInitialising();
    EXPECT_FALSE(InternetCheckFacade::_pDidTimeOut());
    ASSERT_TRUE(StepUntil([] { return InternetCheckFacade::_pIsOnline(); }));

    // Timed out again; a minute later the verifier probes by itself.
    server.SetProbeAnswer(LocalServices::eProbeAnswer::NOTHING);
    // The verifier still holds a good verdict from above, so a new, unanswered probe is started
    // first to give the job something to wait for.
    verifier.StartVerification();
    check.OnStartInitialising();
    ASSERT_TRUE(StepUntil([&check] { return check.OnUpdateInitialising() == InitialisationState::FINISHED; }));
    ASSERT_TRUE(InternetCheckFacade::_pDidTimeOut());
    // The server answers again from here on, so what keeps the check timed out for the next 59
    // seconds is the wait and not the server.
    server.SetProbeAnswer(LocalServices::eProbeAnswer::OK);
    // The two steps bracket the minute: at 59 seconds the flag still stands, at 59 + 2 = 61 it is
    // gone, with no start of the job in between.
    _engine->StepSeconds(59);
    EXPECT_TRUE(InternetCheckFacade::_pDidTimeOut());
    _engine->StepSeconds(2);
    EXPECT_FALSE(InternetCheckFacade::_pDidTimeOut());
    ASSERT_TRUE(StepUntil([] { return InternetCheckFacade::_pIsOnline(); }));
}

}  // namespace
