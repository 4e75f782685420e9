#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // Writes a file below the folder (making its folders) and returns its path.
    std::filesystem::path Write(const std::string& relative, const std::string& contents) const;

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
