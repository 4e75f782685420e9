#pragma once

#include <string_view>

// Plays a one-shot effect of the round by group id, after `delay` seconds, through the sound facade;
// silent, without a log line, while there is no facade.
//   PlayOneShotSound("GAME_CARD_DROP");
void PlayOneShotSound(std::string_view soundGroupID, float delay = 0);
