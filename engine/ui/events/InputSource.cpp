/*
 * Answers touch queries by forwarding them to the engine's static Input, keeping no state of its
 * own.
 */
#include "engine/ui/events/InputSource.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"

namespace engine {

ENGINE_REGISTER_TYPE(InputSource)

int InputSource::TouchCount() { return Input::TouchCount(); }

Touch InputSource::GetTouch(int index) { return Input::GetTouch(index); }

}  // namespace engine
