#pragma once

#include "tools/levelcheck/HandPotential.h"
#include "tools/levelcheck/HazardWatch.h"

#include "round/cards/GameDefines.h"

#include "engine/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class DisplayCard;
class HandHolder;

namespace engine {
class Engine;
}

namespace level_check {

// The whole frames of `frame` seconds that make up at least this much game time (one at the least).
int FramesFor(double seconds, double frame);

// A simple player of the play screen that acts by pointer events only: it drags the belt card that
// improves a slot's hand most into that slot, claims a slot once its hand is worth it, takes the card
// about to reach the saw into some slot (claiming one to make room when it must), and, when told to,
// uses the boosts the player holds: FRENZY at the start, FREEZE and ROCKET when the saw threatens, NUKE
// when every slot is stuck.
class LevelPlayer {
public:
    struct Options {
        bool useBoosts = false;
        double frame = 1.0 / 120.0;
    };

    LevelPlayer(engine::Engine& game, HazardWatch& watch, Options options);

    // One move of the player: a claim, a drag, a boost or one frame of waiting. The game runs the frames
    // the move takes, and the watch looks at every one of them.
    void PlayTurn();
    // One frame with the hands off the belt; only when every open slot is full does the player act: it
    // claims a slot's hand, or blasts dead hands with the boosts it holds (without which they would end the
    // round).
    void Wait();

    // Game time the player has played, in seconds.
    double SecondsPlayed() const { return _frame * _options.frame; }
    int Claims() const { return _claims; }
    int Drops() const { return _drops; }
    int BoostsUsed() const { return _boostsUsed; }

private:
    struct Drop {
        const DisplayCard* card = nullptr;
        int slot = -1;
        int gain = 0;
    };

    void Step();
    void StepFrames(int frames);
    void Tap(engine::Vector2 point);
    void Drag(engine::Vector2 from, engine::Vector2 to);

    static std::vector<CardFace> FacesIn(const HandHolder& slot);
    static std::optional<CardFace> FaceOf(const DisplayCard& card);
    // Active slots that take drops.
    std::vector<int> OpenSlots() const;
    bool IsUnderPressure() const;
    // Whether the belt has stayed empty so long that the cards held in the slots must be freed.
    bool IsStarving() const;
    std::optional<int> SlotToClaim(bool needRoom) const;
    std::optional<Drop> BestDrop(const DisplayCard* onlyCard) const;
    // HandPotential, remembered by the cards' faces: the player weighs the same slots every frame.
    int Potential(const std::vector<CardFace>& cards, bool aimsHigh) const;
    std::optional<int> DeadSlot() const;
    bool AllOpenSlotsFull() const;
    bool IsRefused(const DisplayCard* card) const;

    bool TryClaim(bool needRoom);
    bool TryDrop(const std::optional<Drop>& drop);
    bool TryBoost(GameDefines::eBoost boost);
    bool TryRocket();
    void StartBoosts();

    engine::Engine& _game;
    HazardWatch& _watch;
    Options _options;
    int _frame = 0;
    int _emptyBeltSince = -1;
    bool _started = false;
    int _claims = 0;
    int _drops = 0;
    int _boostsUsed = 0;
    // Cards whose last drag was refused, with the frame until which they are left alone.
    std::unordered_map<const DisplayCard*, int> _refused;
    mutable std::unordered_map<uint64_t, int> _potentials;
};

}  // namespace level_check
