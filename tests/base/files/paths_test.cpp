/*
 * Checks the path helpers, first with plain strings and then against real folders. The tests of
 * the current folder share a fixture that builds a small folder tree, makes Data\Work current and
 * puts the former folder back afterwards, because relative names resolve against that one setting.
 */
#include "base/files/paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/files/file_operations.h"
#include "tests/support/host_folder.h"

namespace {

// Only the last dot after the last separator starts the extension: letter.old.qwd has the name
// letter.old, the dot in dir.d stays in the folder, and .profile is all extension with an empty
// name.
TEST(Paths, SplitIntoDriveFolderNameAndExtension) {
    struct Case {
        const char* path;
        const char* drive;
        const char* folder;
        const char* name;
        const char* extension;
        // 16 stands for a drive, 8 for a folder, 4 for a name, 2 for an extension and 1 for a
        // wildcard, so \dir.d\*.q?d gives 15.
        int flags;
    } cases[] = {
        {"\\docs\\letter.old.qwd", "", "\\docs\\", "letter.old", ".qwd", 8 | 4 | 2},
        {".profile", "", "", "", ".profile", 2},
        {"c:\\a/b\\x", "c:", "\\a/b\\", "x", "", 16 | 8 | 4},
        {"\\dir.d\\*.q?d", "", "\\dir.d\\", "*", ".q?d", 8 | 4 | 2 | 1},
        {"", "", "", "", "", 0},
    };
    for (const Case& c : cases) {
        char drive[261], folder[261], name[261], extension[261];
        EXPECT_EQ(SplitPathInto(c.path, drive, folder, name, extension), c.flags) << c.path;
        EXPECT_STREQ(drive, c.drive);
        EXPECT_STREQ(folder, c.folder);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(extension, c.extension);
    }
    char name[261];
    std::string longName(400, 'n');
    SplitPath(longName.c_str(), nullptr, nullptr, name, nullptr);
    EXPECT_EQ(strlen(name), 255u) << "parts are cut to 255 characters";
}

TEST(Paths, MergeAndJoin) {
    char out[261];
    // The drive is left out of the result, while a missing backslash after the folder and a
    // missing dot before the extension are filled in.
    MergePath(out, "x:", "\\docs", "a", "txt");
    EXPECT_STREQ(out, "\\docs\\a.txt");
    MergePath(out, nullptr, "", "a", ".txt");
    EXPECT_STREQ(out, "a.txt");
    ReplaceExtension("\\d\\f.old", out, ".new");
    EXPECT_STREQ(out, "\\d\\f.new");
    FileNameOfPath("\\d\\f.old", out);
    EXPECT_STREQ(out, "f.old");
    FolderOfPath("\\d\\f.old", out);
    EXPECT_STREQ(out, "\\d\\");
    ExtensionOfPath("\\d\\f.old", out);
    EXPECT_STREQ(out, ".old");
    // Only the folder of the first path is used; its file name gives way to the last argument.
    EXPECT_EQ(JoinPath("\\prog\\qwk32.exe", out, "qwk32.uwr"), 1);
    EXPECT_STREQ(out, "\\prog\\qwk32.uwr");
    EXPECT_EQ(JoinPathSubfolder("\\prog\\", out, "sub", "x"), 1);
    EXPECT_STREQ(out, "\\prog\\sub\\x");
    EXPECT_EQ(JoinPathSubfolder("\\prog\\", out, nullptr, "x"), 1);  // no subfolder
    EXPECT_STREQ(out, "\\prog\\x");
    EXPECT_EQ(JoinFolderAndName("\\docs", out, "a"), 1);
    EXPECT_STREQ(out, "\\docs\\a");

    // 250 + 1 + 20 characters make 271, more than a path may hold, so the join answers 0 and must
    // not touch the buffer.
    std::string folder(250, 'f'), name(20, 'n');
    strcpy(out, "untouched");
    EXPECT_EQ(JoinFolderAndName(folder.c_str(), out, name.c_str()), 0);
    EXPECT_STREQ(out, "untouched");
    // Merging never writes past a path's 260 characters.
    char guarded[300];
    memset(guarded, 'G', sizeof guarded);
    // Uncut, this would be 200 + 1 + 200 + 4 = 405 characters. Cut to 260, it has its terminator
    // at index 260, so index 261 must still hold the fill byte.
    MergePath(guarded, nullptr, std::string(200, 'f').c_str(), std::string(200, 'n').c_str(), "txt");
    EXPECT_EQ(strlen(guarded), 260u);
    EXPECT_EQ(guarded[261], 'G');

    char text[262] = "\\a";
    EXPECT_EQ(SetTrailingBackslash(text, 1), 1);
    EXPECT_STREQ(text, "\\a\\");
    SetTrailingBackslash(text, 0);
    EXPECT_STREQ(text, "\\a");
    text[0] = 0;
    EXPECT_EQ(SetTrailingBackslash(text, 1), 0);
    EXPECT_STREQ(text, "");
}

class CurrentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything can fail, because TearDown runs even after a fatal failure in
        // SetUp and reads saved_.
        strcpy(saved_, CurrentFolderPath());
        std::filesystem::create_directories(dir.host("Data/Work"));
        std::filesystem::create_directories(dir.host("Data/Other/Sub"));
        ASSERT_EQ(ChangeCurrentFolder(dir.text("Data\\Work").c_str()), 0);
    }
    void TearDown() override { ChangeCurrentFolder(saved_); }
    std::string current() const { return CurrentFolderPath(); }
    HostFolder dir;

private:
    char saved_[261];
};

TEST_F(CurrentFolder, ChangesNormaliseAndRefuseWhatIsNoFolder) {
    // From Data\Work the two dots lead to Data; the single dot and the closing backslash are
    // dropped.
    EXPECT_EQ(ChangeCurrentFolder("..\\Other\\.\\Sub\\"), 0);
    EXPECT_EQ(current(), dir.text("Data\\Other\\Sub"));
    EXPECT_EQ(ChangeCurrentFolder("\\.."), 0);
    EXPECT_EQ(current(), "\\");
    EXPECT_EQ(ChangeCurrentFolder(dir.text("Data").c_str()), 0);
    dir.write("Data/file", "x");
    // A plain file, a missing name and null fail with -1, whereas an empty string succeeds and
    // changes nothing.
    EXPECT_EQ(ChangeCurrentFolder("file"), -1);
    EXPECT_EQ(ChangeCurrentFolder("missing"), -1);
    EXPECT_EQ(ChangeCurrentFolder(nullptr), -1);
    EXPECT_EQ(ChangeCurrentFolder(""), 0);
    EXPECT_EQ(current(), dir.text("Data"));
    EXPECT_EQ(TryChangeCurrentFolder("missing"), 0);
    EXPECT_EQ(TryChangeCurrentFolder(""), 1);
}

TEST_F(CurrentFolder, ReadsBackInTheFileSystemsSpellingAndResolvesRelativeNames) {
    EXPECT_EQ(ChangeCurrentFolder(dir.text("DATA\\work").c_str()), 0);
    char buffer[261];
    EXPECT_STREQ(GetCurrentFolder(buffer, sizeof buffer), dir.text("Data\\Work").c_str());
    char out[261];
    MakeAbsolutePath("x.qwd", out);
    EXPECT_EQ(std::string(out), current() + "\\x.qwd");
    MakeAbsolutePath("\\abs", out);
    EXPECT_STREQ(out, "\\abs");
    // A name that would pass the limit is refused, never cut to another file's name.
    std::string kept(kMaxPathLength - current().size() - 1, 'k');
    // With the joining backslash, kept brings the path to exactly kMaxPathLength, so it still
    // resolves and only the longer name goes over. Were that name cut, the delete below would hit
    // this file.
    dir.write("Data/Work/" + kept, "keep");
    MakeAbsolutePath(kept.c_str(), out);
    EXPECT_EQ(std::string(out), current() + "\\" + kept);
    MakeAbsolutePath((kept + "longer").c_str(), out);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(DeleteFileByName((kept + "longer").c_str()), -1);
    EXPECT_EQ(dir.read("Data/Work/" + kept), "keep");
    EXPECT_EQ(MakeFullPath(out, "..\\Other\\f.txt"), 0);
    EXPECT_EQ(std::string(out), dir.text("Data\\Other\\f.txt"));
    EXPECT_EQ(current(), dir.text("Data\\Work")) << "the current folder comes back";
}

TEST_F(CurrentFolder, ValidatesNamesAndPaths) {
    struct Case {
        std::string path;
        int name;
    } names[] = {
        {"\\docs\\a<b.txt", 2},
        {std::string(255, 'n'), 8},
        {"   ", 1},
        {"\\docs\\ok.txt  ", 0},
        {"a\x01.txt", 2},
        {"\\docs\\", 2},
        {"x:y", 0},
    };
    // 0 accepts the name, 1 means nothing but blanks, 2 a forbidden character or no name after the
    // last backslash, and 8 too long.
    for (const Case& c : names) EXPECT_EQ(ValidateFileNamePart(c.path.c_str()), c.name) << c.path;
    EXPECT_EQ(IsValidFileName("letter.qwd"), 1);
    EXPECT_EQ(IsValidFileName("a\\b"), 0);
    EXPECT_EQ(IsValidFileName("a?"), 0);
    // The codes differ from those above: 1 for this path with a drive, 4 for a folder that does
    // not exist, 2 for a forbidden character in the name. A wildcard passes with 0.
    EXPECT_EQ(ValidatePath("c:\\docs\\x.txt"), 1);
    EXPECT_EQ(ValidatePath((dir.text("Data\\None") + "\\x.txt").c_str()), 4);
    EXPECT_EQ(ValidatePath((dir.text("Data\\Other") + "\\x|y.txt").c_str()), 2);
    EXPECT_EQ(ValidatePath((dir.text("Data\\Other") + "\\*.txt").c_str()), 0);
    EXPECT_EQ(current(), dir.text("Data\\Work"));
    char forbidden[16];
    int maximum = 0, extension = -1, separator = -1;
    GetInvalidNameChars(0, forbidden, &maximum, &extension, &separator);
    EXPECT_STREQ(forbidden, "?\"/<>*|:");
    EXPECT_EQ(maximum, 255);
}

TEST(PathsWithin, OnlyPathsInTheDocumentsFolderOrBelowCount) {
    const struct {
        const char* path;
        int within;
    } cases[] = {
        {"\\docs\\p.png", 1},          {"\\DOCS\\Pictures\\p.png", 1}, {"\\docs\\letter.qwd", 1},
        {"\\docs2\\p.png", 0},         {"\\doc\\p.png", 0},            {"\\other\\p.png", 0},
        {"\\docs\\..\\etc\\p.png", 0}, {"\\docs\\a\\..", 0},           {"p.png", 0},
        {"\\docs\\..p.png", 1},        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPathWithinFolderOf(c.path, "\\docs\\letter.qwd"), c.within) << c.path;
    EXPECT_EQ(IsPathWithinFolderOf("\\p.png", "\\letter.qwd"), 1) << "a document in the root";
    EXPECT_EQ(IsPathWithinFolderOf("\\docs\\p.png", "letter.qwd"), 0) << "a document without a folder";
    EXPECT_EQ(IsPathWithinFolderOf(nullptr, "\\docs\\letter.qwd"), 0);
}

}  // namespace
