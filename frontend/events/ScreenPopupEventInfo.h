/*
 * The caller passes a definition to Initialise; the screen framework drives the protected hooks,
 * and a single flag carries the close press to the frame that ends the popup.
 */
#pragma once

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace engine {
class Animation;
class Text;
}  // namespace engine

class TimedEvent;

// A timed event's name, long description and prize table in coins and gems.
class ScreenPopupEventInfo final : public ScreenBaseProject<ScreenPopupEventInfo> {
    ENGINE_TYPE(ScreenPopupEventInfo, ScreenBaseProject<ScreenPopupEventInfo>)
public:
    static constexpr const char* TYPE_NAME = "ScreenPopupEventInfo";
    static constexpr const char* CLIP_IN = "GenericPopup_In";
    static constexpr const char* CLIP_OUT = "GenericPopup_Out";
    // Applied while auto sizing is off, so the text does not shrink to fit at this size.
    static constexpr float THAI_FONT_SIZE = 70.0f;

    ScreenPopupEventInfo() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupEventInfo>& type);

    // Nothing for no definition.
    void Initialise(const TimedEvent* timedEvent);
    void OnBtnClose();

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtEventName;
    engine::Ref<engine::Text> _txtDescription;
    // The index is the place in the definition's coin prize list; the gem texts below follow the
    // same rule.
    std::vector<engine::Ref<engine::Text>> _txtPrizeCoins;
    std::vector<engine::Ref<engine::Text>> _txtPrizeGems;

protected:
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    // Blocks a second press and tells OnFrame to wait for the out clip; cleared at each show.
    bool _closePressed = false;
};
