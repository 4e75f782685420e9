/*
 * Supplies the texts, cards, hand type and funnel event of the flush lesson, which the constructor
 * hands to FtueModHandLesson.
 */
#include "progress/tutorial/FtueModLevel4.h"

ENGINE_REGISTER_TYPE(FtueModLevel4)

using FtueScript::eFtueFunnelEventID;
using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eValue;

// Values go to the fields by position; the SIX of HEARTS stands both alone and first in the list.
const HandLesson FtueModLevel4::LESSON = {"FTUE_L04_StageFlush_Drag",
                                          "FTUE_L04_StageFlush_HandMade",
                                          {eValue::SIX, eSuit::HEARTS},
                                          {{eValue::SIX, eSuit::HEARTS}, {eValue::THREE, eSuit::HEARTS}},
                                          eHandType::FLUSH,
                                          eFtueFunnelEventID::FTUE_Level_4_Flush};
