#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <memory>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct CurrentEventData;

// One card of the events tab: an event's title, its short description naming the first prize, its timer
// and the parts that tell the player where they stand. The card shares the event with the event client's
// table and owns nothing of it.
class EventSlot final : public engine::Component {
    ENGINE_TYPE(EventSlot, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "EventSlot";
    // The prize a ranking past the end of the design data's prize table pays.
    static constexpr uint64_t FALLBACK_PRIZE_COINS = 1000;
    static constexpr uint64_t FALLBACK_PRIZE_GEMS = 5;

    EventSlot() = default;
    static void Describe(engine::TypeBuilder<EventSlot>& type);

    void Initialise(std::shared_ptr<CurrentEventData> eventData);
    void UpdateSlot();
    void OnBtnEvent();
    void OnBtnInfo();
    void OnBtnResults();
    void OnBtnClaimPrize();
    int _pID() const { return _id; }
    const std::shared_ptr<CurrentEventData>& _pEventData() const { return _eventData; }

    // Editor values.
    engine::Ref<engine::Text> _txtTitle;
    engine::Ref<engine::Text> _txtTimer;
    engine::Ref<engine::Text> _txtDescription;
    engine::Ref<engine::Image> _imgPanel;
    engine::Ref<engine::GameObject> _objClaimPrize;
    engine::Ref<engine::GameObject> _objViewResults;
    engine::Ref<engine::GameObject> _objDescription;
    engine::Ref<engine::GameObject> _objCalculatingPrizes;
    engine::Ref<engine::GameObject> _objDidNotPlace;
    engine::Ref<engine::GameObject> _objPrizeClaimed;
    engine::Ref<engine::Button> _btnEvent;
    int _type = 0;

protected:
    void OnFrame() override;

private:
    std::shared_ptr<CurrentEventData> _eventData;
    int _id = 0;
};
