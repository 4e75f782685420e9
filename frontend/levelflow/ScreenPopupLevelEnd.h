#pragma once

#include "frontend/levelflow/LevelObjectiveSlot.h"
#include "progress/services/TutorialScreens.h"

#include "round/services/FrontEndScreens.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animation;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The popup at the end of a level round (GAME_OVER: failed, LEVEL_COMPLETE: completed): the outcome, the
// objective rows with the round's progress, the score and the coins and gems of the round. Its show applies
// the round's results once: the score upload, the round's credit, the advance of the map level and the map's
// flags for the unlock. It offers continue (the map), restart (after a failure) and the level's board (after
// a completion).
class ScreenPopupLevelEnd final : public ScreenBaseProject<ScreenPopupLevelEnd>,
                                  public FrontEndScreens::ILevelEndPopup,
                                  public TutorialScreens::ILevelEndPopupHooks {
    ENGINE_TYPE(ScreenPopupLevelEnd, ScreenBaseProject<ScreenPopupLevelEnd>)

public:
    static constexpr const char* TYPE_NAME = "ScreenPopupLevelEnd";
    static constexpr const char* ANIM_IN = "ScreenPopupLevelEnd_In";
    static constexpr const char* ANIM_OUT = "ScreenPopupLevelEnd_Out";
    static constexpr const char* MUSIC_LEVELEND = "MUSIC_LEVELEND";
    static constexpr float MUSIC_CROSSFADE_TIME = 0.2f;
    static constexpr float MUSIC_FADE_OUT_TIME = 0.4f;

    using eLevelEndType = FrontEndScreens::eLevelEndType;

    ScreenPopupLevelEnd() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupLevelEnd>& type);

    // The round's result, written into the one instance; nothing without it.
    static void _pLevelEndType(eLevelEndType levelEndType);
    static void _pScore(uint64_t score);
    void SetLevelEndType(eLevelEndType levelEndType) override;
    void SetScore(uint64_t score) override;
    eLevelEndType GetLevelEndType() const override { return _levelEndType; }
    uint64_t GetScore() const override { return _score; }

    bool _pContinueInteractable() const { return _continueInteractable; }
    void _pContinueInteractable(bool interactable) override { _continueInteractable = interactable; }
    engine::Vector2 GetCollectionsScreenPoint() const override;

    void Initialise(int endedLevel);
    void InitialiseCollections();
    void InitialiseActiveButtons();
    void UploadScoreToLeaderboard();

    void OnBtnContinue();
    void OnBtnRestart();
    void OnBtnLeaderboards();

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    std::vector<engine::Ref<LevelObjectiveSlot>> _levelObjectiveSlots;
    engine::Ref<engine::Text> _txtLevel;
    engine::Ref<engine::Text> _txtScore;
    engine::Ref<engine::Text> _txtCoins;
    engine::Ref<engine::Text> _txtGems;
    engine::Ref<engine::GameObject> _objFailed;
    engine::Ref<engine::GameObject> _objPassed;
    engine::Ref<engine::GameObject> _objCollections;
    engine::Ref<engine::RectTransform> _rectTransCollections;
    engine::Ref<engine::GameObject> _objButtonRestart;
    engine::Ref<engine::GameObject> _objButtonLeaderboard;
    engine::Ref<engine::GameObject> _objButtonContinue;
    engine::Ref<engine::Button> _btnRestart;
    engine::Ref<engine::Button> _btnLeaderboard;
    engine::Ref<engine::Button> _btnContinue;

protected:
    void OnNewScreensRegistered() override { ScreenBaseProject::OnNewScreensRegistered(); }
    void OnShowScreen() override;
    void OnExitScreen() override { ScreenBaseProject::OnExitScreen(); }
    void OnScreenShowComplete() override { ScreenBaseProject::OnScreenShowComplete(); }
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    // The upload, the credit and the map level, once per result the round hands over.
    void ApplyResults();
    void SetMapFlags();
    void PressOut(bool& pressed);

    eLevelEndType _levelEndType = eLevelEndType::FAILED;
    uint64_t _score = 0;
    int _endedLevel = 0;
    bool _leaderboardPermission = false;
    bool _continueInteractable = true;
    bool _continuePressed = false;
    bool _restartPressed = false;
    // The result of the last round has been applied; a new result clears it.
    bool _resultsApplied = false;
    // The saved high score of the level from before this round's credit.
    uint64_t _highScoreBefore = 0;
};
