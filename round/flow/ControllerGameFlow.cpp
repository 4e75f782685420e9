#include "round/flow/ControllerGameFlow.h"

ENGINE_REGISTER_TYPE(ControllerGameFlow)
