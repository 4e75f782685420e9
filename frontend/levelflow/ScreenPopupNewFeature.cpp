/*
 * Shows a message with an optional icon and banner and holds back the closing tap until the in
 * clip has played. Initialise fills the content, showing starts the clip, and OnFrame then brings
 * in the tick and accepts taps. A close press starts the out clip, after which OnFrame ends the
 * flow.
 */
#include "frontend/levelflow/ScreenPopupNewFeature.h"

#include "frontend/common/ScreenParts.h"
#include "frontend/common/ScreenText.h"

#include "framework/screens/PopupHelpers.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupNewFeature)

using BraskEngine::PopupHelpers::PlaySound;
using ScreenParts::SetActive;

void ScreenPopupNewFeature::Describe(engine::TypeBuilder<ScreenPopupNewFeature>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtMessage);
    ENGINE_FIELD(type, _imgIcon);
    ENGINE_FIELD(type, _imgBanner);
    ENGINE_FIELD(type, _objPanel);
    ENGINE_FIELD(type, _objTick);
    type.Method("OnBtnClose", &ScreenPopupNewFeature::OnBtnClose);
}

void ScreenPopupNewFeature::Initialise(const std::string& message, const std::shared_ptr<engine::Sprite>& icon,
                                       const std::shared_ptr<engine::Sprite>& banner) {
    ScreenParts::SetText(_txtMessage.Get(), ScreenText::ArabicHighlights(message));
    if (_imgIcon) {
        _imgIcon->SetSprite(icon);
        // Only a real sprite has a size to take over. With none, the icon's object is hidden
        // instead.
        if (icon) _imgIcon->SetNativeSize();
        SetActive(&_imgIcon->GetGameObject(), icon != nullptr);
    }
    if (_imgBanner) {
        _imgBanner->SetSprite(banner);
        SetActive(&_imgBanner->GetGameObject(), banner != nullptr);
    }
}

void ScreenPopupNewFeature::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _closePressed = false;
    ScreenParts::PlayClip(_anim.Get(), ANIM_IN);
    _appear = true;
    // The appear sound of every popup of the front end.
    PlaySound("GUI_POPUP_APPEAR");
    SetActive(_objTick.Get(), false);
    engine::Canvas::ForceUpdateCanvases();
    if (_objPanel) {
        if (auto* layout = _objPanel->GetComponent<engine::VerticalLayoutGroup>()) {
            // The order leaves the group enabled, whatever its state was before.
            layout->SetEnabled(false);
            layout->SetEnabled(true);
        }
    }
}

void ScreenPopupNewFeature::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (!_anim) return;
    // Clearing _appear makes this happen once per showing, on the first frame after the in clip.
    if (_appear && !_anim->IsPlaying(ANIM_IN)) {
        SetActive(_objTick.Get(), true);
        _appear = false;
        _tapActive = true;
    }
    if (_closePressed && !_anim->IsPlaying(ANIM_OUT)) EndFlow();
}

void ScreenPopupNewFeature::OnBtnClose() {
    // Drops taps made too early as well as repeated ones.
    if (!_tapActive || _closePressed) return;
    _closePressed = true;
    ScreenParts::PlayClip(_anim.Get(), ANIM_OUT);
    PlaySound("GUI_POPUP_CLOSE");
}

void ScreenPopupNewFeature::OnDeviceBackButtonPressed(bool& isHandled) {
    // Before taps are active the press is not claimed, so isHandled stays false for the caller.
    if (!_tapActive || isHandled) return;
    isHandled = true;
    OnBtnClose();
}
