/*
 * Declares a popup built from two bases: one gives it the screen's life cycle, the other the
 * board's rows, reading state and scores. The popup itself adds only the level and the closing.
 */
#pragma once

#include "frontend/levelflow/LeaderboardBoard.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine

// The board of one level, opened from the level-end popup and closing back to it.
class ScreenPopupLevelLeaderboard final : public ScreenBaseProject<ScreenPopupLevelLeaderboard>,
                                          public LeaderboardBoard {
    ENGINE_TYPE(ScreenPopupLevelLeaderboard, ScreenBaseProject<ScreenPopupLevelLeaderboard>)

public:
    static constexpr const char* TYPE_NAME = "ScreenPopupLevelLeaderboard";
    static constexpr const char* ANIM_IN = "ScreenPopupLevelLeaderboard_In";
    static constexpr const char* ANIM_OUT = "ScreenPopupLevelLeaderboard_Out";

    ScreenPopupLevelLeaderboard() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupLevelLeaderboard>& type);

    void Initialise(int level);
    // Adds nothing to the shared board, unlike the level info popup, which also updates a rank and
    // the saved best score.
    void UpdateScores() override { LeaderboardBoard::UpdateScores(); }
    void OnBtnBack();

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtLevelNumber;
    engine::Ref<engine::GameObject> _objSpinner;

protected:
    void OnNewScreensRegistered() override { ScreenBaseProject::OnNewScreensRegistered(); }
    void OnShowScreen() override;
    void OnExitScreen() override { ScreenBaseProject::OnExitScreen(); }
    void OnScreenShowComplete() override { ScreenBaseProject::OnScreenShowComplete(); }
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    // Set by Initialise and used by OnFrame to name the board it reads.
    int _level = 0;
    // Set by the first back press and cleared on the next showing; OnFrame ends the flow while it
    // is set and the out clip is over.
    bool _backPressed = false;
};
