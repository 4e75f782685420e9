#pragma once

#include "frontend/common/ScreenParts.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/screens/ScreenBaseProject.h"

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

// The small information popups that show with "GenericPopup_In" and close once with "GenericPopup_Out" on
// their close button or the back key (boost info, side-bet info, hand info). The derived class keeps the
// design's name, registers its fields with DescribeClose and says whether its close also sounds "GUI_BACK"
// (static constexpr bool CLOSE_SOUNDS_BACK), and declares ENGINE_TYPE(Derived, ScreenBaseProject<Derived>).
//   class ScreenPopupBoostInfo final : public GenericPopup<ScreenPopupBoostInfo> { ... };
template <class Derived>
class GenericPopup : public ScreenBaseProject<Derived> {
public:
    static constexpr const char* ANIM_IN = "GenericPopup_In";
    static constexpr const char* ANIM_OUT = "GenericPopup_Out";

    engine::Ref<engine::Animation> _anim;

    void OnBtnClose() {
        if (_closePressed) return;
        _closePressed = true;
        ScreenParts::PlayClip(_anim.Get(), ANIM_OUT);
        if constexpr (Derived::CLOSE_SOUNDS_BACK) BraskEngine::PopupHelpers::PlaySound("GUI_BACK");
        BraskEngine::PopupHelpers::PlaySound("GUI_POPUP_CLOSE");
    }

protected:
    GenericPopup() = default;

    static void DescribeClose(engine::TypeBuilder<Derived>& type) {
        type.Field("_anim", static_cast<engine::Ref<engine::Animation> Derived::*>(&GenericPopup::_anim));
        type.Method("OnBtnClose", static_cast<void (Derived::*)()>(&GenericPopup::OnBtnClose));
    }

    void OnNewScreensRegistered() override { ScreenBaseProject<Derived>::OnNewScreensRegistered(); }
    void OnShowScreen() override {
        ScreenBaseProject<Derived>::OnShowScreen();
        _closePressed = false;
        ScreenParts::PlayClip(_anim.Get(), ANIM_IN);
        BraskEngine::PopupHelpers::PlaySound("GUI_POPUP_APPEAR");
    }
    void OnExitScreen() override { ScreenBaseProject<Derived>::OnExitScreen(); }
    void OnScreenShowComplete() override { ScreenBaseProject<Derived>::OnScreenShowComplete(); }
    void OnFrame() override {
        ScreenBaseProject<Derived>::OnFrame();
        if (_anim && _closePressed && !_anim->IsPlaying(ANIM_OUT)) this->EndFlow();
    }
    void OnDeviceBackButtonPressed(bool& isHandled) override {
        if (isHandled) return;
        isHandled = true;
        OnBtnClose();
    }

    bool _closePressed = false;
};
