/*
 * Wraps std::filesystem and the engine's file access in helpers that differ mainly in how they
 * report failure. The Safe functions pass an error code along and turn it into a bool, the text
 * writers log a warning and return false, while ForEachLine and DirectoryCopy throw. Every
 * directory walk first takes a sorted snapshot through ListEntries and then works through it, so
 * callbacks may change the folder meanwhile. No state is kept between calls. Replacing a directory
 * depends on a strict order: set the old one aside, move the new one in, then delete or restore.
 */
#include "utilities/files/FileHelper.h"

#include "utilities/files/TextLines.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/files/FileHandle.h"
#include "engine/files/FileSystem.h"

#include <fcntl.h>

#include <algorithm>
#include <span>
#include <system_error>
#include <utility>

namespace BraskEngine::FileHelper {

namespace fs = std::filesystem;

namespace {

// Entries directly in the folder, of one kind, in name order; none for a missing folder.
std::vector<Entry> ListEntries(const fs::path& folder, bool folders) {
    // A link to a folder counts as a folder, since is_directory follows links. With `folders`
    // false everything else is listed, including links whose target is missing.
    std::vector<Entry> entries;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return entries;
    // The error code forms of the iterator do not throw on file-system errors; a failure part way
    // ends the loop and keeps the entries found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A separate error code, because the loop stops on `error`: one entry whose kind cannot be
        // read must not end the listing.
        std::error_code kindError;
        if (it->is_directory(kindError) == folders) entries.push_back(*it);
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

void ForEachEntry(const std::vector<Entry>& entries, const DEntryAction& action, const DEntryMatch& match) {
    // Checked before the loop, so an empty action throws even when there is nothing to walk, for
    // instance for a missing folder.
    if (!action) throw engine::NullReferenceError("[FileHelper] The walk was given no action");
    for (const Entry& entry : entries) {
        if (!match || match(entry)) action(entry);
    }
}

// The text without trailing separators ("/" itself stays).
fs::path WithoutTrailingSeparators(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    return fs::path(path);
}

// Success is judged by the error code, because create_directories also returns false when the
// folder already exists.
bool MakeContainingFolder(const fs::path& file, std::error_code& error) {
    const fs::path folder = file.parent_path();
    if (folder.empty()) return true;
    fs::create_directories(folder, error);
    return !error;
}

// Looks at the path itself without following a link, so a link with a missing target still counts
// as occupying the name.
bool ExistsAt(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// A free name beside `path` for setting what it holds aside.
fs::path FreeSibling(const fs::path& path) {
    // For "save" the candidates are "save.replaced", "save.replaced1", "save.replaced2" and so on.
    // The suffix is appended to the name itself, so the result stays in the same parent folder and
    // a plain rename can reach it.
    for (int n = 0;; ++n) {
        fs::path candidate = path;
        candidate += ".replaced" + (n == 0 ? std::string() : std::to_string(n));
        if (!ExistsAt(candidate)) return candidate;
    }
}

void LogSafeFailure(std::string_view operation, const std::string& from, const std::string& to,
                    const std::error_code& error) {
    engine::Log::Info(std::string(LOG_TAG) + std::string(operation) + ": could not go from '" + from + "' to '" + to +
                      "': " + error.message());
}

// Renames, or copies and deletes across file systems; an existing target is an error.
void MoveFileNoOverwrite(const fs::path& from, const fs::path& to, std::error_code& error) {
    // Needed because a POSIX rename silently replaces an existing file.
    if (ExistsAt(to)) {
        error = std::make_error_code(std::errc::file_exists);
        return;
    }
    if (!fs::is_regular_file(from, error)) {
        // A folder as source answers false without an error, so one is supplied; otherwise the
        // caller would read the untouched code as success.
        if (!error) error = std::make_error_code(std::errc::no_such_file_or_directory);
        return;
    }
    fs::rename(from, to, error);
    // Leaves on success as well as on every failure other than a move between file systems, which
    // alone falls through to copying.
    if (error != std::errc::cross_device_link) return;
    error.clear();
    fs::copy_file(from, to, fs::copy_options::none, error);
    // The source goes only after a complete copy. If this removal fails, both files exist and the
    // move is reported as failed.
    if (!error) fs::remove(from, error);
}

std::string ReadTextOrThrow(const std::string& filePath) {
    std::vector<uint8_t> bytes;
    engine::FileHandle file(filePath, O_RDONLY);
    // A failed open and a failed read end in the same error path.
    std::error_code error = file ? file.ReadToEnd(bytes) : file.Error();
    if (error) {
        engine::Log::Error("Failed to read file: " + filePath);
        throw fs::filesystem_error("Failed to read file", fs::path(filePath), error);
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Drops a leading UTF-8 byte-order mark, so it does not become part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return std::string(text);
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

void EnsureContainingDirectoryExists(const std::string& filePath) {
    std::error_code error;
    if (!MakeContainingFolder(fs::path(filePath), error)) {
        engine::Log::Warning(std::string(LOG_TAG) + "EnsureDirectoryExists: Failed to create directory: " +
                             fs::path(filePath).parent_path().string());
    }
}

bool WriteTextFile(const std::string& filePath, std::string_view text) {
    // A failure here is only logged; the write is still attempted, and its own result decides the
    // answer.
    EnsureContainingDirectoryExists(filePath);
    if (!engine::FileSystem::WriteTextAtomically(filePath, text)) {
        engine::Log::Warning(std::string(LOG_TAG) + "WriteTextFile: Failed to write file:" + filePath);
        return false;
    }
    return true;
}

bool WriteTextFile(const std::string& filePath, const std::vector<std::string>& lines) {
    return WriteTextFile(filePath, JoinLines(lines));
}

void ForEachFileInDirectory(const std::string& folderPath, const DEntryAction& action, const DEntryMatch& match) {
    ForEachEntry(ListEntries(fs::path(folderPath), false), action, match);
}

void ForEachFileInDirectory(const Entry& folder, const DEntryAction& action, const DEntryMatch& match) {
    ForEachEntry(ListEntries(folder.path(), false), action, match);
}

void ForEachSubDirectory(const std::string& folderPath, const DEntryAction& action, const DEntryMatch& match) {
    ForEachEntry(ListEntries(fs::path(folderPath), true), action, match);
}

void ForEachSubDirectory(const Entry& folder, const DEntryAction& action, const DEntryMatch& match) {
    ForEachEntry(ListEntries(folder.path(), true), action, match);
}

void ForEachFile(const std::vector<Entry>& files, const DEntryAction& action, const DEntryMatch& match) {
    ForEachEntry(files, action, match);
}

void ForEachDirectory(const std::vector<Entry>& folders, const DEntryAction& action, const DEntryMatch& match) {
    ForEachEntry(folders, action, match);
}

std::string AddLocalFileUrlScheme(std::string_view absolutePath) {
    // The path is appended without escaping, so a space or "#" stays as it is.
    if (absolutePath.starts_with('/')) return "file://" + std::string(absolutePath);
    return "file:///" + std::string(absolutePath);
}

void ForEachLine(const std::string& filePath, const DForEachLineAction& lineAction, const std::string& saveFilePath) {
    // The whole file is in memory before the walk, so the save path may name the same file.
    std::vector<std::string> lines = TextLines::Split(ReadTextOrThrow(filePath));
    if (lineAction) {
        // Wide enough that no count an action answers can overflow it.
        int64_t index = 0;
        // The size is read again on each pass, so lines the action adds or removes count at once.
        // An answer of 2 at index 3 leads to index 6; -1 stays at index 3, so an action answering
        // it must have removed a line or it sees the same one again.
        while (index < static_cast<int64_t>(lines.size())) {
            index += static_cast<int64_t>(lineAction(lines, static_cast<int32_t>(index))) + 1;
        }
    }
    // Without a save path the edited lines are dropped and the walk serves only for reading.
    if (saveFilePath.empty()) return;
    const fs::path savePath(saveFilePath);
    // Reached only after the walk, so the action has already run when this throws.
    if (savePath.parent_path().empty()) {
        throw engine::ArgumentError("[FileHelper] ForEachLine: the save path has no folder: " + saveFilePath);
    }
    fs::create_directories(savePath.parent_path());
    if (!engine::FileSystem::WriteTextAtomically(savePath, JoinLines(lines))) {
        throw fs::filesystem_error("Failed to write file", savePath, std::make_error_code(std::errc::io_error));
    }
}

std::string CombinePaths(std::initializer_list<std::string_view> parts) {
    std::string combined;
    for (const std::string_view part : parts) combined = engine::FileSystem::Combine(combined, part);
    return combined;
}

bool SafeDeleteFile(const std::string& filePath) {
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(filePath, error))) return false;
    // Overwrites the error the status check may have left for a missing file, which is how a
    // missing file ends as success. A link to a folder passes the check above, and only the link
    // is removed.
    fs::remove(filePath, error);
    return !error;
}

bool SafeDeleteDirectory(const std::string& folderPath, bool recursive) {
    std::error_code error;
    // The link itself is examined, so a link to a folder is refused rather than followed.
    if (!fs::is_directory(fs::symlink_status(folderPath, error))) return false;
    if (recursive) {
        fs::remove_all(folderPath, error);
    } else {
        fs::remove(folderPath, error);
    }
    return !error;
}

bool SafeCopyFile(const std::string& fromFile, const std::string& toFile) {
    std::error_code error;
    // When the folder cannot be made, the copy is skipped and its error stays in place for the
    // shared log and result below.
    if (MakeContainingFolder(fs::path(toFile), error)) {
        fs::copy_file(fromFile, toFile, fs::copy_options::none, error);
    }
    if (error) LogSafeFailure("SafeCopyFile", fromFile, toFile, error);
    return !error;
}

bool SafeMoveFile(const std::string& fromFile, const std::string& toFile) {
    std::error_code error;
    if (MakeContainingFolder(fs::path(toFile), error)) MoveFileNoOverwrite(fromFile, toFile, error);
    if (error) LogSafeFailure("SafeMoveFile", fromFile, toFile, error);
    return !error;
}

bool SafeMoveDirectory(const std::string& fromDir, const std::string& toDir) {
    // Trailing separators must go first: the parent path of "/a/b/" is "/a/b", so making the
    // containing folder would create the target itself.
    const fs::path source = WithoutTrailingSeparators(fromDir);
    const fs::path target = WithoutTrailingSeparators(toDir);
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(source, error))) return false;
    if (!MakeContainingFolder(target, error)) return false;
    const fs::file_status existing = fs::symlink_status(target, error);
    fs::path setAside;
    if (fs::exists(existing)) {
        // A file or a link at the destination is refused and left alone; only a real folder is
        // replaced.
        if (!fs::is_directory(existing)) return false;
        setAside = FreeSibling(target);
        fs::rename(target, setAside, error);
        if (error) return false;
    }
    fs::rename(source, target, error);
    if (error) {
        std::error_code restoreError;
        // With source "/a/b" and target "/a", setting "/a" aside takes the source with it, the
        // rename fails, and this puts everything back. The separate error code is not examined, as
        // the answer is false either way.
        if (!setAside.empty()) fs::rename(setAside, target, restoreError);
        return false;
    }
    // The move has succeeded: only now does the old destination go.
    if (!setAside.empty()) fs::remove_all(setAside, error);
    return true;
}

// Failures do not stop the loop, and no result is returned. A file whose name is taken in the
// destination stays in the source, whereas a subfolder of the same name there is replaced as a
// whole, not merged.
void SafeMoveDirectoryContents(const std::string& sourceDir, const std::string& destinationDir) {
    std::error_code error;
    if (!fs::is_directory(sourceDir, error)) return;
    fs::create_directories(destinationDir, error);
    for (const Entry& file : ListEntries(fs::path(sourceDir), false)) {
        const std::string name = file.path().filename().string();
        SafeMoveFile(CombinePaths(sourceDir, name), CombinePaths(destinationDir, name));
    }
    for (const Entry& folder : ListEntries(fs::path(sourceDir), true)) {
        const std::string name = folder.path().filename().string();
        SafeMoveDirectory(CombinePaths(sourceDir, name), CombinePaths(destinationDir, name));
    }
}

void DirectoryCopy(const std::string& sourceDir, const std::string& destinationDir, bool copySubDirs,
                   const DDirectoryCopyFilter& filter) {
    std::error_code error;
    if (!fs::is_directory(sourceDir, error)) return;
    // The overload without an error code throws, as does the file copy below; files copied before
    // a failure remain in the destination.
    fs::create_directories(destinationDir);
    for (const Entry& file : ListEntries(fs::path(sourceDir), false)) {
        // A changeable copy, because the filter may rename it; the source is still read from the
        // entry's own path.
        std::string name = file.path().filename().string();
        if (filter && !filter(name)) continue;
        fs::copy_file(file.path(), fs::path(CombinePaths(destinationDir, name)), fs::copy_options::overwrite_existing);
    }
    if (!copySubDirs) return;
    for (const Entry& folder : ListEntries(fs::path(sourceDir), true)) {
        // The filter goes down with the recursion but is asked about files only, so subfolders
        // keep their names and cannot be refused.
        DirectoryCopy(folder.path().string(), CombinePaths(destinationDir, folder.path().filename().string()), true,
                      filter);
    }
}

}  // namespace BraskEngine::FileHelper
