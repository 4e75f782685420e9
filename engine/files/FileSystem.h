#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file and folder operations that never throw. A failure logs one warning,
// "[FileSystem] <Operation> failed for '<path>': <reason>" (copy and move: "failed from '<from>' to
// '<to>'"), and answers false or nothing; file contents are never logged. Text is UTF-8: written without a byte-order mark, read with one removed if present.
// Paths are used as given (relative ones from the working folder). No locking: one writer per file.
class FileSystem {
public:
    FileSystem() = delete;

    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path);
    // Create or truncate the file, then write; the folder must exist.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text);
    static bool WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    static bool AppendAllText(const std::filesystem::path& path, std::string_view text);

    // Replaces the file so that a crash at any moment leaves either the old or the new content: the
    // bytes go to a new temporary file "<name>.<process>-<n>.tmp" in the same folder, which is flushed
    // to the device and renamed over the target, and the folder is flushed after the rename. On failure
    // the temporary file is removed and the target is untouched; a crash may leave one behind.
    static bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    // The same for UTF-8 text.
    static bool WriteTextAtomically(const std::filesystem::path& path, std::string_view text);

    static bool Exists(const std::filesystem::path& path);
    static bool FileExists(const std::filesystem::path& path);
    static bool DirectoryExists(const std::filesystem::path& path);

    // The folder and every missing parent; an existing folder is success.
    static bool CreateDirectories(const std::filesystem::path& path);
    // Nothing at the path is success; a folder at the path is a failure.
    static bool DeleteFile(const std::filesystem::path& path);
    // With everything in it; nothing at the path is success, a file at the path is a failure.
    static bool DeleteDirectory(const std::filesystem::path& path);
    // An existing target is a failure unless `overwrite`.
    static bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);
    // Renames; across file systems, copies and then deletes the source. An existing target is a failure
    // unless `overwrite`.
    static bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);

    // The full paths of the files (or folders) directly in `folder`, sorted by name; a folder that does
    // not exist has none.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);
    static std::vector<std::filesystem::path> ListDirectories(const std::filesystem::path& folder);

    // `first` + "/" + `second`, without doubling a "/" at the end of `first`; an empty part gives the
    // other, an absolute `second` is the result.
    static std::string Combine(std::string_view first, std::string_view second);
};

}  // namespace engine
