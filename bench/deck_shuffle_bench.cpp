// Time of Deck::Shuffle on decks far beyond a round's: the standard 52 cards plus blockers up to the
// size asked for (100,000 cards by default), so that a slow shuffle would show as quadratic growth.
#include "round/cards/Deck.h"

#include "engine/math/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A deck of `size` cards: the standard deck and the rest as blockers (made in groups of at most the
// per-kind cap, since a deck takes no more blockers than that at once).
Deck MakeDeck(int size) {
    Deck deck;
    deck.Initialise();
    deck.CreateDeck("", 0, 0);
    while (deck.DeckSize() < size) {
        Deck blockers;
        blockers.Initialise();
        blockers.CreateDeck("", std::min(Deck::MAX_CARDS_OF_A_KIND, size - deck.DeckSize()), 0);
        for (const std::shared_ptr<Card>& card : *blockers._pCards()) {
            if (card->_pValue() == GameDefines::eValue::BLOCKER) deck.ReturnCard(card);
        }
    }
    return deck;
}

void BM_DeckShuffle(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Deck deck = MakeDeck(size);
    engine::Random::InitState(1);
    for (auto _ : state) {
        deck.Shuffle();
        benchmark::DoNotOptimize(deck._pCards()->front());
    }
    state.SetItemsProcessed(state.iterations() * size);
    state.SetComplexityN(size);
}

BENCHMARK(BM_DeckShuffle)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
