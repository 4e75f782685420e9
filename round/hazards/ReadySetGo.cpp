/*
 * Plays a one-shot sound for each beat and registers the three methods by name, which is how
 * animation events can reach them.
 */
#include "round/hazards/ReadySetGo.h"

#include "round/sound/OneShotSound.h"

ENGINE_REGISTER_TYPE(ReadySetGo)

void ReadySetGo::Describe(engine::TypeBuilder<ReadySetGo>& type) {
    type.Method("ReadySfx", &ReadySetGo::ReadySfx)
        .Method("SetSfx", &ReadySetGo::SetSfx)
        .Method("GoSfx", &ReadySetGo::GoSfx);
}

void ReadySetGo::ReadySfx() { PlayOneShotSound("GAME_START_READY"); }
void ReadySetGo::SetSfx() { PlayOneShotSound("GAME_START_SET"); }
void ReadySetGo::GoSfx() { PlayOneShotSound("GAME_START_GO"); }
