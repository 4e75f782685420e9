/*
 * Dresses a piece of card debris in the picture of the destroyed card and leaves its motion to
 * EffectDebris. Initialise stores value and suit, then the base start-up calls back into
 * ShowPicture, which reads them. Face and back share one image; the value is a second image laid
 * out separately and switched on or off to match.
 */
#include "round/effects/EffectCard.h"

#include "round/data/GameData.h"
#include "round/effects/EffectPicture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"

#include <vector>

ENGINE_REGISTER_TYPE(EffectCard)

namespace {

// The picture of that entry of a picture table; null outside the table.
std::shared_ptr<engine::Sprite> PictureAt(const std::vector<SpriteName>* table, int index) {
    if (table == nullptr || index < 0 || static_cast<size_t>(index) >= table->size()) return nullptr;
    return engine::Sprite::Find((*table)[static_cast<size_t>(index)]);
}

constexpr int VALUES_PER_SUIT = 15;

}  // namespace

void EffectCard::Describe(engine::TypeBuilder<EffectCard>& type) {
    // The fade group belongs to the base template, so it has to be registered through this call,
    // next to the class's own parts.
    DescribeDebris(type);
    ENGINE_FIELD(type, _imgCardWithSuit);
    ENGINE_FIELD(type, _imgValue);
}

void EffectCard::Initialise(engine::Vector2 srcPos, GameDefines::eValue value, GameDefines::eSuit suit,
                            const DisplayCard* displayCard) {
    // Both are set before InitialiseDebris, because that call runs ShowPicture, which reads them.
    // With a null card ShowPicture is not run and the pictures stay as they were.
    _value = value;
    _suit = suit;
    InitialiseDebris(srcPos, displayCard);
}

void EffectCard::ShowPicture(const DisplayCard& displayCard) {
    // The face goes on first and a face-down card then covers it with its back, so the value image
    // ends up hidden.
    SetCardFace(_value, _suit);
    if (!displayCard._showFront) SetCardBack(displayCard._pCardBackSprite());
}

void EffectCard::SetCardFace(GameDefines::eValue value, GameDefines::eSuit suit) {
    const int suitIndex = static_cast<int>(suit);
    // A negative suit changes neither picture.
    if (suitIndex >= 0) {
        if (std::shared_ptr<engine::Sprite> face = PictureAt(GameData::_pCardSuitSprites(), suitIndex)) {
            EffectPicture::Replace(_imgCardWithSuit.Get(), face);
        }
        // The value table holds 15 entries for each suit in turn: value 3 of suit 2 is entry 3 +
        // 15 * 2 = 33.
        const int valueIndex = static_cast<int>(value) + VALUES_PER_SUIT * suitIndex;
        if (std::shared_ptr<engine::Sprite> picture = PictureAt(GameData::_pCardValueSprites(), valueIndex)) {
            EffectPicture::Replace(_imgValue.Get(), picture);
        }
    }
    // Undoes the hiding done by SetCardBack when the same object shows a face again.
    if (_imgValue) _imgValue->GetGameObject().SetActive(true);
}

void EffectCard::SetCardBack(const std::shared_ptr<engine::Sprite>& sprite) {
    EffectPicture::Replace(_imgCardWithSuit.Get(), sprite);
    if (_imgValue) _imgValue->GetGameObject().SetActive(false);
}
