#pragma once

#include "frontend/levelflow/LeaderboardBoard.h"
#include "frontend/levelflow/LevelObjectiveSlot.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animation;
class Button;
class GameObject;
class Text;
}  // namespace engine

// The popup that introduces a level before its round: title, objective rows, time or move limit, the hard
// badge, the tutorial's intro on tutorial levels, the saved best score, and on a second tab the level's
// leaderboard. Its start button begins the round. The opener sets the round's level and whether the popup
// offers a close button before it shows the popup.
class ScreenPopupLevelInfo final : public ScreenBaseProject<ScreenPopupLevelInfo>, public LeaderboardBoard {
    ENGINE_TYPE(ScreenPopupLevelInfo, ScreenBaseProject<ScreenPopupLevelInfo>)

public:
    static constexpr const char* TYPE_NAME = "ScreenPopupLevelInfo";
    static constexpr const char* LOG_TAG = "[ScreenPopupLevelInfo] ";
    static constexpr const char* ANIM_IN = "ScreenPopupLevelInfo_In";
    static constexpr const char* ANIM_BACK = "ScreenPopupLevelInfo_Back";
    static constexpr const char* ANIM_OUT_TO_BLACK = "ScreenPopupLevelInfo_Out_ToBlack";
    static constexpr float MUSIC_FADE_OUT_TIME = 0.5f;
    // The most a level round can score; a board score above it is not taken as the player's best.
    static constexpr uint64_t MAX_LEVEL_SCORE = 999'999'999;

    ScreenPopupLevelInfo() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupLevelInfo>& type);

    bool _pButtonCloseVisible() const { return _buttonCloseVisible; }
    void _pButtonCloseVisible(bool visible) { _buttonCloseVisible = visible; }
    int _pLevel() const { return _level; }

    void Initialise(int level);
    void UploadBestScoreToLeaderboard();
    void UpdateScores() override;

    void OnBtnBack();
    void OnBtnStartGame();
    void OnBtnInfo();
    void OnBtnLeaderboard();

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    std::vector<engine::Ref<LevelObjectiveSlot>> _levelObjectiveSlots;
    engine::Ref<engine::Text> _txtLevel;
    engine::Ref<engine::Text> _txtTimeLimit;
    engine::Ref<engine::Text> _txtMovesLimit;
    engine::Ref<engine::Text> _txtTutorialInfo;
    engine::Ref<engine::Text> _txtBestScore;
    engine::Ref<engine::Text> _txtBestRank;
    engine::Ref<engine::GameObject> _objPanelInfo;
    engine::Ref<engine::GameObject> _objPanelLeaderboard;
    engine::Ref<engine::GameObject> _objHardLevel;
    engine::Ref<engine::GameObject> _objCrownIcon;
    engine::Ref<engine::GameObject> _objTimerIcon;
    engine::Ref<engine::GameObject> _objMovesIcon;
    engine::Ref<engine::GameObject> _objObjectives;
    engine::Ref<engine::GameObject> _objYourBest;
    engine::Ref<engine::GameObject> _objTutorial;
    engine::Ref<engine::GameObject> _objBtnClose;
    engine::Ref<engine::GameObject> _objImgLeaderboard;
    engine::Ref<engine::GameObject> _objImgLeaderboardSpinner;
    engine::Ref<engine::GameObject> _objImgLeaderboardLock;
    engine::Ref<engine::Button> _btnLeaderBoard;

protected:
    void OnNewScreensRegistered() override { ScreenBaseProject::OnNewScreensRegistered(); }
    void OnShowScreen() override;
    void OnExitScreen() override { ScreenBaseProject::OnExitScreen(); }
    void OnScreenShowComplete() override { ScreenBaseProject::OnScreenShowComplete(); }
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    // Logged in, the platform enabled, LEADERBOARDS unlocked and leaderboards enabled.
    static bool CanReadBoard();
    void StartRound();

    int _level = 0;
    bool _buttonCloseVisible = false;
    bool _backPressed = false;
    bool _startPressed = false;
};
