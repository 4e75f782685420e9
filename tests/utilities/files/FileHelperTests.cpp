/*
 * Exercises the file helpers: joining paths, writing text, walking folders and lines, deleting,
 * copying and moving. Fixture tests build their input in a temporary folder, call a helper, then
 * read the disk back by other means, so a result does not rest on the helper's own answer. The
 * captured log is a second witness, because helpers differ in what they log and in whether they
 * return false or throw. Steps of one test share the folder, and later steps often build on what
 * earlier ones left. The last test interrupts endless rewriting and checks that the file is still
 * whole.
 */
#include "utilities/files/FileHelper.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "tests/support/KillAtRandom.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace FileHelper = BraskEngine::FileHelper;
namespace fs = std::filesystem;

namespace {

// A file that cannot be read yields "<missing>", which no expected content equals, so the
// comparison fails with a readable text. It also keeps a missing file apart from an empty one,
// which reads as "".
std::string Read(const fs::path& path) { return engine::FileSystem::ReadAllText(path).value_or("<missing>"); }

// Google Test constructs a new fixture for each test, so neither files nor counted messages carry
// over from one test to the next.
class FileHelperTests : public ::testing::Test {
protected:
    // Gives a string because the helpers are called with strings and some tests look for that same
    // path text inside a log message.
    std::string At(const std::string& relative) const { return (folder / relative).string(); }

    testing_support::TempFolder folder;
    engine::LogCapture log;
};

// The slash before the path is added where it is lacking and not doubled where it is there:
// "/data/x" and "C:/x" both end up with three slashes after "file:".
TEST(FileHelperUrlTests, AbsolutePathsBecomeLocalFileUrls) {
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme(""), "file:///");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("/data/x"), "file:///data/x");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("C:/x"), "file:///C:/x");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("relative/y"), "file:///relative/y");
}

TEST(FileHelperPathTests, PartsAreJoinedLeftToRight) {
    EXPECT_EQ(FileHelper::CombinePaths(), "");
    EXPECT_EQ(FileHelper::CombinePaths("a", "b", "c.txt"), "a/b/c.txt");
    // The slash already ending "a/" is not doubled, and the empty part adds neither a name nor a
    // separator.
    EXPECT_EQ(FileHelper::CombinePaths("a/", "", "b"), "a/b");
    EXPECT_EQ(FileHelper::CombinePaths("a", "/root", "b"), "/root/b") << "an absolute part starts again";
    EXPECT_EQ(FileHelper::CombinePaths(std::string("x"), "y"), "x/y");
}

TEST_F(FileHelperTests, WritingMakesTheMissingFoldersAndReplacesTheContent) {
    const std::string file = At("a/b/c/notes.txt");
    EXPECT_TRUE(FileHelper::WriteTextFile(file, "first text"));
    EXPECT_EQ(Read(file), "first text");
    // Much shorter than "first text", so bytes left over from the old content would show in the
    // size. The letter takes two bytes in UTF-8; a byte-order mark would make it five.
    EXPECT_TRUE(FileHelper::WriteTextFile(file, "é"));
    EXPECT_EQ(engine::FileSystem::ReadAllBytes(file)->size(), 2u) << "UTF-8 without a byte-order mark";

    EXPECT_TRUE(FileHelper::WriteTextFile(file, std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Read(file), "one\ntwo\n") << "every line ends, the last one too";
    // No lines give an empty file, not a single line break. Since Read would answer "<missing>"
    // for an absent file, "" also proves that the file is still there.
    EXPECT_TRUE(FileHelper::WriteTextFile(file, std::vector<std::string>{}));
    EXPECT_EQ(Read(file), "");
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 0u);
}

// A write that fails is logged, raises nothing, and tells its caller.
TEST_F(FileHelperTests, AFailedWriteIsLoggedAndReportedToTheCaller) {
    // A regular file at "blocker" makes it impossible to create "blocker/sub", whatever rights the
    // user running the test has.
    folder.Write("blocker", "a file where a folder would have to be");
    const std::string file = At("blocker/sub/out.txt");
    // Starts as true so that the false expected below can come from nothing but the helper's
    // return value.
    bool written = true;
    EXPECT_NO_THROW(written = FileHelper::WriteTextFile(file, "text"));
    EXPECT_FALSE(written);
    EXPECT_FALSE(FileHelper::WriteTextFile(file, std::vector<std::string>{"line"}));
    // Two, because both overloads were called. Each call logs a pair of warnings, one for the
    // folder that could not be made and one for the file, and the path must appear exactly as the
    // caller passed it.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[FileHelper] WriteTextFile: Failed to write file:" + file), 2u);
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[FileHelper] EnsureDirectoryExists: Failed to create directory: " + At("blocker/sub")),
              2u);
    EXPECT_EQ(Read(At("blocker")), "a file where a folder would have to be");
}

// "bare.txt" has no folder part, so there is nothing to create. The other path is ensured twice:
// the first call makes x and y but takes "file.txt" as a file name, the second finds the folder in
// place.
TEST_F(FileHelperTests, EnsuringTheFolderOfABareFileNameDoesNothing) {
    FileHelper::EnsureContainingDirectoryExists("bare.txt");
    FileHelper::EnsureContainingDirectoryExists(At("x/y/file.txt"));
    EXPECT_TRUE(fs::is_directory(At("x/y")));
    FileHelper::EnsureContainingDirectoryExists(At("x/y/file.txt"));
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 0u) << "an existing folder is no error";
}

// Folder walks hand over entries sorted by name, files and subfolders separately, and do not
// descend: x and y inside the subfolders are never recorded. b.txt is written before a.txt, so the
// expected order is not the order of creation.
TEST_F(FileHelperTests, WalksVisitTheEntriesTheMatchAccepts) {
    folder.Write("d/b.txt", "");
    folder.Write("d/a.txt", "");
    folder.Write("d/c.log", "");
    folder.Write("d/sub1/x", "");
    folder.Write("d/sub2/y", "");
    std::vector<std::string> seen;
    // Keeps the bare name, which leaves the expected lists independent of where the temporary
    // folder lies.
    const FileHelper::DEntryAction record = [&seen](const FileHelper::Entry& e) {
        seen.push_back(e.path().filename().string());
    };

    FileHelper::ForEachFileInDirectory(At("d"), record);
    EXPECT_EQ(seen, (std::vector<std::string>{"a.txt", "b.txt", "c.log"}));
    seen.clear();
    FileHelper::ForEachFileInDirectory(FileHelper::Entry(At("d")), record,
                                       [](const FileHelper::Entry& e) { return e.path().extension() == ".txt"; });
    EXPECT_EQ(seen, (std::vector<std::string>{"a.txt", "b.txt"}));
    seen.clear();
    FileHelper::ForEachSubDirectory(At("d"), record);
    EXPECT_EQ(seen, (std::vector<std::string>{"sub1", "sub2"}));
    seen.clear();
    // Given in reverse name order on purpose: a walk that sorted the list would yield sub1 first.
    FileHelper::ForEachDirectory({FileHelper::Entry(At("d/sub2")), FileHelper::Entry(At("d/sub1"))}, record);
    EXPECT_EQ(seen, (std::vector<std::string>{"sub2", "sub1"})) << "a list is walked in its order";
    seen.clear();

    // A missing folder, a default-constructed entry and an empty list are all walked as if they
    // held nothing. The single check after them covers the three calls, as any visit would leave a
    // name in the list.
    FileHelper::ForEachFileInDirectory(At("missing"), record);
    FileHelper::ForEachSubDirectory(FileHelper::Entry(), record);
    FileHelper::ForEachFile({}, record);
    EXPECT_TRUE(seen.empty());
    // The {} is an empty action. With an entry to visit, that is an error rather than a silent
    // no-op.
    EXPECT_THROW(FileHelper::ForEachFile({FileHelper::Entry(At("d/a.txt"))}, {}), engine::NullReferenceError);
}

// The action may change the list while it is walked, and its return value is added to the normal
// step of one. "keep" at index 0 inserts two lines and returns 2, so 0 + 2 + 1 = 3 is "drop";
// erasing it and returning -1 gives 3 - 1 + 1 = 3, now "after"; 0 then leads on to "last" at 4.
TEST_F(FileHelperTests, LineActionsWalkAndEditTheLines) {
    // Mixes the three kinds of line break; the saved file has "\n" throughout.
    folder.Write("in.txt", "keep\r\ndrop\nafter\rlast\n");
    const std::string out = At("out/edited.txt");
    std::vector<std::string> visited;
    FileHelper::ForEachLine(
        At("in.txt"),
        [&visited](std::vector<std::string>& lines, int32_t index) {
            // Copies the line before any edit, because insert and erase on a vector can invalidate
            // references to its elements.
            visited.push_back(lines[static_cast<size_t>(index)]);
            if (lines[static_cast<size_t>(index)] == "drop") {
                lines.erase(lines.begin() + index);
                return -1;  // the line that moved into this index is visited next
            }
            if (lines[static_cast<size_t>(index)] == "keep") {
                lines.insert(lines.begin() + index + 1, {"new1", "new2"});
                return 2;  // the two inserted lines are skipped
            }
            return 0;
        },
        out);
    EXPECT_EQ(visited, (std::vector<std::string>{"keep", "drop", "after", "last"}));
    EXPECT_EQ(Read(out), "keep\nnew1\nnew2\nafter\nlast\n");

    FileHelper::ForEachLine(At("in.txt"), {}, At("copy/plain.txt"));
    EXPECT_EQ(Read(At("copy/plain.txt")), "keep\ndrop\nafter\nlast\n") << "without an action the lines are copied";
}

// Unlike a failed write, a failed read is logged as an error and the exception still reaches the
// caller.
TEST_F(FileHelperTests, AnUnreadableLineFileIsLoggedAndPassedOn) {
    EXPECT_THROW(FileHelper::ForEachLine(At("missing.txt"), {}), fs::filesystem_error);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Failed to read file: " + At("missing.txt")), 1u);

    folder.Write("in.txt", "x\n");
    // EnsureContainingDirectoryExists accepts the same bare name; here a save path without a
    // folder is refused.
    EXPECT_THROW(FileHelper::ForEachLine(At("in.txt"), {}, "bare.txt"), engine::ArgumentError)
        << "the save path needs a folder";
    // The return type is spelled out because a lambda that only throws would be deduced as void
    // and not fit the int32_t action. The action's exception arrives with its own type.
    EXPECT_THROW(
        FileHelper::ForEachLine(At("in.txt"),
                                [](std::vector<std::string>&, int32_t) -> int32_t { throw std::runtime_error("x"); }),
        std::runtime_error);
}

TEST_F(FileHelperTests, SafeDeletesAnswerWhetherNothingWentWrong) {
    folder.Write("f.txt", "x");
    folder.Write("full/inner.txt", "x");
    fs::create_directories(At("empty"));

    // The two kinds of delete treat absence differently: deleting a file that is already gone
    // succeeds, while a missing folder counts as a failure, even with the recursive flag set.
    EXPECT_TRUE(FileHelper::SafeDeleteFile(At("f.txt")));
    EXPECT_FALSE(fs::exists(At("f.txt")));
    EXPECT_TRUE(FileHelper::SafeDeleteFile(At("f.txt"))) << "a missing file is no error";
    // The refused folder must survive this call, as it is deleted successfully further down.
    EXPECT_FALSE(FileHelper::SafeDeleteFile(At("empty"))) << "a folder is not a file";

    // Without the recursive flag a folder that has content is refused, and its content stays in
    // place.
    EXPECT_FALSE(FileHelper::SafeDeleteDirectory(At("full"), false)) << "not empty";
    EXPECT_TRUE(fs::exists(At("full/inner.txt")));
    EXPECT_TRUE(FileHelper::SafeDeleteDirectory(At("full"), true));
    EXPECT_FALSE(fs::exists(At("full")));
    EXPECT_TRUE(FileHelper::SafeDeleteDirectory(At("empty"), false));
    EXPECT_FALSE(FileHelper::SafeDeleteDirectory(At("empty"), true)) << "a missing folder is an error";
    EXPECT_EQ(log.Messages().size(), 0u) << "deletes are not logged";
}

TEST_F(FileHelperTests, SafeCopyAndMoveNeverOverwrite) {
    folder.Write("from.txt", "new");
    folder.Write("existing.txt", "old");

    EXPECT_FALSE(FileHelper::SafeCopyFile(At("from.txt"), At("existing.txt")));
    EXPECT_EQ(Read(At("existing.txt")), "old");
    EXPECT_FALSE(FileHelper::SafeMoveFile(At("from.txt"), At("existing.txt")));
    EXPECT_EQ(Read(At("existing.txt")), "old");
    EXPECT_EQ(Read(At("from.txt")), "new");
    // One entry for each refused call above. The count has to be taken here, before the failing
    // move at the end of the test can log anything.
    EXPECT_EQ(log.CountOfType(engine::LogType::Log), 2u) << "copy and move failures are logged as information";
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning) + log.CountOfType(engine::LogType::Error), 0u);

    // Neither "deep/copy" nor, for the move below, "moved" exists yet; both helpers create the
    // parents of the destination.
    EXPECT_TRUE(FileHelper::SafeCopyFile(At("from.txt"), At("deep/copy/to.txt")));
    EXPECT_EQ(Read(At("deep/copy/to.txt")), "new");
    EXPECT_TRUE(FileHelper::SafeMoveFile(At("from.txt"), At("moved/here.txt")));
    EXPECT_EQ(Read(At("moved/here.txt")), "new");
    EXPECT_FALSE(fs::exists(At("from.txt")));
    EXPECT_FALSE(FileHelper::SafeMoveFile(At("from.txt"), At("moved/again.txt"))) << "the source is gone";
}

TEST_F(FileHelperTests, MovingAFolderReplacesTheDestinationEntirely) {
    folder.Write("src/a.txt", "a");
    folder.Write("src/sub/b.txt", "b");
    folder.Write("dst/old.txt", "old");

    EXPECT_TRUE(FileHelper::SafeMoveDirectory(At("src"), At("dst")));
    EXPECT_FALSE(fs::exists(At("src")));
    EXPECT_EQ(Read(At("dst/a.txt")), "a");
    EXPECT_EQ(Read(At("dst/sub/b.txt")), "b");
    EXPECT_FALSE(fs::exists(At("dst/old.txt")));
    // Before the move src and dst stood here, so one remaining folder means that src has gone and
    // that no set-aside copy of the old dst is left.
    EXPECT_EQ(engine::FileSystem::ListDirectories(folder.Path()).size(), 1u) << "nothing is left beside it";

    folder.Write("src2/c.txt", "c");
    // To std::filesystem a path ending in a slash has an empty file name and the folder itself as
    // its parent. The move must still put the content directly into dst2 and create the missing
    // parents.
    EXPECT_TRUE(FileHelper::SafeMoveDirectory(At("src2"), At("new/parents/dst2/")));
    EXPECT_EQ(Read(At("new/parents/dst2/c.txt")), "c");
}

// The destination is set aside, not deleted, until the move has succeeded.
TEST_F(FileHelperTests, AFailedFolderMoveLeavesTheDestinationAsItWas) {
    folder.Write("dst/keep.txt", "precious");
    folder.Write("dst/inner/src/x.txt", "x");
    folder.Write("file.txt", "a file");
    const struct {
        std::string from;
        std::string to;
    } failures[] = {
        {At("missing"), At("dst")},         // no source
        {At("dst/inner/src"), At("dst")},   // the source lies inside the destination
        {At("dst"), At("dst")},             // onto itself
        {At("file.txt"), At("dst")},        // a file is not a folder
        {At("dst/inner"), At("file.txt")},  // a file at the destination
    };
    // All cases run on the same tree, so the three files are read again after each one; damage
    // done by one case would otherwise distort those that follow.
    for (const auto& failure : failures) {
        EXPECT_FALSE(FileHelper::SafeMoveDirectory(failure.from, failure.to)) << failure.from << " -> " << failure.to;
        EXPECT_EQ(Read(At("dst/keep.txt")), "precious") << failure.from << " -> " << failure.to;
        EXPECT_EQ(Read(At("dst/inner/src/x.txt")), "x");
        EXPECT_EQ(Read(At("file.txt")), "a file");
    }
    EXPECT_EQ(engine::FileSystem::ListDirectories(folder.Path()).size(), 1u) << "nothing set aside is left";
    EXPECT_EQ(log.Messages().size(), 0u) << "folder moves are not logged";
}

TEST_F(FileHelperTests, MovingContentsMovesFilesThenFolders) {
    folder.Write("src/a.txt", "a");
    folder.Write("src/sub/b.txt", "b");
    folder.Write("dst/sub/old.txt", "old");
    folder.Write("dst/a.txt", "taken");

    // The call returns no result, so the outcome is read from the disk. A clash of file names
    // leaves both files where they are, whereas a clash of folder names replaces the whole
    // destination folder without merging.
    FileHelper::SafeMoveDirectoryContents(At("src"), At("dst"));
    EXPECT_TRUE(fs::is_directory(At("src"))) << "the source folder stays";
    EXPECT_EQ(Read(At("src/a.txt")), "a") << "a taken file name is not overwritten";
    EXPECT_EQ(Read(At("dst/a.txt")), "taken");
    EXPECT_EQ(Read(At("dst/sub/b.txt")), "b");
    EXPECT_FALSE(fs::exists(At("dst/sub/old.txt"))) << "a subfolder replaces the one of its name";

    FileHelper::SafeMoveDirectoryContents(At("missing"), At("made"));
    EXPECT_FALSE(fs::exists(At("made")));
    // Works with what the first call left behind: a.txt is still in src because its name was taken
    // in dst. Here the name is free, so it moves.
    FileHelper::SafeMoveDirectoryContents(At("src"), At("fresh/dst"));
    EXPECT_EQ(Read(At("fresh/dst/a.txt")), "a");
}

TEST_F(FileHelperTests, CopyingAFolderOverwritesAndFiltersNames) {
    folder.Write("src/a.txt", "a");
    folder.Write("src/skip.log", "s");
    folder.Write("src/sub/deeper/c.txt", "c");
    folder.Write("dst/b.txt", "old");

    // The filter receives the name by reference: it may change it to choose the target name, and
    // false skips the entry. Here a.txt lands on the existing b.txt, and skip.log is left out.
    FileHelper::DirectoryCopy(At("src"), At("dst"), true, [](std::string& name) {
        if (name == "a.txt") name = "b.txt";
        return name != "skip.log";
    });
    EXPECT_EQ(Read(At("dst/b.txt")), "a") << "renamed by the filter, overwriting";
    EXPECT_FALSE(fs::exists(At("dst/a.txt")));
    EXPECT_FALSE(fs::exists(At("dst/skip.log")));
    EXPECT_EQ(Read(At("dst/sub/deeper/c.txt")), "c");
    EXPECT_EQ(Read(At("src/a.txt")), "a");

    // With the recursive flag off the subfolder is not copied, and without a filter skip.log now
    // is.
    FileHelper::DirectoryCopy(At("src"), At("flat"), false);
    EXPECT_EQ(Read(At("flat/skip.log")), "s");
    EXPECT_FALSE(fs::exists(At("flat/sub")));
    FileHelper::DirectoryCopy(At("missing"), At("none"));
    EXPECT_FALSE(fs::exists(At("none")));

    folder.Write("blocker", "x");
    // The destination's parent is a regular file, so the folder cannot be made. This helper
    // throws, where the Safe ones return false.
    EXPECT_THROW(FileHelper::DirectoryCopy(At("src"), At("blocker/dst")), fs::filesystem_error)
        << "copy errors reach the caller";
}

}  // namespace

// A phone may kill the application in the middle of a write: every text write of the helpers leaves the
// file's old content or its new one, whole, never a cut or empty file.
TEST_F(FileHelperTests, AKillDuringATextWriteLeavesTheOldOrTheNewContent) {
    // 8 MiB, large enough that a write takes noticeable time and a kill has a chance to land
    // inside it.
    constexpr size_t SIZE = 8 << 20;
    const std::string path = At("saves/big.txt");
    const std::string source = At("source.txt");
    // Even versions are all 'a', odd ones all 'b', each exactly SIZE bytes with the one line break
    // at the end. Two possible contents are thus enough to judge any round, and a mixture or a cut
    // file equals neither.
    const auto content = [](int version) { return std::string(SIZE - 1, static_cast<char>('a' + version % 2)) + "\n"; };
    // Each writer replaces the file, round after round, by the content of the round.
    const struct {
        const char* name;
        std::function<void(int version)> write;
    } writers[] = {
        {"WriteTextFile(text)", [&](int version) { FileHelper::WriteTextFile(path, content(version)); }},
        {"WriteTextFile(lines)",
         [&](int version) {
             // Drops the closing line break because the line form adds one itself; otherwise the
             // file would end in two and match neither content.
             FileHelper::WriteTextFile(path, std::vector<std::string>{content(version).substr(0, SIZE - 1)});
         }},
        {"ForEachLine", [&](int) { FileHelper::ForEachLine(source, {}, path); }},
    };
    // The ForEachLine writer ignores its version and copies this file, so its result is content(1)
    // in every round. The source is not rewritten afterwards.
    ASSERT_TRUE(FileHelper::WriteTextFile(source, content(1)));
    // Counts on across the writers instead of restarting, so each writer is interrupted at other
    // delays.
    int kills = 0;
    for (const auto& writer : writers) {
        // Puts a whole file in place before the first kill, so a file that is missing afterwards
        // is a failure too.
        writer.write(0);
        for (int round = 0; round < 7; ++round, ++kills) {
            // The remainder binds before the sum, which keeps delays between 3000 and 42999
            // microseconds: kill 0 gives 3000, kill 1 gives 10919, kill 6 gives 3000 + 47514 %
            // 40000 = 10514.
            testing_support::RunAndKill(
                [&] {
                    // Has no end of its own, so that writing is still going on when the kill
                    // comes.
                    for (int version = 1;; ++version) writer.write(version);
                },
                std::chrono::microseconds(3000 + 7919 * kills % 40'000));
            const std::string held = Read(path);
            // Compares inside EXPECT_TRUE so that a failure prints the size, not megabytes of
            // text.
            EXPECT_TRUE(held == content(0) || held == content(1))
                << writer.name << ", kill " << round << ": " << held.size() << " bytes";
        }
    }
}
