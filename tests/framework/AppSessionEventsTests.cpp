/*
 * Drives the session events through simulated runs, closures and clock changes, and checks when a
 * session begins, ends or resumes. The session component follows the open and close tracker: a
 * pause closes the application, and the next opening compares the time spent closed with a limit
 * to choose between resuming the old session and ending it. The handlers write to a shared trace.
 * Boot() comes first, since the subscriptions and Running() need an engine.
 */
#include "framework/lifecycle/AppOpenCloseEvents.h"
#include "framework/lifecycle/AppSessionEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/time/TimeSpan.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using BraskEngine::AppOpenCloseEvents;
using BraskEngine::AppSessionEvents;
using engine::DateTime;
using engine::TimeSpan;
using Trace = std::vector<std::string>;

namespace {

const DateTime START(2026, 3, 1, 9, 0, 0, engine::DateTimeKind::Utc);

class AppSessionEventsTests : public ::testing::Test {
protected:
    void Boot(DateTime deviceUtcStart = START) { Boot(folder.Path(), deviceUtcStart); }
    // Lets a test give each case its own folder, so that no close time or session length from an
    // earlier case is found in the store.
    void Boot(const std::filesystem::path& data, DateTime deviceUtcStart = START) {
        engine::EngineSettings settings;
        settings.persistentDataPath = data;
        settings.deviceUtcStart = deviceUtcStart;
        settings.runStartupHooks = false;  // their subscribers would make the tracker before the test does
        booted.reset();
        booted.emplace(std::move(settings));
    }

    void Subscribe() {
        AppSessionEvents::_pOnBeginSession().Subscribe({this, &AppSessionEventsTests::OnBegin});
        AppSessionEvents::_pOnEndSession().Subscribe({this, &AppSessionEventsTests::OnEnd});
        AppSessionEvents::_pOnResumeSession().Subscribe({this, &AppSessionEventsTests::OnResume});
    }

    engine::Engine& Running() { return **booted; }
    // Time passes on the device clock without a frame.
    void Pass(double seconds) { Running().GetClock().AdvanceUtc(TimeSpan::FromSeconds(seconds)); }
    void Close() { Running().SimulatePause(true); }
    void Open() { Running().SimulatePause(false); }

    Trace Take() { return std::exchange(events, {}); }
    void OnBegin() { events.push_back("begin"); }
    // The length is read while the event runs, and the cast drops its fraction.
    void OnEnd() {
        events.push_back("end " + std::to_string(static_cast<int>(AppSessionEvents::_pEndSessionLength())));
    }
    void OnResume() { events.push_back("resume"); }

    testing_support::TempFolder folder;
    engine::LogCapture log;
    Trace events;
    std::optional<testing_support::BootedEngine> booted;
};

TEST_F(AppSessionEventsTests, TheFirstOpeningEverBeginsASession) {
    Boot();
    EXPECT_EQ(AppSessionEvents::_pInstance(), nullptr);
    EXPECT_FALSE(AppSessionEvents::_pHasAlreadyBegunNewSession());
    EXPECT_EQ(AppSessionEvents::_pEndSessionLength(), 0.0f) << "no instance";
    Subscribe();
    ASSERT_NE(AppSessionEvents::_pInstance(), nullptr);
    EXPECT_EQ(AppSessionEvents::_pInstance()->GetName(), "AppSessionEvents");
    Running().Step();
    EXPECT_EQ(Take(), (Trace{"begin"}));
    EXPECT_EQ(engine::DeviceStore::GetInt("SSFC_INS"), 1);
    // The default of -1 tells a stored zero apart from a value that was not written.
    EXPECT_EQ(engine::DeviceStore::GetFloat("SSFC_SLN", -1), 0.0f);
    EXPECT_TRUE(AppSessionEvents::_pHasAlreadyBegunNewSession());
    EXPECT_FALSE(AppSessionEvents::_pHasAlreadyResumedOldSession());
}

// The limit is 600 seconds and belongs to the resuming side: 600 resumes, 600.5 ends the old
// session and begins another. A negative span is below the limit too, so it resumes.
TEST_F(AppSessionEventsTests, TheLengthOfTheClosureDecidesBetweenResumingAndANewSession) {
    const struct {
        double closedSeconds;
        Trace events;
    } cases[] = {
        {600.0, {"resume"}},
        {600.5, {"end 0", "begin"}},
        {-3600.0, {"resume"}},  // a clock that went backwards
        {5.0, {"resume"}},
    };
    for (const auto& c : cases) {
        const testing_support::TempFolder caseFolder;
        Boot(caseFolder.Path());
        Subscribe();
        Running().Step();
        Take();
        Close();
        Pass(c.closedSeconds);
        Open();
        EXPECT_EQ(Take(), c.events) << c.closedSeconds;
        EXPECT_EQ(AppSessionEvents::_pHasAlreadyResumedOldSession(), c.events == Trace{"resume"});
        // The engine must go before caseFolder does at the end of the loop body, as it keeps its
        // data there.
        booted.reset();
    }
}

// Time spent open is what counts: 30 + 20 seconds give 50, and the 60 seconds closed in between
// are left out. Closing raises no end event; that waits for an opening after too long a closure.
TEST_F(AppSessionEventsTests, OpenTimeAddsUpOverTheSessionAndAcrossRuns) {
    Boot();
    Subscribe();
    Running().Step();
    Pass(30);
    Close();
    Pass(60);
    Open();
    Pass(20);
    Close();
    EXPECT_EQ(engine::DeviceStore::GetFloat("SSFC_SLN"), 50.0f);
    EXPECT_EQ(Take(), (Trace{"begin", "resume"}));
    Running().Quit();

    // The next run, over ten minutes after that close: the session of 50 seconds ends.
    Boot(START + TimeSpan::FromMinutes(12));
    Subscribe();
    Running().Step();
    // The last close came 30 + 60 + 20 = 110 seconds after START and this run starts at 720, so
    // the application was closed for 610 seconds, just over the limit.
    EXPECT_EQ(Take(), (Trace{"end 50", "begin"}));
    EXPECT_EQ(engine::DeviceStore::GetFloat("SSFC_SLN", -1), 0.0f);
}

// The open event was raised before this component existed, so it could not hear it. Its own first
// frame finds the opening already handled and begins the session then.
TEST_F(AppSessionEventsTests, AComponentMadeAfterTheOpeningHandlesItAtItsFirstFrame) {
    Boot();
    AppOpenCloseEvents::EnsureInstance();
    Running().Step();
    ASSERT_TRUE(AppOpenCloseEvents::_pHasHandledAppOpen());
    Subscribe();
    EXPECT_TRUE(Take().empty());
    Running().Step();
    EXPECT_EQ(Take(), (Trace{"begin"}));
}

// Unlike in the test above, no frame runs between the two creations, so the component hears the
// tracker's open event and has its own first frame still to come, which gives two begins.
TEST_F(AppSessionEventsTests, MadeTogetherWithTheTrackerUpdatedFirstTheFirstOpeningIsHandledTwice) {
    Boot();
    AppOpenCloseEvents::EnsureInstance();
    Subscribe();
    Running().Step();
    EXPECT_EQ(Take(), (Trace{"begin", "begin"}));
}

TEST_F(AppSessionEventsTests, ASecondComponentRemovesItself) {
    Boot();
    Subscribe();
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.AddComponent<AppSessionEvents>();
    EXPECT_EQ(log.Count(engine::LogType::Error, "[AppSessionEvents] Singleton instance already exists"), 1u);
    Running().Step();
    EXPECT_EQ(other.GetComponent<AppSessionEvents>(), nullptr);
    EXPECT_EQ(Take(), (Trace{"begin"})) << "the duplicate handles nothing";
}

TEST_F(AppSessionEventsTests, TheResourceTemplateIsCopiedWhenThereIsOne) {
    Boot();
    Running().GetResources().RegisterTemplate("AppSessionEvents", [](engine::GameObject& root) {
        root.SetActive(false);
        root.AddComponent<AppSessionEvents>()->_appClosedLengthMaxSecs = 10;
    });
    Subscribe();
    AppSessionEvents* sessions = AppSessionEvents::_pInstance();
    ASSERT_NE(sessions, nullptr);
    EXPECT_EQ(sessions->_appClosedLengthMaxSecs, 10.0f);
    EXPECT_EQ(sessions->GetName(), "AppSessionEvents");
    EXPECT_TRUE(sessions->GetGameObject().IsActiveSelf());
    Running().Step();
    Close();
    // Eleven seconds exceed the template's limit of 10 but not the usual 600, so the new session
    // proves that the copied value is in use.
    Pass(11);
    Open();
    EXPECT_EQ(Take(), (Trace{"begin", "end 0", "begin"}));
}

}  // namespace
