/*
 * Carries out whole-file and folder operations through FileHandle and the non-throwing overloads
 * of std::filesystem. Each public method passes its own name down as `operation`, so the shared
 * helpers can log a failure under the name the caller used. Reads and plain writes go through
 * ReadWhole and WriteWhole, type questions through TypeAt, and listings through ListEntries. The
 * atomic write has its own path: temporary file, flush, close, rename, folder flush, in that
 * order. The only state kept between calls is the counter that numbers temporary files.
 */
#include "engine/files/FileSystem.h"

#include "engine/core/Log.h"
#include "engine/files/FileHandle.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr int TEMPORARY_NAME_ATTEMPTS = 100;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

void LogFailure(std::string_view operation, const fs::path& path, std::string_view reason) {
    Log::Warning("[FileSystem] " + std::string(operation) + " failed for " + Quoted(path) + ": " + std::string(reason));
}

void LogFailure(std::string_view operation, const fs::path& from, const fs::path& to, std::string_view reason) {
    Log::Warning("[FileSystem] " + std::string(operation) + " failed from " + Quoted(from) + " to " + Quoted(to) +
                 ": " + std::string(reason));
}

// The span only views the text's memory, so the text must outlive it.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// An empty file gives an empty vector, while a failure gives no value, so callers can tell the two
// apart. Bytes read before a failure are dropped.
std::optional<std::vector<uint8_t>> ReadWhole(std::string_view operation, const fs::path& path) {
    FileHandle file(path, O_RDONLY);
    std::vector<uint8_t> bytes;
    const std::error_code error = file ? file.ReadToEnd(bytes) : file.Error();
    if (error) {
        LogFailure(operation, path, error.message());
        return std::nullopt;
    }
    return bytes;
}

// The flags decide whether old content is truncated or kept and appended to.
bool WriteWhole(std::string_view operation, const fs::path& path, std::span<const uint8_t> bytes, int flags) {
    FileHandle file(path, flags);
    std::error_code error = file ? file.WriteAll(bytes) : file.Error();
    // Closing explicitly brings out a write error reported only at close, which the destructor
    // would discard. After an earlier error the destructor does the closing.
    if (!error) error = file.Close();
    if (error) LogFailure(operation, path, error.message());
    return !error;
}

// Opens a new file "<path>.<pid>-<n>.tmp" that nothing else uses; `temporary` receives its path.
FileHandle OpenTemporaryNextTo(const fs::path& path, fs::path& temporary) {
    // Shared by all threads of the process; being atomic, it hands each call a different number.
    static std::atomic<uint64_t> counter{0};
    for (int attempt = 1;; ++attempt) {
        temporary = path;
        // For "save.json" in process 42 the first name is "save.json.42-0.tmp". Extending the
        // target's own path keeps both in one folder, which the later rename relies on.
        temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        FileHandle file(temporary, O_WRONLY | O_CREAT | O_EXCL);
        // O_EXCL makes the open fail if the name exists, so a leftover file is never overwritten
        // and the next number is tried. Any other error, or the hundredth taken name, returns the
        // failed handle, which the caller must check.
        if (file || file.Error() != std::errc::file_exists || attempt == TEMPORARY_NAME_ATTEMPTS) return file;
    }
}

// The type of what is at the path, following links; not_found, without an error, when nothing is.
fs::file_type TypeAt(const fs::path& path, std::error_code& error) {
    // A missing path may also be reported through `error`; clearing it lets callers treat absence
    // as an answer and not a failure. A link whose target is missing counts as absent.
    const fs::file_type type = fs::status(path, error).type();
    if (type == fs::file_type::not_found) error.clear();
    return type;
}

// A missing path or one of another type is a quiet false; only a failed query is logged.
bool IsType(std::string_view operation, const fs::path& path, fs::file_type wanted) {
    std::error_code error;
    const fs::file_type type = TypeAt(path, error);
    if (error) LogFailure(operation, path, error.message());
    return !error && type == wanted;
}

std::vector<fs::path> ListEntries(std::string_view operation, const fs::path& folder, bool directories) {
    std::error_code error;
    std::vector<fs::path> entries;
    if (!fs::exists(folder, error)) {
        if (error) LogFailure(operation, folder, error.message());
        return entries;
    }
    // The iterator is advanced with increment(error) because ++ would throw on failure.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // Links are followed, so a link to a folder is listed as a folder. An entry whose type
        // cannot be read is left out without a warning.
        if ((directories ? it->is_directory(typeError) : it->is_regular_file(typeError)) && !typeError) {
            entries.push_back(it->path());
        }
    }
    if (error) {
        // A listing broken off midway is thrown away, so callers never get a partial one.
        LogFailure(operation, folder, error.message());
        return {};
    }
    // Directory order is unspecified, so sorting makes the result repeatable. Names compare byte
    // by byte: "B" comes before "a".
    std::sort(entries.begin(), entries.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return entries;
}

}  // namespace

std::optional<std::vector<uint8_t>> FileSystem::ReadAllBytes(const fs::path& path) {
    return ReadWhole("ReadAllBytes", path);
}

std::optional<std::string> FileSystem::ReadAllText(const fs::path& path) {
    const std::optional<std::vector<uint8_t>> bytes = ReadWhole("ReadAllText", path);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // Only the text reader drops the mark; ReadAllBytes returns it with the rest.
    if (text.starts_with(UTF8_BOM)) text.erase(0, UTF8_BOM.size());
    return text;
}

bool FileSystem::WriteAllText(const fs::path& path, std::string_view text) {
    return WriteWhole("WriteAllText", path, AsBytes(text), O_WRONLY | O_CREAT | O_TRUNC);
}

bool FileSystem::WriteAllBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    return WriteWhole("WriteAllBytes", path, bytes, O_WRONLY | O_CREAT | O_TRUNC);
}

bool FileSystem::AppendAllText(const fs::path& path, std::string_view text) {
    // O_APPEND places each write at the current end of the file.
    return WriteWhole("AppendAllText", path, AsBytes(text), O_WRONLY | O_CREAT | O_APPEND);
}

bool FileSystem::WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
    constexpr std::string_view operation = "WriteFileAtomically";
    fs::path temporary;
    FileHandle file = OpenTemporaryNextTo(path, temporary);
    if (!file) {
        LogFailure(operation, path, file.Error().message());
        return false;
    }
    std::error_code error = file.WriteAll(bytes);
    // The content must reach the device before the rename; otherwise a crash could leave the
    // target's name on incomplete data.
    if (!error) error = file.Sync();
    // The close runs even after a failed write or flush, but its error counts only when there is
    // no earlier one to report.
    if (const std::error_code closeError = file.Close(); !error) error = closeError;
    if (!error) fs::rename(temporary, path, error);
    if (error) {
        LogFailure(operation, path, error.message());
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    // The new content is in place; flushing the folder makes the rename itself durable.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    FileHandle directory(folder, O_RDONLY | O_DIRECTORY);
    error = directory ? directory.Sync() : directory.Error();
    if (error) LogFailure(operation, folder, "the folder was not flushed: " + error.message());
    // A failed folder flush is logged yet still answers true, since the target already holds the
    // new content.
    return true;
}

bool FileSystem::WriteTextAtomically(const fs::path& path, std::string_view text) {
    return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool FileSystem::Exists(const fs::path& path) {
    std::error_code error;
    const fs::file_type type = TypeAt(path, error);
    if (error) LogFailure("Exists", path, error.message());
    return !error && type != fs::file_type::not_found;
}

bool FileSystem::FileExists(const fs::path& path) { return IsType("FileExists", path, fs::file_type::regular); }

bool FileSystem::DirectoryExists(const fs::path& path) {
    return IsType("DirectoryExists", path, fs::file_type::directory);
}

bool FileSystem::CreateDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) LogFailure("CreateDirectories", path, error.message());
    return !error;
}

bool FileSystem::DeleteFile(const fs::path& path) {
    std::error_code error;
    const fs::file_type type = TypeAt(path, error);
    // fs::remove would also delete an empty folder, so folders are turned away first.
    if (!error && type == fs::file_type::directory) {
        LogFailure("DeleteFile", path, "it is a folder");
        return false;
    }
    // Removing a path that does not exist is not an error, which makes a missing file a success.
    if (!error) fs::remove(path, error);
    if (error) LogFailure("DeleteFile", path, error.message());
    return !error;
}

bool FileSystem::DeleteDirectory(const fs::path& path) {
    std::error_code error;
    const fs::file_type type = TypeAt(path, error);
    if (!error && type == fs::file_type::not_found) return true;
    if (!error && type != fs::file_type::directory) {
        LogFailure("DeleteDirectory", path, "it is not a folder");
        return false;
    }
    if (!error) fs::remove_all(path, error);
    if (error) LogFailure("DeleteDirectory", path, error.message());
    return !error;
}

bool FileSystem::CopyFile(const fs::path& from, const fs::path& to, bool overwrite) {
    std::error_code error;
    // Without the overwrite option, copy_file itself reports an existing target as an error.
    fs::copy_file(from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, error);
    if (error) LogFailure("CopyFile", from, to, error.message());
    return !error;
}

bool FileSystem::MoveFile(const fs::path& from, const fs::path& to, bool overwrite) {
    std::error_code error;
    const fs::file_type target = TypeAt(to, error);
    // rename replaces an existing file without asking, so the refusal has to come before it.
    if (!error && !overwrite && target != fs::file_type::not_found) {
        error = std::make_error_code(std::errc::file_exists);
    }
    if (!error) fs::rename(from, to, error);
    // A rename cannot cross file systems. The copy may overwrite because the check above has
    // already settled whether that is allowed, and the source is removed only once the copy has
    // succeeded.
    if (error == std::errc::cross_device_link) {
        error.clear();
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
        if (!error) fs::remove(from, error);
    }
    if (error) LogFailure("MoveFile", from, to, error.message());
    return !error;
}

std::vector<fs::path> FileSystem::ListFiles(const fs::path& folder) { return ListEntries("ListFiles", folder, false); }

std::vector<fs::path> FileSystem::ListDirectories(const fs::path& folder) {
    return ListEntries("ListDirectories", folder, true);
}

std::string FileSystem::Combine(std::string_view first, std::string_view second) {
    // "data" with "/tmp/x" gives "/tmp/x"; "data/" with "x" gives "data/x", the same as "data"
    // with "x".
    if (first.empty() || second.starts_with('/')) return std::string(second);
    if (second.empty()) return std::string(first);
    std::string combined(first);
    if (!combined.ends_with('/')) combined += '/';
    combined += second;
    return combined;
}

}  // namespace engine
