/*
 * Turns a cost into a diagnostic text and dresses purchase buttons to match it. Both jobs switch
 * on the cost type, and that type decides which of the other fields is read: the amount, the
 * purchase id or the placement id. A type outside the enum makes ToString throw, while the button
 * helper logs an error and clears the label.
 */
#include "round/data/PurchaseCost.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/text/InvariantText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace BraskEngine {

namespace {

constexpr const char* REAL_CURRENCY_PRICE = "$2.99";

}  // namespace

const PurchaseCost PurchaseCost::NULL_COST{};

std::string PurchaseCost::TypeName(EType type) {
    // A value without a name in the enum's table is shown as its number, so a type cast from 7
    // reads "7".
    const std::string_view name = engine::EnumName(type);
    return name.empty() ? engine::text::FormatInt(engine::ToUnderlying(type)) : std::string(name);
}

std::string PurchaseCost::ToString() const {
    switch (_type) {
        case EType::NULL_TYPE: return "NULL";
        case EType::SOFT_CURRENCY: return "SOFT:" + engine::text::FormatInt(_hardSoftCurrencyAmount);
        case EType::HARD_CURRENCY: return "HARD:" + engine::text::FormatInt(_hardSoftCurrencyAmount);
        case EType::REAL_CURRENCY: return "REAL:" + _realCurrencyPurchaseId;
        case EType::REWARD_VIDEO_AD: return "RVAD:" + _rewardAdPlacementId;
    }
    // The switch has no default, so only a value that is no enumerator gets here.
    throw engine::InvalidOperationError("Unhandled type: " + TypeName(_type));
}

void PurchaseCost::SetupPurchaseButtonHelper(const std::vector<engine::Image*>& buttonImages,
                                             const SpriteLists& sprites, engine::Text* costText,
                                             const PurchaseCost& cost, std::string_view rewardVideoText) {
    const auto list = sprites.find(cost._type);
    for (size_t i = 0; i < buttonImages.size(); ++i) {
        engine::Image* image = buttonImages[i];
        // A null image is skipped but still uses up its index, so the remaining images keep their
        // own pictures.
        if (image == nullptr) continue;
        std::shared_ptr<engine::Sprite> sprite;
        // A missing or short list leaves the sprite null: with three images and two pictures, the
        // third image is disabled and its old picture removed.
        if (list != sprites.end() && i < list->second.size()) sprite = list->second[i];
        // Must come before SetSprite, since the move empties the pointer tested here.
        image->SetEnabled(sprite != nullptr);
        image->SetSprite(std::move(sprite));
    }
    // The images are already updated by now; without a label, an unexpected type is not logged
    // either.
    if (costText == nullptr) return;
    switch (cost._type) {
        case EType::SOFT_CURRENCY:
        case EType::HARD_CURRENCY: costText->SetText(engine::text::FormatInt(cost._hardSoftCurrencyAmount)); return;
        case EType::REAL_CURRENCY: costText->SetText(REAL_CURRENCY_PRICE); return;
        case EType::REWARD_VIDEO_AD: costText->SetText(std::string(rewardVideoText)); return;
        case EType::NULL_TYPE: break;
    }
    engine::Log::Error("[PurchaseCost] SetupPurchaseButtonHelper: Unexpected cost type: " + TypeName(cost._type));
    costText->SetText({});
}

}  // namespace BraskEngine
