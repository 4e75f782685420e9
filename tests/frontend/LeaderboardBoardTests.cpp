/*
 * Runs the game against a live copy of its web service, seeded with level boards from JSON, and
 * checks what the level popups make of the answers. StartServiceAndGame comes first in each
 * fixture test: it starts the service, restarts the game with the service's address and then
 * installs a logged-in profile. The answers come from another program, so tests wait in
 * StepUntilReal, which lets real time pass, before they read the widgets. The service's query log
 * is read back to see what the game sent. The name test at the end needs neither service nor game.
 */
#include "frontend/levelflow/ScreenPopupLevelInfo.h"
#include "frontend/levelflow/ScreenPopupLevelLeaderboard.h"
#include "tests/frontend/FrontEndTestSupport.h"

#include "frontend/common/ScreenText.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/leaderboards/ControllerLeaderboards.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"

#include "framework/services/PlatformProfile.h"

#include "engine/core/Log.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "tests/support/ServiceProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

// The level boards of the level info and level leaderboard popups, read from the game's web service
// program on a free loopback port, with the player "p1|Ann" logged in.

namespace {

using namespace frontend_testing;
using GameDefines::eFeature;

// The service is a member here while the game and the temporary folder come from the base, so at
// teardown the service object goes first, with the folder of its database still in place.
class LeaderboardBoardTests : public FrontEndTest {
protected:
    // The profile source is installed through a static call and does not belong to the fixture, so
    // an empty one is put back for the tests that follow.
    ~LeaderboardBoardTests() override { BraskEngine::PlatformProfile::InstallSource({}); }

    void StartServiceAndGame(const std::string& seed) {
        const std::filesystem::path seedFile = _data.Path() / "seed.json";
        // The unnamed stream closes at the end of this statement, so the seed is fully written
        // before the service is started with its path.
        std::ofstream(seedFile) << seed;
        const std::filesystem::path assets = std::filesystem::path(std::getenv("PROJECT_SOURCE_DIR")) / "assets";
        _service.emplace(
            GAME_SERVICE_PROGRAM, assets / "settings.json",
            std::vector<std::string>{"--database", (_data.Path() / "service.db").string(), "--seed", seedFile.string(),
                                     "--query-log", (_data.Path() / "queries.txt").string()});
        ASSERT_GT(_service->Port(), 0);
        // The port is known only once the service runs, so the game is restarted with the address
        // afterwards and boots with the setting already in place.
        RestartWith("webApi.baseUrl=" + _service->BaseUrl());
        BootToMainMenu();
        ControllerCollections::_pUserName("Ann");
        // The name is read at each call, not stored, and gives "p1|Ann" here. That is the exact
        // username in BOARD_SEED, which is what makes a seeded row the player's own.
        BraskEngine::PlatformProfile::InstallSource(
            {.isLoggedIn = [] { return true; },
             .isKavenorEnabled = [] { return true; },
             .uniqueLeaderboardProfileName = [] { return "p1|" + ControllerCollections::_pUserName(); }});
        ControllerPermissions::SetPermission(eFeature::LEADERBOARDS, true);
        // The shipped scene does not hold the leaderboards client yet.
        if (ControllerLeaderboards::_pInstance() == nullptr) {
            engine::GameObject::Create("ControllerLeaderboards").AddComponent<ControllerLeaderboards>();
            StepFrames(1);
        }
    }
    // Steps frames with real time passing until `done`; false after ten seconds.
    bool StepUntilReal(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            // The deadline is looked at only after `done` has said no, so a condition that already
            // holds returns true without a single frame.
            if (std::chrono::steady_clock::now() > deadline) return false;
            _game.Step(FRAME);
            // Stepping frames alone would race through game time while the service has had hardly
            // any real time to answer; the short sleep gives it some.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The popup is shown without a level as argument, so the level has to be in the controllers
    // before ShowPopupOverlay.
    void OpenLevelInfo(int level) {
        ControllerCollections::SetMapLevel(level);
        ControllerRound::_pLevel(level);
        ScreenPopupLevelInfo::_pInstance()->_pButtonCloseVisible(true);
        Facade()->ShowPopupOverlay(ScreenPopupLevelInfo::_pInstance());
    }
    // A missing widget reads "?" and not "", so a check for an empty row fails when the text was
    // never bound.
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "?"; }
    // The plain queries the service received that hold every fragment.
    int CountQueries(const std::vector<std::string>& fragments) const {
        // Fragments match as plain substrings, and a line counts once however often they occur in
        // it. A log that cannot be opened counts as 0.
        int count = 0;
        std::ifstream in(_data.Path() / "queries.txt");
        for (std::string line; std::getline(in, line);) {
            bool all = true;
            for (const std::string& fragment : fragments) all = all && line.find(fragment) != std::string::npos;
            count += all ? 1 : 0;
        }
        return count;
    }

    std::optional<testing_support::ServiceProgram> _service;
};

// Each board serves one test: level_12 has the player second and a name with a size tag, level_13
// has a player score beyond 32 bits (5,000,000,000 against 4,294,967,295), and level_14 lacks the
// player.
constexpr const char* BOARD_SEED = R"({"boards": [
  {"name": "level_12", "scores": [{"username": "x1|Mira", "score": 9000}, {"username": "p1|Ann", "score": 5000},
                                  {"username": "x3|<size=300>Big</size>", "score": 100}]},
  {"name": "level_13", "scores": [{"username": "p1|Ann", "score": 5000000000}, {"username": "x2|Theo", "score": 10}]},
  {"name": "level_14", "scores": [{"username": "x1|Mira", "score": 900}, {"username": "x2|Theo", "score": 800}]}
]})";

TEST_F(LeaderboardBoardTests, TheLevelInfoBoardShowsItsRowsOnceAndRaisesTheSavedBestFromIt) {
    StartServiceAndGame(BOARD_SEED);
    // The saved 4000 lies below the board's 5000, so both directions show: 4000 is sent to the
    // service, and 5000 becomes the saved best.
    ControllerCollections::SetHighScore(12, 4000, true);
    OpenLevelInfo(12);
    ScreenPopupLevelInfo& info = *ScreenPopupLevelInfo::_pInstance();
    StepFrames(2);
    EXPECT_FALSE(info._btnLeaderBoard->GetInteractable()) << "until the board is shown";
    EXPECT_TRUE(info._objImgLeaderboardSpinner->IsActiveSelf());
    ASSERT_TRUE(StepUntilReal([&info] { return info._objImgLeaderboard->IsActiveSelf(); }));
    EXPECT_TRUE(info._btnLeaderBoard->GetInteractable());
    EXPECT_FALSE(info._objImgLeaderboardSpinner->IsActiveSelf());
    EXPECT_EQ(TextOf(info._txtLeaderboardNames[0]), "Mira");
    EXPECT_EQ(TextOf(info._txtLeaderboardNames[1]), "<color=yellow>Ann</color>") << "the player's own row";
    EXPECT_EQ(TextOf(info._txtLeaderboardScores[0]), "9,000");
    EXPECT_EQ(TextOf(info._txtLeaderboardRanks[2]), "3");
    // Another player's name cannot bring its own tags into the board.
    EXPECT_EQ(TextOf(info._txtLeaderboardNames[2]).find("<size"), std::string::npos);
    // The readable part must survive. Without this check an empty row would also pass the one
    // before it.
    EXPECT_NE(TextOf(info._txtLeaderboardNames[2]).find("Big"), std::string::npos);
    // Three seeded scores fill rows 0 to 2, so the other seven of the ten rows must be blank.
    for (int row = 3; row < 10; ++row) EXPECT_EQ(TextOf(info._txtLeaderboardNames[row]), "") << row;
    EXPECT_EQ(TextOf(info._txtLeaderboardBestName), "Ann");
    EXPECT_EQ(TextOf(info._txtLeaderboardBestRank), "2");
    EXPECT_EQ(TextOf(info._txtBestRank), ScreenText::Localise("LEVELINFO_RANK") + " 2");
    EXPECT_EQ(ControllerCollections::GetHighScore(12), 5000u) << "the board's higher score is the player's";
    EXPECT_EQ(TextOf(info._txtBestScore), "5,000");
    EXPECT_EQ(CountQueries({"saveScore", "level_12", "4000"}), 1) << "the saved best goes up before the read";
    Tap(Child(info.GetGameObject(), "Panel/TabLeaderboard"));
    EXPECT_TRUE(info._objPanelLeaderboard->IsActiveSelf());
}

TEST_F(LeaderboardBoardTests, ABoardScoreNoLevelCanReachIsNotTakenAsTheSavedBest) {
    StartServiceAndGame(BOARD_SEED);
    ControllerCollections::SetHighScore(13, 4000, true);
    // The capture has to exist before the popup opens, or the message about the score could be
    // logged unseen.
    engine::LogCapture log;
    OpenLevelInfo(13);
    ScreenPopupLevelInfo& info = *ScreenPopupLevelInfo::_pInstance();
    ASSERT_TRUE(StepUntilReal([&info] { return info._objImgLeaderboard->IsActiveSelf(); }));
    // The board itself is shown all the same; only the saved best refuses the 5,000,000,000.
    EXPECT_EQ(ControllerCollections::GetHighScore(13), 4000u);
    EXPECT_EQ(log.CountContaining("[ScreenPopupLevelInfo] The board's best score of level 13 is above the most"), 1u);
}

TEST_F(LeaderboardBoardTests, TheLevelBoardPopupShowsTheBoardOfItsLevelAndTheUnrankedPlayer) {
    StartServiceAndGame(BOARD_SEED);
    ControllerRound::_pLevel(14);
    ScreenPopupLevelLeaderboard& board = *ScreenPopupLevelLeaderboard::_pInstance();
    Facade()->ShowPopupOverlay(&board);
    StepFrames(2);
    // The spinner must be seen turning first, because the wait below ends when it is off and would
    // otherwise pass before any request.
    EXPECT_TRUE(board._objSpinner->IsActiveSelf());
    ASSERT_TRUE(StepUntilReal([&board] { return !board._objSpinner->IsActiveSelf(); }));
    EXPECT_EQ(TextOf(board._txtLevelNumber), ScreenText::Localise("LEVELINFO_LEVEL") + " 14");
    EXPECT_EQ(TextOf(board._txtLeaderboardNames[0]), "Mira");
    EXPECT_EQ(TextOf(board._txtLeaderboardNames[1]), "Theo");
    EXPECT_EQ(TextOf(board._txtLeaderboardNames[2]), "");
    // Only Mira and Theo are on level_14, so the player gets the unranked mark and an empty rank.
    EXPECT_TRUE(board._objUnranked->IsActiveSelf());
    EXPECT_EQ(TextOf(board._txtLeaderboardBestRank), "");
}

// The name part of a board entry: what follows its first "|".
TEST(LeaderboardBoardNames, TheNameIsWhatFollowsTheFirstBar) {
    EXPECT_EQ(LeaderboardBoard::DisplayName("p1|Ann"), "Ann");
    // Only the first bar separates, so a bar inside the player's name is kept.
    EXPECT_EQ(LeaderboardBoard::DisplayName("p1|A|nn"), "A|nn");
    EXPECT_EQ(LeaderboardBoard::DisplayName("p1|"), LeaderboardBoard::INVALID_NAME);
    EXPECT_EQ(LeaderboardBoard::DisplayName("p1"), LeaderboardBoard::INVALID_NAME);
    EXPECT_EQ(LeaderboardBoard::DisplayName(""), LeaderboardBoard::INVALID_NAME);
}

}  // namespace
