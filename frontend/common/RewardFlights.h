#pragma once

#include "round/cards/GameDefines.h"
#include "round/effects/EffectCollectable.h"

#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

// The coins or gems a popup pays as pieces flying to the currency bar. The whole amount is owed from the
// moment the flights start: each landing pays its piece (never more than is still owed), and Settle pays
// what is still owed at once, for pieces still in flight when the popup closes or the program pauses or
// stops, and for pieces that cannot fly because there is no effects layer. So every piece is paid exactly
// once, on whichever path comes first.
//   _coins.Start(COIN, from, to, RewardFlights::TenPieces(amount), {this, &ScreenPopupX::CoinMovementEnd}, 1.2f, 0.5f);
//   void ScreenPopupX::CoinMovementEnd(uint64_t piece) { _coins.Land(piece); PulseCoins(); }
class RewardFlights {
public:
    // More pieces than this never fly: the last one carries the rest.
    static constexpr size_t MAX_PIECES = 50;
    static constexpr float VELOCITY = 64.0f;
    static constexpr float VELOCITY_SCALE = 0.92f;

    explicit RewardFlights(GameDefines::eCollectableEffect kind) : _kind(kind) {}

    // Ten pieces of amount / 10, the remainder of the division added to the last piece.
    static std::vector<uint64_t> TenPieces(uint64_t amount);
    // Pieces of `pieceSize` until less is left, then one piece with the rest (none for 0; a size of 0
    // counts as 1); past MAX_PIECES the last piece carries the rest.
    static std::vector<uint64_t> PiecesOf(uint64_t amount, uint64_t pieceSize);

    // Owes the pieces' sum and starts one flight per piece from `from` to `to` on the effects layer, each
    // landing through onLand. Without an effects layer the sum is paid at once. Nothing for no pieces.
    void Start(engine::Vector2 from, engine::Vector2 to, const std::vector<uint64_t>& pieces,
               const EffectCollectable::OnCollectableEnd& onLand, float startScale, float endScale);
    // A piece has landed: pays it, or what is still owed when that is less. Answers what it paid.
    uint64_t Land(uint64_t piece);
    // Pays everything still owed.
    void Settle();
    uint64_t _pOwed() const { return _owed; }

private:
    void Pay(uint64_t amount) const;

    GameDefines::eCollectableEffect _kind;
    uint64_t _owed = 0;
};
