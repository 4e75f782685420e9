// Parse and write throughput of the project's JSON model beside nlohmann::json and RapidJSON, on three
// texts of the game's kind, generated deterministically: a level configuration (~200 KB), a save text
// (the device-store dump) and a leaderboard reply of the game's web service.
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonWriting.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A small deterministic generator (64-bit LCG), so that every run measures the same texts.
class Sequence {
public:
    // Answers a number from 0 to bound - 1; the bound must not be 0.
    uint32_t Next(uint32_t bound) {
        // The multiplication is meant to overflow: unsigned arithmetic wraps at 2^64, which is the
        // generator's modulus.
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 31 bits are used because the low bits of such a generator repeat after short
        // periods; the lowest merely alternates.
        return static_cast<uint32_t>(_state >> 33) % bound;
    }

private:
    // Each text builder makes its own Sequence from this start, so no text depends on whether
    // another was built before it.
    uint64_t _state = 0x2545F4914F6CDD1DULL;
};

// Writes one indented line of an object. The value is put in as it stands, so a string must come
// through Quoted first; "last" leaves out the comma, which JSON forbids after the final member.
void Member(std::string& out, const char* indent, const char* key, const std::string& value, bool last = false) {
    out += indent;
    out += '"';
    out += key;
    out += "\": ";
    out += value;
    out += last ? "\n" : ",\n";
}

// Appends every part; keeps the generators free of temporaries' concatenation chains.
template <class... Parts>
void Append(std::string& out, const Parts&... parts) {
    (out.append(std::string_view(parts)), ...);
}

// Nothing is escaped, so the text must hold no quote, backslash or control character.
std::string Quoted(const std::string& text) {
    std::string out;
    Append(out, "\"", text, "\"");
    return out;
}
std::string Number(uint32_t value) { return std::to_string(value); }
// Takes tenths and always writes one decimal: 805 becomes 80.5 and 80 becomes 8.0, so the number
// still reads as a real one.
std::string Real(uint32_t tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }
std::string Flag(bool value) { return value ? "true" : "false"; }

// The remote configuration's "Levels" and "Features" sections, indented as a designer's file is.
std::string LevelConfiguration() {
    // The draws and the remainder below use the literal 6 for both tables, so it must change
    // together with their lengths.
    static const char* OBJECTIVES[] = {"SCORE", "PAIRS", "FLUSHES", "STRAIGHTS", "FULL_HOUSES", "COINS"};
    static const char* FEATURES[] = {"SCREEN_MAP", "UPGRADES", "BOOST_FRENZY", "EVENTS", "SHOP", "DAILY_BONUS"};
    // Adding or dropping a draw shifts all the later ones, which changes the text and makes its
    // figures incomparable with earlier runs.
    Sequence random;
    std::string out =
        "{\n  \"ConfigMajorVersion\": 3,\n  \"ConfigMinorVersion\": 12,\n  \"APIVersion\": 1,\n"
        "  \"AndroidMinVersion\": -1,\n  \"AndroidMinBuild\": -1,\n  \"Levels\": [\n";
    const int levels = 130;
    for (int level = 0; level < levels; ++level) {
        const char* in = "      ";
        out += "    {\n";
        Member(out, in, "Name", Quoted("Level_" + std::to_string(level)));
        Member(out, in, "Description", Quoted("Zone " + Number(level / 20 + 1) + " - clear the belt before the saw"));
        Member(out, in, "Tutorial", Flag(level <= 10));
        Member(out, in, "MapClickable", "true");
        Member(out, in, "MapSpecial", Flag(level % 25 == 0));
        out += in;
        out += "\"Objectives\": [\n";
        // One to three, so the list is never empty and the comma rule below always has a last
        // entry.
        const uint32_t objectives = 1 + random.Next(3);
        for (uint32_t i = 0; i < objectives; ++i) {
            out += "        { \"Type\": " + Quoted(OBJECTIVES[random.Next(6)]) +
                   ", \"Count\": " + Number(1 + random.Next(5000)) + " }" + (i + 1 < objectives ? ",\n" : "\n");
        }
        out += "      ],\n";
        // From 60.0 to 179.9.
        Member(out, in, "TimeLimit", Real(600 + random.Next(1200)));
        Member(out, in, "MovesLimit", Number(random.Next(60)));
        Member(out, in, "Hard", Flag(random.Next(8) == 0));
        out += in;
        out += "\"Stars\": [\n";
        for (int star = 0; star < 3; ++star) {
            // The random part stays below 1,000, so the scores rise from star to star: 1000 to
            // 1899, then 2000 to 2899, then 3000 to 3899.
            out += "        { \"Score\": " + Number(1000 * (star + 1) + random.Next(900)) +
                   ", \"CoinBonus\": " + Number(10 + random.Next(50)) + ", \"GemBonus\": " + Number(random.Next(5)) +
                   " }" + (star < 2 ? ",\n" : "\n");
        }
        out += "      ],\n";
        Member(out, in, "ConveyorButton", "true");
        // The draw gives 30 to 59, always two digits, so the text runs from 0.30 to 0.59; Real
        // could write only one decimal.
        Member(out, in, "ConveyorBaseSpeed", "0." + Number(30 + random.Next(30)));
        Member(out, in, "ConveyorSpeedIncrement", "0.05");
        Member(out, in, "ConveyorHandsPerLevel", Number(3 + random.Next(5)));
        Member(out, in, "ScoreMultiplierCooldown", Real(80));
        for (const char* key :
             {"GemsPerDeck",  "BombsPerDeck",    "BombCounter",    "DynamitePerDeck", "DynamiteCounter",
              "BlindPerDeck", "BlockersPerDeck", "BlockerLife",    "VineMoves",       "UfoMoves",
              "BubbleMoves",  "BubbleHold",      "FireMoves",      "FireLife",        "FireSpread",
              "ShuffleMoves", "FairyMoves",      "AvalancheMoves", "AvalancheHold",   "JokersPerDeck"}) {
            Member(out, in, key, Number(random.Next(27)));
        }
        Member(out, in, "VineMaxLife", Real(50));
        Member(out, in, "VineGrowRate", Real(30));
        Member(out, in, "VineGrowDelay", Real(20));
        Member(out, in, "BonusMoves", Quoted("3 5 7"));
        Member(out, in, "NumberOfHands", Number(1 + random.Next(3)));
        // True for levels 5, 15 and so on up to 125; the same test below gives just these levels a
        // title and a message.
        Member(out, in, "ShowFeaturePopup", Flag(level % 10 == 5));
        Member(out, in, "FeatureTitle", Quoted(level % 10 == 5 ? "FEATURE_TITLE_" + Number(level) : ""));
        Member(out, in, "FeatureMessage", Quoted(level % 10 == 5 ? "FEATURE_MESSAGE_" + Number(level) : ""));
        // Every seventh level from 0 carries a long deck string, which varies the length of the
        // strings and of the level objects.
        Member(out, in, "FullDeck", Quoted(level % 7 == 0 ? "2H-3H-4H-5H-6H-7H-8H-9H-TH-JH-QH-KH-AH-2S-3S-4S" : ""));
        Member(out, in, "CannedDeck", Quoted(level <= 10 ? "AH-KH-QH-JH-TH-2C-2D" : ""));
        Member(out, in, "Rack", Quoted(level <= 10 ? "02H-1KS" : ""), true);
        out += level + 1 < levels ? "    },\n" : "    }\n";
    }
    out += "  ],\n  \"Features\": [\n";
    for (int i = 0; i < 24; ++i) {
        // Runs from Level_6 to Level_98 in steps of 4, so each name belongs to one of the 130
        // levels above.
        out += "    { \"UnlockLevel\": " + Quoted("Level_" + Number(6 + 4 * static_cast<uint32_t>(i))) +
               ", \"FeatureID\": " + Quoted(FEATURES[i % 6]) + " }" + (i < 23 ? ",\n" : "\n");
    }
    out += "  ]\n}\n";
    return out;
}

// The device-store dump: the key index and the values of every save key, compact as written.
std::string SaveText() {
    Sequence random;
    static const char* TYPES[] = {"INT", "FLOAT", "STRING", "BOOL"};
    std::string index;
    std::string values;
    for (int i = 0; i < 400; ++i) {
        // Forty keys share each group number: entry 85 is "SDG_2_K85".
        const std::string key = "SDG_" + std::to_string(i / 40) + "_K" + std::to_string(i);
        // One draw sets both the type named in the index and the form of the value, so the two
        // always agree.
        const uint32_t type = random.Next(4);
        Append(index, i ? "," : "", Quoted(key), ":", Quoted(TYPES[type]));
        std::string value;
        switch (type) {
            case 0: value = Number(random.Next(2000000)); break;
            case 1: value = Real(random.Next(100000)); break;
            // Minutes run from 10 to 59, so they have two digits without padding.
            case 2: value = Quoted("05/14/2025 18:" + Number(10 + random.Next(50)) + ":00"); break;
            default: value = Flag(random.Next(2) == 0); break;
        }
        // Each value brings its comma in front, because the values follow the index object in the
        // same outer object; the score list after them does likewise.
        Append(values, ",", Quoted(key), ":", value);
    }
    std::string scores;
    for (int i = 0; i < 200; ++i) Append(scores, i ? "," : "", Number(random.Next(900000)));
    std::string out;
    Append(out, "{\"ppkd\":{", index, "}", values, ",\"CC_HIGHSCORES\":[", scores, "]}");
    return out;
}

// A getLeaderboard reply: every value is a string, names may be outside ASCII.
std::string LeaderboardReply() {
    // These are C++ escapes, so the JSON text holds the characters themselves, and the parsers
    // meet multi-byte names rather than JSON escapes.
    static const char* NAMES[] = {"Ada",          "Zo\u00eb",   "\u0141ukasz", "Bj\u00f6rn",
                                  "\u65e5\u5411", "Mar\u00eda", "Kai",         "\u00c9lodie"};
    Sequence random;
    std::string out = "{\"scores\":[";
    for (int i = 0; i < 100; ++i) {
        // Scores fall by 9,000 a place, from 2,000,000 to 1,109,000 at the hundredth, so they
        // agree with the rising positions and the unsigned subtraction never wraps.
        out += std::string(i ? "," : "") + "{\"u\":\"" + Number(100000 + random.Next(900000)) + "|" + NAMES[i % 8] +
               "\",\"p\":\"" + Number(static_cast<uint32_t>(i + 1)) + "\",\"s\":\"" +
               Number(2000000 - static_cast<uint32_t>(i) * 9000) + "\"}";
    }
    return out + "]}";
}

// All three texts are built on the first call, which the benchmarks make before their timed loops.
// The reference stays valid until the program ends, and an index outside 0 to 2 throws.
const std::string& Input(int64_t which) {
    static const std::vector<std::string> inputs = {LevelConfiguration(), SaveText(), LeaderboardReply()};
    return inputs.at(static_cast<size_t>(which));
}

// Throughput counts the bytes of the JSON text: the input for parsing, the written text for writing.
void Label(benchmark::State& state, size_t textBytes) {
    // In the order of the texts in Input, since the same argument indexes both.
    static const char* NAMES[] = {"level configuration", "save text", "leaderboard reply"};
    state.SetLabel(NAMES[state.range(0)]);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(textBytes));
}

void ParseProject(benchmark::State& state) {
    // Switched off before timing, so that no log line echoed to the console can fall into the
    // measured loop.
    engine::Log::SetConsoleEcho(false);
    const std::string& text = Input(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(BraskEngine::Extensions::LoadJson(text));
    Label(state, text.size());
}

void ParseNlohmann(benchmark::State& state) {
    const std::string& text = Input(state.range(0));
    // Throws on malformed text, so a mistake in a generator shows here. The tree is freed in each
    // round, and that is part of the time.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    Label(state, text.size());
}

void ParseRapidJson(benchmark::State& state) {
    const std::string& text = Input(state.range(0));
    for (auto _ : state) {
        // A new document each round, so that its memory is allocated and freed within the measured
        // time, as with a fresh nlohmann tree.
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    Label(state, text.size());
}

void WriteProject(benchmark::State& state) {
    // Parsed once outside the loop, so that only writing is timed.
    const BraskEngine::JsonNodePtr tree = BraskEngine::Extensions::LoadJson(Input(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BraskEngine::Extensions::SafeToJson(tree));
    Label(state, BraskEngine::Extensions::SafeToJson(tree).size());
}

void WriteNlohmann(benchmark::State& state) {
    const nlohmann::json tree = nlohmann::json::parse(Input(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tree.dump());
    // dump() writes without indentation, so the level configuration comes out shorter than its
    // input; the written size is the one to count.
    Label(state, tree.dump().size());
}

void WriteRapidJson(benchmark::State& state) {
    rapidjson::Document document;
    document.Parse(Input(state.range(0)).c_str());
    size_t written = 0;
    for (auto _ : state) {
        // A fresh buffer each round, so no round profits from memory the last one had already
        // grown.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
        // Noted inside the loop because the buffer is gone after it; each round writes the same
        // tree, so the size does not change.
        written = buffer.GetSize();
    }
    Label(state, written);
}

}  // namespace

// Both ends are included, giving one run for each text. A further text needs an entry in Input, a
// name in Label and a wider range here and below.
BENCHMARK(ParseProject)->DenseRange(0, 2);
BENCHMARK(ParseNlohmann)->DenseRange(0, 2);
BENCHMARK(ParseRapidJson)->DenseRange(0, 2);
BENCHMARK(WriteProject)->DenseRange(0, 2);
BENCHMARK(WriteNlohmann)->DenseRange(0, 2);
BENCHMARK(WriteRapidJson)->DenseRange(0, 2);

BENCHMARK_MAIN();
