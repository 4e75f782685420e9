#pragma once

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The hub's shop tab: the four boosts for gems and the gem packs for coins, at the design data's prices.
// The boost arrays are indexed by eBoost, the pack arrays by gem pack.
class ScreenShop final : public ScreenBaseProject<ScreenShop> {
    ENGINE_TYPE(ScreenShop, ScreenBaseProject<ScreenShop>)
public:
    static constexpr const char* TYPE_NAME = "ScreenShop";
    static constexpr const char* LOG_TAG = "[ScreenShop] ";

    ScreenShop() = default;
    static void Describe(engine::TypeBuilder<ScreenShop>& type);

    // Buys one boost `index` with gems.
    void OnBtnGems(int index);
    // Buys gem pack `index` with coins.
    void OnBtnCoins(int index);
    // Opens the boost information popup for boost `index`.
    void OnBtnInfo(int index);

    // Editor values, per boost.
    std::vector<engine::Ref<engine::Button>> _btnGems;
    std::vector<engine::Ref<engine::Text>> _txtAmountGems;
    std::vector<engine::Ref<engine::Text>> _txtBoostCount;
    std::vector<engine::Ref<engine::Animation>> _animBoostCount;
    std::vector<engine::Ref<engine::Image>> _imgBoost;
    std::vector<std::string> _sprBoost;
    std::vector<std::string> _sprBoostGrey;
    std::vector<engine::Ref<engine::GameObject>> _objBoostCount;
    std::vector<engine::Ref<engine::GameObject>> _objBoostInfo;
    std::vector<engine::Ref<engine::GameObject>> _objBuyBoost;
    std::vector<engine::Ref<engine::Animation>> _animBtnGems;
    engine::Ref<engine::RectTransform> _rectTransFrenzyBuyBtn;
    // Per gem pack.
    std::vector<engine::Ref<engine::Button>> _btnCoins;
    std::vector<engine::Ref<engine::Text>> _txtAmountCoins;
    std::vector<engine::Ref<engine::Text>> _txtGemCount;
    std::vector<engine::Ref<engine::Animation>> _animBtnCoins;

protected:
    void OnNewScreensRegistered() override;
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    void UpdateBoosts();
    void UpdateGemPacks();
};
