#pragma once

#include "progress/tutorial/FingerMotion.h"
#include "round/cards/GameDefines.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

class DisplayCardFtue;

// The popup the tutorial lays over the game: a text panel that shows the queued messages one at a time and
// closes on the player's next tap or card drag, and a pointing finger that demonstrates a drag, taps a spot
// or points at a list of spots, with an optional highlight, rings and a half-transparent demonstration card.
// It changes no game state itself. Messages in ScreenPopupFtue.cpp, the finger in ScreenPopupFtueFinger.cpp.
//   overlay->AddMessage(text, {0, 2000, 0});
//   overlay->InitFingerTap(point, GameDefines::eFtueFingerDirection::REGULAR, true);
class ScreenPopupFtue final : public ScreenBaseProject<ScreenPopupFtue> {
    ENGINE_TYPE(ScreenPopupFtue, ScreenBaseProject<ScreenPopupFtue>)
public:
    static constexpr const char* TYPE_NAME = "ScreenPopupFtue";
    static constexpr const char* ANIM_TEXT_PANEL_IN = "FtueTextPanel_In";
    static constexpr const char* ANIM_TEXT_PANEL_OUT = "FtueTextPanel_Out";
    static constexpr const char* SFX_APPEAR = "GUI_FTUE_POPUP_APPEAR";
    static constexpr const char* SFX_CLOSE = "GUI_FTUE_POPUP_CLOSE";

    using eFtueTextState = GameDefines::eFtueTextState;
    using eFtueFingerState = GameDefines::eFtueFingerState;
    using eFtueFingerDirection = GameDefines::eFtueFingerDirection;

    ScreenPopupFtue() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupFtue>& type);

    // Layout parts, by role.
    engine::Ref<engine::RectTransform> _rectTextPanel;
    engine::Ref<engine::Text> _txtMessage;
    engine::Ref<engine::Animation> _animTextPanel;
    engine::Ref<engine::GameObject> _continuePrompt;
    engine::Ref<engine::GameObject> _tapCatcher;
    engine::Ref<engine::GameObject> _highlight;
    engine::Ref<engine::GameObject> _rings;
    engine::Ref<engine::RectTransform> _rectFinger;
    engine::Ref<engine::RectTransform> _rectFingerImage;
    engine::Ref<engine::Image> _imgFinger;
    std::shared_ptr<engine::Sprite> _sprFingerUp;
    std::shared_ptr<engine::Sprite> _sprFingerDown;
    engine::Ref<engine::CanvasGroup> _fadeFinger;
    engine::Ref<DisplayCardFtue> _displayCard;
    engine::Ref<engine::CanvasGroup> _fadeCard;
    engine::Ref<engine::RectTransform> _rectScreen;
    engine::AnimationCurve _animCurveFingerDrag;

    // Queues the parsed message with the panel position; a message already queued is dropped.
    void AddMessage(const std::string& message, const engine::Vector3& position);
    std::string ParseText(const std::string& text) const;
    void Finish();
    void SetTextPosition(const engine::Vector3& pos) { (void)pos; }

    void InitFingerDrag(engine::Vector2 srcPos, engine::Vector2 dstPos, bool withCard, bool showHighlight);
    void InitFingerTap(engine::Vector2 srcPos, eFtueFingerDirection direction, bool showHighlight);
    void UpdateFingerTapPosition(engine::Vector2 srcPos);
    void InitFingerPoint(const std::vector<engine::Vector2>& srcPos, eFtueFingerDirection direction, float pointTime,
                         bool withRings, bool showHighlight);
    void UpdateFingerPointPosition(const std::vector<engine::Vector2>& srcPos);
    void DismissFinger();
    void InitCard(GameDefines::eValue value, GameDefines::eSuit suit);
    void SetTapActive(bool active);
    void OnBtnTap() { _potentialTap = true; }

    const std::vector<std::string>& _pMessageList() const { return _messageList; }
    const std::vector<engine::Vector3>& _pMessagePositions() const { return _messagePositions; }
    bool _pPotentialTap() const { return _potentialTap; }
    void _pPotentialTap(bool tap) { _potentialTap = tap; }

    // Read-only views for the screens and tests that follow the overlay.
    eFtueTextState _pMessageStage() const { return _messageStage; }
    eFtueFingerState _pFingerStage() const { return _fingerStage; }
    eFtueFingerDirection _pFingerDirection() const { return _fingerDirection; }
    float _pFingerAlpha() const { return _fingerAlpha; }
    bool _pExiting() const { return _exiting; }
    const std::vector<engine::Vector3>& _pFingerPointSrcPos() const { return _fingerPointSrcPos; }
    int _pFingerPointIndex() const { return _fingerPointIndex; }
    // Where the finger demonstrates: the drag's start and end, the tap spot, in the screen rectangle's space.
    engine::Vector3 _pFingerSrcPos() const { return _fingerSrcPos; }
    engine::Vector3 _pFingerDstPos() const { return _fingerDstPos; }

protected:
    void OnCreate() override;
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    void UpdateMessages();
    void OpenFirstMessage();
    void UpdateFinger();
    void UpdateFingerPhase(float deltaTime, bool& pressed);
    void FadeIn(float deltaTime, eFtueFingerState next);
    void FadeOut(float deltaTime, eFtueFingerState atZero);
    void TapMotion(bool& pressed);
    void PointMotion();
    void PlaceFinger(const engine::Vector3& position);
    void OffsetFingerImage(const FingerMotion::Pose& pose);
    void UpdateFinishing();
    engine::Vector3 MapToScreenRect(engine::Vector2 screenPoint) const;
    static void SetShown(const engine::Ref<engine::GameObject>& part, bool shown);

    std::vector<std::string> _messageList;
    std::vector<engine::Vector3> _messagePositions;
    eFtueTextState _messageStage = eFtueTextState::WAIT_TEXT;
    eFtueFingerState _fingerStage = eFtueFingerState::IDLE;
    float _fingerAlpha = 0;
    float _fingerCounter = 0;
    engine::Vector3 _fingerSrcPos;
    engine::Vector3 _fingerDstPos;
    std::vector<engine::Vector3> _fingerPointSrcPos;
    float _fingerDragTime = 0;
    int _fingerPointIndex = 0;
    float _fingerPointTime = 0;
    float _fingerPointMaxTime = 0;
    eFtueFingerDirection _fingerDirection = eFtueFingerDirection::REGULAR;
    float _cardAlpha = 0;
    float _fingerDragAlpha = 1;
    bool _potentialTap = false;
    bool _exiting = false;
};
