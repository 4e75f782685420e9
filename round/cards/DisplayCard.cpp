#include "round/cards/DisplayCard.h"

#include "round/slots/HandHolder.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(DisplayCard)

void DisplayCard::_pHandHolder(HandHolder* handHolder) { _handHolder = handHolder; }
