#pragma once

#include "progress/services/ProgressScreens.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class EventSlot;
struct CurrentEventData;

// The hub's events tab: the timed events the event client has downloaded, running ones under one header
// and ended ones under another, each on a card. Its 5 running and 20 ended cards and both headers are made
// once and reused; the list is built again whenever the client's table is ready after a show or a refresh.
class ScreenEvents final : public ScreenBaseProject<ScreenEvents>, public ProgressScreens::IEvents {
    ENGINE_TYPE(ScreenEvents, ScreenBaseProject<ScreenEvents>)
public:
    static constexpr const char* TYPE_NAME = "ScreenEvents";
    static constexpr int ACTIVE_SLOTS = 5;
    static constexpr int ENDED_SLOTS = 20;

    ScreenEvents() = default;
    static void Describe(engine::TypeBuilder<ScreenEvents>& type);

    void ForceRefresh() override { _hasInitialised = false; }
    bool _pFromGame() const { return _fromGame; }
    void _pFromGame(bool fromGame) { _fromGame = fromGame; }
    void OnBtnEvent(const std::shared_ptr<CurrentEventData>& eventData);
    void OnBtnResults(const std::shared_ptr<CurrentEventData>& eventData);
    void OnBtnInfo(const std::shared_ptr<CurrentEventData>& eventData);
    void OnBtnTrophies();
    const std::vector<engine::Ref<EventSlot>>& _pActiveSlots() const { return _activeSlots; }
    const std::vector<engine::Ref<EventSlot>>& _pEndedSlots() const { return _endedSlots; }
    bool _pHasInitialised() const { return _hasInitialised; }

    // Editor values.
    engine::Ref<engine::GameObject> _slotTemplate;
    engine::Ref<engine::GameObject> _headerActiveTemplate;
    engine::Ref<engine::GameObject> _headerEndedTemplate;
    engine::Ref<engine::Transform> _transContent;
    engine::Ref<engine::Transform> _transSpinner;
    engine::Ref<engine::GameObject> _objTrophyButton;

protected:
    void OnNewScreensRegistered() override;
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    void InitialiseSlots();
    void TryInitialise();
    void CreateSlots(int count, std::vector<engine::Ref<EventSlot>>& slots);

    bool _fromGame = false;
    bool _hasInitialised = false;
    std::vector<engine::Ref<EventSlot>> _activeSlots;
    std::vector<engine::Ref<EventSlot>> _endedSlots;
    engine::Ref<engine::GameObject> _headerActive;
    engine::Ref<engine::GameObject> _headerEnded;
};
