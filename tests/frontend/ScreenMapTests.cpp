/*
 * Runs the level map inside a booted game and compares its markers, zones, cloud and popups with
 * expected results. A test sets the player's map level and permissions through the progress
 * controllers, has the facade show the screen and steps frames or seconds, then reads the screen's
 * fields or taps a marker's game object. Levels are set before the show that is to react to them.
 * Tables run several cases in one boot, so whatever a case leaves open or selected has to be put
 * back before the next one.
 */
#include "frontend/levelflow/ScreenPopupLevelInfo.h"
#include "frontend/levelflow/ScreenPopupNewFeature.h"
#include "frontend/map/ScreenMap.h"
#include "tests/frontend/FrontEndTestSupport.h"

#include "frontend/common/ScreenText.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"

#include "framework/haptics/HapticManager.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

// The level map on its shipped data: the markers' looks by the player's map level, taps on markers, the
// unlock of a new level, the locked map of the first levels and a map without its permission controller.

namespace {

using namespace frontend_testing;
using GameDefines::eFeature;

class ScreenMapTests : public FrontEndTest {
protected:
    void SetUp() override {
        BootToMainMenu();
        // Map() dereferences the instance unchecked, so a missing screen has to end the test here;
        // a fatal failure in SetUp keeps the test body from running.
        ASSERT_NE(ScreenMap::_pInstance(), nullptr);
    }
    // The map shown with the player at `mapLevel`, the level selection and scrolling open or not.
    void ShowMap(int mapLevel, bool levelSelect = true) {
        // The level and both permissions are set ahead of ShowScreen so that the show already
        // starts from them. Calling ShowMap again with another level is how the tables move from
        // case to case.
        ControllerCollections::SetMapLevel(mapLevel);
        ControllerPermissions::SetPermission(eFeature::LEVEL_SELECT, levelSelect);
        ControllerPermissions::SetPermission(eFeature::MAP_SCROLL, levelSelect);
        Facade()->ShowScreen(ScreenMap::_pInstance(), true, true);
        StepFrames(5);
    }
    static ScreenMap& Map() { return *ScreenMap::_pInstance(); }
    // The level number is also the index into the list, which is why the list has an entry for
    // level 0. at() throws for a level outside the list.
    static MapLevelMarker& Marker(int level) { return *Map()._levelMarkers.at(static_cast<size_t>(level)); }
    // An unset reference counts as not shown, and so does a part that is active itself but sits
    // under an inactive parent.
    static bool Shown(const engine::Ref<engine::GameObject>& part) { return part && part->IsActiveInHierarchy(); }
    // Joins the words of the visible parts in a fixed order, each with a trailing space, so
    // expected looks are written as "current " with the space. Two parts visible together would
    // give "complete current " and fail the comparison with a single look. A marker hidden itself
    // or through its zone returns "hidden" without a space, before its parts are examined.
    static std::string Look(int level) {
        const MapLevelMarker& marker = Marker(level);
        if (!marker.GetGameObject().IsActiveInHierarchy()) return "hidden";
        std::string look;
        if (Shown(marker._objComplete)) look += "complete ";
        if (Shown(marker._objCompleteTutorial)) look += "complete-tutorial ";
        if (Shown(marker._objCurrent)) look += "current ";
        if (Shown(marker._objLocked)) look += "locked ";
        return look;
    }
    static ScreenPopupLevelInfo& LevelInfo() { return *ScreenPopupLevelInfo::_pInstance(); }
};

TEST_F(ScreenMapTests, EveryLevelHasItsMarkerInItsZone) {
    ShowMap(1);
    // Fatal on purpose: the loop below indexes up to the highest level, which needs highest level
    // + 1 entries.
    ASSERT_EQ(Map()._levelMarkers.size(), static_cast<size_t>(GameData::_pHighestLevel() + 1));
    for (int level = 0; level <= GameData::_pHighestLevel(); ++level) {
        ASSERT_TRUE(Map()._levelMarkers[static_cast<size_t>(level)]) << "marker " << level;
        EXPECT_EQ(Marker(level)._pMapLevelNumber(), level);
    }
    EXPECT_EQ(Look(0), "hidden") << "level 0 is the tutorial's and has no marker";
}

TEST_F(ScreenMapTests, MarkersShowCompleteCurrentAndLockedByTheMapLevel) {
    struct Case {
        int mapLevel;
        int level;
        const char* look;
    };
    // Levels 1 to 10 are the tutorial's; 25, 50 and 75 to 84 are map-special levels, hidden until reached;
    // the zones past the next one are hidden with their markers.
    const Case cases[] = {
        {1, 1, "current "},    {1, 2, "locked "},     {1, 40, "locked "},           {1, 84, "hidden"},
        {84, 84, "current "},  {30, 50, "hidden"},    {5, 2, "complete-tutorial "}, {5, 5, "current "},
        {5, 6, "locked "},     {12, 11, "complete "}, {12, 12, "current "},         {12, 13, "locked "},
        {30, 25, "complete "}, {30, 30, "current "},  {30, 31, "locked "}};
    for (const Case& c : cases) {
        ShowMap(c.mapLevel);
        const bool tutorial = GameData::GetLevel(c.level)->_pIsTutorial();
        // A row saying "complete " for a tutorial level is compared with the tutorial look
        // instead. Level 11 at map level 12 is no tutorial level and keeps "complete ", while the
        // row for level 2 names the tutorial look outright.
        const std::string expected =
            std::string(c.look) == "complete " && tutorial ? std::string("complete-tutorial ") : std::string(c.look);
        EXPECT_EQ(Look(c.level), expected) << "map level " << c.mapLevel << ", marker " << c.level;
    }
}

TEST_F(ScreenMapTests, ZonesUpToTheNextOneShowAndTheCloudCoversTheNextZone) {
    struct Case {
        int mapLevel;
        int zonesShown;
        bool cloud;
    };
    for (const Case c : {Case{1, 2, true}, Case{26, 3, true}, Case{51, 3, false}, Case{84, 3, false}}) {
        ShowMap(c.mapLevel);
        int shown = 0;
        // Counts the zones' own active switches. At map level 1 that is the current zone and the
        // next one, 2 in all; at 26 it is 3. From 51 on there is no further zone to add, so the
        // count stays at 3 and the cloud has nothing left to cover.
        for (const auto& zone : Map()._objZones) shown += zone->IsActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.zonesShown) << "map level " << c.mapLevel;
        EXPECT_EQ(Map()._rectTransCloud->GetGameObject().IsActiveSelf(), c.cloud) << "map level " << c.mapLevel;
    }
}

TEST_F(ScreenMapTests, ATapOnAnOpenMarkerOpensItsLevelInfo) {
    struct Case {
        int mapLevel;
        int tapped;
        bool opens;
        bool closeButton;
    };
    const Case cases[] = {
        {12, 12, true, true},    // the current level
        {13, 11, true, true},    // a completed ordinary level
        {12, 13, false, false},  // a locked level
        {12, 9, false, false},   // a completed tutorial level cannot be replayed
        {5, 5, true, false},     // the current tutorial level, without a close button
    };
    for (const Case& c : cases) {
        ShowMap(c.mapLevel);
        // Level 0 is a value no tapped marker has. Without this reset, a refused tap could not be
        // told from one that selected a level, because the level of the previous case would still
        // be set.
        ControllerRound::_pLevel(0);
        Tap(&Marker(c.tapped).GetGameObject());
        EXPECT_EQ(LevelInfo()._pIsShowing(), c.opens) << "marker " << c.tapped;
        if (c.opens) {
            EXPECT_EQ(ControllerRound::_pLevel(), c.tapped);
            EXPECT_EQ(LevelInfo()._pButtonCloseVisible(), c.closeButton) << "marker " << c.tapped;
            // The popup must be gone before the next row: the locked level 13 follows a row that
            // opens the popup and expects it not to be showing.
            LevelInfo().EndFlow();
            StepFrames(2);
        } else {
            EXPECT_EQ(ControllerRound::_pLevel(), 0);
        }
    }
}

TEST_F(ScreenMapTests, ANewLevelUnlocksOneSecondAfterTheShowAndOnlyOnce) {
    ShowMap(25);
    // Reproduces the return from a won round: the map has been seen at level 25, the new-level
    // flag is raised, the level moves to 26, and the next show finds both.
    Map()._pNewLevel(true);
    ControllerCollections::SetMapLevel(26);
    engine::LogCapture log;
    Facade()->ShowScreen(ScreenMap::_pInstance(), true, true);
    StepFrames(10);
    EXPECT_EQ(Look(26), "locked ") << "inside the first second";
    EXPECT_TRUE(Marker(25)._particleSystemLevelComplete->GetGameObject().IsActiveSelf()) << "the level just completed";
    EXPECT_TRUE(Map()._objZones[2]->IsActiveSelf()) << "the zone after level 26's opens";
    EXPECT_FALSE(Map()._scrollRect->GetVertical()) << "the cloud lift holds the map";
    StepSeconds(1);
    EXPECT_EQ(Look(26), "current ");
    EXPECT_TRUE(Marker(26)._objLockedLid->IsActiveSelf());
    EXPECT_EQ(BraskEngine::HapticManager::_pLastHaptic(), BraskEngine::eHapticType::SUCCESS);
    EXPECT_TRUE(Map()._scrollRect->GetVertical());

    Facade()->ShowScreen(ScreenMap::_pInstance(), true, true);
    // Here the flag is raised after the show, not before it as above. The two seconds outlast the
    // one-second delay of the unlock, and marker 26 must still be current at the end.
    Map()._pNewLevel(true);
    StepSeconds(2);
    EXPECT_EQ(Look(26), "current ") << "the unlock is not played again";
}

TEST_F(ScreenMapTests, ALockedMapOpensTheCurrentLevelInfoByItselfOnce) {
    // Passing false closes both level selection and scrolling, which is why the tap is ignored and
    // the scroll rect does not move vertically.
    ShowMap(3, false);
    Tap(&Marker(3).GetGameObject());
    EXPECT_FALSE(LevelInfo()._pIsShowing()) << "markers ignore taps";
    EXPECT_FALSE(Map()._scrollRect->GetVertical());
    StepSeconds(2);
    ASSERT_TRUE(LevelInfo()._pIsShowing());
    EXPECT_FALSE(LevelInfo()._pButtonCloseVisible());
    EXPECT_EQ(ControllerRound::_pLevel(), 3);
    LevelInfo().EndFlow();
    // Waits longer than the two seconds in which the popup first opened, so a second automatic
    // opening would have had time to appear.
    StepSeconds(3);
    EXPECT_FALSE(LevelInfo()._pIsShowing()) << "once per show";
}

TEST_F(ScreenMapTests, WithoutThePermissionControllerTheMapSaysSoAndStaysUsable) {
    ControllerCollections::SetMapLevel(12);
    engine::Destroy(&ControllerPermissions::_pInstance()->GetGameObject());
    StepFrames(1);
    ASSERT_EQ(ControllerPermissions::_pInstance(), nullptr);
    engine::LogCapture log;
    // Shown directly instead of through ShowMap, which sets two permissions and so needs the
    // controller that was just destroyed.
    Facade()->ShowScreen(ScreenMap::_pInstance(), true, true);
    StepFrames(5);
    // The count is exact: the show and five frames together may log the message once, not once per
    // frame.
    EXPECT_EQ(log.CountContaining("[ScreenMap] No permission controller"), 1u);
    EXPECT_TRUE(Map()._pInteractable());
    EXPECT_TRUE(Map()._pScrollable());
    Tap(&Marker(12).GetGameObject());
    EXPECT_TRUE(LevelInfo()._pIsShowing());
}

TEST_F(ScreenMapTests, ANewLevelShowsItsFeatureAndTheLastLevelTheCompletionMessage) {
    ScreenPopupNewFeature& popup = *ScreenPopupNewFeature::_pInstance();
    ShowMap(10);
    Map()._pNewLevel(true);
    ControllerCollections::SetMapLevel(11);
    Facade()->ShowScreen(ScreenMap::_pInstance(), true, true);
    StepFrames(3);
    ASSERT_TRUE(popup._pIsShowing()) << "level 11 presents the hand upgrades";
    EXPECT_EQ(popup._txtMessage->GetText(), ScreenText::Localise("FEATURE_HANDUPGRADES_MESSAGE"));
    EXPECT_TRUE(popup._imgIcon->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(popup._imgBanner->GetGameObject().IsActiveSelf());
    // The second half reads the same popup, so it is closed first; otherwise the later check that
    // it is showing could be met by the feature message.
    popup.EndFlow();
    StepFrames(2);

    // The completion of the last level wins over the feature message of the same show.
    Map()._pNewLevel(true);
    Map()._pShowComplete(true);
    // One past the highest level means that all levels are done. The marker list ends at the
    // highest level, so this number has no marker, and the last marker has to appear complete
    // instead of current.
    ControllerCollections::SetMapLevel(GameData::_pHighestLevel() + 1);
    Facade()->ShowScreen(ScreenMap::_pInstance(), true, true);
    StepFrames(3);
    ASSERT_TRUE(popup._pIsShowing());
    EXPECT_EQ(popup._txtMessage->GetText(), ScreenText::Localise("MAP_ENDGAME"));
    EXPECT_FALSE(popup._imgIcon->GetGameObject().IsActiveSelf());
    EXPECT_EQ(Look(GameData::_pHighestLevel()), "complete ") << "the markers use the highest level";
}

TEST_F(ScreenMapTests, TheBackKeyGoesToTheMainMenu) {
    // Starting from LEVEL_SELECT makes the move to MAIN_MENU a real change of state that the back
    // key has to cause.
    SetState(eGameFlowState::LEVEL_SELECT);
    ShowMap(12);
    PressBack();
    EXPECT_EQ(State(), eGameFlowState::MAIN_MENU);
}

}  // namespace
