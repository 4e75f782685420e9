/*
 * Splits a reward into pieces, flies them over the effects layer and credits the player as they
 * land. The amount owed is the state that Start raises and that Land and Settle lower, each before
 * paying through Pay. The owner must route its landing callback to Land and call Settle when
 * flights may be cut short.
 */
#include "frontend/common/RewardFlights.h"

#include "progress/collections/ControllerCollections.h"
#include "round/effects/ScreenLayerEffects.h"

#include "engine/math/Random.h"

#include <algorithm>
#include <limits>

using GameDefines::eCollectableEffect;

// 47 gives nine pieces of 4 and a last one of 11; 7 gives nine zeros and a 7.
std::vector<uint64_t> RewardFlights::TenPieces(uint64_t amount) {
    std::vector<uint64_t> pieces(10, amount / 10);
    pieces.back() += amount % 10;
    return pieces;
}

std::vector<uint64_t> RewardFlights::PiecesOf(uint64_t amount, uint64_t pieceSize) {
    // A size of 0 would take nothing off the amount and the loop would never end.
    pieceSize = std::max<uint64_t>(pieceSize, 1);
    std::vector<uint64_t> pieces;
    while (amount > 0) {
        // 120 in pieces of 2 gives 49 pieces of 2, then the fiftieth takes the remaining 22.
        const uint64_t piece = pieces.size() + 1 == MAX_PIECES ? amount : std::min(amount, pieceSize);
        pieces.push_back(piece);
        amount -= piece;
    }
    return pieces;
}

void RewardFlights::Start(engine::Vector2 from, engine::Vector2 to, const std::vector<uint64_t>& pieces,
                          const EffectCollectable::OnCollectableEnd& onLand, float startScale, float endScale) {
    uint64_t sum = 0;
    // Each addend is capped at the room left, so the sum stops at the largest uint64_t instead of
    // wrapping round to a small one.
    for (const uint64_t piece : pieces) sum += std::min(piece, std::numeric_limits<uint64_t>::max() - sum);
    if (sum == 0) return;
    // Owed before any flight is launched, since Land pays no more than this balance.
    _owed += std::min(sum, std::numeric_limits<uint64_t>::max() - _owed);
    if (ScreenLayerEffects::_pInstance() == nullptr) {
        Settle();
        return;
    }
    for (const uint64_t piece : pieces) {
        ScreenLayerEffects::AddCollectableEffect(
            _kind, from, to, engine::Random::InsideUnitCircle() * VELOCITY, {VELOCITY_SCALE, VELOCITY_SCALE},
            engine::Random::Range(0.8f, 1.4f), engine::Random::Range(0.5f, 0.9f), startScale, endScale, piece, onLand);
    }
}

uint64_t RewardFlights::Land(uint64_t piece) {
    // A piece landing after Settle finds nothing owed and pays 0, so it is not credited twice.
    const uint64_t paid = std::min(piece, _owed);
    _owed -= paid;
    Pay(paid);
    return paid;
}

void RewardFlights::Settle() {
    const uint64_t owed = _owed;
    // Cleared before paying, so a Land or Settle reached from within the payment finds nothing
    // left to pay.
    _owed = 0;
    Pay(owed);
}

void RewardFlights::Pay(uint64_t amount) const {
    if (amount == 0) return;
    if (_kind == eCollectableEffect::COIN) {
        ControllerCollections::AddCoins(amount);
    } else {
        ControllerCollections::AddGems(amount);
    }
}
