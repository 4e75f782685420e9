/*
 * Registers the component with the engine, exposes its screen reference and three handlers by
 * name, and passes each handler call on to the screen's method of the same name once the reference
 * is found to be set.
 */
#include "round/screens/ScreenGameAnimEvents.h"

ENGINE_REGISTER_TYPE(ScreenGameAnimEvents)

void ScreenGameAnimEvents::Describe(engine::TypeBuilder<ScreenGameAnimEvents>& type) {
    // The names given as strings are registered apart from the C++ names, so renaming a handler
    // means changing both.
    ENGINE_FIELD(type, _screenGame)
        .Method("onAvalancheMoveCards", &ScreenGameAnimEvents::onAvalancheMoveCards)
        .Method("onAvalancheEnd", &ScreenGameAnimEvents::onAvalancheEnd)
        .Method("onAvalancheDisable", &ScreenGameAnimEvents::onAvalancheDisable);
}

void ScreenGameAnimEvents::onAvalancheMoveCards() {
    if (_screenGame) _screenGame->onAvalancheMoveCards();
}

void ScreenGameAnimEvents::onAvalancheEnd() {
    if (_screenGame) _screenGame->onAvalancheEnd();
}

void ScreenGameAnimEvents::onAvalancheDisable() {
    if (_screenGame) _screenGame->onAvalancheDisable();
}
