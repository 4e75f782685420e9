#pragma once

#include "engine/core/Delegate.h"

#include <optional>
#include <string>

// The timed event that the player picked on the events screen, which an event round is played for: its
// kind (the index of its timed-event record in the design data) and its id. None until the events client
// installs its source at start-up.
//   if (std::optional<SelectedEvent::Selection> chosen = SelectedEvent::Get()) GameData::GetTimedEvent(chosen->type);
class SelectedEvent {
public:
    struct Selection {
        int type = 0;
        std::string id;
    };
    using DSource = engine::Delegate<std::optional<Selection>()>;

    SelectedEvent() = delete;

    static std::optional<Selection> Get();
    // An empty source answers none again.
    static void InstallSource(DSource source);
};
