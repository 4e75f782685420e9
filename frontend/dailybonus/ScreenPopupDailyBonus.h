#pragma once

#include "frontend/common/DailyBonusPopup.h"
#include "frontend/common/RewardFlights.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>

namespace engine {
class Animation;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The daily bonus the map has just claimed: the amounts and the time until the next bonus. Closing it sends
// the coins and gems flying to the currency bar; its flights are the one place where the bonus reaches the
// wallet, each piece as it lands, and whatever is still in flight when the popup closes or the program
// pauses or stops at once.
class ScreenPopupDailyBonus final : public ScreenBaseProject<ScreenPopupDailyBonus>,
                                    public DailyBonusPopup::IDailyBonusPopup {
    ENGINE_TYPE(ScreenPopupDailyBonus, ScreenBaseProject<ScreenPopupDailyBonus>)
public:
    static constexpr const char* TYPE_NAME = "ScreenPopupDailyBonus";
    static constexpr const char* CLIP_IN = "ScreenPopupDailyBonus_In";
    static constexpr const char* CLIP_OUT = "ScreenPopupDailyBonus_Out";

    ScreenPopupDailyBonus() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupDailyBonus>& type);

    void Initialise(uint64_t amountCoins, uint64_t amountGems) override;
    void OnBtnClose();
    void CoinMovementEnd(uint64_t amount);
    void GemMovementEnd(uint64_t amount);

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtNext;
    engine::Ref<engine::RectTransform> _rectTransGemSource;
    engine::Ref<engine::RectTransform> _rectTransCoinSource;
    engine::Ref<engine::GameObject> _objGems;
    engine::Ref<engine::GameObject> _objCoins;
    engine::Ref<engine::Text> _txtGemAmount;
    engine::Ref<engine::Text> _txtCoinAmount;

protected:
    void OnShowScreen() override;
    void OnExitScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;
    void OnApplicationPause(bool paused) override;
    void OnRemove() override;

private:
    void SettleFlights();

    bool _exiting = false;
    bool _interactable = false;
    uint64_t _amountCoins = 0;
    uint64_t _amountGems = 0;
    RewardFlights _coinFlights{GameDefines::eCollectableEffect::COIN};
    RewardFlights _gemFlights{GameDefines::eCollectableEffect::GEM};
};
