// Writes one WAV per clip of the game's clip table: soundsynth <AudioClips.json> <output folder>.
// Entries without a usable name are skipped with a line; a length that is not a positive number is taken
// as the shortest sound. The output folder then holds "sounds.stamp", the build's mark that it is done.
#include "tools/soundsynth/Synth.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

int Run(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundsynth <AudioClips.json> <output folder>\n");
        return 2;
    }
    const std::filesystem::path table(argv[1]);
    const std::filesystem::path folder(argv[2]);
    std::ifstream in(table);
    const nlohmann::json clips = nlohmann::json::parse(in, nullptr, false);
    if (!clips.is_array()) {
        std::fprintf(stderr, "soundsynth: %s is no list of clips\n", table.string().c_str());
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int written = 0;
    for (const nlohmann::json& clip : clips) {
        const nlohmann::json* name = clip.is_object() && clip.contains("name") ? &clip["name"] : nullptr;
        if (name == nullptr || !name->is_string() || !soundsynth::IsSafeName(name->get<std::string>())) {
            std::fprintf(stderr, "soundsynth: skipping a clip without a usable name\n");
            continue;
        }
        const nlohmann::json length = clip.value("length", nlohmann::json(0.0));
        const double seconds = length.is_number() ? length.get<double>() : 0.0;
        const std::string file = name->get<std::string>() + ".wav";
        if (!soundsynth::WriteWav(folder / file, soundsynth::Synthesize(name->get<std::string>(), seconds))) {
            std::fprintf(stderr, "soundsynth: cannot write %s\n", (folder / file).string().c_str());
            return 1;
        }
        ++written;
    }
    std::ofstream(folder / "sounds.stamp") << written << " sounds\n";
    std::printf("soundsynth: %d sounds in %s\n", written, folder.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soundsynth: %s\n", error.what());
        return 1;
    }
}
