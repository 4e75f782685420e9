#pragma once

#include "framework/screens/ScreenBase.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Rect.h"

#include <string>

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

template <class T = void>
class ScreenBaseProject;

// The game's layer over the framework screen, the base of every game screen and popup (through
// ScreenBaseProject<T>): a second rect that follows the device safe area (the border), a name for
// analytics, the rule whether the games platform's access button shows while the screen is current, and
// a platform login check at every show.
//   if (ScreenBaseProject<>::GetKavenorButtonDesired(current)) ...
template <>
class ScreenBaseProject<void> : public BraskEngine::ScreenBase {
    ENGINE_TYPE_INLINE(ScreenBaseProject, BraskEngine::ScreenBase, "ScreenBaseProject")
public:
    static constexpr const char* UI_CAMERA_OBJECT_NAME = "UICamera";

    ScreenBaseProject() = default;
    static void Describe(engine::TypeBuilder<ScreenBaseProject>& type);

    // Editor values.
    engine::Ref<engine::RectTransform> _screenBorderSafeRect;
    std::string _nameForAnalytics;
    // Not 0: the screen asks for the platform's access button.
    int _kavenorButtonType = 0;
    // Every show asks the platform for a login check.
    bool _kavenorCheckLoggedIn = false;

    const std::string& _pNameForAnalytics() const { return _nameForAnalytics; }
    bool _pUseBorderSafeArea() const { return static_cast<bool>(_screenBorderSafeRect); }
    engine::Camera* _pUiCamera() const { return _uiCamera.Get(); }

    // The device's current safe area, in pixels.
    static engine::Rect GetSafeArea();
    // The access-button rule: the screen or one of its layers is a game screen with a button type.
    static bool GetKavenorButtonDesired(BraskEngine::ScreenBase* screen);

protected:
    void OnCreate() override;
    void OnShowScreen() override;
    void OnFrame() override;

private:
    void RefeshScreenBorderSafe();
    void ApplyBorderSafeArea(const engine::Rect& safeArea);

    engine::Rect _lastBorderSafeArea{0, 0, 0, 0};
    engine::Ref<engine::Camera> _uiCamera;
};

// A game screen class T (deriving from ScreenBaseProject<T>) that publishes its one instance: null until
// the screen facade registers a T, then that screen (absent once it is destroyed).
//   class ScreenPopupPause : public ScreenBaseProject<ScreenPopupPause> { ... };
//   ScreenPopupPause* pause = ScreenPopupPause::_pInstance();
template <class T>
class ScreenBaseProject : public ScreenBaseProject<void> {
    ENGINE_TYPE_INLINE(ScreenBaseProject, ScreenBaseProject<void>, "ScreenBaseProject")
public:
    static T* _pInstance() { return _instance.Get(); }

protected:
    ScreenBaseProject() = default;

    void OnRegisterScreen() override {
        ScreenBaseProject<void>::OnRegisterScreen();
        _instance = static_cast<T*>(this);
    }

private:
    inline static engine::Ref<T> _instance;
};
