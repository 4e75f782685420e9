/*
 * Supplies the texts, card, hand type and funnel event of the straight lesson.
 */
#include "progress/tutorial/FtueModLevel5.h"

ENGINE_REGISTER_TYPE(FtueModLevel5)

using FtueScript::eFtueFunnelEventID;
using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eValue;

// Unlike the flush lesson, the list holds one card, the same TEN of SPADES that stands before it.
const HandLesson FtueModLevel5::LESSON = {"FTUE_L05_StageStraight_Drag", "FTUE_L05_StageStraight_HandMade",
                                          {eValue::TEN, eSuit::SPADES},  {{eValue::TEN, eSuit::SPADES}},
                                          eHandType::STRAIGHT,           eFtueFunnelEventID::FTUE_Level_5_Straight};
