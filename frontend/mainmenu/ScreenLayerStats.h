#pragma once

#include "round/services/FrontEndScreens.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>

namespace engine {
class Animation;
class RectTransform;
class Text;
}  // namespace engine

// The hub's currency bar: the player's coins and gems, the target of every flying coin and gem (it pulses
// when one lands), sliding in and out with the game flow, with the settings button and the hub's back
// button. A layer of the four tab screens and the play screen.
class ScreenLayerStats final : public ScreenBaseProject<ScreenLayerStats>, public FrontEndScreens::IStatsLayer {
    ENGINE_TYPE(ScreenLayerStats, ScreenBaseProject<ScreenLayerStats>)
public:
    static constexpr const char* TYPE_NAME = "ScreenLayerStats";
    static constexpr const char* CLIP_IN = "ScreenLayerStats_In";
    static constexpr const char* CLIP_OUT = "ScreenLayerStats_Out";
    static constexpr const char* CLIP_OUT_NO_MOVE = "ScreenLayerStats_OutNoMove";

    ScreenLayerStats() = default;
    static void Describe(engine::TypeBuilder<ScreenLayerStats>& type);

    void AnimIn() override;
    void AnimOut() override;
    void AnimStartOut() override;
    void PulseCoins();
    void PulseGems();
    engine::Vector2 GetCoinScreenPoint() const;
    engine::Vector2 GetGemScreenPoint() const;
    void OnBtnSettings();
    void OnBtnBack();

    // Editor values.
    engine::Ref<engine::Text> _txtCoins;
    engine::Ref<engine::Text> _txtGems;
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Animation> _animCoins;
    engine::Ref<engine::Animation> _animGems;
    engine::Ref<engine::RectTransform> _rectTransCoin;
    engine::Ref<engine::RectTransform> _rectTransGem;

protected:
    void OnShowScreen() override;
    void OnFrame() override;

private:
    // The number a text shows and its grouped form, formatted again only when the number changes.
    struct ShownNumber {
        std::optional<double> number;
        std::string text;
        const std::string& For(double value);
    };

    void SetOnScreen(bool onScreen);

    ShownNumber _coinsShown;
    ShownNumber _gemsShown;
};
