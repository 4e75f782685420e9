/*
 * Supplies the texts, card, hand type and funnel event of the full house lesson.
 */
#include "progress/tutorial/FtueModLevel6.h"

ENGINE_REGISTER_TYPE(FtueModLevel6)

using FtueScript::eFtueFunnelEventID;
using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eValue;

// The SEVEN of CLUBS is given twice, alone and as the one entry of the list, so change both
// together.
const HandLesson FtueModLevel6::LESSON = {"FTUE_L06_StageFullHouse_Drag", "FTUE_L06_StageFullHouse_HandMade",
                                          {eValue::SEVEN, eSuit::CLUBS},  {{eValue::SEVEN, eSuit::CLUBS}},
                                          eHandType::FULL_HOUSE,          eFtueFunnelEventID::FTUE_Level_6_Full_House};
