/*
 * Checks how keyboard maps become the table in which key presses are looked up, and how the maps
 * are saved to and loaded from QWK.kyt. SetUpKeyboard fills the store of maps and gives the table
 * built for the current one, which the tests query through Key(). The store, the table and the
 * folder names are shared by the whole program, so SetUp points the folders at a test folder and
 * TearDown frees the table and the maps. A prefix key stays pending between lookups, so their
 * order matters.
 */
#include "commandbars/keys/keyboard_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/keys/shortcut_variant.h"
#include "dialogs/shortcut_field.h"
#include "document/model/new_document_defaults.h"
#include "platform/windows/message_loop.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"

namespace {

constexpr ModifiedKey Ctrl(char c) { return kKeyCtrl | c; }
constexpr ModifiedKey Alt(char c) { return kKeyAlt | c; }

class KeyboardMaps : public ::testing::Test {
protected:
    void SetUp() override {
        OpenProgramResources();
        InstallCommandCatalogue();
        // The folders are set before the profile file names, so that the settings and the maps
        // file both belong to the test's folder.
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(folder_.path()).c_str());
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(folder_.path()).c_str());
        SetProfileFileNames();
        TheKeyboardMaps()->current = 0;
        TheKeyboardMaps()->variant = 0;
    }
    void TearDown() override {
        NewDocumentDefaults* defaults = TheNewDocumentDefaults();
        // The active table can be this same one, so its pointer is cleared below and not freed a
        // second time.
        FreeKeyTable(defaults->defaultKeyTable);
        defaults->defaultKeyTable = nullptr;
        TheCommandBarRecord()->activeKeyTable = nullptr;
        FreeKeyboardMaps();
        LookUpKey(nullptr, 0);  // no prefix stays pending for the next test
    }
    // The command the application table gives for the key.
    static uint16_t Key(ModifiedKey key) { return LookUpKey(TheNewDocumentDefaults()->defaultKeyTable, key); }
    HostFolder folder_;
};

}  // namespace

TEST_F(KeyboardMaps, WithoutAFileTheTwoDefaultMapsFollowTheVariant) {
    ASSERT_NE(SetUpKeyboard(), nullptr);
    KeyboardMapStore* maps = TheKeyboardMaps();
    ASSERT_EQ(maps->count, 2);
    EXPECT_EQ(maps->maps[0].entryCount, 67);
    EXPECT_EQ(maps->maps[1].entryCount, 127);
    EXPECT_EQ(Key(Alt('D')), 7763) << "German menu keys";
    EXPECT_EQ(Key(Ctrl('S')), 5603);
    EXPECT_EQ(Key(kKeyCtrl | 0x2E), 5730) << "the later of two entries wins in the table";

    // Key() sees the new letters at once, without another SetUpKeyboard: 7763, found on Alt+D
    // before, now answers to Alt+F.
    ApplyShortcutVariant(2);
    EXPECT_EQ(Key(Alt('F')), 7763);
    EXPECT_EQ(Key(Alt('R')), 7766);
    EXPECT_EQ(Key(Alt('X')), 7770);

    char text[kCommandKeyTextSize], expected[kShortcutTextSize];
    // Command 7116 is still shown with Ctrl+0x2E although the table runs 5730 for that key,
    // because the text comes from the map and not from the table.
    GetCommandKeyText(7116, text);
    EXPECT_EQ(std::string(text), std::string("\t ") + FormatShortcutText(kKeyCtrl | 0x2E, 0, expected))
        << "the first entry of the map names the key";
    GetCommandKeyText(4321, text);
    EXPECT_STREQ(text, "");
}

TEST_F(KeyboardMaps, TwoKeySequencesOfTheSequenceMapRunTheirCommands) {
    // SetUpKeyboard takes the current map from this setting, so it is written first.
    ProfileSetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyCurrentKeyboardMap), 1);
    ASSERT_NE(SetUpKeyboard(), nullptr);
    ASSERT_EQ(TheKeyboardMaps()->current, 1);
    EXPECT_EQ(Key(Ctrl('Q')), 0);
    // The pending number is 1235 plus the code of the letter: 1235 + 81 for Q.
    EXPECT_EQ(PendingPrefixKey(), 1316);
    EXPECT_EQ(Key('A'), 5708);
    EXPECT_EQ(Key(Ctrl('K')), 0);
    EXPECT_EQ(Key(Ctrl('S')), 5603) << "modifiers of the second key do not matter";
    EXPECT_EQ(Key(Ctrl('D')), 7007);

    // Ctrl+Q counts as taken because it begins sequences, while Ctrl+Q followed by B is free.
    EXPECT_EQ(IsKeyInCurrentMap(Ctrl('Q'), 0), 1);
    EXPECT_EQ(IsKeyInCurrentMap(Ctrl('Q'), 'B'), 0);

    char text[kKeyDescriptionSize], sequence[kKeyDescriptionSize];
    // A result of 0 does not mean that the text is untouched: a prefix alone runs no command but
    // is still described.
    EXPECT_EQ(DescribeKeyBinding(nullptr, Ctrl('Q'), 0, 1, text), 0);
    LoadResString(nullptr, kTextKeyBeginsSequence, sequence, sizeof sequence);
    EXPECT_STREQ(text, sequence);
    EXPECT_EQ(DescribeKeyBinding(nullptr, Ctrl('Q'), 'A', 1, text), 1);
    char category[40], name[80];
    LoadResString(nullptr, kTextCategoryEdit, category, sizeof category);
    LoadResStringEx(nullptr, 5708, name, sizeof name, 1);
    EXPECT_EQ(std::string(text), std::string(category) + " - " + name);

    // Setting 5 with two maps in store: the first map.
    ProfileSetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyCurrentKeyboardMap), 5);
    SetUpKeyboard();
    EXPECT_EQ(TheKeyboardMaps()->current, 0);
}

TEST_F(KeyboardMaps, SequencesWithAltOrShiftCompleteInsteadOfSwallowingTheirKey) {
    KeyboardMapEntry entries[] = {{Alt('Q'), 'X', 7000}, {Ctrl('Q'), 'X', 7001}};
    KeyboardMapStore* maps = TheKeyboardMaps();
    maps->maps[0] = {nullptr, 2, entries};
    maps->count = 1;
    // Both sequences go from Q to X, so only the modifier of the first key tells 7000 from 7001.
    KeyTable* table = BuildKeyTable(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(LookUpKey(table, Alt('Q')), 0);
    EXPECT_EQ(LookUpKey(table, 'X'), 7000);
    EXPECT_EQ(LookUpKey(table, Ctrl('Q')), 0);
    EXPECT_EQ(LookUpKey(table, 'X'), 7001);
    FreeKeyTable(table);
    // The entries are a local array, so the slot is emptied before TearDown calls
    // FreeKeyboardMaps.
    maps->maps[0] = {};
    maps->count = 0;
}

TEST_F(KeyboardMaps, MapsFileRoundTripsAndBadFilesGiveTheDefaults) {
    LoadKeyboardMaps();
    KeyboardMapStore* maps = TheKeyboardMaps();
    CopyKeyboardMap(2, 0);
    // Map 2 keeps its slot but loses its entries, so the file also has to carry a map that has
    // none.
    MemFree(maps->maps[2].entries);
    maps->maps[2].entries = nullptr;
    maps->maps[2].entryCount = 0;
    maps->count = 3;
    ASSERT_EQ(SaveKeyboardMaps(), 1);
    const std::string file = folder_.read("QWK.kyt");
    // Two leading bytes, 42 bytes for each of the three maps and 6 for each entry: 2 + 126 + 194 *
    // 6 = 1292.
    ASSERT_EQ(file.size(), 2u + 3 * 42 + (67 + 127) * 6);
    EXPECT_EQ(file[0], 3);
    EXPECT_EQ(file.substr(2 + std::strlen(maps->maps[0].name), 40 - std::strlen(maps->maps[0].name)),
              std::string(40 - std::strlen(maps->maps[0].name), '\0'))
        << "names are zero-padded to 40 bytes";

    ASSERT_EQ(LoadKeyboardMaps(), 1);
    ASSERT_EQ(maps->count, 3);
    EXPECT_EQ(maps->maps[2].entryCount, 0);
    EXPECT_EQ(maps->maps[1].entryCount, 127);
    EXPECT_EQ(maps->maps[1].entries[6].command, 5708);

    // Deleting moves the later maps down.
    DeleteKeyboardMap(0);
    EXPECT_EQ(maps->count, 2);
    EXPECT_EQ(maps->maps[0].entryCount, 127);

    struct Case {
        const char* what;
        std::string bytes;
        int count;
    };
    std::string many(1, '\x18');  // 24 maps of no entries: the store keeps 19
    many += '\0';
    for (int i = 0; i < 24; i++) many += std::string(42, '\0');
    // The lengths are spelled out because the bytes contain zeros. A count of 0, and a count of 2
    // with only three bytes after it, both give the two default maps; 24 maps are cut to the slots
    // there are.
    const Case cases[] = {
        {"empty file", std::string("\0\0", 2), 2},
        {"cut short", std::string("\x02\0abc", 5), 2},
        {"more maps than slots", many, kMaxKeyboardMaps},
    };
    for (const Case& c : cases) {
        folder_.write("QWK.kyt", c.bytes);
        ASSERT_EQ(LoadKeyboardMaps(), 1) << c.what;
        EXPECT_EQ(maps->count, c.count) << c.what;
        // A file with too many maps must not spill into the scratch slot.
        EXPECT_TRUE(maps->maps[kScratchMapSlot].name == nullptr) << c.what;
    }
}

TEST_F(KeyboardMaps, AFailedSaveReportsItAndKeepsTheOldFile) {
    LoadKeyboardMaps();
    // A folder where the file should be: it cannot be replaced.
    std::filesystem::create_directory(folder_.host("QWK.kyt"));
    EXPECT_EQ(SaveKeyboardMaps(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder_.host("QWK.kyt")));
    // No temporary file is left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        files += entry.is_regular_file() && entry.path().extension() == ".tmp";
    EXPECT_EQ(files, 0);
}

TEST_F(KeyboardMaps, RebuildingReplacesTheInstalledTableBeforeFreeingIt) {
    CommandBarRecord* bars = TheCommandBarRecord();
    NewDocumentDefaults* defaults = TheNewDocumentDefaults();
    bars->activeKeyTable = SetUpKeyboard();
    // The same table is now held by the defaults, the bar record and the loop, and a rebuild has
    // to replace all three. SetLoopKeyTable returns the table it replaces, which is how the loop's
    // pointer is read below; the null passed there also takes the table out of the loop before
    // TearDown frees it.
    SetLoopKeyTable(bars->activeKeyTable);
    ASSERT_EQ(RebuildAppKeyTable(), 1);
    EXPECT_EQ(bars->activeKeyTable, defaults->defaultKeyTable);
    // The message loop looks keys up in the new table, not the freed one.
    EXPECT_EQ(SetLoopKeyTable(nullptr), defaults->defaultKeyTable);
    // The installed table is alive: looking a key up in it is safe.
    EXPECT_EQ(LookUpKey(bars->activeKeyTable, Ctrl('S')), 5603);
}
