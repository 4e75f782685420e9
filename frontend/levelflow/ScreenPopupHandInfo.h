#pragma once

#include "frontend/common/GenericPopup.h"
#include "frontend/levelflow/HandExampleCard.h"

#include "round/data/HandInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

// The popup that explains one poker hand with three example hands drawn on small cards: the cards of the
// hand bright and above the greyed others. It stacks over the pause popup and closes back to it.
class ScreenPopupHandInfo final : public GenericPopup<ScreenPopupHandInfo> {
    ENGINE_TYPE(ScreenPopupHandInfo, ScreenBaseProject<ScreenPopupHandInfo>)

public:
    static constexpr const char* TYPE_NAME = "ScreenPopupHandInfo";
    static constexpr bool CLOSE_SOUNDS_BACK = false;
    static constexpr int CARDS = 5;

    using Cards = std::vector<engine::Ref<HandExampleCard>>;

    ScreenPopupHandInfo() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupHandInfo>& type);

    void Initialise(const HandInfo* info);
    // Shows the example `hand` ("AH-KH-..") on the cards, each bright where `mask` is not "0"; a position
    // whose code, card or mask is missing or malformed keeps its look.
    static void InitialiseHand(const std::string& hand, const std::string& mask, const Cards& cards);

    // Editor values.
    engine::Ref<engine::Text> _txtHandName;
    engine::Ref<engine::Text> _txtDescription;
    Cards _displayCards1;
    Cards _displayCards2;
    Cards _displayCards3;
};

// One button of the pause popup's hand-help list.
class HandInfoButton final : public engine::Component {
    ENGINE_TYPE(HandInfoButton, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "HandInfoButton";

    HandInfoButton() = default;
    static void Describe(engine::TypeBuilder<HandInfoButton>& type);

    void Initialise(const HandInfo* info);
    void OnBtnClick();
    const HandInfo* _pHandInfo() const { return _handInfo; }

    // Editor values.
    engine::Ref<engine::Image> _imgIcon;
    engine::Ref<engine::Text> _txtHandName;

private:
    // A record of the design data, which lives for the run.
    const HandInfo* _handInfo = nullptr;
};
