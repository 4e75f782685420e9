// Time of setting up a level's deck as the round does (the full deck from its string, the shuffle, the
// canned order forced on top) for the worst level data can give: full and canned deck strings far beyond
// the bound a deck string is cut at, all naming one card, so that every canned code has the most
// candidates. The goal is under 1 ms.
#include "round/cards/Deck.h"
#include "round/cards/DeckString.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Repeated(const char* code, int count) {
    std::string text;
    text.reserve(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += DeckString::SEPARATOR;
        text += code;
    }
    return text;
}

void BM_WorstCaseLevelDeckSetup(benchmark::State& state) {
    const std::string fullDeck = Repeated("7H", static_cast<int>(state.range(0)));
    const std::string cannedDeck = Repeated("7H", static_cast<int>(state.range(1)));
    const engine::LogCapture quiet;  // the cut's warnings
    engine::Random::InitState(1);
    for (auto _ : state) {
        Deck deck;
        deck.Initialise();
        deck.CreateDeck(fullDeck, 0, 0);
        deck.Shuffle();
        deck.ForceDeckOrder(cannedDeck);
        benchmark::DoNotOptimize(deck._pCards()->front());
    }
}

BENCHMARK(BM_WorstCaseLevelDeckSetup)
    ->Args({DeckString::MAX_CODES, DeckString::MAX_CODES})
    ->Args({1000000, 20000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
