/*
 * Checks the file helpers against a real temporary folder: text and bytes, atomic writes, copying,
 * moving, listing, deleting and joining of paths. The fixture gives each test a new folder and a
 * log capture. A failing call must answer false or an empty result and log exactly one warning
 * naming the path, which ExpectOneWarningNaming checks and then clears. Tests of success end by
 * expecting an empty log. What reached the disk is often read with the standard library, so a
 * helper is not judged only by its counterpart.
 */
#include "engine/files/FileSystem.h"

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using engine::FileSystem;
namespace fs = std::filesystem;

namespace {

// One byte for each character. A plain literal passed here ends at its first zero character, so
// data with zeros has to be built another way.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Reads around the tested class, in binary mode so that neither line ends nor a BOM are altered. A
// file that cannot be opened gives an empty string.
std::string RawContent(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps the order of the input, which the listing tests rely on.
std::vector<std::string> Names(const std::vector<fs::path>& paths) {
    std::vector<std::string> names;
    names.reserve(paths.size());
    for (const fs::path& path : paths) names.push_back(path.filename().string());
    return names;
}

class FileSystemTests : public ::testing::Test {
protected:
    testing_support::TempFolder _folder;
    engine::LogCapture _log;

    // The one warning the failure logged: tagged, naming the path.
    void ExpectOneWarningNaming(const fs::path& path) {
        // The assertion leaves only this helper, not the calling test. The log is then not
        // cleared, so later calls in the same test report the leftover messages too.
        const std::vector<engine::LogMessage> messages = _log.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].type, engine::LogType::Warning);
        EXPECT_TRUE(messages[0].message.starts_with("[FileSystem] ")) << messages[0].message;
        EXPECT_NE(messages[0].message.find("'" + path.string() + "'"), std::string::npos) << messages[0].message;
        // Clearing lets the next call in the same test expect exactly one warning again.
        _log.Clear();
    }
};

}  // namespace

TEST_F(FileSystemTests, TextIsWrittenWithoutBomReplacingAndReadWithTheBomRemoved) {
    const fs::path file = _folder / "a.txt";
    // The first content is longer than the second, so a write that did not cut the old file would
    // leave a tail behind.
    ASSERT_TRUE(FileSystem::WriteAllText(file, "a much longer first content\n"));
    ASSERT_TRUE(FileSystem::WriteAllText(file, "h\xC3\xA9llo"));
    EXPECT_EQ(RawContent(file), "h\xC3\xA9llo");
    EXPECT_EQ(FileSystem::ReadAllText(file), "h\xC3\xA9llo");

    // A BOM that is part of the given text is written as it stands. Only reading as text removes
    // it; reading as bytes still shows all three of its bytes.
    ASSERT_TRUE(FileSystem::WriteAllText(file, "\xEF\xBB\xBFwith bom"));
    EXPECT_EQ(FileSystem::ReadAllText(file), "with bom");
    EXPECT_EQ(FileSystem::ReadAllBytes(file), Bytes("\xEF\xBB\xBFwith bom"));

    // The file does not exist before the first append, so appending also has to create it.
    ASSERT_TRUE(FileSystem::AppendAllText(_folder / "log.txt", "one\n"));
    ASSERT_TRUE(FileSystem::AppendAllText(_folder / "log.txt", "two\n"));
    EXPECT_EQ(FileSystem::ReadAllText(_folder / "log.txt"), "one\ntwo\n");

    ASSERT_TRUE(FileSystem::WriteAllText(file, ""));
    // The result is optional, so this holds only if a value is present: an empty file is a
    // successful read, not a failure.
    EXPECT_EQ(FileSystem::ReadAllText(file), "");
    EXPECT_EQ(_log.Messages().size(), 0u);
}

TEST_F(FileSystemTests, BytesRoundTripWithNulsAndLargeSizes) {
    std::vector<uint8_t> bytes(200'000);
    // The cast keeps the lowest eight bits: index 37 gives 259, stored as 3. Every run of 256
    // entries holds each byte value once, zeros included.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    bytes[0] = 0;
    ASSERT_TRUE(FileSystem::WriteAllBytes(_folder / "data.bin", bytes));
    EXPECT_EQ(FileSystem::ReadAllBytes(_folder / "data.bin"), bytes);
    ASSERT_TRUE(FileSystem::WriteFileAtomically(_folder / "atomic.bin", bytes));
    EXPECT_EQ(FileSystem::ReadAllBytes(_folder / "atomic.bin"), bytes);
}

TEST_F(FileSystemTests, AtomicWriteReplacesTheTargetAndLeavesNoTemporaryFile) {
    const fs::path file = _folder / "store.bin";
    ASSERT_TRUE(FileSystem::WriteFileAtomically(file, Bytes("first, and longer")));
    ASSERT_TRUE(FileSystem::WriteFileAtomically(file, Bytes("second")));
    EXPECT_EQ(RawContent(file), "second");
    // Listing the folder shows any file left over from the two writes, whatever its name.
    EXPECT_EQ(Names(FileSystem::ListFiles(_folder.Path())), std::vector<std::string>{"store.bin"});
    EXPECT_EQ(_log.Messages().size(), 0u);
}

// Covers two failures: the folder for the file is missing, and the target is itself a folder.
TEST_F(FileSystemTests, FailedAtomicWriteKeepsTheTargetAndRemovesItsTemporaryFile) {
    const fs::path missing = _folder / "no-such-folder" / "store.bin";
    EXPECT_FALSE(FileSystem::WriteFileAtomically(missing, Bytes("x")));
    ExpectOneWarningNaming(missing);

    // A folder in the target's place cannot be renamed over.
    const fs::path folderTarget = _folder / "target";
    // The inner folder makes the target non-empty, and finding it afterwards shows that the target
    // was not removed to make room.
    fs::create_directories(folderTarget / "inside");
    EXPECT_FALSE(FileSystem::WriteFileAtomically(folderTarget, Bytes("x")));
    ExpectOneWarningNaming(folderTarget);
    EXPECT_TRUE(fs::is_directory(folderTarget / "inside"));
    // The target is a folder and so not listed. An empty list means that the temporary file is
    // gone.
    EXPECT_TRUE(FileSystem::ListFiles(_folder.Path()).empty());
}

// Each failing call is followed directly by the check of its warning, because that check also
// clears the log for the next call.
TEST_F(FileSystemTests, FailuresLogOneWarningNamingThePathAndAnswerFalse) {
    const fs::path missingFolder = _folder / "missing";
    const fs::path file = _folder / "file.txt";
    const fs::path folder = _folder / "folder";
    ASSERT_TRUE(FileSystem::WriteAllText(file, "original"));
    fs::create_directories(folder);

    EXPECT_FALSE(FileSystem::ReadAllText(missingFolder / "a.txt").has_value());
    ExpectOneWarningNaming(missingFolder / "a.txt");
    EXPECT_FALSE(FileSystem::ReadAllBytes(folder).has_value());
    ExpectOneWarningNaming(folder);
    EXPECT_FALSE(FileSystem::WriteAllText(missingFolder / "a.txt", "secret content"));
    // Has to come before the check below, which clears the log. File content must not appear in a
    // warning.
    EXPECT_EQ(_log.CountContaining("secret content"), 0u);
    ExpectOneWarningNaming(missingFolder / "a.txt");
    EXPECT_FALSE(FileSystem::WriteAllBytes(folder, Bytes("x")));
    ExpectOneWarningNaming(folder);
    EXPECT_FALSE(FileSystem::AppendAllText(missingFolder / "a.txt", "x"));
    ExpectOneWarningNaming(missingFolder / "a.txt");
    // The parent of the new folder is a regular file, so the folder cannot be made.
    EXPECT_FALSE(FileSystem::CreateDirectories(file / "sub"));
    ExpectOneWarningNaming(file / "sub");
    // The path exists, but as a file. Only an existing folder counts as already created.
    EXPECT_FALSE(FileSystem::CreateDirectories(file));
    ExpectOneWarningNaming(file);
    // The two delete calls do not stand in for each other: a folder is refused here, and a file is
    // refused by DeleteDirectory. The last lines of the test confirm that both survived.
    EXPECT_FALSE(FileSystem::DeleteFile(folder));
    ExpectOneWarningNaming(folder);
    EXPECT_FALSE(FileSystem::DeleteDirectory(file));
    ExpectOneWarningNaming(file);
    // When the source is missing, the warning names the source and not the target.
    EXPECT_FALSE(FileSystem::CopyFile(missingFolder / "a.txt", _folder / "b.txt", true));
    ExpectOneWarningNaming(missingFolder / "a.txt");
    EXPECT_FALSE(FileSystem::MoveFile(missingFolder / "a.txt", _folder / "b.txt", true));
    ExpectOneWarningNaming(missingFolder / "a.txt");
    // A listing has no false to answer, so the warning is what tells this failure from an empty
    // folder.
    EXPECT_TRUE(FileSystem::ListFiles(file).empty());
    ExpectOneWarningNaming(file);

    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(RawContent(file), "original");
}

TEST_F(FileSystemTests, CopyAndMoveKeepAnExistingTargetUnlessAskedToOverwrite) {
    const fs::path a = _folder / "a.txt";
    const fs::path b = _folder / "b.txt";
    ASSERT_TRUE(FileSystem::WriteAllText(a, "A"));
    ASSERT_TRUE(FileSystem::WriteAllText(b, "B"));

    EXPECT_FALSE(FileSystem::CopyFile(a, b, false));
    // The target is what stands in the way, so it is the path named here, unlike with a missing
    // source.
    ExpectOneWarningNaming(b);
    EXPECT_EQ(RawContent(b), "B");
    EXPECT_FALSE(FileSystem::MoveFile(a, b, false));
    ExpectOneWarningNaming(b);
    // A refused move must leave the source as well as the target.
    EXPECT_EQ(RawContent(a), "A");
    EXPECT_EQ(RawContent(b), "B");

    EXPECT_TRUE(FileSystem::CopyFile(a, b, true));
    EXPECT_EQ(RawContent(b), "A");
    EXPECT_TRUE(FileSystem::CopyFile(a, _folder / "c.txt", false));
    EXPECT_EQ(RawContent(_folder / "c.txt"), "A");
    // New content in the source, since b already holds "A" from the copy. Without it, a move that
    // did nothing to b would go unseen.
    ASSERT_TRUE(FileSystem::WriteAllText(a, "A2"));
    EXPECT_TRUE(FileSystem::MoveFile(a, b, true));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(RawContent(b), "A2");
    EXPECT_TRUE(FileSystem::MoveFile(b, _folder / "d.txt", false));
    EXPECT_EQ(RawContent(_folder / "d.txt"), "A2");
    EXPECT_EQ(_log.Messages().size(), 0u);
}

TEST_F(FileSystemTests, FoldersAreCreatedListedInNameOrderAndDeletedWithTheirContents) {
    const fs::path deep = _folder / "top" / "middle" / "leaf";
    ASSERT_TRUE(FileSystem::CreateDirectories(deep));
    // Creating a folder that already exists succeeds without a warning.
    ASSERT_TRUE(FileSystem::CreateDirectories(deep));
    ASSERT_TRUE(FileSystem::WriteAllText(deep / "x.txt", "x"));
    // Written out of order, with names that show how they are compared. Capital C comes before the
    // small letters, and "a.txt" before "a0.txt" because the dot has a lower code than the digit
    // 0.
    for (const char* name : {"b.txt", "a.txt", "C.txt", "a0.txt"}) {
        ASSERT_TRUE(FileSystem::WriteAllText(_folder / name, name));
    }
    ASSERT_TRUE(FileSystem::CreateDirectories(_folder / "sub"));

    EXPECT_EQ(Names(FileSystem::ListFiles(_folder.Path())),
              (std::vector<std::string>{"C.txt", "a.txt", "a0.txt", "b.txt"}));
    // The entries are paths that include the listed folder, not bare file names.
    EXPECT_EQ(FileSystem::ListFiles(_folder.Path()).front(), _folder / "C.txt");
    EXPECT_EQ(Names(FileSystem::ListDirectories(_folder.Path())), (std::vector<std::string>{"sub", "top"}));
    // A missing folder lists as empty without a warning, as the log check at the end confirms.
    // Listing a regular file does warn.
    EXPECT_TRUE(FileSystem::ListFiles(_folder / "missing").empty());

    EXPECT_TRUE(FileSystem::Exists(deep));
    EXPECT_TRUE(FileSystem::DirectoryExists(deep));
    EXPECT_FALSE(FileSystem::FileExists(deep));
    EXPECT_TRUE(FileSystem::FileExists(deep / "x.txt"));
    EXPECT_FALSE(FileSystem::DirectoryExists(deep / "x.txt"));
    EXPECT_FALSE(FileSystem::Exists(deep / "y.txt"));
    // A path that runs through a regular file is simply absent, not an error.
    EXPECT_FALSE(FileSystem::FileExists(deep / "x.txt" / "below-a-file"));

    // Removes the whole tree, down to the file in the deepest folder.
    EXPECT_TRUE(FileSystem::DeleteDirectory(_folder / "top"));
    EXPECT_FALSE(fs::exists(_folder / "top"));
    EXPECT_TRUE(FileSystem::DeleteFile(_folder / "a.txt"));
    EXPECT_FALSE(fs::exists(_folder / "a.txt"));
    // Deleting what is already gone counts as success, for files and for folders, and logs
    // nothing.
    EXPECT_TRUE(FileSystem::DeleteFile(_folder / "a.txt"));
    EXPECT_TRUE(FileSystem::DeleteDirectory(_folder / "top"));
    EXPECT_EQ(_log.Messages().size(), 0u);
}

// A slash is added only between two parts that need one: "data/" keeps its own, and an empty part
// on either side adds none. An absolute second path replaces the first entirely.
TEST(FileSystemCombineTests, JoinsWithOneSlash) {
    struct Case {
        const char* first;
        const char* second;
        const char* combined;
    };
    const Case cases[] = {
        {"data", "file.txt", "data/file.txt"},
        {"data/", "file.txt", "data/file.txt"},
        {"/root/data", "a/b.txt", "/root/data/a/b.txt"},
        {"", "file.txt", "file.txt"},
        {"data", "", "data"},
        {"data", "/abs/file.txt", "/abs/file.txt"},
        {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FileSystem::Combine(c.first, c.second), c.combined);
}
