#pragma once

#include "engine/core/EnumNames.h"

// The game's shared vocabulary: the enumerations that the round, the design data, the player's progress,
// the screens and the tutorial pass between each other. Members named MAX or END are counts that size
// per-member arrays.
namespace GameDefines {

enum class eSuit { INVALID = -1, DIAMONDS = 0, HEARTS = 1, SPADES = 2, CLUBS = 3, MAX = 4 };
ENGINE_ENUM_NAMES(eSuit, INVALID, DIAMONDS, HEARTS, SPADES, CLUBS, MAX)

// An ace is ACE; it is ACE_LOW only while it stands at the bottom of an ace-low straight in a hand slot.
enum class eValue {
    INVALID = -1,
    NO_VALUE = 0,
    ACE_LOW = 1,
    TWO = 2,
    THREE = 3,
    FOUR = 4,
    FIVE = 5,
    SIX = 6,
    SEVEN = 7,
    EIGHT = 8,
    NINE = 9,
    TEN = 10,
    JACK = 11,
    QUEEN = 12,
    KING = 13,
    ACE = 14,
    BLOCKER = 15,
    JOKER = 16
};
ENGINE_ENUM_NAMES(eValue, INVALID, NO_VALUE, ACE_LOW, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN, JACK, QUEEN,
                  KING, ACE, BLOCKER, JOKER)

// Poker hands in rising rank. INVALID marks a slot whose hand was wiped out and not evaluated again.
enum class eHandType {
    INVALID = -1,
    NO_HAND = 0,
    PAIR = 1,
    TWO_PAIR = 2,
    THREE_OF_A_KIND = 3,
    STRAIGHT = 4,
    FLUSH = 5,
    FULL_HOUSE = 6,
    FOUR_OF_A_KIND = 7,
    STRAIGHT_FLUSH = 8,
    ROYAL_FLUSH = 9,
    MAX = 10
};
ENGINE_ENUM_NAMES(eHandType, INVALID, NO_HAND, PAIR, TWO_PAIR, THREE_OF_A_KIND, STRAIGHT, FLUSH, FULL_HOUSE,
                  FOUR_OF_A_KIND, STRAIGHT_FLUSH, ROYAL_FLUSH, MAX)

// The special that a dealt card carries.
enum class eCardType { REGULAR = 0, GEM = 1, BOMB = 2, DYNAMITE = 3, BONUSMOVES = 4 };
ENGINE_ENUM_NAMES(eCardType, REGULAR, GEM, BOMB, DYNAMITE, BONUSMOVES)

// Bit set of the hand slots a card may be dropped into: bit i stands for slot i.
enum class eHandHolderMask { NONE = 0, HOLDER1 = 1, HOLDER2 = 2, HOLDER3 = 4, ALL = 7 };
ENGINE_ENUM_NAMES(eHandHolderMask, NONE, HOLDER1, HOLDER2, HOLDER3, ALL)

// Draw-order layers of cards and their parts, higher on top.
enum class eCardCanvasOrder {
    CONVEYOR = 0,
    HAND1 = 1,
    HAND2 = 2,
    HAND3 = 3,
    HAND4 = 4,
    HAND5 = 5,
    HAND1VALID = 6,
    HAND2VALID = 7,
    HAND3VALID = 8,
    HAND4VALID = 9,
    HAND5VALID = 10,
    BOMB_INITIAL = 11,
    HAND_OVERLAY = 50,
    BOMB_DROPPED = 51,
    EFFECTS = 70,
    UI = 80,
    BUBBLE = 190,
    DRAGGING = 200,
    BOMB_DRAGGING = 201
};
ENGINE_ENUM_NAMES(eCardCanvasOrder, CONVEYOR, HAND1, HAND2, HAND3, HAND4, HAND5, HAND1VALID, HAND2VALID, HAND3VALID,
                  HAND4VALID, HAND5VALID, BOMB_INITIAL, HAND_OVERLAY, BOMB_DROPPED, EFFECTS, UI, BUBBLE, DRAGGING,
                  BOMB_DRAGGING)

enum class eBoost { FREEZE = 0, FRENZY = 1, NUKE = 2, ROCKET = 3, MAX = 4 };
ENGINE_ENUM_NAMES(eBoost, FREEZE, FRENZY, NUKE, ROCKET, MAX)

// One upgrade per suit in eSuit order, then one per hand type from PAIR to ROYAL_FLUSH in eHandType order.
enum class eUpgradeType {
    DIAMONDS = 0,
    HEARTS = 1,
    SPADES = 2,
    CLUBS = 3,
    PAIR = 4,
    TWO_PAIR = 5,
    THREE_OF_A_KIND = 6,
    STRAIGHT = 7,
    FLUSH = 8,
    FULL_HOUSE = 9,
    FOUR_OF_A_KIND = 10,
    STRAIGHT_FLUSH = 11,
    ROYAL_FLUSH = 12,
    MAX = 13
};
ENGINE_ENUM_NAMES(eUpgradeType, DIAMONDS, HEARTS, SPADES, CLUBS, PAIR, TWO_PAIR, THREE_OF_A_KIND, STRAIGHT, FLUSH,
                  FULL_HOUSE, FOUR_OF_A_KIND, STRAIGHT_FLUSH, ROYAL_FLUSH, MAX)

// The kind of goal a level sets; D, H, S and C name the suits.
enum class eLevelObjective {
    NONE,
    SURVIVE_TIME,
    SCORE,
    COLLECT_CARDS,
    COLLECT_HANDS,
    COLLECT_D,
    COLLECT_H,
    COLLECT_S,
    COLLECT_C,
    COLLECT_PAIR,
    COLLECT_2PAIR,
    COLLECT_3OFKIND,
    COLLECT_STRAIGHT,
    COLLECT_FLUSH,
    COLLECT_FULLHOUSE,
    COLLECT_4OFKIND,
    COLLECT_STRAIGHTFLUSH,
    COLLECT_ROYALFLUSH,
    COLLECT_D_FLUSH,
    COLLECT_H_FLUSH,
    COLLECT_S_FLUSH,
    COLLECT_C_FLUSH,
    COLLECT_D_STRAIGHTFLUSH,
    COLLECT_H_STRAIGHTFLUSH,
    COLLECT_S_STRAIGHTFLUSH,
    COLLECT_C_STRAIGHTFLUSH,
    COLLECT_D_ROYALFLUSH,
    COLLECT_H_ROYALFLUSH,
    COLLECT_S_ROYALFLUSH,
    COLLECT_C_ROYALFLUSH,
    COLLECT_A_LOW_STRAIGHT,
    COLLECT_A_LOW_STRAIGHTFLUSH,
    COLLECT_PAIR_AA,
    COLLECT_BOMBS,
    GET_MULTIPLIER,
    COLLECT_GEMS,
    GET_ONE_HAND_SCORE,
    COLLECT_DYNAMITE,
    REMOVE_BLOCKERS,
    REMOVE_VINES,
    UFO_ZAPCARDS,
    COLLECT_BUBBLES,
    FLOAT_CARDS,
    FLOAT_ACES,
    MOVES,
    JOKERS
};
ENGINE_ENUM_NAMES(eLevelObjective, NONE, SURVIVE_TIME, SCORE, COLLECT_CARDS, COLLECT_HANDS, COLLECT_D, COLLECT_H,
                  COLLECT_S, COLLECT_C, COLLECT_PAIR, COLLECT_2PAIR, COLLECT_3OFKIND, COLLECT_STRAIGHT, COLLECT_FLUSH,
                  COLLECT_FULLHOUSE, COLLECT_4OFKIND, COLLECT_STRAIGHTFLUSH, COLLECT_ROYALFLUSH, COLLECT_D_FLUSH,
                  COLLECT_H_FLUSH, COLLECT_S_FLUSH, COLLECT_C_FLUSH, COLLECT_D_STRAIGHTFLUSH, COLLECT_H_STRAIGHTFLUSH,
                  COLLECT_S_STRAIGHTFLUSH, COLLECT_C_STRAIGHTFLUSH, COLLECT_D_ROYALFLUSH, COLLECT_H_ROYALFLUSH,
                  COLLECT_S_ROYALFLUSH, COLLECT_C_ROYALFLUSH, COLLECT_A_LOW_STRAIGHT, COLLECT_A_LOW_STRAIGHTFLUSH,
                  COLLECT_PAIR_AA, COLLECT_BOMBS, GET_MULTIPLIER, COLLECT_GEMS, GET_ONE_HAND_SCORE, COLLECT_DYNAMITE,
                  REMOVE_BLOCKERS, REMOVE_VINES, UFO_ZAPCARDS, COLLECT_BUBBLES, FLOAT_CARDS, FLOAT_ACES, MOVES, JOKERS)

// The features that the map level unlocks; a member's value is also its bit in the saved unlock set.
enum class eFeature {
    NONE,
    SCREEN_MAP,
    POWER_UPS,
    SCORE_MULTIPLIER,
    SCORE_MULTIPLIER_DECREASE,
    CONVEYOR_LEVEL,
    ENDLEVEL_LEADERBOARD,
    ENDLEVEL_COLLECTIONS,
    LEVEL_SELECT,
    UPGRADES,
    EVENTS,
    SHOP,
    PURCHASE_POWER_UPS,
    LEADERBOARDS,
    LEVELFAILED_CONTINUE,
    SIDE_BET,
    BOOST_FREEZE,
    BOOST_FRENZY,
    BOOST_NUKE,
    BOOST_ROCKET,
    DAILY_BONUS,
    ENDLEVEL_FAILED_COLLECTIONS,
    ENTER_NAME,
    LEVEL_SELECT_BACKBUTTON,
    PAUSE_QUIT,
    MAP_SCROLL
};
ENGINE_ENUM_NAMES(eFeature, NONE, SCREEN_MAP, POWER_UPS, SCORE_MULTIPLIER, SCORE_MULTIPLIER_DECREASE, CONVEYOR_LEVEL,
                  ENDLEVEL_LEADERBOARD, ENDLEVEL_COLLECTIONS, LEVEL_SELECT, UPGRADES, EVENTS, SHOP, PURCHASE_POWER_UPS,
                  LEADERBOARDS, LEVELFAILED_CONTINUE, SIDE_BET, BOOST_FREEZE, BOOST_FRENZY, BOOST_NUKE, BOOST_ROCKET,
                  DAILY_BONUS, ENDLEVEL_FAILED_COLLECTIONS, ENTER_NAME, LEVEL_SELECT_BACKBUTTON, PAUSE_QUIT, MAP_SCROLL)

// Themed zones of the map; EVENT is the art set of event rounds.
enum class eZone {
    BEACH = 0,
    WILDWEST = 1,
    JUNGLE = 2,
    SPACE = 3,
    UNDERWATER = 4,
    VOLCANO = 5,
    FAIRYTALE = 6,
    ICE = 7,
    CASINO = 8,
    BUFFER_ZONE = 9,
    EVENT = 10
};
ENGINE_ENUM_NAMES(eZone, BEACH, WILDWEST, JUNGLE, SPACE, UNDERWATER, VOLCANO, FAIRYTALE, ICE, CASINO, BUFFER_ZONE,
                  EVENT)

// Award for a finishing position in a timed event.
enum class eEventRanking {
    UNRANKED = -1,
    GOLD_CUP = 0,
    SILVER_CUP = 1,
    BRONZE_CUP = 2,
    PLATINUM_BADGE = 3,
    GOLD_BADGE = 4,
    SILVER_BADGE = 5,
    BRONZE_BADGE = 6,
    MAX = 7
};
ENGINE_ENUM_NAMES(eEventRanking, UNRANKED, GOLD_CUP, SILVER_CUP, BRONZE_CUP, PLATINUM_BADGE, GOLD_BADGE, SILVER_BADGE,
                  BRONZE_BADGE, MAX)

enum class eNavigationTab { HOME = 0, UPGRADES = 1, EVENTS = 2, SHOP = 3, END = 4 };
ENGINE_ENUM_NAMES(eNavigationTab, HOME, UPGRADES, EVENTS, SHOP, END)

enum class eCollectableEffect { COIN = 0, GEM = 1 };
ENGINE_ENUM_NAMES(eCollectableEffect, COIN, GEM)

// What follows the name-entry popup.
enum class eNameEntryProceed { NONE = 0, EVENTS = 1 };
ENGINE_ENUM_NAMES(eNameEntryProceed, NONE, EVENTS)

// The moments at which the tutorial looks for a script to start: a level round starts, the map is shown on
// the way into the level selection, the boosts popup is shown, the level-end popup of a completed level is
// shown.
enum class eFtueStage { START_LEVEL = 0, MAP_SCREEN = 1, BOOST_MENU = 2, LEVEL_COMPLETE = 3 };
ENGINE_ENUM_NAMES(eFtueStage, START_LEVEL, MAP_SCREEN, BOOST_MENU, LEVEL_COMPLETE)

// Phases of the tutorial's pointing finger.
enum class eFtueFingerState {
    IDLE = 0,
    DRAG_APPEAR = 1,
    DRAG_FINGERDOWN = 2,
    DRAG_MOVE = 3,
    DRAG_FINGERUP = 4,
    DRAG_DISAPPEAR = 5,
    TAP_APPEAR = 6,
    TAP_TAP = 7,
    TAP_DISAPPEAR = 8,
    POINT_APPEAR = 9,
    POINT_POINT = 10,
    POINT_DISAPPEAR = 11
};
ENGINE_ENUM_NAMES(eFtueFingerState, IDLE, DRAG_APPEAR, DRAG_FINGERDOWN, DRAG_MOVE, DRAG_FINGERUP, DRAG_DISAPPEAR,
                  TAP_APPEAR, TAP_TAP, TAP_DISAPPEAR, POINT_APPEAR, POINT_POINT, POINT_DISAPPEAR)

// Where the tutorial character stands.
enum class eFtueGirlPosition { BOTTOM_LEFT = 0, TOP_RIGHT = 1, BOOST = 2 };
ENGINE_ENUM_NAMES(eFtueGirlPosition, BOTTOM_LEFT, TOP_RIGHT, BOOST)

// Face of the tutorial character.
enum class eFtueGirlMood { NORMAL = 0, SAD = 1, SILLY = 2, GRUMPY = 3, POUT = 4, SQUINT = 5, SHOCKED = 6 };
ENGINE_ENUM_NAMES(eFtueGirlMood, NORMAL, SAD, SILLY, GRUMPY, POUT, SQUINT, SHOCKED)

// Direction the tutorial finger points in.
enum class eFtueFingerDirection {
    REGULAR = 0,
    POINT_L = 1,
    POINT_R = 2,
    POINT_DL = 3,
    POINT_UL = 4,
    POINT_DR = 5,
    POINT_UR = 6
};
ENGINE_ENUM_NAMES(eFtueFingerDirection, REGULAR, POINT_L, POINT_R, POINT_DL, POINT_UL, POINT_DR, POINT_UR)

// Phases of the tutorial's text panel.
enum class eFtueTextState { WAIT_TEXT = 0, OPEN_PANEL = 1, HOLD_TEXT = 2, CLOSE_PANEL = 3 };
ENGINE_ENUM_NAMES(eFtueTextState, WAIT_TEXT, OPEN_PANEL, HOLD_TEXT, CLOSE_PANEL)

}  // namespace GameDefines
