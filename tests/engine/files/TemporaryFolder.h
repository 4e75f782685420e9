#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace enginetest {

// A fresh, empty folder under the system's temporary folder, named after the running test and removed
// with everything in it when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder() {
        static std::atomic<int> counter{0};
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("engine-") + (test ? test->name() : "test") + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(counter++);
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
        }
        _path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace enginetest
