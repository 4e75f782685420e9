/*
 * Declares a popup that lists badge counts in parallel columns. One board row is the same index
 * taken from the rank list, the name list and the seven score lists, while the single best-score
 * texts form the player's own line. The private flags carry the reading and closing state from
 * frame to frame.
 */
#pragma once

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine

struct CurrentEventData;

// The badge leaderboard: ten rows, each with seven badge counts (gold cup first, bronze badge last), and
// the player's own counts.
class ScreenPopupEventTrophies final : public ScreenBaseProject<ScreenPopupEventTrophies> {
    ENGINE_TYPE(ScreenPopupEventTrophies, ScreenBaseProject<ScreenPopupEventTrophies>)
public:
    static constexpr const char* TYPE_NAME = "ScreenPopupEventTrophies";
    // Sizes the arrays of Columns() and BestCounts(); a change also needs matching fields, their
    // registration in Describe and both initialiser lists.
    static constexpr int BADGE_COLUMNS = 7;

    ScreenPopupEventTrophies() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupEventTrophies>& type);

    void OnBtnBack();
    // Writes what the leaderboard controller holds at that moment, so it belongs after the
    // reading; OnFrame calls it when the reading step answers true.
    void UpdateScores();

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardRanks;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardNames;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardScoresA;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardScoresB;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardScoresC;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardScoresD;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardScoresE;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardScoresF;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardScoresG;
    engine::Ref<engine::Text> _txtLeaderboardBestScoreA;
    engine::Ref<engine::Text> _txtLeaderboardBestScoreB;
    engine::Ref<engine::Text> _txtLeaderboardBestScoreC;
    engine::Ref<engine::Text> _txtLeaderboardBestScoreD;
    engine::Ref<engine::Text> _txtLeaderboardBestScoreE;
    engine::Ref<engine::Text> _txtLeaderboardBestScoreF;
    engine::Ref<engine::Text> _txtLeaderboardBestScoreG;
    engine::Ref<engine::GameObject> _objSpinner;

protected:
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    std::array<const std::vector<engine::Ref<engine::Text>>*, BADGE_COLUMNS> Columns() const;
    std::array<engine::Text*, BADGE_COLUMNS> BestCounts() const;

    // Set by the first back press and cleared at the next show.
    bool _backPressed = false;
    // OnFrame passes these three flags together to BoardReading::Step, and OnShowScreen clears
    // them together.
    bool _requestedScores = false;
    bool _filteredScores = false;
    bool _displayedScores = false;
    std::shared_ptr<CurrentEventData> _currentEventData;
};
