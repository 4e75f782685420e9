// The level-playing check: plays every level of the shipped design data, with no boosts and with every
// boost stocked, and every timed-event kind once, with a simple player acting by pointer events on the
// real play screen, and writes one line per round to a table.
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/LevelTable.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::filesystem::path assets = "assets";
    std::filesystem::path table = "level-check.txt";
    std::filesystem::path data = "level-check-data";
    int firstLevel = 0;
    // Any negative value selects the default.
    int lastLevel = -1;  // the highest level of the data
    bool events = true;
    double rate = 1 / level_check::LevelCheck::FRAME;  // frames per second of game time
    bool help = false;
};

// A value option that comes last has no value to take, so it falls through to the final branch and
// asks for help, as an unknown argument does.
Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        // The increment consumes the value, so the loop does not read it as an option next.
        if (argument == "--assets" && hasValue) options.assets = argv[++i];
        else if (argument == "--table" && hasValue) options.table = argv[++i];
        else if (argument == "--data" && hasValue) options.data = argv[++i];
        else if (argument == "--first" && hasValue) options.firstLevel = std::stoi(argv[++i]);
        else if (argument == "--last" && hasValue) options.lastLevel = std::stoi(argv[++i]);
        else if (argument == "--no-events") options.events = false;
        else if (argument == "--rate" && hasValue) options.rate = std::stod(argv[++i]);
        else options.help = true;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    // Written as a negated range so that NaN, which fails every comparison, is refused too. This
    // also keeps a zero rate away from the division below.
    if (options.help || !(options.rate >= 1 && options.rate <= 1000)) {
        std::printf(
            "Usage: level_check [--assets DIR] [--table FILE] [--data DIR] [--first N] [--last N] [--no-events]\n"
            "                   [--rate FRAMES_PER_SECOND]\n");
        return 2;
    }
    engine::Log::SetConsoleEcho(false);
    // Deletes the folder and everything in it before the check is given the same path, so files of
    // an earlier run cannot affect this one. The --data option must therefore name a folder whose
    // contents can be lost.
    std::filesystem::remove_all(options.data);
    // The check takes the length of a frame, not the rate: 50 frames per second become 0.02 s.
    level_check::LevelCheck check(options.assets, options.data, 1 / options.rate);
    if (!check.IsReady()) {
        std::fprintf(stderr, "level_check: the game did not reach its main menu\n");
        return 1;
    }
    // Levels count from 0 and the loop includes `last`, so 40 levels give 39.
    const int last = options.lastLevel < 0 ? level_check::LevelCheck::LevelCount() - 1 : options.lastLevel;
    std::vector<level_check::RoundResult> results;
    std::ofstream table(options.table);
    table << level_check::TableHeader() << '\n';
    // Runs one round, keeps its result for the tally at the end, and writes the same line to the
    // table and the console before the next round begins.
    const auto play = [&](const level_check::RoundPlan& plan) {
        results.push_back(check.Play(plan));
        table << level_check::TableLine(results.back()) << '\n';
        std::printf("%s\n", level_check::TableLine(results.back()).c_str());
    };
    for (int level = options.firstLevel; level <= last; ++level) {
        // The plan's values are whether it is an event, the index of the level or event kind, and
        // whether boosts are stocked.
        play({false, level, false});
        play({false, level, true});
    }
    if (options.events) {
        for (int kind = 0; kind < level_check::LevelCheck::EventKindCount(); ++kind) play({true, kind, true});
    }
    int failures = 0;
    for (const level_check::RoundResult& result : results) {
        // A lost round is no failure, and neither are warnings; a round counts once however many
        // errors it logged.
        if (!result.ended || !result.errors.empty()) ++failures;
    }
    std::printf("%zu rounds, %d not ended or with log errors; table: %s\n", results.size(), failures,
                options.table.string().c_str());
    // The exit code is 0 when every round passed, 1 for failures or a game that did not get ready,
    // and 2 after the usage text.
    return failures == 0 ? 0 : 1;
}
