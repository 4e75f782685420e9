/*
 * Fits a second rect of a game screen to the device safe area and answers whether the platform's
 * access button is wanted. A show refits the rect, and later frames compare the current area with
 * the last one applied, so a changed area is followed without setting the same anchors again. The
 * overrides run the base screen's step first, and a screen without a border rect skips the
 * fitting.
 */
#include "framework/screens/ScreenBaseProject.h"

#include "framework/services/PlatformLogin.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace {
[[maybe_unused]] const bool screenBaseProjectRegistered =
    (engine::TypeRegistry::Register(ScreenBaseProject<>::StaticType()), true);
}  // namespace

void ScreenBaseProject<void>::Describe(engine::TypeBuilder<ScreenBaseProject>& type) {
    ENGINE_FIELD(type, _screenBorderSafeRect);
    ENGINE_FIELD(type, _nameForAnalytics);
    ENGINE_FIELD(type, _kavenorButtonType);
    ENGINE_FIELD(type, _kavenorCheckLoggedIn);
}

void ScreenBaseProject<void>::OnCreate() {
    ScreenBase::OnCreate();
    engine::GameObject* camera = engine::GameObject::Find(UI_CAMERA_OBJECT_NAME);
    _uiCamera = camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr;
}

void ScreenBaseProject<void>::OnShowScreen() {
    ScreenBase::OnShowScreen();
    if (_pUseBorderSafeArea()) RefeshScreenBorderSafe();
    if (_kavenorCheckLoggedIn) BraskEngine::PlatformLogin::CheckLoggedIn();
}

void ScreenBaseProject<void>::OnFrame() {
    ScreenBase::OnFrame();
    if (_pUseBorderSafeArea()) RefeshScreenBorderSafe();
}

engine::Rect ScreenBaseProject<void>::GetSafeArea() { return engine::Screen::SafeArea(); }

void ScreenBaseProject<void>::RefeshScreenBorderSafe() {
    const engine::Rect safeArea = GetSafeArea();
    // The stored area starts as a zero rect, so the first real safe area differs from it and is
    // applied.
    if (SameRect(safeArea, _lastBorderSafeArea)) return;
    ApplyBorderSafeArea(safeArea);
}

void ScreenBaseProject<void>::ApplyBorderSafeArea(const engine::Rect& safeArea) {
    engine::RectTransform* rect = _screenBorderSafeRect.Get();
    if (rect == nullptr) return;
    // Stored only when a rect is there to take it, or a later refresh would count the area as
    // already applied.
    _lastBorderSafeArea = safeArea;
    ApplySafeAreaAnchors(*rect, safeArea);
}

bool ScreenBaseProject<void>::GetKavenorButtonDesired(BraskEngine::ScreenBase* screen) {
    if (screen == nullptr) return false;
    const BraskEngine::ScreenBase::ScreenPredicate asksForButton([](BraskEngine::ScreenBase& visited) {
        // A screen that is not a game screen fails the cast and is passed over.
        const auto* gameScreen = dynamic_cast<const ScreenBaseProject<>*>(&visited);
        return gameScreen != nullptr && gameScreen->_kavenorButtonType != 0;
    });
    return screen->FindLayer(true, asksForButton) != nullptr;
}
