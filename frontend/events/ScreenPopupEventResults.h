/*
 * Shares its clips and board name with ScreenPopupEvent but has no start button: the popup just
 * reads a board and goes back.
 */
#pragma once

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <memory>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine

struct CurrentEventData;

// The board of an ended timed event.
class ScreenPopupEventResults final : public ScreenBaseProject<ScreenPopupEventResults> {
    ENGINE_TYPE(ScreenPopupEventResults, ScreenBaseProject<ScreenPopupEventResults>)
public:
    static constexpr const char* TYPE_NAME = "ScreenPopupEventResults";

    ScreenPopupEventResults() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupEventResults>& type);

    void OnBtnBack();
    // Writes the board's texts; OnFrame calls it when the board reading reports that there is
    // something to show.
    void UpdateScores();

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtTitle;
    engine::Ref<engine::Text> _txtTime;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardRanks;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardNames;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardScores;
    engine::Ref<engine::GameObject> _objUnranked;
    engine::Ref<engine::Text> _txtLeaderboardBestRank;
    engine::Ref<engine::Text> _txtLeaderboardBestName;
    engine::Ref<engine::Text> _txtLeaderboardBestScore;
    engine::Ref<engine::GameObject> _objSpinner;

protected:
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    // Set by the first back press; further presses are ignored until the next show.
    bool _backPressed = false;
    // This flag and the two below hold the progress of the board reading between frames;
    // BoardReading::Step gets all three, and the last one also controls the spinner.
    bool _requestedScores = false;
    bool _filteredScores = false;
    bool _displayedScores = false;
    // Shared ownership keeps the event alive while the popup uses it; null when none was selected
    // at the show.
    std::shared_ptr<CurrentEventData> _currentEventData;
};
