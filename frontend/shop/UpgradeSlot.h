#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class Upgrade;

// One row of the upgrades screen: an upgrade's level, what it earns now, what the next level brings and its
// gem price, with the button that buys the next level.
class UpgradeSlot final : public engine::Component {
    ENGINE_TYPE(UpgradeSlot, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "UpgradeSlot";
    static constexpr const char* LOG_TAG = "[UpgradeSlot] ";

    UpgradeSlot() = default;
    static void Describe(engine::TypeBuilder<UpgradeSlot>& type);

    // The texts, the picture and the price.
    void UpdateSlot();
    // The buy button (every frame).
    void UpdateSlotPurchase();
    void OnBtnUpgradePurchase();
    engine::RectTransform* GetUpgradeButtonRectTrans() const { return _rectTransUpgradeButton.Get(); }
    int _pUpgradeIndex() const { return _upgradeIndex; }
    void _pUpgradeIndex(int index) { _upgradeIndex = index; }
    bool _pButtonActive() const { return _btnActive; }
    void _pButtonActive(bool active) { _btnActive = active; }

    // What a level of the upgrade earns: its multiplier, times the hand's coin bonus for a hand upgrade.
    static double Earnings(const Upgrade& upgrade, int level);

    // Editor values.
    engine::Ref<engine::Text> _txtTitle;
    engine::Ref<engine::Text> _txtEarnings;
    engine::Ref<engine::Text> _txtEarningsAmount;
    engine::Ref<engine::Text> _txtLevel;
    engine::Ref<engine::Text> _txtDescription;
    engine::Ref<engine::Image> _imgIcon;
    engine::Ref<engine::GameObject> _objGems;
    engine::Ref<engine::Text> _txtGemsCost;
    engine::Ref<engine::Text> _txtMultiplier;
    engine::Ref<engine::Button> _btnUpgrade;
    engine::Ref<engine::Animation> _animButton;
    engine::Ref<engine::Animation> _animUpgrade;
    engine::Ref<engine::GameObject> _objUpgradeButton;
    engine::Ref<engine::RectTransform> _rectTransUpgradeButton;

private:
    int _upgradeIndex = 0;
    bool _btnActive = true;
};
