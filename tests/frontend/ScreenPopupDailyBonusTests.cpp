#include "frontend/dailybonus/ScreenPopupDailyBonus.h"
#include "frontend/mainmenu/ScreenLayerStats.h"
#include "progress/dailybonus/ControllerDailyBonus.h"
#include "round/effects/ScreenLayerEffects.h"
#include "tests/frontend/HubTestSupport.h"

#include "framework/services/GameClock.h"

#include "engine/core/TypeRegistry.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/widgets/Text.h"

using namespace hub_testing;
using GameDefines::eCollectableEffect;

namespace {

// An effects layer whose flights land when the test says.
class LandingEffects final : public ScreenLayerEffects {
    ENGINE_TYPE(LandingEffects, ScreenLayerEffects)
public:
    struct Flight {
        eCollectableEffect kind;
        uint64_t amount;
        EffectCollectable::OnCollectableEnd land;
    };
    std::vector<Flight> flights;

    // Lands the first `count` flights still in the air.
    void Land(size_t count) {
        for (size_t i = 0; i < count && !flights.empty(); ++i) {
            const Flight flight = flights.front();
            flights.erase(flights.begin());
            flight.land(flight.amount);
        }
    }

protected:
    void SpawnCollectableEffect(eCollectableEffect effectType, engine::Vector2, engine::Vector2, engine::Vector2,
                                engine::Vector2, float, float, float, float, uint64_t amount,
                                EffectCollectable::OnCollectableEnd onEndFunc) override {
        flights.push_back({effectType, amount, std::move(onEndFunc)});
    }
};

}  // namespace

ENGINE_REGISTER_TYPE(LandingEffects)

namespace {

class ScreenPopupDailyBonusTest : public HubTest {
protected:
    void SetUp() override {
        BootToMainMenu();
        ControllerCollections::SetCoins(0);
        ControllerCollections::SetGems(0);
    }
    static ScreenPopupDailyBonus* Popup() { return ScreenPopupDailyBonus::_pInstance(); }
    // The test's layer takes the shipped one's place.
    LandingEffects& UseLandingEffects() {
        engine::GameObject& object = engine::GameObject::Create("LandingEffects", true);
        auto* layer = object.AddComponent<LandingEffects>();
        layer->RegisterScreen();
        return *layer;
    }
    void ShowBonus(uint64_t coins, uint64_t gems) {
        Popup()->Initialise(coins, gems);
        ShowPopup(Popup());
    }
};

// Taps and the back key during the in-clip do nothing; after it, close sends the bonus flying and each
// landing pays its piece. The bonus is paid whole: the remainder of the coins rides on the last piece.
TEST_F(ScreenPopupDailyBonusTest, LandingsPayTheWholeBonusPieceByPiece) {
    LandingEffects& effects = UseLandingEffects();
    ShowBonus(255, 3);
    EXPECT_EQ(Popup()->_txtCoinAmount->GetText(), "+255");
    Tap(Popup(), "Panel/BtnClose");
    PressBack();
    EXPECT_TRUE(effects.flights.empty()) << "the in-clip is still playing";
    Settle();
    Tap(Popup(), "Panel/BtnClose");
    ASSERT_EQ(effects.flights.size(), 13u);
    EXPECT_EQ(ControllerCollections::_pCoins(), 0u) << "nothing is paid before a piece lands";
    effects.Land(5);
    EXPECT_EQ(ControllerCollections::_pCoins(), 125u);
    effects.Land(8);
    EXPECT_EQ(ControllerCollections::_pCoins(), 255u);
    EXPECT_EQ(ControllerCollections::_pGems(), 3u);
    Settle();
    EXPECT_FALSE(Popup()->_pIsShowing());
    EXPECT_EQ(ControllerCollections::_pCoins(), 255u) << "paid once";
}

// Pieces still in flight when the popup has closed, or when the app goes to the background, are paid at
// once; a piece landing afterwards pays nothing more.
TEST_F(ScreenPopupDailyBonusTest, PiecesInFlightArePaidWhenThePopupClosesOrTheAppPauses) {
    const struct {
        const char* what;
        bool pause;
    } cases[] = {{"the popup closes", false}, {"the app pauses", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ControllerCollections::SetCoins(0);
        ControllerCollections::SetGems(0);
        LandingEffects& effects = UseLandingEffects();
        ShowBonus(1005, 7);
        Settle();
        Tap(Popup(), "Panel/BtnClose");
        effects.Land(2);
        EXPECT_EQ(ControllerCollections::_pCoins(), 200u);
        if (c.pause) {
            Game().SimulatePause(true);
            StepFrames(1);
            Game().SimulatePause(false);
        } else {
            Settle();
        }
        EXPECT_EQ(ControllerCollections::_pCoins(), 1005u);
        EXPECT_EQ(ControllerCollections::_pGems(), 7u);
        effects.Land(effects.flights.size());
        EXPECT_EQ(ControllerCollections::_pCoins(), 1005u);
        EXPECT_EQ(ControllerCollections::_pGems(), 7u);
        Settle();
    }
}

// The shipped effects layer cannot fly pieces yet: the bonus is still paid, whole, once the popup closes.
TEST_F(ScreenPopupDailyBonusTest, WithoutFlightsTheBonusIsPaidWhenThePopupCloses) {
    ShowBonus(250, 0);
    Settle();
    Tap(Popup(), "Panel/BtnClose");
    Settle();
    EXPECT_FALSE(Popup()->_pIsShowing());
    EXPECT_EQ(ControllerCollections::_pCoins(), 250u);
    EXPECT_EQ(ControllerCollections::_pGems(), 0u);
}

// The next-bonus text shows the time left, or the ready-now text once the time has passed.
TEST_F(ScreenPopupDailyBonusTest, TheNextBonusTextCountsDown) {
    ShowBonus(1, 1);
    ControllerDailyBonus::_pInstance()->SetNextClaimTime(BraskEngine::GameClock::Now() +
                                                         engine::TimeSpan::FromSeconds(3725.5));
    StepFrames(1);
    EXPECT_NE(Popup()->_txtNext->GetText().find("Next bonus in 1h 02m 05s"), std::string::npos)
        << Popup()->_txtNext->GetText();
    ControllerDailyBonus::_pInstance()->SetNextClaimTime(BraskEngine::GameClock::Now() -
                                                         engine::TimeSpan::FromSeconds(1));
    StepFrames(1);
    EXPECT_NE(Popup()->_txtNext->GetText().find(ScreenTexts::Localise("DAILYREWARD_READYNOW")), std::string::npos);
}

}  // namespace
