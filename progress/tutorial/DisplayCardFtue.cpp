/*
 * Builds a card face from two pictures, one picked by suit and one by value and suit together,
 * with both names read from the design data's tables. The setters pass over references that are
 * not set, so a layout may leave a part out.
 */
#include "progress/tutorial/DisplayCardFtue.h"

#include "round/data/GameData.h"

#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"

ENGINE_REGISTER_TYPE(DisplayCardFtue)

namespace {

// Shows the named picture of a table entry when the index is inside the table and the picture differs.
void ShowTableSprite(engine::Image* image, const std::vector<SpriteName>* table, int index) {
    if (image == nullptr || table == nullptr || index < 0 || index >= static_cast<int>(table->size())) return;
    const SpriteName& name = (*table)[static_cast<size_t>(index)];
    const std::shared_ptr<engine::Sprite>& shown = image->GetSprite();
    // With no picture shown, an empty name already counts as a match. Comparing names first saves
    // the lookup when the same face is set again.
    if (shown ? shown->Name() == name : name.empty()) return;
    image->SetSprite(name.empty() ? nullptr : engine::Sprite::Find(name));
}

}  // namespace

void DisplayCardFtue::Describe(engine::TypeBuilder<DisplayCardFtue>& type) {
    ENGINE_FIELD(type, _imgCardWithSuit);
    ENGINE_FIELD(type, _imgValue);
    ENGINE_FIELD(type, _canvas);
}

void DisplayCardFtue::SetCardFace(GameDefines::eValue value, GameDefines::eSuit suit) {
    const int suitIndex = static_cast<int>(suit);
    ShowTableSprite(_imgCardWithSuit.Get(), GameData::_pCardSuitSprites(), suitIndex);
    // The value table holds 15 entries for each suit, one suit after another: value number 2 of
    // suit number 1 reads entry 2 + 15 * 1 = 17.
    ShowTableSprite(_imgValue.Get(), GameData::_pCardValueSprites(), static_cast<int>(value) + 15 * suitIndex);
}

void DisplayCardFtue::SetCardColour(const engine::Color& colour) {
    if (_imgCardWithSuit) _imgCardWithSuit->SetColor(colour);
    if (_imgValue) _imgValue->SetColor(colour);
}

void DisplayCardFtue::SetCardSortOrder(int sortingOrder) {
    if (_canvas) _canvas->SetSortingOrder(sortingOrder);
}
