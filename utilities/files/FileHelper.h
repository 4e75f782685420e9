#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Small file-system operations that take care of missing folders and of errors for their callers. Paths
// are UTF-8 texts in the platform's syntax, used as given (not normalised). Writing a text file makes its
// folder first; the Safe... members turn every file-system error into a false result; the walks do
// nothing for a folder that does not exist.
//   if (!FileHelper::WriteTextFile(FileHelper::CombinePaths(folder, "report.txt"), text)) { ... }
//   std::string url = FileHelper::AddLocalFileUrlScheme("/data/x");   // "file:///data/x"
namespace BraskEngine::FileHelper {

inline constexpr std::string_view LOG_TAG = "[FileHelper] ";

// A file or folder as the file system lists it (name, full path, existence); the default entry is none.
using Entry = std::filesystem::directory_entry;
using DEntryAction = std::function<void(const Entry& entry)>;
// Accepts an entry for the walk; an empty match accepts every entry.
using DEntryMatch = std::function<bool(const Entry& entry)>;

// Walks and edits the lines of a file: called with the lines (in file order, changeable) and the index of
// the current line; answers how many lines after the current one to skip (0 goes on with the next line,
// -1 visits the line that moved into the current index after removing the current one).
using DForEachLineAction = std::function<int32_t(std::vector<std::string>& lines, int32_t index)>;
// Decides whether a file is copied, and may change the name (by reference) of the copy.
using DDirectoryCopyFilter = std::function<bool(std::string& fileName)>;

// Makes the folder that will hold the file, with every missing parent; a bare file name needs none. A
// failure logs the warning "[FileHelper] EnsureDirectoryExists: Failed to create directory: <folder>".
void EnsureContainingDirectoryExists(const std::string& filePath);

// Makes the file's folder, then replaces the file by the text (UTF-8, no byte-order mark) through
// engine::FileSystem::WriteFileAtomically: a kill during the write leaves the old content or the new. A failure logs the warning "[FileHelper] WriteTextFile: Failed to write file:<path>"
// and answers false, so that a caller never takes a failed write for a written file.
bool WriteTextFile(const std::string& filePath, std::string_view text);
// Each line followed by the platform's line end ("\n"), the last one too.
bool WriteTextFile(const std::string& filePath, const std::vector<std::string>& lines);

// The action for each file (or folder) directly in the folder that the match accepts, in name order.
void ForEachFileInDirectory(const std::string& folderPath, const DEntryAction& action, const DEntryMatch& match = {});
void ForEachFileInDirectory(const Entry& folder, const DEntryAction& action, const DEntryMatch& match = {});
void ForEachSubDirectory(const std::string& folderPath, const DEntryAction& action, const DEntryMatch& match = {});
void ForEachSubDirectory(const Entry& folder, const DEntryAction& action, const DEntryMatch& match = {});
// The action for each listed entry that the match accepts, in list order. An empty action throws
// engine::NullReferenceError.
void ForEachFile(const std::vector<Entry>& files, const DEntryAction& action, const DEntryMatch& match = {});
void ForEachDirectory(const std::vector<Entry>& folders, const DEntryAction& action, const DEntryMatch& match = {});

// The local-file URL of an absolute path: "file:///" for an empty path, "file://" + a path starting
// with "/", "file:///" + any other path ("C:/x" gives "file:///C:/x").
std::string AddLocalFileUrlScheme(std::string_view absolutePath);

// Reads every line of the file (line ends removed) and lets the action walk and edit them; with a save
// path, writes the lines, each followed by "\n", to that file (making its folder; atomically, as
// WriteTextFile). A file that cannot
// be read logs the error "Failed to read file: <path>" and throws std::filesystem::filesystem_error;
// errors of the action and of the save reach the caller unlogged. The save path needs a folder part: a
// bare file name throws engine::ArgumentError.
void ForEachLine(const std::string& filePath, const DForEachLineAction& lineAction,
                 const std::string& saveFilePath = {});

// The parts joined left to right with "/", from the empty text: an empty part is skipped, an absolute
// one starts again from itself.
std::string CombinePaths(std::initializer_list<std::string_view> parts);
template <class... Pieces>
std::string CombinePaths(const Pieces&... parts) {
    return CombinePaths({std::string_view(parts)...});
}

// True when nothing went wrong (a missing file is no error); a folder at the path is one. Not logged.
bool SafeDeleteFile(const std::string& filePath);
// Deletes the folder, with everything in it when `recursive` (else it must be empty); a missing folder
// is an error. Not logged.
bool SafeDeleteDirectory(const std::string& folderPath, bool recursive);
// Makes the destination's folder, then copies without overwriting: an existing destination is an error
// and stays as it was. Errors are logged at information level.
bool SafeCopyFile(const std::string& fromFile, const std::string& toFile);
// Makes the destination's folder, then moves the file; an existing destination is an error. Errors are
// logged at information level.
bool SafeMoveFile(const std::string& fromFile, const std::string& toFile);
// Replaces `toDir` by `fromDir`: whatever `toDir` held is gone once the move has succeeded. The old
// destination is set aside first and put back when the move fails, so a failure never loses it (a
// missing source, a source inside the destination, a move across file systems). Not logged.
bool SafeMoveDirectory(const std::string& fromDir, const std::string& toDir);
// Moves every file (SafeMoveFile), then every subfolder (SafeMoveDirectory), of the source into the
// destination, which is made when missing; nothing for a missing source, which itself stays.
void SafeMoveDirectoryContents(const std::string& sourceDir, const std::string& destinationDir);
// Copies the source's files into the destination (made when missing), overwriting, each under the name
// the filter leaves (files the filter refuses are not copied); with `copySubDirs` whole subtrees too.
// Nothing for a missing source. Errors throw std::filesystem::filesystem_error.
void DirectoryCopy(const std::string& sourceDir, const std::string& destinationDir, bool copySubDirs = true,
                   const DDirectoryCopyFilter& filter = {});

}  // namespace BraskEngine::FileHelper
