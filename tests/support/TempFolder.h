#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh, empty folder under the system's temporary folder, named after the running test and removed
// with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }
    // Writes a file below the folder (making its folders) and returns its path.
    std::filesystem::path Write(const std::string& relative, const std::string& contents) const;

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
