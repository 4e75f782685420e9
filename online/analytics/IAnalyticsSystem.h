#pragma once

#include "online/analytics/AnalyticsDictionary.h"

#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"

#include <string>
#include <string_view>

namespace BraskEngine::Analytics {

// How an adapter takes the facade's global data.
enum class EGlobalDataHandling {
    NONE = 0,     // merged into every event's parameters
    SET_ONE = 1,  // told each change of a global value; gets the event's own parameters
    SET_ALL = 2,  // the whole table is pushed before every event; gets the event's own parameters
    REQUEST = 3,  // gets the event's own parameters and reads the table itself
};
ENGINE_ENUM_NAMES(EGlobalDataHandling, NONE, SET_ONE, SET_ALL, REQUEST)

// One outside analytics or attribution service, as a component under the analytics facade.
class IAnalyticsSystem {
public:
    using DOnComplete = engine::Delegate<void()>;

    virtual ~IAnalyticsSystem() = default;

    virtual std::string_view _pSystemID() const = 0;
    virtual EGlobalDataHandling _pGlobalDataHandling() const = 0;
    // True: started, and onComplete follows once ready. False: nothing to wait for; onComplete is not called.
    virtual bool Initialise(DOnComplete onComplete) = 0;
    // One global value was set; a null value: removed.
    virtual void SetGlobalData(const std::string& key, const AnalyticsValue& value) = 0;
    virtual void SetAllGlobalData(const AnalyticsDictionary& globalData) = 0;
    // Records one event; false when the adapter did not process it.
    virtual bool CustomEvent(const std::string& eventId, const AnalyticsDictionary& eventData) = 0;
};

}  // namespace BraskEngine::Analytics
