/*
 * Keeps every timer in one list, searched by id from the front, and moves each between idle,
 * active and expired. Starting, registering and forcing a finish create a missing item, while the
 * queries and unregistering only look one up. Each expiry passes through its saved text before it
 * is used, so a running timer and a reloaded one agree. FromJson builds a separate system whose
 * timers have no callbacks, and Update passes over them until RegisterEvent supplies one.
 * Callbacks and start listeners may add timers, which can move the items in memory, so no item
 * reference is used after one has run.
 */
#include "framework/timers/TimedEventSystem.h"

#include "framework/services/GameClock.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/time/TimeSpan.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace BraskEngine {

namespace {

constexpr std::string_view LOG_TAG = "[TimedEventSystem] ";

using Json = nlohmann::ordered_json;

// A member of the saved item: absent gives the default, another kind fails.
template <class T>
bool ReadMember(const Json& item, const char* name, T& value) {
    // An absent member leaves `value` as the caller set it and still counts as success. The kind
    // is tested before get<T>(), which would throw on a mismatch.
    const auto found = item.find(name);
    if (found == item.end()) return true;
    if constexpr (std::is_same_v<T, bool>) {
        if (!found->is_boolean()) return false;
    } else {
        if (!found->is_string()) return false;
    }
    value = found->get<T>();
    return true;
}

// Ticks in MAX_YEARS_AHEAD years of 365.25 days.
int64_t HorizonTicks() {
    // A year is 36'525 hundredths of a day, and dividing by 100 last keeps the arithmetic whole.
    // The product before the division is about 3.16e18, still below the int64_t limit of about
    // 9.22e18, so a larger MAX_YEARS_AHEAD has to be checked against that limit.
    return static_cast<int64_t>(TimedEventSystem::MAX_YEARS_AHEAD) * 36'525 * engine::TimeSpan::TICKS_PER_DAY / 100;
}

// The date-time `ticks` later, at most the largest one.
engine::DateTime ClampedAdd(engine::DateTime time, int64_t ticks) {
    // Comparing with the room left avoids adding first and passing the largest date-time. With 50
    // ticks of room, a request for 80 adds 50; a negative `ticks` is smaller than the room and
    // goes through unchanged.
    const int64_t room = engine::DateTime::MaxValue().Ticks() - time.Ticks();
    return time.AddTicks(std::min(ticks, room));
}

// Only "_id" is required here: {"_id":"a"} gives an idle timer without an expiry. A member of the
// wrong kind or an unreadable date rejects the whole entry, so no half-read timer gets into the
// list.
std::optional<TimedEventSystem::EventItem> ReadItem(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto id = entry.find("_id");
    if (id == entry.end() || !id->is_string()) return std::nullopt;
    TimedEventSystem::EventItem item(id->get<std::string>());
    if (!ReadMember(entry, "_expiryDateTimeStr", item._expiryDateTimeStr) ||
        !ReadMember(entry, "_hasExpired", item._hasExpired) || !ReadMember(entry, "_isActive", item._isActive)) {
        return std::nullopt;
    }
    if (item._hasExpired && item._isActive) return std::nullopt;  // never written so
    if (!item.Initialise()) return std::nullopt;
    return item;
}

}  // namespace

// Empty text belongs to a timer that was registered but not started, so it is a success and leaves
// the date alone.
bool TimedEventSystem::EventItem::Initialise() {
    if (_expiryDateTimeStr.empty()) return true;
    const std::optional<engine::DateTime> date = engine::DateTime::ParseGeneral(_expiryDateTimeStr);
    if (!date) return false;
    _expiryDate = *date;
    return true;
}

// Reading the text back drops the fraction of a second that the text cannot hold, so the expiry
// compared in Update is the one a later load will read.
void TimedEventSystem::EventItem::SetExpiryDateTime(engine::DateTime date) {
    _expiryDateTimeStr = date.ToString();
    Initialise();
}

engine::DateTime TimedEventSystem::ExpiryAfter(double duration) {
    const engine::DateTime now = GameClock::Now();
    // This test has to come before the clamp: comparisons with NaN are false, so std::clamp would
    // pass it on to the integer cast.
    if (std::isnan(duration)) {
        engine::Log::Warning(std::string(LOG_TAG) + "A timer's duration is not a number: it expires now");
        return now;
    }
    constexpr double TICKS_PER_SECOND = 10'000'000.0;
    const double horizonTicks = static_cast<double>(HorizonTicks());
    // Clamping is done in double because casting a value outside the int64_t range is undefined. A
    // duration of 1.5 gives 15,000,000 ticks, and an infinite one stops at the horizon.
    const double ticksAhead = std::clamp(duration * TICKS_PER_SECOND, -static_cast<double>(now.Ticks()), horizonTicks);
    return ClampedAdd(now, static_cast<int64_t>(ticksAhead));
}

bool TimedEventSystem::IsBeyondHorizon(engine::DateTime expiry) {
    const engine::DateTime now = GameClock::Now();
    // An expiry exactly at the horizon is still accepted, so a timer started with the longest
    // duration can be loaded again as long as the clock has not gone back.
    return expiry > now && expiry.Ticks() - now.Ticks() > HorizonTicks();
}

void TimedEventSystem::StartEvent(const std::string& id, double duration) {
    StartEventUntil(id, ExpiryAfter(duration));
}

// Restarts an item that is already active by overwriting its expiry, and keeps its callback. The
// event is raised last so that listeners find the timer active.
void TimedEventSystem::StartEventUntil(const std::string& id, engine::DateTime expiry) {
    EventItem& item = GetOrCreateItem(id);
    item.SetExpiryDateTime(expiry);
    item._hasExpired = false;
    item._isActive = true;
    _onAnyEventStart.Raise(id);
}

void TimedEventSystem::Update() {
    // By position, looking the item up again after its callback, which may start or register timers.
    for (size_t i = 0; i < _eventItems.size(); ++i) {
        const EventItem& item = _eventItems[i];
        if (!item._onComplete || item._hasExpired || !item._isActive) continue;
        // An expiry equal to now counts as reached.
        if (GameClock::Now() < item._expiryDate) continue;
        // Both are copied because the callback may add a timer, which can reallocate the list
        // under `item`, or unregister itself, which would clear the delegate while it runs. A
        // callback that restarts its own timer with zero seconds does not loop here: the index has
        // moved on, so it completes at the next update.
        const std::string id = item._id;
        const engine::Delegate<void()> onComplete = item._onComplete;
        // Expired before its callback, so that a callback that starts it again leaves it running.
        _eventItems[i]._hasExpired = true;
        _eventItems[i]._isActive = false;
        onComplete();
        // Raised even when the callback has restarted the timer, so a listener may find this id
        // active again.
        _onAnyEventEnd.Raise(id);
    }
}

void TimedEventSystem::ForceEventFinished(const ITimedEvent& timedEvent, bool invokeComplete) {
    EventItem& item = GetOrCreateItem(timedEvent._pTimedEventId());
    if (!item._isActive) return;
    // Moving the expiry to now keeps a finished timer from reporting time still remaining.
    item.SetExpiryDateTime(GameClock::Now());
    item._hasExpired = true;
    item._isActive = false;
    if (invokeComplete && item._onComplete) {
        // The flags are already set and the delegate is copied, so the callback may restart or
        // unregister this timer.
        const engine::Delegate<void()> onComplete = item._onComplete;
        onComplete();
    }
}

bool TimedEventSystem::HasEventExpired(const ITimedEvent& timedEvent) const {
    const EventItem* item = FindItem(timedEvent._pTimedEventId());
    return item != nullptr && item->_hasExpired;
}

bool TimedEventSystem::IsEventActive(const ITimedEvent& timedEvent) const {
    const EventItem* item = FindItem(timedEvent._pTimedEventId());
    return item != nullptr && item->_isActive;
}

engine::DateTime TimedEventSystem::GetEventExpiryDateTime(const ITimedEvent& timedEvent) const {
    const EventItem* item = FindItem(timedEvent._pTimedEventId());
    return item != nullptr ? item->GetExpiryDateTime() : engine::DateTime::MinValue();
}

// Replaces an earlier callback and leaves the timer's state alone. If the timer is active and its
// expiry has passed, the next Update completes it.
void TimedEventSystem::RegisterEvent(const ITimedEvent& timedEvent, engine::Delegate<void()> onComplete) {
    GetOrCreateItem(timedEvent._pTimedEventId())._onComplete = std::move(onComplete);
}

void TimedEventSystem::UnRegisterEvent(const ITimedEvent& timedEvent) {
    if (EventItem* item = FindItem(timedEvent._pTimedEventId())) item->_onComplete = {};
}

// The reference points into the list and may dangle once another timer is added.
const TimedEventSystem::EventItem& TimedEventSystem::GetEventByIndex(int index) const {
    if (index < 0 || index >= _pNumEvents()) {
        throw engine::ArgumentOutOfRangeError("[TimedEventSystem] No timer at index " + std::to_string(index));
    }
    return _eventItems[static_cast<size_t>(index)];
}

// Returns copies, callbacks included, which stay valid when the list changes but do not follow
// later changes to the timers.
std::vector<TimedEventSystem::EventItem> TimedEventSystem::GetAllActiveEvents() const {
    std::vector<EventItem> active;
    std::copy_if(_eventItems.begin(), _eventItems.end(), std::back_inserter(active),
                 [](const EventItem& item) { return item._isActive; });
    return active;
}

void TimedEventSystem::Initialise() {
    for (EventItem& item : _eventItems) item.Initialise();
}

int TimedEventSystem::_pNumActiveEvents() const {
    return static_cast<int>(
        std::count_if(_eventItems.begin(), _eventItems.end(), [](const EventItem& item) { return item._isActive; }));
}

int TimedEventSystem::_pNumExpiredEvents() const {
    return static_cast<int>(
        std::count_if(_eventItems.begin(), _eventItems.end(), [](const EventItem& item) { return item._hasExpired; }));
}

std::string TimedEventSystem::ToJson() const {
    Json items = Json::array();
    for (const EventItem& item : _eventItems) {
        items.push_back({{"_id", item._id},
                         {"_expiryDateTimeStr", item._expiryDateTimeStr},
                         {"_hasExpired", item._hasExpired},
                         {"_isActive", item._isActive}});
    }
    // With the replace handler, invalid UTF-8 in an id is written as the replacement character
    // instead of making dump throw. Such an id comes back changed after a load.
    return Json{{"_eventItems", std::move(items)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<TimedEventSystem> TimedEventSystem::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so takes the unreadable path below.
    const Json saved = Json::parse(text, nullptr, false);
    const auto items = saved.is_object() ? saved.find("_eventItems") : saved.end();
    const bool readable = saved.is_object() && (items == saved.end() || items->is_array());
    if (!readable) {
        engine::Log::Warning(std::string(LOG_TAG) + "The saved timers are not readable (" +
                             std::to_string(text.size()) + " characters): they are left out");
        return std::nullopt;
    }
    TimedEventSystem system;
    // An object without the list is a valid save with no timers, so {} gives an empty system while
    // [] gives none.
    if (items == saved.end()) return system;
    for (size_t i = 0; i < items->size(); ++i) {
        std::optional<EventItem> item = ReadItem((*items)[i]);
        if (item && IsBeyondHorizon(item->GetExpiryDateTime())) {
            engine::Log::Warning(std::string(LOG_TAG) + "Saved timer " + std::to_string(i) + " (" +
                                 std::to_string(item->_expiryDateTimeStr.size()) + " characters) expires more than " +
                                 std::to_string(MAX_YEARS_AHEAD) + " years ahead: it is left out");
            continue;
        }
        // Only items already kept are searched, so the first readable entry with an id wins and a
        // rejected one does not block a later entry with the same id.
        if (!item || system.FindItem(item->_id) != nullptr) {
            engine::Log::Warning(std::string(LOG_TAG) + "Saved timer " + std::to_string(i) +
                                 " is not readable: it is left out");
            continue;
        }
        system._eventItems.push_back(std::move(*item));
    }
    return system;
}

const TimedEventSystem::EventItem* TimedEventSystem::FindItem(std::string_view id) const {
    const auto found =
        std::find_if(_eventItems.begin(), _eventItems.end(), [id](const EventItem& item) { return item._id == id; });
    return found != _eventItems.end() ? &*found : nullptr;
}

TimedEventSystem::EventItem* TimedEventSystem::FindItem(std::string_view id) {
    // The cast is sound because this overload runs only on a non-const system, so the item found
    // is not const either.
    return const_cast<EventItem*>(std::as_const(*this).FindItem(id));
}

// The reference holds only until the next item is created, since emplace_back may move the list.
TimedEventSystem::EventItem& TimedEventSystem::GetOrCreateItem(const std::string& id) {
    if (EventItem* item = FindItem(id)) return *item;
    return _eventItems.emplace_back(id);
}

}  // namespace BraskEngine
