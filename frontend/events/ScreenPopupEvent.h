#pragma once

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class GameObject;
class Text;
}  // namespace engine

struct CurrentEventData;

// The entry of a timed event: its title, time left, entry cost and board; start takes the entry cost in
// coins and starts an event round through the game flow.
class ScreenPopupEvent final : public ScreenBaseProject<ScreenPopupEvent> {
    ENGINE_TYPE(ScreenPopupEvent, ScreenBaseProject<ScreenPopupEvent>)
public:
    static constexpr const char* TYPE_NAME = "ScreenPopupEvent";
    static constexpr const char* LOG_TAG = "[ScreenPopupEvent] ";
    static constexpr const char* CLIP_IN = "ScreenPopupEvent_In";
    static constexpr const char* CLIP_OUT = "ScreenPopupEvent_Out";
    static constexpr const char* CLIP_BACK = "ScreenPopupEvent_Back";

    ScreenPopupEvent() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupEvent>& type);

    void OnBtnBack();
    void OnBtnStart();
    void UpdateScores();
    // The board of an event: "event_" and its id.
    static std::string LeaderboardId(const CurrentEventData& eventData);

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtTitle;
    engine::Ref<engine::Text> _txtTimer;
    engine::Ref<engine::Text> _txtCost;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardRanks;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardNames;
    std::vector<engine::Ref<engine::Text>> _txtLeaderboardScores;
    engine::Ref<engine::GameObject> _objUnranked;
    engine::Ref<engine::Text> _txtLeaderboardBestRank;
    engine::Ref<engine::Text> _txtLeaderboardBestName;
    engine::Ref<engine::Text> _txtLeaderboardBestScore;
    engine::Ref<engine::GameObject> _objStart;
    engine::Ref<engine::Button> _btnStart;
    engine::Ref<engine::GameObject> _objSpinner;

protected:
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    void RefreshPanel();

    bool _backPressed = false;
    bool _startPressed = false;
    // The popup has acted on its back or start press in this show.
    bool _flowEnded = false;
    bool _requestedScores = false;
    bool _filteredScores = false;
    bool _displayedScores = false;
    std::shared_ptr<CurrentEventData> _currentEventData;
};
