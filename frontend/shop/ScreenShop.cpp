/*
 * Shows boosts priced in gems and gem packs priced in coins, and carries out both kinds of
 * purchase. UpdateBoosts and UpdateGemPacks copy prices, stock and balances into the widgets when
 * the screen is shown and again each frame, so a purchase never has to refresh the display itself.
 * The button handlers take an index from the scene, check it against the design data, then charge
 * one balance and credit the other item. The widget arrays run in parallel: one index picks the
 * same boost or pack in each of them.
 */
#include "frontend/shop/ScreenShop.h"

#include "frontend/common/HubLayers.h"
#include "frontend/common/WidgetArrays.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/cards/GameDefines.h"
#include "round/data/GameData.h"
#include "round/flow/GameFlowScreens.h"
#include "round/format/DisplayNumber.h"
#include "round/format/GlobalDefines.h"
#include "round/services/FrontEndScreens.h"
#include "round/services/TutorialSignals.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/sound/SoundFacade.h"
#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>

ENGINE_REGISTER_TYPE(ScreenShop)

using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::GlobalDefines;
using WidgetArrays::At;

namespace {

// Accepts null so that a purchase still goes through for an entry without an animation.
void RewindAndPlay(engine::Animation* animation) {
    if (animation != nullptr) ExtensionMethods::RewindAndPlay(*animation);
}

}  // namespace

void ScreenShop::Describe(engine::TypeBuilder<ScreenShop>& type) {
    ENGINE_FIELD(type, _btnGems);
    ENGINE_FIELD(type, _txtAmountGems);
    ENGINE_FIELD(type, _txtBoostCount);
    ENGINE_FIELD(type, _animBoostCount);
    ENGINE_FIELD(type, _imgBoost);
    ENGINE_FIELD(type, _sprBoost);
    ENGINE_FIELD(type, _sprBoostGrey);
    ENGINE_FIELD(type, _objBoostCount);
    ENGINE_FIELD(type, _objBoostInfo);
    ENGINE_FIELD(type, _objBuyBoost);
    ENGINE_FIELD(type, _animBtnGems);
    ENGINE_FIELD(type, _rectTransFrenzyBuyBtn);
    ENGINE_FIELD(type, _btnCoins);
    ENGINE_FIELD(type, _txtAmountCoins);
    ENGINE_FIELD(type, _txtGemCount);
    ENGINE_FIELD(type, _animBtnCoins);
    type.Method("OnBtnGems", &ScreenShop::OnBtnGems);
    type.Method("OnBtnCoins", &ScreenShop::OnBtnCoins);
    type.Method("OnBtnInfo", &ScreenShop::OnBtnInfo);
}

void ScreenShop::OnNewScreensRegistered() {
    ScreenBaseProject::OnNewScreensRegistered();
    HubLayers::Attach(*this);
}

void ScreenShop::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    UpdateBoosts();
    UpdateGemPacks();
    if (BraskEngine::SoundFacade::_pExists()) BraskEngine::SoundFacade::_pInstance()->PlayMusic("MUSIC_FRONTEND");
}

void ScreenShop::OnFrame() {
    ScreenBaseProject::OnFrame();
    // Repeated each frame because balances, stock and permissions can change while the screen is
    // open, also through this screen's own purchases.
    UpdateBoosts();
    UpdateGemPacks();
}

// Runs over eBoost rather than over the widget arrays, so each widget is tested before use and an
// array with missing entries only leaves those parts of the display out.
void ScreenShop::UpdateBoosts() {
    const GameData* data = GameData::_pInstance();
    if (data == nullptr) return;
    for (size_t i = 0; i < static_cast<size_t>(GameDefines::eBoost::MAX); ++i) {
        // A boost with no entry in the permission list counts as locked. Locked boosts get the
        // grey picture, and their count, info and buy objects are hidden.
        const bool unlocked = i < data->_pBoostPermissions().size() &&
                              ControllerPermissions::CheckPermission(data->_pBoostPermissions()[i]);
        if (engine::Image* picture = At(_imgBoost, i)) {
            const std::vector<std::string>& sprites = unlocked ? _sprBoost : _sprBoostGrey;
            // When the sprite list is too short, the picture keeps the sprite it already has.
            if (i < sprites.size()) picture->SetSprite(engine::Sprite::Find(sprites[i]));
        }
        GlobalDefines::SetObjectActive(At(_objBoostCount, i), unlocked);
        GlobalDefines::SetObjectActive(At(_objBoostInfo, i), unlocked);
        GlobalDefines::SetObjectActive(At(_objBuyBoost, i), unlocked);
        // A boost past the end of the cost table costs 0, which shows as FREE! and is affordable
        // with any balance. OnBtnGems works out the cost in the same way, so the price shown and
        // the price charged agree; change both together.
        const uint64_t cost = i < data->_pBoostCostGems().size() ? data->_pBoostCostGems()[i] : 0;
        if (engine::Button* buy = At(_btnGems, i)) buy->SetInteractable(ControllerCollections::_pGems() >= cost);
        if (engine::Text* price = At(_txtAmountGems, i)) {
            price->SetText(cost == 0 ? "FREE!" : DisplayNumber::Grouped(static_cast<double>(cost)));
        }
        if (engine::Text* stock = At(_txtBoostCount, i)) {
            stock->SetText(std::to_string(ControllerCollections::GetBoost(static_cast<int>(i))));
        }
    }
}

void ScreenShop::UpdateGemPacks() {
    const GameData* data = GameData::_pInstance();
    if (data == nullptr) return;
    const std::vector<uint64_t>& counts = data->_pShopGemCount();
    const std::vector<uint64_t>& costs = data->_pShopGemCost();
    // A pack needs both a gem count and a coin cost, so the shorter table sets the limit: with 6
    // counts and 5 costs, packs 0 to 4 are filled in.
    for (size_t i = 0; i < counts.size() && i < costs.size(); ++i) {
        if (engine::Button* buy = At(_btnCoins, i)) buy->SetInteractable(ControllerCollections::_pCoins() >= costs[i]);
        if (engine::Text* price = At(_txtAmountCoins, i))
            price->SetText(DisplayNumber::Grouped(static_cast<double>(costs[i])));
        if (engine::Text* gems = At(_txtGemCount, i))
            gems->SetText(DisplayNumber::Grouped(static_cast<double>(counts[i])));
    }
}

// The button's state is a frame old when a tap lands, so the purchase checks the balance again itself.
void ScreenShop::OnBtnGems(int index) {
    const GameData* data = GameData::_pInstance();
    // The index comes from the scene and is signed, so negative values are refused before the cast
    // to size_t would turn them into huge ones.
    if (data == nullptr || index < 0 || index >= static_cast<int>(GameDefines::eBoost::MAX)) return;
    const auto i = static_cast<size_t>(index);
    const uint64_t cost = i < data->_pBoostCostGems().size() ? data->_pBoostCostGems()[i] : 0;
    // A balance equal to the cost is enough: 50 gems buy a boost at 50, and 49 only log a warning.
    if (ControllerCollections::_pGems() < cost) {
        engine::Log::Warning(std::string(LOG_TAG) + "Not enough gems for boost " + std::to_string(index));
        return;
    }
    // The charge comes first and is labelled with the boost's enum name; the boost is added only
    // after the balance check has passed.
    ControllerCollections::RemoveGems(cost, "BoostPurchase",
                                      std::string(engine::EnumName(static_cast<GameDefines::eBoost>(index))));
    ControllerCollections::AddBoost(index, 1);
    PlaySound("GUI_BUYBOOST");
    RewindAndPlay(At(_animBoostCount, i));
    RewindAndPlay(At(_animBtnGems, i));
}

void ScreenShop::OnBtnCoins(int index) {
    const GameData* data = GameData::_pInstance();
    if (data == nullptr || index < 0) return;
    const auto i = static_cast<size_t>(index);
    const std::vector<uint64_t>& counts = data->_pShopGemCount();
    const std::vector<uint64_t>& costs = data->_pShopGemCost();
    // The pack must also have an entry in _animBtnCoins; an index beyond any of the three arrays
    // buys nothing and logs nothing.
    if (i >= costs.size() || i >= counts.size() || i >= _animBtnCoins.size()) return;
    if (ControllerCollections::_pCoins() < costs[i]) {
        engine::Log::Warning(std::string(LOG_TAG) + "Not enough coins for gem pack " + std::to_string(index));
        return;
    }
    // Coins go out and gems come in by the same table row. With a cost of 1000 and a count of 20,
    // the player loses 1000 coins and gains 20 gems, and the count serves as the label of the
    // spending.
    ControllerCollections::RemoveCoins(costs[i], "GemPurchase", std::to_string(counts[i]));
    ControllerCollections::AddGems(counts[i]);
    RewindAndPlay(At(_animBtnCoins, i));
    PlaySound("GUI_BUYBOOST");
}

void ScreenShop::OnBtnInfo(int index) {
    TutorialSignals::ReportPotentialTap();
    BraskEngine::ScreenBase* popup = GameFlowScreens::Find(HubLayers::POPUP_BOOST_INFO);
    // The popup gets its boost before it is shown, so it does not open on the previous one. The
    // cast gives null when the popup is absent or of another kind, and Initialise is then skipped.
    if (auto* info = dynamic_cast<HubLayers::IBoostInfoPopup*>(popup)) info->Initialise(index);
    HubLayers::ShowOverlay(popup);
    PlaySound("GUI_SELECT");
}

void ScreenShop::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    // The flag is shared with other handlers of the same key press; setting it tells them that the
    // press is used up.
    isHandled = true;
    HubLayers::GoHome();
}
