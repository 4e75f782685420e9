#pragma once

#include "framework/timers/ITimedEvent.h"

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

// The named countdowns of TimedEventController, on the game clock, with the saved form
//   {"_eventItems":[{"_id":"...","_expiryDateTimeStr":"MM/dd/yyyy HH:mm:ss","_hasExpired":false,"_isActive":true}]}
// Expiries are kept as their text, so they have whole-second precision. Items are never removed; ids are
// unique among them. An item is active after a start, expired after its completion or a forced finish.
class TimedEventSystem {
public:
    class EventItem {
    public:
        explicit EventItem(std::string id) : _id(std::move(id)) {}

        // Reads _expiryDate again from its text, when there is one; false when the text is not a date
        // (the date is then left as it was).
        bool Initialise();
        // Writes the text from the date and reads it back.
        void SetExpiryDateTime(engine::DateTime date);
        engine::DateTime GetExpiryDateTime() const { return _expiryDate; }

        std::string _id;
        std::string _expiryDateTimeStr;
        bool _hasExpired = false;
        bool _isActive = false;
        engine::Delegate<void()> _onComplete;  // not saved
        engine::DateTime _expiryDate;          // not saved: always read from _expiryDateTimeStr
    };

    // Saved and started expiries lie at most this many years after the game clock's now.
    static constexpr int MAX_YEARS_AHEAD = 100;

    // The game clock's now plus `duration` seconds, kept between the smallest date-time and
    // MAX_YEARS_AHEAD years ahead (a duration that is not a number gives now, with a warning); never throws.
    static engine::DateTime ExpiryAfter(double duration);
    // Whether the expiry lies beyond MAX_YEARS_AHEAD years after the game clock's now.
    static bool IsBeyondHorizon(engine::DateTime expiry);

    // Expiry = ExpiryAfter(duration); the item (made when missing) becomes active and not expired;
    // OnAnyEventStart is raised.
    void StartEvent(const std::string& id, double duration);
    void StartEventUntil(const std::string& id, engine::DateTime expiry);
    // Completes, in list order, each active item whose callback is registered and whose expiry has come:
    // the item expired, then the callback (which may start it again: it then stays active), then
    // OnAnyEventEnd. Items without a callback stay active until one is registered.
    void Update();
    // An active item (made when missing) expires now, with its callback when `invokeComplete`; no end
    // event is raised.
    void ForceEventFinished(const ITimedEvent& timedEvent, bool invokeComplete = true);
    bool HasEventExpired(const ITimedEvent& timedEvent) const;
    bool IsEventActive(const ITimedEvent& timedEvent) const;
    // The expiry, or the smallest date-time without an item.
    engine::DateTime GetEventExpiryDateTime(const ITimedEvent& timedEvent) const;
    // Stores the callback on the item, made when missing.
    void RegisterEvent(const ITimedEvent& timedEvent, engine::Delegate<void()> onComplete);
    void UnRegisterEvent(const ITimedEvent& timedEvent);
    // An index out of range throws engine::ArgumentOutOfRangeError.
    const EventItem& GetEventByIndex(int index) const;
    std::vector<EventItem> GetAllActiveEvents() const;
    // Reads every item's expiry again from its text.
    void Initialise();

    engine::Event<const std::string&>& OnAnyEventStart() { return _onAnyEventStart; }
    engine::Event<const std::string&>& OnAnyEventEnd() { return _onAnyEventEnd; }

    int _pNumEvents() const { return static_cast<int>(_eventItems.size()); }
    int _pNumActiveEvents() const;
    int _pNumExpiredEvents() const;

    // The saved form.
    std::string ToJson() const;
    // The timers of a saved form, their expiries read. Saved text is outside input: an item that is not
    // what this class writes (a missing or mistyped member, an expiry that is not a date, an id seen
    // already, both active and expired, an expiry beyond the horizon) is logged by its position and left
    // out; a text that is not such
    // an object at all gives none, with a warning naming its size.
    static std::optional<TimedEventSystem> FromJson(std::string_view text);

private:
    const EventItem* FindItem(std::string_view id) const;
    EventItem* FindItem(std::string_view id);
    EventItem& GetOrCreateItem(const std::string& id);

    std::vector<EventItem> _eventItems;
    engine::Event<const std::string&> _onAnyEventStart;
    engine::Event<const std::string&> _onAnyEventEnd;
};

}  // namespace BraskEngine
