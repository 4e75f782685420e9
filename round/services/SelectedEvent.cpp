/*
 * Asks the installed source afresh on each Get and keeps no selection of its own, so two calls may
 * answer differently.
 */
#include "round/services/SelectedEvent.h"

#include <utility>

namespace {

SelectedEvent::DSource& Installed() {
    static SelectedEvent::DSource source;
    return source;
}

}  // namespace

std::optional<SelectedEvent::Selection> SelectedEvent::Get() {
    const DSource& source = Installed();
    return source ? source() : std::nullopt;
}

void SelectedEvent::InstallSource(DSource source) { Installed() = std::move(source); }
