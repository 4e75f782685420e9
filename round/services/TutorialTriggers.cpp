#include "round/services/TutorialTriggers.h"

#include <utility>

namespace {

TutorialTriggers::DCheckActivate& Installed() {
    static TutorialTriggers::DCheckActivate receiver;
    return receiver;
}

}  // namespace

void TutorialTriggers::CheckActivate(int level, GameDefines::eFtueStage stage) {
    const DCheckActivate& receiver = Installed();
    if (receiver) receiver(level, stage);
}

void TutorialTriggers::InstallCheckActivate(DCheckActivate receiver) { Installed() = std::move(receiver); }
