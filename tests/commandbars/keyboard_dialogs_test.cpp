/*
 * Checks the lists, the assigning and the removing behind the key assignment dialog, and the
 * dialog itself when it is cancelled. Each test starts from a store of two freshly built default
 * maps with slot 0 current. Edits go straight to a map through AssignKeyInMap and
 * RemoveCommandKey, or through messages sent to the open dialog. Entries() copies a map's entries,
 * so a state taken before an edit can be compared with the one after it.
 */
#include "commandbars/keys/keyboard_dialogs.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/memory/allocator.h"
#include "commandbars/command_catalogue.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/shortcut_field.h"
#include "platform/windows/message_loop_flags.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

// Found by the vector comparisons, so outside the unnamed namespace.
static bool operator==(const KeyboardMapEntry& a, const KeyboardMapEntry& b) {
    return a.key == b.key && a.secondKey == b.secondKey && a.command == b.command;
}

namespace {

constexpr ModifiedKey kCtrlQ = kKeyCtrl | 'Q';

std::vector<KeyboardMapEntry> Entries(const KeyboardMap& map) {
    return std::vector<KeyboardMapEntry>(map.entries, map.entries + map.entryCount);
}

class KeyboardDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        PrepareDialogTests();
        InstallCommandCatalogue();
        KeyboardMapStore* maps = TheKeyboardMaps();
        // The old maps go first; then each slot is built before the count is raised to cover it.
        FreeKeyboardMaps();
        BuildDefaultKeyboardMap(0);
        maps->count = 1;
        BuildDefaultKeyboardMap(1);
        maps->count = 2;
        maps->current = 0;
    }
    void TearDown() override { FreeKeyboardMaps(); }
    // Compares the first key only, so a single-key binding and a sequence that begins with that
    // key both count.
    static int Count(const KeyboardMap& map, ModifiedKey key) {
        int n = 0;
        for (const KeyboardMapEntry& e : Entries(map)) n += e.key == key;
        return n;
    }
};

}  // namespace

TEST_F(KeyboardDialogs, ListsOfferTheKeyboardCategoriesAndTheirBindableCommands) {
    // Category 10 (status fields) is offered only for customising.
    std::vector<int> categories;
    // Category 0 is a real one, so this list ends at a negative number, while the command list
    // below ends at 0.
    for (int line = 0, c; (c = KeyDialogCategory(line)) >= 0; ++line) categories.push_back(c);
    EXPECT_EQ(categories, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}));
    EXPECT_EQ(KeyDialogCategory(-1), -1);
    // Category 0 starts with 5620; fields like 7719 of category 3 are never listed.
    EXPECT_EQ(KeyDialogCommand(0, 0), 5620);
    for (int line = 0, command; (command = KeyDialogCommand(3, line)) > 0; ++line) EXPECT_NE(command, 7719);
    EXPECT_EQ(KeyDialogCommand(0, 99), 0);
}

TEST_F(KeyboardDialogs, AssigningAKeyReplacesTheBindingsItWouldShadow) {
    KeyboardMap& sequences = TheKeyboardMaps()->maps[1];
    ASSERT_EQ(Count(sequences, kCtrlQ), 11) << "every Ctrl+Q sequence";
    // A second key of 0 binds Ctrl+Q alone, which removes all 11 sequences that begin with it. The
    // new entry goes to the end of the map.
    EXPECT_EQ(AssignKeyInMap(&sequences, kCtrlQ, 0, 5600), 1);
    EXPECT_EQ(Count(sequences, kCtrlQ), 1);
    EXPECT_TRUE(Entries(sequences).back() == (KeyboardMapEntry{kCtrlQ, 0, 5600}));

    KeyboardMap& standard = TheKeyboardMaps()->maps[0];
    const int before = standard.entryCount;
    ASSERT_EQ(Count(standard, kCtrlQ), 1);
    EXPECT_EQ(AssignKeyInMap(&standard, kCtrlQ, 'A', 5601), 1);
    EXPECT_EQ(Count(standard, kCtrlQ), 1) << "the single key's binding went";
    EXPECT_TRUE(Entries(standard).back() == (KeyboardMapEntry{kCtrlQ, 'A', 5601}));
    EXPECT_EQ(AssignKeyInMap(&standard, kCtrlQ, 'B', 5602), 1);
    EXPECT_EQ(Count(standard, kCtrlQ), 2) << "another sequence of the same first key stays";
    EXPECT_EQ(AssignKeyInMap(&standard, kCtrlQ, 'B', 5602), 0) << "bound already: nothing changes";
    // The first sequence took the place of the single key, the second added an entry and the
    // repeat added none, which makes one more than before.
    EXPECT_EQ(standard.entryCount, before + 1);
}

TEST_F(KeyboardDialogs, RemovingTakesTheNthBindingOfTheCommandInMapOrder) {
    KeyboardMap& map = TheKeyboardMaps()->maps[0];
    for (char letter : {'X', 'Y', 'Z'}) AssignKeyInMap(&map, kCtrlQ, static_cast<uint16_t>(letter), 5703);
    auto bindings = [&map] {
        // Folds both keys into one number. The second key is shifted before the XOR, X to 0x580
        // and Y to 0x590, so sequences with the same first key stay distinct.
        std::vector<uint16_t> keys;
        for (const KeyboardMapEntry& e : Entries(map))
            if (e.command == 5703) keys.push_back(static_cast<uint16_t>(e.key ^ e.secondKey << 4));
        return keys;
    };
    std::vector<uint16_t> expected = bindings();
    // Three bindings were appended above, so four or more means that at least one stood before
    // them. Index 2 counts from 0 and takes the third, which leaves one behind it to show that the
    // order of the rest holds.
    ASSERT_GE(expected.size(), 4u);
    expected.erase(expected.begin() + 2);
    const int before = map.entryCount;
    EXPECT_EQ(RemoveCommandKey(&map, 5703, 2), 1);
    EXPECT_EQ(map.entryCount, before - 1);
    EXPECT_EQ(bindings(), expected);
    EXPECT_EQ(RemoveCommandKey(&map, 5703, 99), 0);
}

TEST_F(KeyboardDialogs, CancellingTheAssignmentDialogLeavesTheMapAsItWas) {
    const std::vector<KeyboardMapEntry> before = Entries(TheKeyboardMaps()->maps[0]);
    WhileDialogShows(
        [](HWND dialog) {
            SaveScreenShot("key_assignment");
            EXPECT_GT(SendItemMessage(dialog, 10, LBM_GETCOUNT, 0, 0), 10);
            // A key captured and assigned, then a key removed.
            ShortcutFirstKey() = kKeyCtrl | 'J';
            ShortcutSecondKey() = 0;
            // The low word of wParam names the item and the high word its notification, here 4
            // from item 14. The two shortcut keys are set before it is sent, so they are in place
            // when the dialog handles it.
            SendMessageW(dialog, WM_COMMAND, 14 | (4 << 16), 0);
            EXPECT_EQ(IsItemEnabled(dialog, 18), 1);
            SendMessageW(dialog, WM_COMMAND, 18 | (2 << 16), 0);
            SendItemMessage(dialog, 17, LBM_SELECTITEM, 0, 0);
            SendMessageW(dialog, WM_COMMAND, 19 | (2 << 16), 0);
        },
        [] { EXPECT_EQ(RunKeyAssignmentDialog(nullptr, nullptr, 0), 0); });
    const std::vector<KeyboardMapEntry> after = Entries(TheKeyboardMaps()->maps[0]);
    EXPECT_TRUE(after == before);
    // Neither the scratch copy's entries nor the key capture may outlast the dialog.
    EXPECT_EQ(TheKeyboardMaps()->maps[kScratchMapSlot].entries, nullptr);
    EXPECT_EQ(TheMessageLoopFlags()->keyCapture, 0);
}
