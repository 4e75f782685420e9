#include "round/services/RoundAnalytics.h"

#include <utility>

namespace {

RoundAnalytics::DOnLevelEnd& InstalledLevelEnd() {
    static RoundAnalytics::DOnLevelEnd receiver;
    return receiver;
}

}  // namespace

void RoundAnalytics::OnLevelEnd(int level, bool passed) {
    const DOnLevelEnd& receiver = InstalledLevelEnd();
    if (receiver) receiver(level, passed);
}

void RoundAnalytics::InstallLevelEnd(DOnLevelEnd receiver) { InstalledLevelEnd() = std::move(receiver); }
