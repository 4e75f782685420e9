#pragma once

#include "framework/screens/ScreenBaseProject.h"
#include "round/services/FrontEndScreens.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <memory>

namespace engine {
class Animation;
class Text;
}  // namespace engine

struct CurrentEventData;

// The end of an event round: the score, sent to the event's board; continue pays the round's gems and goes
// back to the events tab, which opens the event's entry again.
class ScreenPopupEventRoundEnd final : public ScreenBaseProject<ScreenPopupEventRoundEnd>,
                                       public FrontEndScreens::IEventRoundEndPopup {
    ENGINE_TYPE(ScreenPopupEventRoundEnd, ScreenBaseProject<ScreenPopupEventRoundEnd>)
public:
    static constexpr const char* TYPE_NAME = "ScreenPopupEventRoundEnd";
    static constexpr const char* CLIP_IN = "ScreenPopupLevelEnd_In";
    static constexpr const char* CLIP_OUT = "ScreenPopupLevelEnd_Out";

    ScreenPopupEventRoundEnd() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupEventRoundEnd>& type);

    // The round's score, set by the play screen as an event round ends; nothing without the popup.
    static void _pScore(uint64_t score);
    void SetScore(uint64_t score) override { _score = score; }
    uint64_t GetScore() const override { return _score; }
    void OnBtnContinue();

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtScore;
    engine::Ref<engine::Text> _txtEventName;

protected:
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    void SubmitScore() const;

    bool _exiting = false;
    // The continue sequence has run in this show.
    bool _continued = false;
    std::shared_ptr<CurrentEventData> _currentEventData;
    uint64_t _score = 0;
};
