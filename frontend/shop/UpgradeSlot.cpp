/*
 * Fills one upgrade row and buys its next level. The row stores only an upgrade index and a lock
 * flag; the level and the gem balance are read from ControllerCollections on each call, and the
 * prices and multipliers from GameData. UpdateSlot writes the texts, which change with the level,
 * while UpdateSlotPurchase decides whether the button shows and can be tapped. A purchase charges
 * the gems, raises the level, reports it to analytics and then calls UpdateSlot to show the new
 * level.
 */
#include "frontend/shop/UpgradeSlot.h"

#include "frontend/common/ScreenTexts.h"
#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "round/data/GameData.h"
#include "round/data/Upgrade.h"
#include "round/format/DisplayNumber.h"
#include "round/format/GlobalDefines.h"
#include "round/services/TutorialSignals.h"

#include "framework/screens/PopupHelpers.h"
#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>
#include <vector>

ENGINE_REGISTER_TYPE(UpgradeSlot)

using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eHandType;
using GameDefines::eUpgradeType;
using GameDefines::GlobalDefines;

namespace {

// The hand a hand upgrade raises: PAIR to STRAIGHT_FLUSH are three above their hand, ROYAL_FLUSH is its own.
eHandType HandOf(eUpgradeType type) {
    if (type == eUpgradeType::ROYAL_FLUSH) return eHandType::ROYAL_FLUSH;
    // Holds only while both enums keep the same order from PAIR to STRAIGHT_FLUSH: an upgrade of
    // value 5 gives the hand of value 2. Suit upgrades have no hand, so callers must sort them out
    // first, as Earnings does.
    return static_cast<eHandType>(static_cast<int>(type) - 3);
}

// Relies on the suits standing first in eUpgradeType with CLUBS as the last of them; a value
// inserted before CLUBS would be treated as a suit.
bool IsSuitUpgrade(eUpgradeType type) { return static_cast<int>(type) <= static_cast<int>(eUpgradeType::CLUBS); }

void RewindAndPlay(engine::Animation* animation) {
    if (animation != nullptr) ExtensionMethods::RewindAndPlay(*animation);
}

void SetAndRebuild(engine::Text* text, std::string value) {
    if (text != nullptr) ExtensionMethods::SetTextAndRebuildParentLayout(*text, std::move(value));
}

}  // namespace

void UpgradeSlot::Describe(engine::TypeBuilder<UpgradeSlot>& type) {
    ENGINE_FIELD(type, _txtTitle);
    ENGINE_FIELD(type, _txtEarnings);
    ENGINE_FIELD(type, _txtEarningsAmount);
    ENGINE_FIELD(type, _txtLevel);
    ENGINE_FIELD(type, _txtDescription);
    ENGINE_FIELD(type, _imgIcon);
    ENGINE_FIELD(type, _objGems);
    ENGINE_FIELD(type, _txtGemsCost);
    ENGINE_FIELD(type, _txtMultiplier);
    ENGINE_FIELD(type, _btnUpgrade);
    ENGINE_FIELD(type, _animButton);
    ENGINE_FIELD(type, _animUpgrade);
    ENGINE_FIELD(type, _objUpgradeButton);
    ENGINE_FIELD(type, _rectTransUpgradeButton);
    type.Method("OnBtnUpgradePurchase", &UpgradeSlot::OnBtnUpgradePurchase);
}

double UpgradeSlot::Earnings(const Upgrade& upgrade, int level) {
    const auto& levels = upgrade._pUpgradeLevels();
    // A level outside the table earns 0 instead of reading past its end.
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return 0.0;
    const auto multiplier = static_cast<double>(levels[static_cast<size_t>(level)]._pMultiplier());
    if (IsSuitUpgrade(upgrade._pUpgradeType())) return multiplier;
    // A hand upgrade with multiplier 4 and a hand bonus of 50 earns 200; a suit upgrade with
    // multiplier 4 returned 4 above.
    return multiplier * static_cast<double>(GameData::GetHandCoinBonus(HandOf(upgrade._pUpgradeType())));
}

void UpgradeSlot::UpdateSlot() {
    const Upgrade* upgrade = GameData::GetUpgrade(_upgradeIndex);
    if (upgrade == nullptr) return;
    const int level = ControllerCollections::GetUpgradeLevel(_upgradeIndex);
    const auto& levels = upgrade->_pUpgradeLevels();
    if (_txtTitle) _txtTitle->SetText(engine::text::ToUpperInvariant(ScreenTexts::Localise(upgrade->_pName())));
    if (_imgIcon) _imgIcon->SetSprite(engine::Sprite::Find(upgrade->_pIcon()));
    if (_txtLevel) {
        // Levels count from 0 in the data and from 1 on screen, so stored level 0 is shown as 1,
        // and the next level further down as level + 2.
        _txtLevel->SetText(ScreenTexts::ReplaceAll(ScreenTexts::Localise("UPGRADES_LEVEL"), "[A]",
                                                   ScreenTexts::NumberForText(std::to_string(level + 1))));
    }
    // Title, icon and level number are already set at this point; a level outside the table leaves
    // the remaining texts as they were.
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return;
    SetAndRebuild(
        _txtEarnings.Get(),
        ScreenTexts::Localise(IsSuitUpgrade(upgrade->_pUpgradeType()) ? "UPGRADES_CARDSEARN" : "UPGRADES_HANDSEARN"));
    SetAndRebuild(_txtEarningsAmount.Get(), DisplayNumber::Grouped(Earnings(*upgrade, level)));
    // True at the last level: with 5 entries, level 4 gives 5 >= 5. There is no next entry to
    // describe, so the price is hidden and its text left alone.
    if (static_cast<size_t>(level) + 1 >= levels.size()) {
        if (_txtDescription) _txtDescription->SetText(ScreenTexts::Localise("UPGRADES_ATMAXIMUMLEVEL"));
        GlobalDefines::SetObjectActive(_objGems.Get(), false);
        return;
    }
    const Upgrade::UpgradeLevels& next = levels[static_cast<size_t>(level) + 1];
    if (_txtDescription) {
        std::string description = ScreenTexts::Localise("UPGRADES_NEXTUPGRADE");
        description =
            ScreenTexts::ReplaceAll(description, "[A]", ScreenTexts::NumberForText(std::to_string(level + 2)));
        // This is the bare multiplier of the next level, whereas the earnings amount above
        // includes the hand's coin bonus.
        description = ScreenTexts::ReplaceAll(
            description, "[B]",
            ScreenTexts::NumberForText(DisplayNumber::Grouped(static_cast<double>(next._pMultiplier()))));
        _txtDescription->SetText(description);
    }
    SetAndRebuild(_txtGemsCost.Get(), DisplayNumber::Grouped(static_cast<double>(next._pGemCost())));
    // A next level that costs nothing shows no price.
    GlobalDefines::SetObjectActive(_objGems.Get(), next._pGemCost() != 0);
}

void UpgradeSlot::UpdateSlotPurchase() {
    const Upgrade* upgrade = GameData::GetUpgrade(_upgradeIndex);
    if (upgrade == nullptr) return;
    const int level = ControllerCollections::GetUpgradeLevel(_upgradeIndex);
    const auto& levels = upgrade->_pUpgradeLevels();
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return;
    const bool hasNext = static_cast<size_t>(level) + 1 < levels.size();
    // hasNext is tested first so that the entry after the last level is never read.
    const bool affordable =
        hasNext && ControllerCollections::_pGems() >= levels[static_cast<size_t>(level) + 1]._pGemCost();
    // _btnActive is the lock set from outside. It takes effect only here, so a change to it shows
    // at the next call.
    if (_btnUpgrade) _btnUpgrade->SetInteractable(hasNext && affordable && _btnActive);
    GlobalDefines::SetObjectActive(_objUpgradeButton.Get(), hasNext);
}

// The button's state is a frame old when a tap lands, so the purchase checks the level and the balance
// again itself: a last level or a price above the balance buys nothing.
void UpgradeSlot::OnBtnUpgradePurchase() {
    if (!_btnUpgrade) return;
    TutorialSignals::ReportPotentialTap();
    // The animations start before the checks, so a tap that buys nothing still gets a visible
    // response.
    RewindAndPlay(_animButton.Get());
    RewindAndPlay(_animUpgrade.Get());
    const Upgrade* upgrade = GameData::GetUpgrade(_upgradeIndex);
    if (upgrade == nullptr) return;
    const int level = ControllerCollections::GetUpgradeLevel(_upgradeIndex);
    const auto& levels = upgrade->_pUpgradeLevels();
    // Covers both a level outside the table and the last level, which has no next entry to buy.
    if (level < 0 || static_cast<size_t>(level) + 1 >= levels.size()) return;
    // The price belongs to the level being bought: going from level 2 to 3 costs what entry 3
    // says.
    const uint64_t gemCost = levels[static_cast<size_t>(level) + 1]._pGemCost();
    if (ControllerCollections::_pGems() < gemCost) {
        engine::Log::Warning(std::string(LOG_TAG) + "Not enough gems for upgrade " + std::to_string(_upgradeIndex));
        return;
    }
    // The two lists are parallel, one amount per currency name. A free level leaves both empty and
    // spends nothing, but still raises the level and is reported.
    std::vector<std::string> currencyType;
    std::vector<uint64_t> currencyCost;
    if (gemCost != 0) {
        ControllerCollections::RemoveGems(gemCost, "Upgrade", std::string(engine::EnumName(upgrade->_pUpgradeType())));
        currencyType.emplace_back("gems");
        currencyCost.push_back(gemCost);
    }
    PlaySound("GUI_BUYBOOST");
    ControllerCollections::IncreaseUpgradeLevel(_upgradeIndex);
    ProjectAnalyticsFacade::OnUpgrade(_upgradeIndex, currencyType, currencyCost);
    // Must follow IncreaseUpgradeLevel, because it reads the level again and would otherwise show
    // the old one. The button itself is brought up to date by the next UpdateSlotPurchase.
    UpdateSlot();
}
