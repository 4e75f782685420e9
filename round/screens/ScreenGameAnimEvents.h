#pragma once

#include "round/screens/ScreenGame.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

// Receives the avalanche animation's events on the avalanche object and hands them to the play screen;
// without the screen set in the layout each does nothing.
class ScreenGameAnimEvents : public engine::Component {
    ENGINE_TYPE(ScreenGameAnimEvents, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ScreenGameAnimEvents";

    ScreenGameAnimEvents() = default;
    static void Describe(engine::TypeBuilder<ScreenGameAnimEvents>& type);

    void onAvalancheMoveCards();
    void onAvalancheEnd();
    void onAvalancheDisable();

    engine::Ref<ScreenGame> _screenGame;
};
