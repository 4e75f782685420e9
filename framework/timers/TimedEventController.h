#pragma once

#include "framework/services/SaveDataService.h"
#include "framework/timers/ITimedEvent.h"
#include "framework/timers/TimedEventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <optional>
#include <string>
#include <vector>

namespace BraskEngine {

// Named countdowns that survive restarts: a timer starts for a duration on the game clock, completes with
// its callback once its expiry has come, and is saved with the save data (group "TEC", key "D") whenever
// the save data saves. The component drives and saves the timers; it survives scene loads and is made on
// demand as "TimedEventManager". Timers load when it is made: callbacks registered before a load must be
// registered again, and a timer whose expiry passed while the application was closed completes at the
// first update after its callback is back. Saved timers that cannot be read are logged and left out. A
// second controller is a duplicate: it logs a warning and removes itself, leaving the timers as they are.
//   TimedEventController::StartEvent(event, 3600);
//   TimedEventController::RegisterTimedEvent(event, {this, &Chest::OnOpened});
class TimedEventController final : public engine::Component {
    ENGINE_TYPE(TimedEventController, engine::Component)
public:
    static constexpr const char* SAVE_DATA_GROUP_ID = "TEC";
    static constexpr const char* SAVE_DATA_KEY = "D";
    static constexpr const char* OBJECT_NAME = "TimedEventManager";
    static constexpr const char* LOG_TAG = "[TimedEventController] ";

    struct Stats {
        int _registered = 0;
        int _expired = 0;
        int _active = 0;
    };

    static void EnsureInstance();
    static TimedEventController* _pInstance() { return _instance.Get(); }
    // The save group, made on first use; none without save data.
    static const SaveDataService::GroupPtr& _pSaveDataGroup();

    // Replaces the timers by those saved, when something is saved.
    static void Load();
    static void Save();

    // Starts the timer unless it is active.
    static void StartEvent(ITimedEvent& timedEvent, double duration);
    // An active timer starts again with its remaining seconds plus these (with a new start event and no end
    // event); an inactive one starts with these alone.
    static void AddToEventTime(ITimedEvent& timedEvent, double additionalTime);
    // An active timer starts again with its remaining seconds less these; nothing for an inactive one.
    static void DeductFromEventTime(ITimedEvent& timedEvent, double deductedTime);
    static void RegisterTimedEvent(ITimedEvent& timedEvent, engine::Delegate<void()> onComplete);
    static void UnRegisterTimedEvent(ITimedEvent& timedEvent);
    static void ForceEventFinished(ITimedEvent& timedEvent, bool invokeComplete = true);
    static bool IsEventActive(ITimedEvent& timedEvent);
    // Expiry minus the game clock's now: negative after the expiry; from the smallest date-time without
    // a timer.
    static engine::TimeSpan GetRemaingEventTime(ITimedEvent& timedEvent);
    // "0s" for an expired or inactive timer, else the remaining time formatted.
    static std::string GetRemainingTimeFormatted(ITimedEvent& timedEvent);
    // Days, hours, minutes and seconds, each only when its part of the absolute span is not zero (seconds
    // not beside days), as "1d 2h", "2h 7s", "45s"; "0s" for nothing; a negative span prints negative
    // numbers.
    static std::string TimeSpanToFormattedStringStrippedMinimised(engine::TimeSpan span);
    static std::vector<TimedEventSystem::EventItem> GetAllActiveEvents();

    static Stats EditorGetStats();
    // None out of range.
    static std::optional<std::string> EditorGetEventIdByIndex(int i);
    // The smallest date-time out of range.
    static engine::DateTime EditorGetEventExpiryByIndex(int i);

    static TimedEventSystem& _pEventSystem() { return _eventSystem; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;

private:
    void Initialise();
    // Finishes the active timer without its callback and starts it again for `duration` seconds.
    static void RestartWith(ITimedEvent& timedEvent, double duration);
    static void ResetStatics();

    inline static engine::Ref<TimedEventController> _instance;
    inline static TimedEventSystem _eventSystem;
    inline static std::optional<SaveDataService::GroupPtr> _saveDataGroup;
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
