/*
 * Builds one UpgradeSlot row per upgrade from a template and keeps the rows in upgrade order, so a
 * position in _upgradeSlots is also an upgrade index. Rows get their full texts when the screen is
 * built or shown, and only their buy buttons are refreshed each frame. The tutorial hooks lock
 * rows, move the list and change what the back key does; showing the screen resets all of that, so
 * they must be applied after it.
 */
#include "frontend/shop/ScreenUpgrades.h"

#include "frontend/common/HubLayers.h"
#include "frontend/common/ScreenTexts.h"
#include "frontend/shop/UpgradeSlot.h"
#include "progress/collections/ControllerCollections.h"
#include "round/data/GameData.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/services/TutorialTriggers.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/sound/SoundFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"

#include <string>

ENGINE_REGISTER_TYPE(ScreenUpgrades)

using BraskEngine::PopupHelpers::PlaySound;

void ScreenUpgrades::Describe(engine::TypeBuilder<ScreenUpgrades>& type) {
    ENGINE_FIELD(type, _slotTemplate);
    ENGINE_FIELD(type, _transContent);
    ENGINE_FIELD(type, _textPlayerLevel);
    ENGINE_FIELD(type, _scrollRect);
}

void ScreenUpgrades::OnNewScreensRegistered() {
    ScreenBaseProject::OnNewScreensRegistered();
    HubLayers::Attach(*this);
    _upgradeSlots.clear();
    for (int i = 0; i < GameData::GetUpgradeCount(); ++i) {
        if (!_slotTemplate || !_transContent) continue;
        engine::GameObject& row = engine::Instantiate(*_slotTemplate, &_transContent->GetGameObject());
        row.SetActive(true);
        UpgradeSlot* slot = row.GetComponent<UpgradeSlot>();
        // Stored even when the row has no UpgradeSlot: skipping it would shift later rows, and
        // index 3 would then reach the row of upgrade 4.
        _upgradeSlots.emplace_back(slot);
        // The index must be set before InitialiseSlots below, since the slot looks up its upgrade
        // and level by it.
        if (slot != nullptr) slot->_pUpgradeIndex(i);
    }
    InitialiseSlots();
}

// Gives null for an index out of range as well as for an empty entry, so callers need just one
// test.
UpgradeSlot* ScreenUpgrades::SlotAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < _upgradeSlots.size()
               ? _upgradeSlots[static_cast<size_t>(index)].Get()
               : nullptr;
}

void ScreenUpgrades::InitialiseSlots() {
    if (!_transContent) return;
    for (const engine::Ref<UpgradeSlot>& slot : _upgradeSlots) {
        if (!slot) continue;
        slot->UpdateSlot();
        slot->UpdateSlotPurchase();
        // This also lifts locks set by SetAllSlotsButtonActive or SetSlotButtonActive. The setter
        // only stores the flag; a row that was locked becomes tappable at the next
        // UpdateSlotPurchase, which OnFrame calls.
        slot->_pButtonActive(true);
    }
}

void ScreenUpgrades::SetAllSlotsButtonActive(bool active) {
    for (const engine::Ref<UpgradeSlot>& slot : _upgradeSlots) {
        if (slot) slot->_pButtonActive(active);
    }
}

void ScreenUpgrades::SetSlotButtonActive(int index, bool active) {
    if (UpgradeSlot* slot = SlotAt(index)) slot->_pButtonActive(active);
}

void ScreenUpgrades::SetScrollRectActive(bool active) {
    if (_scrollRect) _scrollRect->SetVertical(active);
}

void ScreenUpgrades::SetScrollPosition(float pos) {
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(pos);
}

engine::Vector2 ScreenUpgrades::GetUpgradeButtonScreenPoint(int index) const {
    const UpgradeSlot* slot = SlotAt(index);
    // The zero vector stands for a missing row, and callers cannot tell it from a real point at
    // the origin.
    if (slot == nullptr) return engine::Vector2::ZERO;
    return ScreenTexts::ScreenPoint(_pUiCamera(), slot->GetUpgradeButtonRectTrans());
}

void ScreenUpgrades::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    InitialiseSlots();
    SetScrollPosition(1.0f);
    SetScrollRectActive(true);
    _backFtue = false;
    if (BraskEngine::SoundFacade::_pExists()) BraskEngine::SoundFacade::_pInstance()->PlayMusic("MUSIC_FRONTEND");
}

void ScreenUpgrades::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (_textPlayerLevel) {
        _textPlayerLevel->SetText(ScreenTexts::Localise("UPGRADES_EARNINGSLEVEL") + " " +
                                  std::to_string(ControllerCollections::_pPlayerUpgradeLevel()));
    }
    for (const engine::Ref<UpgradeSlot>& slot : _upgradeSlots) {
        // Gems can change at any time, and buying in one row can make another too expensive, so
        // all buttons are checked again each frame.
        if (slot) slot->UpdateSlotPurchase();
    }
}

void ScreenUpgrades::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    // With the tutorial's switch set, back does not go through GoHome: it moves the game flow to
    // the main menu and ends the current tutorial step.
    if (!_backFtue) {
        HubLayers::GoHome();
        return;
    }
    if (ControllerGameFlow* flow = ControllerGameFlow::_pInstance()) {
        flow->SetGameFlowState(ControllerGameFlow::eGameFlowState::MAIN_MENU);
    }
    TutorialTriggers::EndCurrent(false);
    PlaySound("GUI_BACK");
}
