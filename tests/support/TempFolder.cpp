#include "tests/support/TempFolder.h"

#include <atomic>
#include <fstream>
#include <random>

#include <unistd.h>

namespace testing_support {

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    _path = std::filesystem::temp_directory_path() /
            ("game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(random()));
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& relative, const std::string& contents) const {
    const std::filesystem::path file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
    return file;
}

}  // namespace testing_support
