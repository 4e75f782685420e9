#pragma once

#include "round/services/FrontEndScreens.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <memory>
#include <string>

namespace engine {
class Animation;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

// The message popup that announces something new: a feature unlocked on the map, the completion of the
// game, or a level's own feature at the start of its round. It shows a localised message with an optional
// icon and banner and closes on a tap once its first in clip has played.
class ScreenPopupNewFeature final : public ScreenBaseProject<ScreenPopupNewFeature>,
                                    public FrontEndScreens::INewFeaturePopup {
    ENGINE_TYPE(ScreenPopupNewFeature, ScreenBaseProject<ScreenPopupNewFeature>)

public:
    static constexpr const char* TYPE_NAME = "ScreenPopupNewFeature";
    static constexpr const char* ANIM_IN = "ScreenPopupNewFeature_In";
    static constexpr const char* ANIM_OUT = "ScreenPopupNewFeature_Out";

    ScreenPopupNewFeature() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupNewFeature>& type);

    void Initialise(const std::string& message, const std::shared_ptr<engine::Sprite>& icon,
                    const std::shared_ptr<engine::Sprite>& banner) override;
    void OnBtnClose();

    bool _pTapActive() const { return _tapActive; }

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtMessage;
    engine::Ref<engine::Image> _imgIcon;
    engine::Ref<engine::Image> _imgBanner;
    engine::Ref<engine::GameObject> _objPanel;
    engine::Ref<engine::GameObject> _objTick;

protected:
    void OnNewScreensRegistered() override { ScreenBaseProject::OnNewScreensRegistered(); }
    void OnShowScreen() override;
    void OnExitScreen() override { ScreenBaseProject::OnExitScreen(); }
    void OnScreenShowComplete() override { ScreenBaseProject::OnScreenShowComplete(); }
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    bool _appear = false;
    bool _tapActive = false;
    bool _closePressed = false;
};
