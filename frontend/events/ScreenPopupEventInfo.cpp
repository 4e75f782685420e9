/*
 * Fills a popup from a timed event's definition and ends it once its out clip has finished.
 * Initialise writes the texts straight away, while showing resets the close flag and starts the in
 * clip and sound, so neither reads what the other sets. The close button and the device back
 * button meet in OnBtnClose, whose flag OnFrame waits on.
 */
#include "frontend/events/ScreenPopupEventInfo.h"

#include "frontend/common/ScreenTexts.h"
#include "frontend/common/WidgetArrays.h"
#include "round/data/TimedEvent.h"

#include "framework/screens/PopupHelpers.h"

#include "engine/anim/Animation.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/Text.h"

#include <string>

ENGINE_REGISTER_TYPE(ScreenPopupEventInfo)

using BraskEngine::PopupHelpers::PlayClip;
using BraskEngine::PopupHelpers::PlaySound;

namespace {

// Pairs texts and amounts by index up to the shorter list: with four texts and three amounts the
// fourth text keeps what it had. A missing text skips its own amount and the rest still line up.
void ShowAmounts(const std::vector<engine::Ref<engine::Text>>& texts, const std::vector<uint64_t>& amounts) {
    for (size_t i = 0; i < texts.size() && i < amounts.size(); ++i) {
        if (engine::Text* text = WidgetArrays::At(texts, i)) text->SetText(std::to_string(amounts[i]));
    }
}

}  // namespace

void ScreenPopupEventInfo::Describe(engine::TypeBuilder<ScreenPopupEventInfo>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtEventName);
    ENGINE_FIELD(type, _txtDescription);
    ENGINE_FIELD(type, _txtPrizeCoins);
    ENGINE_FIELD(type, _txtPrizeGems);
    type.Method("OnBtnClose", &ScreenPopupEventInfo::OnBtnClose);
}

void ScreenPopupEventInfo::Initialise(const TimedEvent* timedEvent) {
    if (timedEvent == nullptr) return;
    if (_txtEventName) _txtEventName->SetText(Localise(timedEvent->_pName()));
    if (_txtDescription) {
        _txtDescription->SetText(Localise(timedEvent->_pDescription()));
        const bool thai = ScreenTexts::LanguageIs("TH");
        // Set both ways, so filling the popup again in another language turns auto sizing back on.
        _txtDescription->SetEnableAutoSizing(!thai);
        if (thai) _txtDescription->SetFontSize(THAI_FONT_SIZE);
    }
    ShowAmounts(_txtPrizeCoins, timedEvent->_pPrizeCoins());
    ShowAmounts(_txtPrizeGems, timedEvent->_pPrizeGems());
}

void ScreenPopupEventInfo::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _closePressed = false;
    PlayClip(_anim.Get(), CLIP_IN);
    PlaySound("GUI_POPUP_APPEAR");
}

void ScreenPopupEventInfo::OnFrame() {
    ScreenBaseProject::OnFrame();
    // Without an animation there is no clip to wait for, and the popup ends on the next frame
    // after the press.
    if (_closePressed && (!_anim || !_anim->IsPlaying(CLIP_OUT))) EndFlow();
}

void ScreenPopupEventInfo::OnBtnClose() {
    if (_closePressed) return;
    _closePressed = true;
    PlayClip(_anim.Get(), CLIP_OUT);
    PlaySound("GUI_POPUP_CLOSE");
}

void ScreenPopupEventInfo::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnClose();
}
