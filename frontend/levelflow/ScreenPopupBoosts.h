/*
 * Keeps the state behind a popup with four boost slots and lets tutorial code steer it through the
 * IBoostsPopupHooks overrides. Callers set how the popup was reached and which boosts are free or
 * purchasable; most of these calls only store a flag for other methods to read later. The flags
 * sit in fixed arrays indexed by eBoost, while the widgets sit in vectors filled from editor
 * values, so a boost's number has to mean the same slot in both.
 */
#pragma once

#include "framework/screens/ScreenBaseProject.h"
#include "progress/services/TutorialScreens.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
// Forward declarations are enough while the header only names these types inside Ref; a source
// file that calls their members has to include the widget headers itself.
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The pre-round boost popup of the game flow's BOOSTS state: the stock of each boost, purchases with gems
// (the first purchase of a boost the tutorial frees costs nothing) and the start of the round. One element
// per boost (eBoost order) in each array.
class ScreenPopupBoosts final : public ScreenBaseProject<ScreenPopupBoosts>, public TutorialScreens::IBoostsPopupHooks {
    ENGINE_TYPE(ScreenPopupBoosts, ScreenBaseProject<ScreenPopupBoosts>)

public:
    static constexpr const char* TYPE_NAME = "ScreenPopupBoosts";
    static constexpr const char* LOG_TAG = "[ScreenPopupBoosts] ";
    // Sizes the three flag arrays and so sets the range SetBoostFlag accepts. The editor vectors
    // do not follow it: raising it needs matching entries there.
    static constexpr int BOOSTS = 4;
    static constexpr const char* ANIM_IN = "ScreenPopupBoosts_In";
    static constexpr const char* ANIM_IN_FROM_REPLAY = "ScreenPopupBoosts_In_FromReplay";
    static constexpr const char* ANIM_OUT = "ScreenPopupBoosts_Out";
    static constexpr const char* ANIM_BACK = "ScreenPopupBoosts_Back";
    static constexpr const char* PURCHASE_AREA = "BoostPurchase";

    ScreenPopupBoosts() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupBoosts>& type);

    void SetBuyButtonsInteractable(bool interactable) override;
    void ShowBtnBack(bool show) override;
    void InteractableBtnStartGame(bool interactable) override;
    engine::Vector2 GetFrenzyBuyCoinsScreenPoint() const override;
    engine::Vector2 GetBtnStartScreenPoint() const override;
    // Only stores the flag, as does SetFromEventStart; no widget or clip changes at the call
    // itself.
    void SetFromReplay(bool fromReplay) { _fromReplay = fromReplay; }
    void SetFromEventStart(bool fromEventStart) { _fromEventStart = fromEventStart; }
    void Initialise() {}
    void UpdateBoostButtons();

    void OnBtnStartGame();
    void OnBtnBack();
    void OnBtnGems(int boost);
    void OnBtnInfo(int boost);

    bool _pStartPressed() const override { return _startPressed; }
    bool _pBackPressed() const { return _backPressed; }
    bool _pFromReplay() const override { return _fromReplay; }
    // Hands out the live array, so writes through it take effect directly and skip the range check
    // of SetBoostFlag. The index must be 0 to 3.
    std::array<bool, BOOSTS>& _pBoostFree() { return _boostFree; }
    std::array<bool, BOOSTS>& _pBoostGemsInteractable() { return _boostGemsInteractable; }
    void _pBoostFree(GameDefines::eBoost boost, bool free) override { SetBoostFlag(_boostFree, boost, free); }
    void _pBoostGemsInteractable(GameDefines::eBoost boost, bool interactable) override {
        SetBoostFlag(_boostGemsInteractable, boost, interactable);
    }

    // Editor values.
    std::vector<engine::Ref<engine::Button>> _btnGems;
    std::vector<engine::Ref<engine::Text>> _txtAmountGems;
    std::vector<engine::Ref<engine::Text>> _txtBoostCount;
    std::vector<engine::Ref<engine::Animation>> _animBoostCount;
    std::vector<engine::Ref<engine::Image>> _imgBoost;
    std::vector<std::string> _sprBoost;
    std::vector<std::string> _sprBoostGrey;
    std::vector<engine::Ref<engine::GameObject>> _objBoostCount;
    std::vector<engine::Ref<engine::GameObject>> _objBoostInfo;
    std::vector<engine::Ref<engine::GameObject>> _objBtnGems;
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtBtnBack;
    engine::Ref<engine::GameObject> _objBtnBack;
    engine::Ref<engine::Button> _btnStartGame;
    engine::Ref<engine::RectTransform> _rectTransFrenzyBuyCoins;
    engine::Ref<engine::RectTransform> _rectTransBtnStart;

protected:
    void OnCreate() override;
    // The qualified name binds the call to the base version; an unqualified call would dispatch
    // back to this override and recurse without end.
    void OnNewScreensRegistered() override { ScreenBaseProject::OnNewScreensRegistered(); }
    void OnShowScreen() override;
    void OnExitScreen() override { ScreenBaseProject::OnExitScreen(); }
    void OnScreenShowComplete() override { ScreenBaseProject::OnScreenShowComplete(); }
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    // Sets one boost's flag; a boost outside the four leaves the flags as they are.
    static void SetBoostFlag(std::array<bool, BOOSTS>& flags, GameDefines::eBoost boost, bool value) {
        // The unsigned cast lets one comparison cover both ends: 3 is the last index accepted, 4
        // is ignored, and a negative value would become a huge index and be ignored too.
        const auto index = static_cast<size_t>(boost);
        if (index < flags.size()) flags[index] = value;
    }
    // The price of boost i now: 0 while it is free.
    uint64_t Price(int boost) const;

    bool _buttonBackVisible = false;
    bool _startPressed = false;
    bool _backPressed = false;
    bool _fromReplay = false;
    bool _fromEventStart = false;
    // The empty braces start all four flags as false; without them the elements could hold
    // indeterminate values.
    std::array<bool, BOOSTS> _boostFree{};
    std::array<bool, BOOSTS> _boostGemsInteractable{};
    std::array<bool, BOOSTS> _infoInteractable{};
};
