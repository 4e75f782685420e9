#include "framework/lifecycle/AppOpenCloseEvents.h"
#include "savedata/prefs/PlayerPrefsFacade.h"
#include "savedata/prefs/PlayerPrefsFacadeSaveDataHandler.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

using BraskEngine::AppOpenCloseEvents;
using BraskEngine::PlayerPrefsFacade;
using BraskEngine::SaveData::SaveDataGroup;
using engine::DateTime;
using savedata_testing::GroupOnBackend;

namespace {

const DateTime START(2026, 12, 25, 12, 0, 0, engine::DateTimeKind::Utc);

// A phone that sends the application to the background and then kills it: the engine is destroyed
// without a quit, which is the only other moment it saves. The runs leave out the start-up hooks: the
// save data's hook saves at every app close, the one that the engine's destruction sends included.
class KillAfterPauseTests : public ::testing::Test {
protected:
    void Start() {
        engine::EngineSettings settings;
        settings.persistentDataPath = _folder.Path();
        settings.deviceUtcStart = START;
        settings.runStartupHooks = false;
        _engine.reset();
        _engine.emplace(std::move(settings));
        AppOpenCloseEvents::EnsureInstance();
        (*_engine)->Step();  // the first frame opens the application
    }

    void Kill() { _engine.reset(); }

    testing_support::TempFolder _folder;
    std::optional<testing_support::BootedEngine> _engine;
};

}  // namespace

TEST_F(KillAfterPauseTests, AKillAfterAPauseOrAFocusLossLosesNothingWrittenBeforeIt) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> background;
        double playSeconds;  // told apart in the close time
        const char* closedAt;
    };
    const Case cases[] = {
        {"pause", [](engine::Engine& e) { e.SimulatePause(true); }, 90, "12/25/2026 12:01:30"},
        {"focus loss", [](engine::Engine& e) { e.SimulateFocus(false); }, 100, "12/25/2026 12:01:40"},
        {"focus loss, then pause",
         [](engine::Engine& e) {
             e.SimulateFocus(false);
             e.SimulatePause(true);
         },
         110, "12/25/2026 12:01:50"},
    };
    for (const Case& c : cases) {
        Start();
        engine::DeviceStore::DeleteAll();  // what the case before left
        (*_engine)->StepSeconds(c.playSeconds);
        PlayerPrefsFacade::SetString("FLC_HDFL", "yes");
        {
            GroupOnBackend group("TEC", SaveDataGroup::BackendParams::NonDefaultBackend(
                                            std::make_shared<PlayerPrefsFacade::SaveDataHandler>(), true));
            group.SetULong("CC_COINS", 1500);
        }
        c.background(**_engine);
        Kill();

        Start();
        ASSERT_TRUE(AppOpenCloseEvents::_pHasAppClosedTime()) << c.name;
        EXPECT_EQ(engine::DeviceStore::GetString("AOCE_ACT"), c.closedAt) << c.name;
        EXPECT_EQ(PlayerPrefsFacade::GetString("FLC_HDFL"), "yes") << c.name;
        GroupOnBackend group("TEC", SaveDataGroup::BackendParams::NonDefaultBackend(
                                        std::make_shared<PlayerPrefsFacade::SaveDataHandler>(), true));
        EXPECT_EQ(group.GetULong("CC_COINS", 0), 1500u) << c.name;
        EXPECT_EQ(group.CountKeys(), 1) << c.name;
        Kill();
    }
}

TEST_F(KillAfterPauseTests, AKillWhileInTheForegroundLosesWhatWasNotSaved) {
    Start();
    PlayerPrefsFacade::SetString("FLC_HDFL", "yes");
    Kill();
    Start();
    EXPECT_FALSE(PlayerPrefsFacade::HasKey("FLC_HDFL"));
    EXPECT_FALSE(AppOpenCloseEvents::_pHasAppClosedTime());
}
