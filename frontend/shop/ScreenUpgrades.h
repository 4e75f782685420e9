#pragma once

#include "progress/services/ProgressScreens.h"
#include "progress/services/TutorialScreens.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class UpgradeSlot;

// The hub's upgrades tab: one row per upgrade of the design data (the suits, then the hand types), each
// buying the next level for gems. The tutorial drives it through the row locks, the scrolling and the
// back-key switch.
class ScreenUpgrades final : public ScreenBaseProject<ScreenUpgrades>,
                             public ProgressScreens::IUpgrades,
                             public TutorialScreens::IUpgradesHooks {
    ENGINE_TYPE(ScreenUpgrades, ScreenBaseProject<ScreenUpgrades>)
public:
    static constexpr const char* TYPE_NAME = "ScreenUpgrades";

    ScreenUpgrades() = default;
    static void Describe(engine::TypeBuilder<ScreenUpgrades>& type);

    void InitialiseSlots() override;
    void SetAllSlotsButtonActive(bool active) override;
    void SetSlotButtonActive(int index, bool active) override;
    void SetScrollRectActive(bool active) override;
    // 1 is the top of the list, 0 its bottom.
    void SetScrollPosition(float pos) override;
    engine::Vector2 GetUpgradeButtonScreenPoint(int index) const override;
    bool _pBackFtue() const override { return _backFtue; }
    void _pBackFtue(bool backFtue) override { _backFtue = backFtue; }
    const std::vector<engine::Ref<UpgradeSlot>>& _pUpgradeSlots() const { return _upgradeSlots; }

    // Editor values.
    engine::Ref<engine::GameObject> _slotTemplate;
    engine::Ref<engine::Transform> _transContent;
    engine::Ref<engine::Text> _textPlayerLevel;
    engine::Ref<engine::ScrollRect> _scrollRect;

    bool _backFtue = false;

protected:
    void OnNewScreensRegistered() override;
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    UpgradeSlot* SlotAt(int index) const;

    std::vector<engine::Ref<UpgradeSlot>> _upgradeSlots;
};
