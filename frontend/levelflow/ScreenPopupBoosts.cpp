/*
 * Runs the popup where boosts are bought before a round. OnFrame refreshes the buttons from gems,
 * permissions and prices, and the button handlers act on purchases and info requests at once.
 * Start and back work in two stages: the handler sets a flag and starts an exit clip, and OnFrame
 * changes the screen once that clip has stopped. Where back leads, and which clips play, depends
 * on whether the popup was reached from a replay, an event start or the level info.
 */
#include "frontend/levelflow/ScreenPopupBoosts.h"
#include "frontend/levelflow/ScreenPopupBoostInfo.h"

#include "frontend/common/ScreenParts.h"
#include "frontend/common/ScreenText.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/data/GameData.h"
#include "round/flow/GameFlowScreens.h"
#include "round/services/FrontEndScreens.h"
#include "round/services/TutorialSignals.h"
#include "round/services/TutorialTriggers.h"

#include "framework/screens/PopupHelpers.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupBoosts)

using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eBoost;
using ScreenParts::SetActive;
using ScreenParts::SetText;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

void ScreenPopupBoosts::Describe(engine::TypeBuilder<ScreenPopupBoosts>& type) {
    ENGINE_FIELD(type, _btnGems);
    ENGINE_FIELD(type, _txtAmountGems);
    ENGINE_FIELD(type, _txtBoostCount);
    ENGINE_FIELD(type, _animBoostCount);
    ENGINE_FIELD(type, _imgBoost);
    ENGINE_FIELD(type, _sprBoost);
    ENGINE_FIELD(type, _sprBoostGrey);
    ENGINE_FIELD(type, _objBoostCount);
    ENGINE_FIELD(type, _objBoostInfo);
    ENGINE_FIELD(type, _objBtnGems);
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtBtnBack);
    ENGINE_FIELD(type, _objBtnBack);
    ENGINE_FIELD(type, _btnStartGame);
    ENGINE_FIELD(type, _rectTransFrenzyBuyCoins);
    ENGINE_FIELD(type, _rectTransBtnStart);
    type.Method("OnBtnStartGame", &ScreenPopupBoosts::OnBtnStartGame)
        .Method("OnBtnBack", &ScreenPopupBoosts::OnBtnBack)
        .Method("OnBtnGems", &ScreenPopupBoosts::OnBtnGems)
        .Method("OnBtnInfo", &ScreenPopupBoosts::OnBtnInfo);
}

namespace {

template <class T>
T* At(const std::vector<engine::Ref<T>>& parts, int index) {
    return index >= 0 && static_cast<size_t>(index) < parts.size() ? parts[static_cast<size_t>(index)].Get() : nullptr;
}

// Looked up at each use and possibly null, so each caller tests it before animating the layer.
FrontEndScreens::IStatsLayer* StatsLayer() {
    return GameFlowScreens::Find<FrontEndScreens::IStatsLayer>(FrontEndScreens::LAYER_STATS);
}

// The handlers need this test before they index the per-boost arrays, which have no bounds check
// of their own.
bool ValidBoost(int boost) { return boost >= 0 && boost < ScreenPopupBoosts::BOOSTS; }

}  // namespace

void ScreenPopupBoosts::OnCreate() {
    ScreenBaseProject::OnCreate();
    // Set here and not at each show: OnShowScreen leaves the free flags alone, so one that is set
    // outlasts closing and reopening the popup.
    _boostFree.fill(false);
    _boostGemsInteractable.fill(true);
    _infoInteractable.fill(true);
}

// Changes only the stored flags. The gem buttons follow at the next UpdateBoostButtons, while
// OnBtnInfo tests its flag at the tap.
void ScreenPopupBoosts::SetBuyButtonsInteractable(bool interactable) {
    _boostGemsInteractable.fill(interactable);
    _infoInteractable.fill(interactable);
}

void ScreenPopupBoosts::ShowBtnBack(bool show) { SetActive(_objBtnBack.Get(), show); }

void ScreenPopupBoosts::InteractableBtnStartGame(bool interactable) {
    ScreenParts::SetInteractable(_btnStartGame.Get(), interactable);
}

engine::Vector2 ScreenPopupBoosts::GetFrenzyBuyCoinsScreenPoint() const {
    return ScreenParts::ScreenPointOf(_pUiCamera(), _rectTransFrenzyBuyCoins.Get());
}

engine::Vector2 ScreenPopupBoosts::GetBtnStartScreenPoint() const {
    return ScreenParts::ScreenPointOf(_pUiCamera(), _rectTransBtnStart.Get());
}

void ScreenPopupBoosts::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _startPressed = false;
    _backPressed = false;
    // Must come before UpdateBoostButtons below, which reads these flags.
    SetBuyButtonsInteractable(true);
    // Kept in a field because the device back button also depends on it, and acts differently
    // while the on-screen button is hidden.
    _buttonBackVisible = ControllerPermissions::CheckPermission(GameDefines::eFeature::LEVEL_SELECT_BACKBUTTON);
    ShowBtnBack(_buttonBackVisible);
    UpdateBoostButtons();
    // The condition groups as (replay or event start), so both of these entries share one clip.
    ScreenParts::PlayClip(_anim.Get(), _fromReplay || _fromEventStart ? ANIM_IN_FROM_REPLAY : ANIM_IN);
    SetText(_txtBtnBack.Get(), ScreenText::Localise(_fromReplay ? "EXIT" : "BACK"));
    // Only a replay brings the stats layer in here, and OnBtnBack sends it out again under the
    // same condition.
    if (_fromReplay) {
        if (FrontEndScreens::IStatsLayer* stats = StatsLayer()) stats->AnimIn();
    }
    PlaySound("GUI_MENU_IN");
}

// The caller must pass an index from 0 to BOOSTS - 1, as the free flag is read unchecked. The
// answer is 0 without game data, for a boost marked free and for one without an entry in the cost
// list.
uint64_t ScreenPopupBoosts::Price(int boost) const {
    const GameData* data = GameData::_pInstance();
    if (data == nullptr || _boostFree[static_cast<size_t>(boost)]) return 0;
    const std::vector<uint64_t>& costs = data->_pBoostCostGems();
    return static_cast<size_t>(boost) < costs.size() ? costs[static_cast<size_t>(boost)] : 0;
}

void ScreenPopupBoosts::UpdateBoostButtons() {
    const GameData* data = GameData::_pInstance();
    if (data == nullptr) return;
    const std::vector<GameDefines::eFeature>& permissions = data->_pBoostPermissions();
    for (int i = 0; i < BOOSTS; ++i) {
        const auto at = static_cast<size_t>(i);
        // A boost without a permission entry counts as locked: it gets the grey sprite, and its
        // count, info and gem button are hidden.
        const bool unlocked = at < permissions.size() && ControllerPermissions::CheckPermission(permissions[at]);
        if (engine::Image* image = At(_imgBoost, i)) {
            const std::vector<std::string>& sprites = unlocked ? _sprBoost : _sprBoostGrey;
            if (at < sprites.size()) image->SetSprite(ScreenParts::FindSprite(sprites[at]));
        }
        SetActive(At(_objBoostCount, i), unlocked);
        SetActive(At(_objBoostInfo, i), unlocked);
        SetActive(At(_objBtnGems, i), unlocked);
        const uint64_t price = Price(i);
        // Gems equal to the price are enough, so a price of 0 passes this part with no gems at
        // all; the stored flag can still hold the button back.
        ScreenParts::SetInteractable(At(_btnGems, i),
                                     ControllerCollections::_pGems() >= price && _boostGemsInteractable[at]);
        SetText(At(_txtAmountGems, i), price == 0 ? std::string("FREE!") : ScreenText::N0(price));
        SetText(At(_txtBoostCount, i), std::to_string(ControllerCollections::GetBoost(i)));
    }
}

void ScreenPopupBoosts::OnBtnGems(int boost) {
    if (GameData::_pInstance() == nullptr || !ValidBoost(boost)) return;
    const uint64_t price = Price(boost);
    // The button may be stale (its state is from the last frame): the purchase itself tests the price.
    if (ControllerCollections::_pGems() < price) {
        engine::Log::Warning(std::string(LOG_TAG) + "Not enough gems for " +
                             std::string(engine::EnumName(static_cast<eBoost>(boost))) + "; nothing bought");
        return;
    }
    // Read before the flag is cleared below, because the tutorial report has to know whether this
    // purchase was the free one.
    const bool wasFree = _boostFree[static_cast<size_t>(boost)];
    // A price of 0 skips the removal, so no empty spending is recorded for a free boost.
    if (price > 0) {
        ControllerCollections::RemoveGems(price, PURCHASE_AREA,
                                          std::string(engine::EnumName(static_cast<eBoost>(boost))));
    }
    ControllerCollections::AddBoost(boost, 1);
    PlaySound("GUI_BUYBOOST");
    if (engine::Animation* badge = At(_animBoostCount, boost)) badge->Play();
    if (wasFree) {
        TutorialSignals::ReportPotentialTap();
        // The free offer covers one purchase; from the next call on, Price answers the listed
        // cost.
        _boostFree[static_cast<size_t>(boost)] = false;
    }
}

void ScreenPopupBoosts::OnBtnInfo(int boost) {
    // The info button stays visible while blocked, so the flag is tested here at the tap.
    if (!ValidBoost(boost) || !_infoInteractable[static_cast<size_t>(boost)]) return;
    TutorialSignals::ReportPotentialTap();
    ScreenPopupBoostInfo* info = ScreenPopupBoostInfo::_pInstance();
    // Filled before it is shown, so that the popup does not open with the texts of another boost.
    if (info != nullptr) info->Initialise(boost);
    ScreenParts::ShowPopupOverlay(info);
    PlaySound("GUI_SELECT");
}

void ScreenPopupBoosts::OnBtnStartGame() {
    // Ignores further taps while the exit clip plays, so the sounds and the analytics event come
    // once per start.
    if (_startPressed) return;
    TutorialSignals::ReportPotentialTap();
    _startPressed = true;
    ScreenParts::PlayClip(_anim.Get(), ANIM_OUT);
    if (FrontEndScreens::IStatsLayer* stats = StatsLayer()) stats->AnimOut();
    PlaySound("GUI_SELECT");
    PlaySound("GUI_MENU_OUT");
    ProjectAnalyticsFacade::OnBoostScreenStartGamePressed();
}

void ScreenPopupBoosts::OnBtnBack() {
    // This guard also keeps the coins below from being added twice by a double tap.
    if (_backPressed) return;
    _backPressed = true;
    ScreenParts::PlayClip(_anim.Get(), ANIM_BACK);
    if (_fromReplay) {
        if (FrontEndScreens::IStatsLayer* stats = StatsLayer()) stats->AnimOut();
    }
    // Backing out of an event start adds the event's cost to the player's coins, since the round
    // is not played.
    if (_fromEventStart) ControllerCollections::AddCoins(ControllerCollections::_pEventCost());
    PlaySound("GUI_BACK");
    PlaySound("GUI_MENU_OUT");
}

void ScreenPopupBoosts::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (_anim) {
        // The flag is cleared at once, so the change to the round happens a single time after the
        // clip has ended.
        if (_startPressed && !_anim->IsPlaying(ANIM_OUT)) {
            _startPressed = false;
            ScreenParts::SetGameFlowState(eGameFlowState::GAME_ROUND);
            EndFlow();
        } else if (_backPressed && !_anim->IsPlaying(ANIM_BACK)) {
            _backPressed = false;
            EndFlow();
            // A replay has no popup to return to and goes to the level select, where the stats
            // layer sent out by OnBtnBack comes in again. Otherwise the popup that led here is
            // shown: the event popup or the level info.
            if (_fromReplay) {
                ScreenParts::SetGameFlowState(eGameFlowState::LEVEL_SELECT);
                if (FrontEndScreens::IStatsLayer* stats = StatsLayer()) stats->AnimIn();
            } else {
                ScreenParts::ShowPopupOverlay(
                    GameFlowScreens::Find(_fromEventStart ? "ScreenPopupEvent" : "ScreenPopupLevelInfo"));
            }
        }
    }
    // Repeated each frame because gems, boost counts and the stored flags can change while the
    // popup is open, for instance through a purchase.
    UpdateBoostButtons();
}

void ScreenPopupBoosts::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    // With the back button visible, the device button does the same as a tap on it.
    if (_buttonBackVisible) {
        OnBtnBack();
        return;
    }
    // With the button hidden, the device button leaves for the main menu at once, without an exit
    // clip, and ends the current tutorial.
    ScreenParts::SetGameFlowState(eGameFlowState::MAIN_MENU);
    TutorialTriggers::EndCurrent(false);
    PlaySound("GUI_BACK");
    EndFlow();
}
