#pragma once

#include "frontend/common/RewardFlights.h"
#include "round/cards/GameDefines.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The player's final place in an ended event, with its cup or badge and the prize. Collect pays the prize
// as coins and gems flying to the currency bar (each piece as it lands, whatever is still in flight when
// the popup closes or the program pauses or stops at once), adds the badge, tells the web service the
// prize was claimed and submits the new badge total. A prize already paid on this device is not paid again.
class ScreenPopupEventPrize final : public ScreenBaseProject<ScreenPopupEventPrize> {
    ENGINE_TYPE(ScreenPopupEventPrize, ScreenBaseProject<ScreenPopupEventPrize>)
public:
    static constexpr const char* TYPE_NAME = "ScreenPopupEventPrize";
    static constexpr const char* LOG_TAG = "[ScreenPopupEventPrize] ";
    static constexpr const char* CLIP_IN = "ScreenPopupEventPrize_In";
    static constexpr const char* CLIP_OUT = "ScreenPopupEventPrize_Out";
    static constexpr const char* BADGES_LEADERBOARD = "badges_1";

    ScreenPopupEventPrize() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupEventPrize>& type);

    void Initialise(int position, GameDefines::eEventRanking eventRanking, uint64_t prizeAmountCoins,
                    uint64_t prizeAmountGems, int eventID);
    void OnBtnCollect();
    void CoinMovementEnd(uint64_t amount);
    void GemMovementEnd(uint64_t amount);

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtPositionCup;
    engine::Ref<engine::Text> _txtPositionBadge;
    engine::Ref<engine::Text> _txtBadgeWinner;
    engine::Ref<engine::Text> _txtAmountCoins;
    engine::Ref<engine::Text> _txtAmountGems;
    engine::Ref<engine::Image> _imgCup;
    engine::Ref<engine::Image> _imgBadge;
    engine::Ref<engine::GameObject> _objCoins;
    engine::Ref<engine::RectTransform> _rectTransCoin;
    engine::Ref<engine::GameObject> _objGems;
    engine::Ref<engine::RectTransform> _rectTransGem;
    std::vector<std::string> _stringBadgeWinners;
    int _iRanking = 0;

protected:
    void OnShowScreen() override;
    void OnExitScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;
    void OnApplicationPause(bool paused) override;
    void OnRemove() override;

private:
    void StartFlights();
    void SettleFlights();

    bool _collectPressed = false;
    uint64_t _prizeAmountCoins = 0;
    uint64_t _prizeAmountGems = 0;
    int _position = 0;
    GameDefines::eEventRanking _eventRanking = GameDefines::eEventRanking::UNRANKED;
    int _eventID = 0;
    RewardFlights _coinFlights{GameDefines::eCollectableEffect::COIN};
    RewardFlights _gemFlights{GameDefines::eCollectableEffect::GEM};
};
