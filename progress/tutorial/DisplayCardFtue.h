#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Canvas;
class Image;
struct Color;
}  // namespace engine

// A small static card face: the tutorial's demonstration card and the example hands of the hand-help popup.
//   card.SetCardFace(GameDefines::eValue::TWO, GameDefines::eSuit::DIAMONDS);
class DisplayCardFtue final : public engine::Component {
    ENGINE_TYPE(DisplayCardFtue, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "DisplayCardFtue";

    DisplayCardFtue() = default;
    static void Describe(engine::TypeBuilder<DisplayCardFtue>& type);

    engine::Ref<engine::Image> _imgCardWithSuit;
    engine::Ref<engine::Image> _imgValue;
    // Its own draw layer.
    engine::Ref<engine::Canvas> _canvas;

    // The suit's face and the value's picture of the design data, each only when inside its table.
    void SetCardFace(GameDefines::eValue value, GameDefines::eSuit suit);
    void SetCardColour(const engine::Color& colour);
    void SetCardSortOrder(int sortingOrder);
};
