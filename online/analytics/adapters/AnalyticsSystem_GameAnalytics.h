/*
 * Declares an adapter with two families of typed events, progression and design, beside the
 * generic CustomEvent; all of them return false. The design overloads lead to two core methods,
 * with and without a value, and these share one static name builder. A Segment is an optional
 * string, so a caller can leave out a part of the name in any position. The class holds no data
 * members of its own.
 */
#pragma once

#include "online/analytics/adapters/AnalyticsSystemStub.h"

#include "engine/core/EnumNames.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine::Analytics {

// The GameAnalytics service's adapter, without the service's library: progression and design events are
// built and not sent, and custom events are not supported.
class AnalyticsSystem_GameAnalytics final : public AnalyticsSystemStub {
    ENGINE_TYPE(AnalyticsSystem_GameAnalytics, AnalyticsSystemStub)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_GameAnalytics] ";
    // The limit applies to each segment, not to the whole name: five full segments and their four
    // colons reach 5 * 16 + 4 = 84 UTF-16 units.
    static constexpr size_t MAX_DESIGN_EVENT_NAME_SEG_LENGTH = 16;

    // UNDEFINED is zero, so a value-initialised EProgressionEvent holds it and not START.
    enum class EProgressionEvent { UNDEFINED = 0, START = 1, COMPLETE = 2, FAILED = 3 };
    // The names are listed apart from the enumerators, so a new enumerator has to be added here as
    // well.
    ENGINE_ENUM_NAMES(EProgressionEvent, UNDEFINED, START, COMPLETE, FAILED)

    using Segment = std::optional<std::string>;

    std::string_view _pSystemID() const override { return "GameAnalytics"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    // Logs that custom events are not supported.
    bool CustomEvent(const std::string& eventId, const AnalyticsDictionary& eventData) override;

    // The score has overloads of its own instead of a default argument, so a score of 0 stays
    // distinct from no score.
    bool SendProgressionEvent(EProgressionEvent event, const std::string& progression1);
    bool SendProgressionEvent(EProgressionEvent event, const std::string& progression1, int score);
    bool SendProgressionEvent(EProgressionEvent event, const std::string& progression1,
                              const std::string& progression2);
    bool SendProgressionEvent(EProgressionEvent event, const std::string& progression1, const std::string& progression2,
                              int score);
    bool SendProgressionEvent(EProgressionEvent event, const std::string& progression1, const std::string& progression2,
                              const std::string& progression3);
    bool SendProgressionEvent(EProgressionEvent event, const std::string& progression1, const std::string& progression2,
                              const std::string& progression3, int score);

    // One to five segments, each count with and without a value. A segment passed may still be
    // null or empty, and the name closes the gap: "shop", null, "buy" gives "shop:buy".
    bool SendDesignEvent(const Segment& seg1);
    bool SendDesignEvent(const Segment& seg1, float value);
    bool SendDesignEvent(const Segment& seg1, const Segment& seg2);
    bool SendDesignEvent(const Segment& seg1, const Segment& seg2, float value);
    bool SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3);
    bool SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3, float value);
    bool SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3, const Segment& seg4);
    bool SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3, const Segment& seg4,
                         float value);
    bool SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3, const Segment& seg4,
                         const Segment& seg5);
    bool SendDesignEvent(const Segment& seg1, const Segment& seg2, const Segment& seg3, const Segment& seg4,
                         const Segment& seg5, float value);
    // The core methods take all five segments; a caller with fewer passes std::nullopt for the
    // rest.
    bool SendDesignEventCore(const Segment& seg1, const Segment& seg2, const Segment& seg3, const Segment& seg4,
                             const Segment& seg5);
    bool SendDesignEventCore(const Segment& seg1, const Segment& seg2, const Segment& seg3, const Segment& seg4,
                             const Segment& seg5, float value);

    // The segments that are neither null nor empty, joined by ":", each cut to 16 characters (a longer
    // one is logged).
    static std::string GetDesignEventName(const Segment& eventNameSeg1, const Segment& eventNameSeg2,
                                          const Segment& eventNameSeg3, const Segment& eventNameSeg4,
                                          const Segment& eventNameSeg5);

    // Empty because the adapter has no settings; a setting added to the class would have to be
    // described here.
    static void Describe(engine::TypeBuilder<AnalyticsSystem_GameAnalytics>& /*type*/) {}
};

}  // namespace BraskEngine::Analytics
