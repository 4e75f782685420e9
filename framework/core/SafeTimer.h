#pragma once

#include "framework/services/SavedValue.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/TimeSpan.h"

#include <string>
#include <vector>

namespace BraskEngine {

// Measures play time: the seconds during which the application was open and the timer running, summed
// across runs. It adds up unscaled frame times (never the device clock) and folds them into its saved
// seconds at every save of the save data (group "SAFETIMER", key: the id made safe for keys; its paused
// flag under that key + "_PAUSED"). The first frame after every opening adds nothing, since it may span
// the time the application was away. All timers are advanced together by one hidden updater
// ("SafeTimersUpdater") that the start-up hook makes. A run that ends without a save loses what it counted
// since the last one.
//   SafeTimer played("Level 3", false, true);
//   float seconds = played._pTimeSecs();
class SafeTimer {
public:
    static constexpr const char* SAVE_DATA_GROUP_ID = "SAFETIMER";

    // Advances every timer each frame; one runs at a time (a second logs an error and removes itself).
    class Updater final : public engine::Component {
        ENGINE_TYPE(Updater, engine::Component)
    public:
        static Updater* _pInstance() { return _instance.Get(); }

    protected:
        void OnCreate() override;
        void OnFrame() override;
        void OnRemove() override;

    private:
        inline static engine::Ref<Updater> _instance;
    };

    // `paused` is the paused flag of a timer never stored: one whose id holds values continues from them.
    // With `pauseForPopups`, time spent closed for a popup of the application's own is not counted.
    SafeTimer(std::string timerID, bool paused, bool pauseForPopups);
    ~SafeTimer();
    SafeTimer(const SafeTimer&) = delete;
    SafeTimer& operator=(const SafeTimer&) = delete;

    void Pause() { _isPaused._pValue(true); }
    void Resume() { _isPaused._pValue(false); }
    // Stored seconds and those counted since the last save back to 0, the paused flag to `andPause`.
    void Reset(bool andPause);

    bool _pIsPaused() { return _isPaused._pValue(); }
    bool _pIsRunning() { return !_pIsPaused(); }
    // Stored seconds plus those counted since the last save.
    float _pTimeSecs() { return _savedTime._pValue() + _timeSinceSave; }
    engine::TimeSpan _pTimeSpan() { return engine::TimeSpan::FromSeconds(_pTimeSecs()); }
    // "[SafeTimer:<id>] ".
    std::string _pLogTag() const { return "[SafeTimer:" + _timerID + "] "; }

    // The start-up hook: subscribes to the application's open and close events and the save event, and
    // makes the updater.
    static void StaticInit();

private:
    static std::vector<SafeTimer*>& Timers();
    static void Advance(float deltaTime);
    static void OnAppOpen();
    static void OnAppClose() {}
    static void OnSave();
    static void ResetStatics();

    std::string _timerID;
    bool _pauseForPopups;
    float _timeSinceSave = 0;
    SavedValue<float> _savedTime;
    SavedValue<bool> _isPaused;

    inline static bool _wasAppJustResumed = false;
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
