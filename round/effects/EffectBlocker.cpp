/*
 * Supplies the parts of the debris effect that are particular to a blocker, namely its layout
 * fields and the choice of picture, and leaves setup to the shared base.
 */
#include "round/effects/EffectBlocker.h"

#include "round/effects/EffectPicture.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"

ENGINE_REGISTER_TYPE(EffectBlocker)

void EffectBlocker::Describe(engine::TypeBuilder<EffectBlocker>& type) {
    DescribeDebris(type);
    ENGINE_FIELD(type, _imgCard);
    ENGINE_FIELD(type, _spriteBlocker);
}

void EffectBlocker::Initialise(engine::Vector2 srcPos, const DisplayCard* displayCard) {
    InitialiseDebris(srcPos, displayCard);
}

void EffectBlocker::SetCardBack(const std::shared_ptr<engine::Sprite>& /*sprite*/) {}

// _showFront decides: face up gives the blocker picture, face down the back sprite of that very
// card.
void EffectBlocker::ShowPicture(const DisplayCard& displayCard) {
    EffectPicture::ReplaceSized(_imgCard.Get(),
                                displayCard._showFront ? _spriteBlocker : displayCard._pCardBackSprite());
}
