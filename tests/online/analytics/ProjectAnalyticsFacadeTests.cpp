/*
 * Runs the game's analytics calls through a real stack and compares what ends up in the events
 * file. A rig boots an engine on a temporary folder, connects the facade to the service adapter
 * and supplies fixed game data; a test then calls the catalogue and asks the rig for the written
 * lines. The tutorial funnel also keeps its last step in the device store under "PAF_LFFE", which
 * some tests set beforehand to start part way through. Game state and profile sources are
 * installed globally, so a rig has to remove them when it ends.
 */
#include "online/analytics/game/ProjectAnalyticsFacade.h"

#include "online/analytics/AnalyticsFacade.h"
#include "online/analytics/adapters/AnalyticsSystem_DeltaDNA.h"
#include "online/analytics/service/AnalyticsServiceClient.h"
#include "online/analytics/user/UserTrackingFacade.h"
#include "online/services/AnalyticsGameState.h"
#include "online/time/InternetTime.h"

#include "tests/online/analytics/AnalyticsTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/DeviceStore.h"
#include "framework/services/PlatformProfile.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Catalogue = ProjectAnalyticsFacade;
using BraskEngine::PlatformProfile;
using Catalogue::eFtueFunnelEventID;
namespace UserTrackingFacade = BraskEngine::UserTrackingFacade;
using namespace BraskEngine::Analytics;

namespace {

// One recorded event as the file holds it: its name and its parameters' text.
struct Line {
    std::string name;
    // Kept as raw text and not as parsed JSON, so the comparison also covers the order of the
    // parameters and their type tags, such as "int" against "double".
    std::string params;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line) { return out << line.name << " " << line.params; }

// A started analytics stack (facade, service adapter, library) on a fresh device, over design data in
// which level 1 is a tutorial level, levels 2 and 9 are not, level 9 has two objectives and upgrade 0 is
// the diamonds upgrade at level 1 and upgrade 4 the pair upgrade.
class CatalogueRig {
public:
    // Reads the path of _folder, which works because _folder is declared before _engine and so is
    // constructed first.
    CatalogueRig() : _engine(analytics_testing::AnalyticsSettings(_folder.Path())) {
        engine::GameObject::Create("InternetTime").AddComponent<BraskEngine::InternetTime>();
        engine::GameObject& root = engine::GameObject::Create("Analytics");
        _facade = root.AddComponent<AnalyticsFacade>();
        engine::GameObject& service = engine::GameObject::Create("DeltaDNA");
        service.SetParent(&root);
        service.AddComponent<AnalyticsSystem_DeltaDNA>();
        // The adapter's object has to be listed before OnStartInitialising is called below.
        _facade->_mainEventSystems = {&service};
        // These fixed answers come back in the expected lines: 4 as playerLevel, 3 as topLevel,
        // 61.5 as levelTime and 1234 as levelScore. The round level is read through the rig, so a
        // test can change it between two calls.
        AnalyticsGameState::InstallSource({[] { return 4; }, [] { return 3; },
                                           [](int level) -> std::optional<bool> {
                                               if (level == 1) return true;
                                               if (level == 2 || level == 9) return false;
                                               // Any other level is unknown. That is how
                                               // OnLevelStart(99) comes to write no line.
                                               return std::nullopt;
                                           },
                                           [this] { return roundLevel; }, [] { return 61.5f; }, [] { return 1234; },
                                           [](int level, int index) -> std::optional<AnalyticsGameState::Objective> {
                                               if (level != 9 || index > 1) return std::nullopt;
                                               // Both indexes of level 9, 0 and 1, give this same
                                               // objective, which FillObjective reports with the
                                               // status STRING_SUCCESS.
                                               return AnalyticsGameState::Objective{"COLLECT_ROYALFLUSH", 1, true, 1};
                                           },
                                           [](int index) -> std::optional<AnalyticsGameState::UpgradeLevel> {
                                               // The stored level is 1 and the event reports the
                                               // level just bought, so "upgradeLevel" is 2; the
                                               // pair upgrade goes from 2 to 3 in the same way. The
                                               // flag true comes out as "card_score", false as
                                               // "hand_score", and the last number is the power.
                                               if (index == 0)
                                                   return AnalyticsGameState::UpgradeLevel{"DIAMONDS", true, 1, 3};
                                               if (index == 4)
                                                   return AnalyticsGameState::UpgradeLevel{"PAIR", false, 2, 40};
                                               return std::nullopt;
                                           }});
        _facade->OnStartInitialising();
        _engine->Step();
    }
    // The installed lambdas hold a pointer to this rig. Empty sources replace them here, because
    // otherwise they would outlive the rig and read destroyed members.
    ~CatalogueRig() {
        AnalyticsGameState::InstallSource({});
        PlatformProfile::InstallSource({});
    }
    // A copy would leave the installed lambdas pointing at the first rig, so copying is ruled out.
    CatalogueRig(const CatalogueRig&) = delete;
    CatalogueRig& operator=(const CatalogueRig&) = delete;

    // Makes the platform profile answer with this id and then hands the same id to user tracking.
    // The id is kept in a member because the installed lambda reads it on each call, long after
    // the argument is gone.
    void LogIn(const std::string& profileId) {
        _profileId = profileId;
        PlatformProfile::InstallSource({[] { return true; }, [] { return true; }, {}, [this] { return _profileId; }});
        UserTrackingFacade::_pUserID(profileId);  // as the platform integration does on a login
    }

    // The lines written so far (a frame ends first).
    std::vector<Line> Lines() {
        _engine->Step();
        std::vector<Line> lines;
        // A missing file counts as empty text, so a case that writes nothing yields an empty list
        // and not a failure.
        const std::string text =
            engine::FileSystem::ReadAllText(_folder / AnalyticsServiceClient::EVENTS_FILE).value_or("");
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            const nlohmann::json line = nlohmann::json::parse(text.substr(start, end - start));
            const std::string raw = text.substr(start, end - start);
            // Cuts the parameters out of the raw line: 9 is the length of "params": with its
            // quotes and colon, and the last character dropped is the brace that closes the line.
            // For {"name":"x","params":{}} the key is at 12, the value starts at 21, and 24 - 21 -
            // 1 = 2 characters remain, which is {}. This relies on the parameters being the last
            // member of the line.
            const size_t params = raw.find("\"params\":") + 9;
            lines.push_back({line.at("name").get<std::string>(), raw.substr(params, raw.size() - params - 1)});
            // A null user is stored as an empty text. The list is not cleared, while each call
            // reads the file from its start, so a second call on the same rig would append the
            // earlier users again.
            users.push_back(line.at("user").is_null() ? std::string() : line.at("user").get<std::string>());
            start = end + 1;
        }
        return lines;
    }

    int roundLevel = 0;
    std::vector<std::string> users;

private:
    // Member order matters: the engine is destroyed before the folder it writes to.
    testing_support::TempFolder _folder;
    testing_support::BootedEngine _engine;
    AnalyticsFacade* _facade = nullptr;
    std::string _profileId;
};

}  // namespace

// Each case performs one or more game actions on its own rig and lists the exact lines expected,
// in order. An empty list means that the action must record nothing. An amount too large for an
// int is treated in two ways: a payout of 5,000,000,000 is capped at 2147483647, while an event's
// entry cost keeps its low 32 bits.
TEST(ProjectAnalyticsFacadeTests, EachGameActionWritesItsEventLines) {
    struct Case {
        const char* action;
        std::function<void(CatalogueRig&)> act;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"a level starts",
         [](CatalogueRig&) { Catalogue::OnLevelStart(1); },
         {{"level_start", R"({"playerLevel":{"int":4},"levelID":{"int":1},"isTutorial":{"bool":true}})"}}},
        {"a level the design data lacks starts", [](CatalogueRig&) { Catalogue::OnLevelStart(99); }, {}},
        {"a claim meets an objective on level 2",
         [](CatalogueRig&) { Catalogue::OnObjectiveComplete(2, "COLLECT_PAIR"); },
         {{"objectiveComplete", R"({"levelID":{"int":2},"objectiveName":{"text":"COLLECT_PAIR"}})"}}},
        {"a claim meets the royal flush objective of the tutorial's level 9",
         [](CatalogueRig&) {
             // Places the funnel at a late stored step, so that meeting the objective adds the
             // royal flush step with no other funnel line before it.
             engine::DeviceStore::SetInt("PAF_LFFE", 25);
             Catalogue::OnObjectiveComplete(9, "COLLECT_ROYALFLUSH");
         },
         {{"objectiveComplete", R"({"levelID":{"int":9},"objectiveName":{"text":"COLLECT_ROYALFLUSH"}})"},
          {"FTUE_Level_9_Royal_Flush", "{}"}}},
        {"a level is won",
         [](CatalogueRig&) { Catalogue::OnLevelEnd(2, true); },
         {{"level_end", R"({"playerLevel":{"int":4},"levelID":{"int":2},"isTutorial":{"bool":false},)"
                        R"("levelTime":{"float":61.5},"levelScore":{"int":1234},"levelStatus":{"text":"PASSED"}})"}}},
        {"a level is lost",
         [](CatalogueRig&) { Catalogue::OnLevelEnd(1, false); },
         {{"level_end", R"({"playerLevel":{"int":4},"levelID":{"int":1},"isTutorial":{"bool":true},)"
                        R"("levelTime":{"float":61.5},"levelScore":{"int":1234},"levelStatus":{"text":"FAILED"}})"}}},
        {"a boost is bought with gems",
         [](CatalogueRig&) { Catalogue::OnCurrencySpent("gems", 30, "BoostPurchase", "FREEZE"); },
         {{"spend_virtual_currency", R"({"topLevel":{"int":3},"playerLevel":{"int":4},)"
                                     R"("virtualCurrencyName":{"text":"gems"},"virtualCurrencyAmount":{"int":30},)"
                                     R"("spendSource":{"text":"BoostPurchase"},"itemName":{"text":"FREEZE"}})"}}},
        {"an upgrade level is bought with gems",
         [](CatalogueRig&) { Catalogue::OnUpgrade(0, {"gems"}, {25}); },
         {{"upgrades", R"({"playerLevel":{"int":4},"upgradeName":{"text":"DIAMONDS"},)"
                       R"("upgradeType":{"text":"card_score"},"upgradePower":{"double":3},"upgradeLevel":{"int":2},)"
                       R"("upgradeCurrency1":{"text":"gems"},"upgradeCost1":{"int":25},"upgradeCurrency2":null,)"
                       R"("upgradeCost2":{"int":0}})"}}},
        {"a free upgrade level",
         [](CatalogueRig&) { Catalogue::OnUpgrade(4, {}, {}); },
         {{"upgrades", R"({"playerLevel":{"int":4},"upgradeName":{"text":"PAIR"},)"
                       R"("upgradeType":{"text":"hand_score"},"upgradePower":{"double":40},"upgradeLevel":{"int":3},)"
                       R"("upgradeCurrency1":null,"upgradeCost1":{"int":0},"upgradeCurrency2":null,)"
                       R"("upgradeCost2":{"int":0}})"}}},
        {"a huge payout is counted as the largest int",
         [](CatalogueRig&) { Catalogue::OnCurrencyEarned("coins", 5'000'000'000ULL); },
         {{"earn_virtual_currency", R"({"topLevel":{"int":3},"playerLevel":{"int":4},)"
                                    R"("virtualCurrencyName":{"text":"coins"},)"
                                    R"("virtualCurrencyAmount":{"int":2147483647}})"}}},
        {"an event entry above the int range sends its low 32 bits",
         [](CatalogueRig&) {
             const Catalogue::EventInfo event{5, "Weekend"};
             // 2^32 + 7 keeps only its low 32 bits, which are 7.
             Catalogue::OnEventStartPressed(&event, (1ULL << 32) + 7);
             // Bit 31 is the sign bit of a 32-bit int, so 2^31 is recorded as -2147483648.
             Catalogue::OnEventStartPressed(&event, 1ULL << 31);
             // Without an event there is nothing to describe, and no third line is expected.
             Catalogue::OnEventStartPressed(nullptr, 1);
         },
         {{"Events_Play_Cost", R"({"GameEventID":{"int":5},"GameEventTitle":{"text":"Weekend"},"Cost":{"int":7}})"},
          {"Events_Play_Cost",
           R"({"GameEventID":{"int":5},"GameEventTitle":{"text":"Weekend"},"Cost":{"int":-2147483648}})"}}},
        {"the first tutorial steps on a fresh device",
         [](CatalogueRig& rig) {
             Catalogue::OnFtueFunnelEvent(eFtueFunnelEventID::FTUE_Start);
             Catalogue::OnFtueFunnelEvent(eFtueFunnelEventID::FTUE_Start);  // at most once
             // The round's level chooses the step: with 2 the start button gives
             // FTUE_Level_2_Start, even though the level 1 steps in between were never reported.
             rig.roundLevel = 2;
             Catalogue::OnLevelInfoStartGamePressed();
         },
         {{"FTUE_Start", "{}"}, {"FTUE_Level_2_Start", "{}"}}},
        {"a skippable step goes ahead of the step that passes it",
         [](CatalogueRig&) {
             engine::DeviceStore::SetInt("PAF_LFFE", 19);
             // One call writes two lines here. The home step lies between the stored step and the
             // level select step and may be skipped, so it is sent first.
             Catalogue::OnLevelSelect(9);
             Catalogue::OnLevelSelect(8);  // no step
         },
         {{"FTUE_Level_9_Home", "{}"}, {"FTUE_Level_9_Level_Select", "{}"}}},
        {"sign-in: later events carry the profile and go under its id",
         [](CatalogueRig& rig) {
             Catalogue::OnEnterHome();
             // The line already written stays without a profile; the next one carries "gp-9".
             rig.LogIn("gp-9");
             Catalogue::OnEnterHome();
             // A profile id passed by the caller wins over the signed-in one, so the line holds
             // "caller" and not "gp-9".
             Catalogue::SendCustomEvent("hint", {{"kavenorProfileID", std::string("caller")}});
         },
         {{"home", R"({"menu_type":{"text":"enter_to_home"}})"},
          {"home", R"({"menu_type":{"text":"enter_to_home"},"kavenorProfileID":{"text":"gp-9"}})"},
          {"hint", R"({"kavenorProfileID":{"text":"caller"}})"}}},
        {"consent refused: nothing is recorded from then on",
         [](CatalogueRig&) {
             Catalogue::OnEnterHint();
             // Refusal works from here on: the hint line recorded before it stays in the file, and
             // neither the plain events nor the funnel step below add another.
             UserTrackingFacade::SetUserConsentDenied();
             Catalogue::OnEnterHint();
             Catalogue::OnLevelStart(1);
             Catalogue::OnFtueFunnelEvent(eFtueFunnelEventID::FTUE_Start);
         },
         {{"hint", R"({"menu_type":{"text":"enter_to_hint"}})"}}},
    };
    for (const Case& c : cases) {
        // A new rig for each case means a new folder and events file, so no case sees the lines of
        // another.
        CatalogueRig rig;
        c.act(rig);
        EXPECT_EQ(rig.Lines(), c.lines) << c.action;
    }
}

TEST(ProjectAnalyticsFacadeTests, SignInChangesTheUserOfTheLinesThatFollow) {
    engine::LogCapture log;
    CatalogueRig rig;
    Catalogue::OnEventsPressed();
    rig.LogIn("gp-3");
    Catalogue::OnEventsPressed();
    // Lines() also fills rig.users, so it has to run before the checks below. The assertion ends
    // the test if there are not two lines, which keeps the indexes 0 and 1 valid.
    ASSERT_EQ(rig.Lines().size(), 2u);
    // Before the sign-in the line already has a user of its own, neither empty nor the later
    // profile id.
    EXPECT_NE(rig.users[0], "gp-3");
    EXPECT_FALSE(rig.users[0].empty());
    EXPECT_EQ(rig.users[1], "gp-3");
    // The log names what happened, never whose it was.
    EXPECT_EQ(log.CountContaining("gp-3"), 0u);
    EXPECT_EQ(log.CountContaining(rig.users[0]), 0u);
}

TEST(ProjectAnalyticsFacadeTests, TheFunnelLogsEachStepItCannotSkipAndNeverGoesBack) {
    engine::LogCapture log;
    CatalogueRig rig;
    Catalogue::OnFtueFunnelEvent(eFtueFunnelEventID::FTUE_Start);
    // Jumps over the four level 1 steps listed below. Each is logged as an error, yet the funnel
    // still moves on and writes FTUE_Level_2_Start.
    Catalogue::OnFtueFunnelEvent(eFtueFunnelEventID::FTUE_Level_2_Start);
    for (const char* skipped :
         {"FTUE_Level_1_Pair_1", "FTUE_Level_1_Pair_2", "FTUE_Level_1_2_Pair", "FTUE_Level_1_3_oak"}) {
        EXPECT_EQ(
            log.Count(engine::LogType::Error,
                      std::string("[ProjectAnalyticsFacade] CheckFtueFunnelEvent: Can not skip event: ") + skipped),
            1u);
    }
    Catalogue::OnFtueFunnelEvent(eFtueFunnelEventID::FTUE_Level_1_Pair_1);  // behind the last: dropped silently
    // Jumps from level 2 to level 12. The two skippable home steps on the way, for levels 9 and
    // 11, are written first; the other steps passed get no line.
    Catalogue::OnLoginNameInputBoxSelected();
    EXPECT_EQ(Catalogue::_pLastFtueFunnelEvent(), eFtueFunnelEventID::FTUE_Level_12_Event_Text);
    // The step just reached is stored on the device, as number 38.
    EXPECT_EQ(engine::DeviceStore::GetInt("PAF_LFFE"), 38);
    rig.roundLevel = 1;
    Catalogue::OnLevelInfoStartGamePressed();  // level 1 has no step
    rig.roundLevel = 12;
    Catalogue::OnLevelInfoStartGamePressed();  // beyond the table
    // Adds no line either: the expected names go straight from the event text step to the enter
    // name step.
    Catalogue::OnBoostScreenStartGamePressed();
    Catalogue::OnLoginNameSubmitted();
    std::vector<std::string> names;
    for (const Line& line : rig.Lines()) names.push_back(line.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"FTUE_Start", "FTUE_Level_2_Start", "FTUE_Level_9_Home", "FTUE_Level_11_Home",
                                        "FTUE_Level_12_Event_Text", "FTUE_Level_12_Event_Enter_Name"}));
}

TEST(ProjectAnalyticsFacadeTests, FillObjectiveGivesTheDesignObjectiveWithTheRoundsProgress) {
    CatalogueRig rig;
    const std::optional<Catalogue::ObjectiveDetails> objective = Catalogue::FillObjective(9, 1);
    ASSERT_TRUE(objective);
    EXPECT_EQ(objective->name, "COLLECT_ROYALFLUSH");
    EXPECT_EQ(objective->status, Catalogue::STRING_SUCCESS);
    // Level 9 has objectives at 0 and 1 only, so index 2 gives none.
    EXPECT_FALSE(Catalogue::FillObjective(9, 2));
    EXPECT_EQ(Catalogue::FtueFunnelEventName(eFtueFunnelEventID::NULL_EVENT), "NULL");
    EXPECT_EQ(Catalogue::LEVEL_OBJECTIVE_NAMES.at("COLLECT_PAIR_AA"), "ColPairAA");
}

TEST(ProjectAnalyticsFacadeTests, AStoredFunnelStepThatIsNoneStartsTheFunnelAgain) {
    // One number below the range of steps and one above it.
    for (const int stored : {-5, 40}) {
        engine::LogCapture log;
        CatalogueRig rig;
        // Has to come after the rig has booted its engine and before the first funnel call, which
        // is expected to read the value and warn.
        engine::DeviceStore::SetInt("PAF_LFFE", stored);
        Catalogue::OnFtueFunnelEvent(eFtueFunnelEventID::FTUE_Start);
        EXPECT_EQ(log.Count(engine::LogType::Warning, "[ProjectAnalyticsFacade] The stored funnel step " +
                                                          std::to_string(stored) +
                                                          " is not one: the funnel starts from NULL"),
                  1u);
        // The unusable number does not block the funnel: FTUE_Start is accepted as on a fresh
        // device.
        EXPECT_EQ(rig.Lines(), (std::vector<Line>{{"FTUE_Start", "{}"}})) << stored;
    }
}
