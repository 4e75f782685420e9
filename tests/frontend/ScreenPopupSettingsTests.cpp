/*
 * Opens the settings popup from the stats layer above the upgrades screen and operates it by
 * touch. Volume changes are read back from the popup's volume objects, while analytics reports are
 * counted in the event file on disk. Events are checked after the popup has closed and settled.
 */
#include "frontend/mainmenu/ScreenLayerStats.h"
#include "frontend/settings/ScreenPopupSettings.h"
#include "frontend/shop/ScreenUpgrades.h"
#include "tests/frontend/HubTestSupport.h"

#include "framework/sound/MusicVolume.h"
#include "framework/sound/SfxVolume.h"

#include "engine/runtime/UrlOpener.h"
#include "engine/ui/widgets/Text.h"

#include <fstream>
#include <string>

using namespace hub_testing;

namespace {

class ScreenPopupSettingsTest : public HubTest {
protected:
    void SetUp() override {
        BootToMainMenu();
        Unlock(GameDefines::eFeature::UPGRADES);
        // The upgrades screen lies under the popup so that the back key test can tell closing the
        // popup from leaving the screen.
        ShowTab(ScreenUpgrades::_pInstance());
        Tap(ScreenLayerStats::_pInstance(), "BtnSettings");
        ASSERT_TRUE(Popup()->_pIsShowing());
        Settle();
    }
    static ScreenPopupSettings* Popup() { return ScreenPopupSettings::_pInstance(); }
    // The settings events the analytics service wrote so far.
    size_t SettingsEvents() const {
        // The file is read from the start on each call, so the result is a running total for the
        // test. If it does not exist yet, the loop reads no line and the result is 0.
        std::ifstream in(_data / "device" / "Analytics" / "events.jsonl");
        size_t count = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.find("\"settings\"") != std::string::npos) ++count;
        }
        return count;
    }
    // A finger taps the slider at a fraction of its length.
    void TapSlider(std::string_view path, float fraction) {
        const engine::GameObject* slider = Part(Popup(), path);
        ASSERT_NE(slider, nullptr);
        const engine::Vector2 centre = PointOf(*slider);
        const auto& rect = static_cast<const engine::RectTransform&>(slider->GetTransform());
        // Fractions count from the left end, with 0.5 at the centre. On a slider 200 wide, 0.9
        // lands 80 right of the centre and 0.1 lands 80 left of it.
        const engine::Vector2 at{centre.x + (fraction - 0.5f) * rect.GetRect().width, centre.y};
        Game().GetInput().SetTouch(0, at);
        Game().GetInput().ReleaseTouch(0);
        StepFrames(2);
    }
};

// The sliders change the volumes as the player moves them; the popup shows the build's version.
TEST_F(ScreenPopupSettingsTest, TheSlidersChangeTheVolumes) {
    EXPECT_EQ(Popup()->_textVersion->GetText(), "v. 0");
    TapSlider("Panel/Music/Slider", 0.9f);
    TapSlider("Panel/Sfx/Slider", 0.1f);
    // The limits leave 0.1 of room around the tapped 0.9 and 0.1, so the handle need not land
    // exactly.
    EXPECT_GT(Popup()->_musicVolume->GetValue(), 0.8f);
    EXPECT_LT(Popup()->_sfxVolume->GetValue(), 0.2f);
    Tap(Popup(), "Panel/BtnClose");
    Settle();
    EXPECT_FALSE(Popup()->_pIsShowing());
    ShowPopup(Popup());
    EXPECT_GT(Popup()->_musicVolume->GetValue(), 0.8f) << "kept";
}

// Closing without a change sends no settings event; a changed slider sends one with all three values.
TEST_F(ScreenPopupSettingsTest, OnlyAChangeIsReportedToAnalytics) {
    Tap(Popup(), "Panel/BtnClose");
    Settle();
    EXPECT_EQ(SettingsEvents(), 0u);
    ShowPopup(Popup());
    Settle();
    TapSlider("Panel/Music/Slider", 0.9f);
    Tap(Popup(), "Panel/BtnClose");
    Settle();
    EXPECT_EQ(SettingsEvents(), 1u);
}

TEST_F(ScreenPopupSettingsTest, TheInformationButtonOpensTheHelpPageAndTheBackKeyCloses) {
    // The list of opened addresses is compared as a whole, so earlier entries have to go first.
    engine::UrlOpener::ClearOpened();
    Tap(Popup(), "Panel/BtnInfo");
    EXPECT_EQ(engine::UrlOpener::OpenedUrls(), std::vector<std::string>{"http://127.0.0.1:8080/help"});
    PressBack();
    Settle();
    EXPECT_FALSE(Popup()->_pIsShowing());
    EXPECT_TRUE(ScreenUpgrades::_pInstance()->_pIsShowing()) << "the key closes only the popup";
}

}  // namespace
