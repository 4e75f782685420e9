/*
 * Makes a uniquely named folder for a test, writes files into it and deletes it with the object.
 */
#include "tests/support/TempFolder.h"

#include <atomic>
#include <cctype>
#include <fstream>

#include <gtest/gtest.h>

#include <unistd.h>

namespace testing_support {

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("test-") + (test != nullptr ? test->name() : "folder") + "-" +
                       std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // Parameterised test names contain a slash, which would nest folders: Works/0 becomes Works_0.
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    }
    _path = std::filesystem::temp_directory_path() / name;
    // A leftover from an earlier process with the same id is cleared first.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& relative, const std::string& contents) const {
    std::filesystem::path file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
    return file;
}

}  // namespace testing_support
