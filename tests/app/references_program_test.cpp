// Bookmarks and hyperlinks in the running program: Insert > Bookmark sets a
// bookmark, and a link to it set through the text's context menu leads the
// caret back to it when followed; a web link asks with its whole address and
// reaches the desktop's xdg-open (here a script of the test that writes down
// its arguments) as one argument.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ReferenceKeys {
    const char* language;   // "2" English, "0" German
    const char* insert;     // the Insert menu
    const char* bookmark;   // its Bookmark...
    const char* hyperlink;  // the context menu's items
    const char* follow;
};

class ProgramReferences : public ::testing::TestWithParam<ReferenceKeys> {};

// Typing "Goal here", the bookmark Goal at its start, and a second paragraph
// "Jump" linked to the bookmark through the text's context menu (the link
// dialog's OK tapped last).
std::string LinkedBookmarkScript(const ReferenceKeys& k) {
    return "text Goal here\nkey Home\nidle\nkey Alt+" + std::string(k.insert) + "\nidle\nkey " + k.bookmark +
           "\nidle\ntext Goal\nidle\nshot bookmark.png\nkey Enter\nidle\n"
           // A second paragraph with the link to the bookmark: its target in the file is the bookmark's name.
           "key Ctrl+End\nkey Enter\ntext Jump\nkey Shift+Home\nidle\nhold 62 136\nidle\nshot menu.png\nkey " +
           k.hyperlink + "\nidle\nkey Tab\nidle\nkey Tab\nidle\ntext Goal\nidle\nshot link.png\ntap 398 374\nidle\n";
}

// Follows the link from the context menu at the end of its line; the line
// from where the caret then stands is copied to copied.txt.
std::string FollowLinkScript(const ReferenceKeys& k) {
    return "wait 100\nidle\nhold 300 136\nidle\nshot follow.png\nkey " + std::string(k.follow) +
           "\nidle\nshot jumped.png\nkey Shift+End\nkey Ctrl+C\nidle\ndesktop-save copied.txt\nkill\n";
}

TEST_P(ProgramReferences, ALinkToABookmarkLeadsTheCaretThere) {
    const ReferenceKeys& k = GetParam();
    ProgramRun run;
    ChooseLanguage(run, k.language);
    const std::string prefix = std::string("program_references_") + (k.language[0] == '0' ? "de_" : "en_");
    const int exitCode = run.Run("clock manual\nidle\n" + LinkedBookmarkScript(k) + FollowLinkScript(k));
    KeepShots(run, prefix, {"bookmark.png", "menu.png", "link.png", "follow.png", "jumped.png"});
    ASSERT_EQ(exitCode, 9);
    // The caret stands at the bookmark.
    EXPECT_EQ(ReadFile(run.folder().host("work/copied.txt")).rfind("Goal here", 0), 0u);
}

// The bookmark and the link come back from the native file: opened again
// with the caret at the end of the text, the link still leads to the bookmark.
TEST(ProgramReferencesFile, ABookmarkAndItsLinkComeBackFromTheNativeFile) {
    const ReferenceKeys k{"2", "I", "B", "H", "O"};
    ProgramRun run;
    ASSERT_EQ(run.Run("clock manual\nidle\n" + LinkedBookmarkScript(k) + SaveAsScript(run, "links.qwd") + "kill\n"), 9);
    const int exitCode = run.Run("clock manual\nidle\nkey Ctrl+End\nidle\n" + FollowLinkScript(k), {"links.qwd"});
    KeepShots(run, "program_references_file_", {"follow.png", "jumped.png"});
    ASSERT_EQ(exitCode, 9);
    EXPECT_EQ(ReadFile(run.folder().host("work/copied.txt")).rfind("Goal here", 0), 0u);
}

// A folder with an xdg-open that writes its argument count and arguments to launched.txt.
void AddFakeBrowser(ProgramRun& run) {
    namespace fs = std::filesystem;
    fs::create_directories(run.folder().host("bin"));
    const std::string script = run.folder().host("bin/xdg-open");
    std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                          << run.folder().host("work/launched.txt") << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    run.extraEnvironment.push_back("PATH=" + run.folder().host("bin") + ":" + (path ? path : "/usr/bin:/bin"));
}

TEST(ProgramLinks, AWebLinkReachesTheBrowserWholeAfterTheUserAgreed) {
    ProgramRun run;
    AddFakeBrowser(run);
    const std::string address = "https://example.org/a b?q=\"x\";ls";
    const std::string script =
        "clock manual\nidle\ntext Web\nkey Shift+Home\nidle\nhold 62 119\nidle\nkey H\nidle\ntext " + address +
        "\nidle\ntap 398 374\nidle\nwait 100\nidle\nhold 300 119\nidle\nkey O\nidle\n" +
        "shot question.png\nkey Y\nidle\nkill\n";
    const int exitCode = run.Run(script);
    KeepShots(run, "program_links_", {"question.png"});
    ASSERT_EQ(exitCode, 9);
    EXPECT_EQ(ReadFile(run.folder().host("work/launched.txt")), "1\n" + address + "\n");
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramReferences,
                         ::testing::Values(ReferenceKeys{"2", "I", "B", "H", "O"},
                                           ReferenceKeys{"0", "E", "X", "H", "F"}));

}  // namespace
