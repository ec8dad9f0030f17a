/*
 * Checks the list of recent files as it is kept in the profile and shown in a menu. An entry is
 * stored under HistoryFile and its number as type, comma, path. LoadRecentFileSettings reads how
 * many entries count, so it runs before tests that rely on that length; SaveRecentFiles then
 * reorders the keys, and LoadRecentFiles turns them into menu items. Key and SetKey reach the
 * profile directly, past the code under test.
 */
#include "shell/recent_files.h"

#include <string>
#include <vector>

#include "base/files/paths.h"
#include "base/settings/profile_store.h"
#include "resources/resource_ids.h"
#include "tests/shell/shell_fixture.h"
#include "wince/api/user.h"

namespace {

const char* RecentSection() { return ProfileTextNumber(kTextSectionRecentFiles); }

// An absent key and an empty one both give an empty text.
std::string Key(int i) {
    char key[32], value[300];
    snprintf(key, sizeof(key), "HistoryFile%d", i);
    ProfileGetString(RecentSection(), key, "", value, sizeof(value));
    return value;
}

void SetKey(int i, const char* value) {
    char key[32];
    snprintf(key, sizeof(key), "HistoryFile%d", i);
    ProfileSetString(RecentSection(), key, value);
}

// Gives each item as its command number and text, so a separator reads 0: with nothing after it.
// Characters are narrowed one by one, which suits the plain ASCII labels used here.
std::vector<std::string> MenuTexts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        WCHAR wide[300] = {};
        GetMenuStringW(menu, i, wide, 300, MF_BYPOSITION);
        std::string text;
        for (WCHAR* p = wide; *p; ++p) text += static_cast<char>(*p);
        texts.push_back(std::to_string(GetMenuItemID(menu, i)) + ":" + text);
    }
    return texts;
}

using RecentFiles = ShellFixture;

TEST_F(RecentFiles, SavingMovesAFileToTheTopWithoutDuplicatesAndKeepsTheLength) {
    LoadRecentFileSettings(RecentSection());
    ASSERT_EQ(TheHistoryRecord()->recentCount, 4u);
    SetKey(0, "1,\\a.qwd");
    SetKey(1, "2,\\b.qwd");
    SetKey(2, "3,\\C.qwd");
    SetKey(3, "4,\\d.qwd");
    SetKey(4, "5,\\e.qwd");  // beyond the count: never read
    // The path matches \C.qwd without regard to case; the old entry goes, and the new spelling and
    // type 7 take the top. One left and one came, so d stays in place 3.
    SaveRecentFiles(RecentSection(), "\\c.qwd", 7);
    EXPECT_EQ(Key(0), "7,\\c.qwd");
    EXPECT_EQ(Key(1), "1,\\a.qwd");
    EXPECT_EQ(Key(2), "2,\\b.qwd");
    EXPECT_EQ(Key(3), "4,\\d.qwd");
    // Values that do not parse drop out; the list closes up.
    SetKey(1, "garbage");
    // From c, garbage, b and d the bad value drops out, and the three others move behind the new
    // one. The path itself contains a comma, so only the first comma may split an entry.
    SaveRecentFiles(RecentSection(), "\\new folder\\x, y.qwd", 0);
    EXPECT_EQ(Key(0), "0,\\new folder\\x, y.qwd");
    EXPECT_EQ(Key(1), "7,\\c.qwd");
    EXPECT_EQ(Key(2), "2,\\b.qwd");
    EXPECT_EQ(Key(3), "4,\\d.qwd");
    char path[300];
    int type = -1;
    // Command 1020 stands for entry 0, so 1021 is entry 1. With four entries 1024 lies past the
    // end and 1019 before the start.
    EXPECT_EQ(GetRecentFile(1021, path, &type), 1);
    EXPECT_STREQ(path, "\\c.qwd");
    EXPECT_EQ(type, 7);
    EXPECT_EQ(GetRecentFile(1024, path, &type), 0);
    EXPECT_EQ(GetRecentFile(1019, path, &type), 0);
}

TEST_F(RecentFiles, TheCountIsClampedToTheScreensMaximum) {
    ProfileSetString(RecentSection(), ProfileTextNumber(kTextKeyRecentCount), "12");
    // The stored 12 is cut to 10 on a screen lower than 480 lines and to 5 on others.
    EXPECT_EQ(LoadRecentFileSettings(RecentSection()), GetSystemMetrics(SM_CYSCREEN) < 480 ? 10u : 5u);
    SetRecentFileCount(RecentSection(), 3);
    EXPECT_EQ(ProfileGetInt(RecentSection(), ProfileTextNumber(kTextKeyRecentCount), 0), 3);
}

TEST_F(RecentFiles, LabelsAreShortenedToThirtySixCharacters) {
    const struct {
        const char* label;
        const char* shortened;
    } cases[] = {
        {"&1 \\short.qwd", "&1 \\short.qwd"},
        {"&1 C:\\one\\two\\three\\four\\five\\letter.qwd", "&1 C:\\one\\two\\three\\...\\letter.qwd"},
        {"&2 C:\\x\\a-very-long-file-name-of-many-letters.qwd", "&2 a-very-long-file-name-of-many..."},
        {"&3 \\no drive\\but a very long path\\to some file.qwd",
         "&3 \\no drive\\but a very long path\\to some file.qwd"},
    };
    for (const auto& c : cases) {
        char out[300];
        ShortenRecentLabel(out, c.label);
        EXPECT_STREQ(out, c.shortened) << c.label;
        EXPECT_LE(strlen(out), strlen(c.label));
    }
}

TEST_F(RecentFiles, AmpersandsAreDoubledWithinTheBuffer) {
    char out[8];
    DoubleMenuAmpersands(out, sizeof(out), "&1 a&&&&&&&&&&");
    // The first ampersand marks the mnemonic and stays single. Seven characters fit, but another
    // pair would make eight, so the text ends at six rather than with half a pair.
    EXPECT_STREQ(out, "&1 a&&");
    std::string many(600, '&');
    char big[64];
    DoubleMenuAmpersands(big, sizeof(big), many.c_str());
    // One single ampersand and 31 pairs make 63.
    EXPECT_EQ(strlen(big), 63u);
}

TEST_F(RecentFiles, TheMenuListsTheFilesWithMnemonicsAfterASeparator) {
    ProfileSetString(RecentSection(), ProfileTextNumber(kTextKeyRecentCount), "5");
    LoadRecentFileSettings(RecentSection());
    SetKey(0, "1,\\docs\\Tom & Jerry.qwd");
    // The empty entry takes up neither a command nor a mnemonic: the next file gets 1021 and &2. A
    // value without a comma is listed whole as a path.
    SetKey(1, "");
    SetKey(2, "\\no comma.qwd");
    SetKey(3, "3,\\c.qwd");
    // Labels leave out the current folder: one that holds none of the files keeps them whole.
    std::string folder = DeviceFolderName(folder_.path());
    folder.pop_back();  // the trailing backslash
    ASSERT_EQ(TryChangeCurrentFolder(folder.c_str()), 1);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 5600, u"New");
    LoadRecentFiles(RecentSection(), menu);
    std::vector<std::string> expected = {"5600:New", "0:", "1020:&1 \\docs\\Tom && Jerry.qwd", "1021:&2 \\no comma.qwd",
                                         "1022:&3 \\c.qwd"};
    EXPECT_EQ(MenuTexts(menu), expected);
    // Building again replaces the items.
    LoadRecentFiles(RecentSection(), menu);
    EXPECT_EQ(MenuTexts(menu), expected);
    // The result counts the files only; the separator goes with them, as the check below shows.
    EXPECT_EQ(RemoveRecentFileItems(menu), 3);
    EXPECT_EQ(MenuTexts(menu), std::vector<std::string>{"5600:New"});
    DestroyMenu(menu);
}

}  // namespace
