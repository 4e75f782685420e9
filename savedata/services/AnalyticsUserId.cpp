/*
 * Holds one replaceable delegate that supplies the user id, and registers a reset with RunStatics
 * that empties it again.
 */
#include "savedata/services/AnalyticsUserId.h"

#include "framework/startup/RunStatics.h"

#include <utility>

namespace BraskEngine {

namespace {

AnalyticsUserId::DGetUserId& Source() {
    static AnalyticsUserId::DGetUserId source;
    return source;
}

void ResetSource() { Source() = {}; }

[[maybe_unused]] const bool RESET_REGISTERED = (RunStatics::Register(&ResetSource), true);

}  // namespace

std::string AnalyticsUserId::_pUserID() {
    const DGetUserId& source = Source();
    // An empty delegate is tested for first, so the id can be asked for before a source is
    // installed.
    return source ? source() : std::string();
}

void AnalyticsUserId::InstallSource(DGetUserId source) { Source() = std::move(source); }

}  // namespace BraskEngine
