/*
 * Answers the game's progression and design events without sending them. The SendDesignEvent
 * overloads fill the segments they lack with nullopt and pass on to one of two SendDesignEventCore
 * methods, depending on whether there is a value. Both build the event name through
 * GetDesignEventName, which logs segments that are too long, and then return false. No state is
 * kept between calls.
 */
#include "online/analytics/adapters/AnalyticsSystem_GameAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/text/Utf.h"

namespace BraskEngine::Analytics {

// The warning is logged on each call, whatever the event; the false result tells the caller that
// the event was not handled.
bool AnalyticsSystem_GameAnalytics::CustomEvent(const std::string& /*eventId*/,
                                                const AnalyticsDictionary& /*eventData*/) {
    engine::Log::Warning(std::string(LOG_TAG) + "CustomEvent is not supported");
    return false;
}

// The progression overloads ignore their arguments and return false without a log line, unlike
// CustomEvent.
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent /*event*/, const std::string& /*p1*/) {
    return false;
}
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent /*event*/, const std::string& /*p1*/,
                                                         int /*score*/) {
    return false;
}
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent /*event*/, const std::string& /*p1*/,
                                                         const std::string& /*p2*/) {
    return false;
}
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent /*event*/, const std::string& /*p1*/,
                                                         const std::string& /*p2*/, int /*score*/) {
    return false;
}
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent /*event*/, const std::string& /*p1*/,
                                                         const std::string& /*p2*/, const std::string& /*p3*/) {
    return false;
}
bool AnalyticsSystem_GameAnalytics::SendProgressionEvent(EProgressionEvent /*event*/, const std::string& /*p1*/,
                                                         const std::string& /*p2*/, const std::string& /*p3*/,
                                                         int /*score*/) {
    return false;
}

// The segments not given become nullopt, which GetDesignEventName skips, so a call with "shop"
// alone yields the name "shop" with no trailing colons.
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& seg1) {
    return SendDesignEventCore(seg1, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}
// The sixth argument selects the core overload that takes a value; a value of 0 therefore still
// counts as a value given.
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& seg1, float value) {
    return SendDesignEventCore(seg1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, value);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& seg1, const Segment& seg2) {
    return SendDesignEventCore(seg1, seg2, std::nullopt, std::nullopt, std::nullopt);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& seg1, const Segment& seg2, float value) {
    return SendDesignEventCore(seg1, seg2, std::nullopt, std::nullopt, std::nullopt, value);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3) {
    return SendDesignEventCore(seg1, seg2, seg3, std::nullopt, std::nullopt);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3,
                                                    float value) {
    return SendDesignEventCore(seg1, seg2, seg3, std::nullopt, std::nullopt, value);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3,
                                                    const Segment& seg4) {
    return SendDesignEventCore(seg1, seg2, seg3, seg4, std::nullopt);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3,
                                                    const Segment& seg4, float value) {
    return SendDesignEventCore(seg1, seg2, seg3, seg4, std::nullopt, value);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3,
                                                    const Segment& seg4, const Segment& seg5) {
    return SendDesignEventCore(seg1, seg2, seg3, seg4, seg5);
}
bool AnalyticsSystem_GameAnalytics::SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3,
                                                    const Segment& seg4, const Segment& seg5, float value) {
    return SendDesignEventCore(seg1, seg2, seg3, seg4, seg5, value);
}

// The returned name is dropped, but the call still has an effect: it logs an error for each
// segment over the length limit.
bool AnalyticsSystem_GameAnalytics::SendDesignEventCore(const Segment& seg1, const Segment& seg2, const Segment& seg3,
                                                        const Segment& seg4, const Segment& seg5) {
    GetDesignEventName(seg1, seg2, seg3, seg4, seg5);
    return false;
}

// The value plays no part in the name, so an event reads the same in the log with a value or
// without one.
bool AnalyticsSystem_GameAnalytics::SendDesignEventCore(const Segment& seg1, const Segment& seg2, const Segment& seg3,
                                                        const Segment& seg4, const Segment& seg5, float /*value*/) {
    GetDesignEventName(seg1, seg2, seg3, seg4, seg5);
    return false;
}

// Walks the segments in order and appends those that hold text. For example "level", null, "",
// "boss", null gives "level:boss"; if no segment holds text the result is an empty string.
std::string AnalyticsSystem_GameAnalytics::GetDesignEventName(const Segment& eventNameSeg1,
                                                              const Segment& eventNameSeg2,
                                                              const Segment& eventNameSeg3,
                                                              const Segment& eventNameSeg4,
                                                              const Segment& eventNameSeg5) {
    std::string name;
    bool hasName = false;
    for (const Segment* segment : {&eventNameSeg1, &eventNameSeg2, &eventNameSeg3, &eventNameSeg4, &eventNameSeg5}) {
        // The null test must come first, since reading an empty optional through -> is undefined.
        if (!*segment || (*segment)->empty()) continue;
        std::string kept = **segment;
        // The length is measured in UTF-16 units, not in UTF-8 bytes: sixteen "é" take 32 bytes
        // but 16 units, and so pass uncut.
        const std::u16string units = engine::text::Utf8ToUtf16(kept);
        if (units.size() > MAX_DESIGN_EVENT_NAME_SEG_LENGTH) {
            engine::Log::Error(std::string(LOG_TAG) + "GetDesignEventName: Event name segment too long:" + kept);
            // The error above logs the full segment, so the cut must follow it.
            // "tutorial_completed" has 18 units and becomes "tutorial_complet".
            kept = engine::text::Utf16ToUtf8(std::u16string_view(units).substr(0, MAX_DESIGN_EVENT_NAME_SEG_LENGTH));
        }
        // The first kept segment sets hasName, so no colon leads the name and skipped segments
        // leave no double colon.
        if (hasName) name += ':';
        name += kept;
        hasName = true;
    }
    return name;
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_GameAnalytics)

}  // namespace BraskEngine::Analytics
