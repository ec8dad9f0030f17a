/*
 * Drives strips with the notifications their controls would send and checks what follows: the
 * state of the definition, the messages gathered by FrameCommands and the texts of the fields. The
 * fixture's tests build a strip from item definitions, address a control by definition and control
 * index or by command number, and read results back through WithStrip or SendStripItemMessage. The
 * remaining tests check helpers for captions, pop-up widths and menu labels that need no strip.
 */
#include "commandbars/strips/strip_activation.h"

#include <string>

#include "base/resources/resource_file.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/keys/edit_field_keys.h"
#include "commandbars/strips/strip_item_messages.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "platform/windows/status_text.h"
#include "resources/resource_ids.h"
#include "tests/commandbars/strip_fixture.h"

namespace {

class StripActivation : public StripTest {
protected:
    // What the control of a command reports to its strip.
    void Notify(HWND strip, int definition, int control, int code) {
        // WM_COMMAND carries the control id in the low word and the notification code in the high
        // word. lParam is 0 instead of the control's window, so the id alone tells the strip which
        // control reports.
        SendMessageW(strip, WM_COMMAND, static_cast<WPARAM>(StripControlId(definition, control) | (code << 16)), 0);
    }
    int State(HWND strip, int definition) {
        int state = 0;
        WithStrip(strip, [&](DialogRecord*, StripData* data) { state = data->items[definition].state; });
        return state;
    }
    std::string FieldText(HWND strip, int command) {
        char text[64] = {};
        SendStripItemMessage(strip, command, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
};

}  // namespace

TEST_F(StripActivation, ARadioGroupMovesToTheClickedButtonAndSendsItsCommand) {
    StripItemDef group = Def(5007, kKindRadioGroup, 23, 23, 3);
    group.state = 1;
    HWND strip = MakeStrip({group});
    // Control 2 is the third button: the state becomes the 1-based 3, the command sent is 5007 + 2
    // = 5009, and lParam carries the new state.
    Notify(strip, 0, 2, kNotifyClicked);
    EXPECT_EQ(State(strip, 0), 3);
    ASSERT_EQ(FrameCommands().size(), 1u);
    EXPECT_EQ(FrameCommands()[0].wParam, static_cast<WPARAM>(5009 | (kNotifyClicked << 16)));
    EXPECT_EQ(FrameCommands()[0].lParam, 3);
    WithStrip(strip, [](DialogRecord* record, StripData*) {
        EXPECT_EQ(SendToStripControl(record, StripControlId(0, 0), BTM_GETCHECK, 0, 0), 0);
        EXPECT_EQ(SendToStripControl(record, StripControlId(0, 2), BTM_GETCHECK, 0, 0), 1);
    });
    // State -1 shows every button indeterminate.
    SendStripItemMessage(strip, 5007, BTM_SETCHECK, static_cast<WPARAM>(-1) & 0xFFFF, 0);
    WithStrip(strip, [](DialogRecord* record, StripData*) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(SendToStripControl(record, StripControlId(0, k), BTM_GETCHECK, 0, 0), 2) << k;
    });
}

TEST_F(StripActivation, AMultiStateButtonWrapsAfterItsLastState) {
    StripItemDef cycle = Def(7741, kKindMultiState, 23, 23, 4);
    // The four states run from 0 to 3, so a click on 3 must give 0 and not 4. A radio group, by
    // contrast, numbers its buttons from 1.
    cycle.state = 3;
    HWND strip = MakeStrip({cycle});
    Notify(strip, 0, 0, kNotifyClicked);
    EXPECT_EQ(State(strip, 0), 0);
    EXPECT_EQ(SendStripItemMessage(strip, 7741, BTM_GETCHECK, 0, 0), 0);
}

TEST_F(StripActivation, AFieldGetsItsValueBackWhenTheFocusLeavesWithoutACommit) {
    StripItemDef font = Def(7719, kKindEditableList, 110, 24);
    font.fieldWidth = 110;
    HWND strip = MakeStrip({font});
    SendStripItemMessage(strip, 7719, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Arial"));
    // The value to fall back on is the one the field holds when the focus arrives, so "Arial" has
    // to be set before this notification and "Tim" after it.
    Notify(strip, 0, 0, kNotifyFocusGained);
    EXPECT_EQ(TheCommandBarRecord()->stripFocus, strip);
    SendStripItemMessage(strip, 7719, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Tim"));
    WithStrip(strip,
              [](DialogRecord* record, StripData* data) { EXPECT_EQ(IsStripFieldUnchanged(record, data, 0), 0); });
    Notify(strip, 0, 0, kNotifyFocusLost);
    EXPECT_EQ(FieldText(strip, 7719), "Arial");
    EXPECT_TRUE(FrameCommands().empty());
    // A commit sends the command with the strip and keeps the new value.
    Notify(strip, 0, 0, kNotifyFocusGained);
    SendStripItemMessage(strip, 7719, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Times"));
    // The commit has to come before the focus loss, which would otherwise bring "Arial" back. The
    // loss itself sends nothing, so the frame has received exactly one command by the end.
    Notify(strip, 0, 0, kComboEnter);
    Notify(strip, 0, 0, kNotifyFocusLost);
    EXPECT_EQ(FieldText(strip, 7719), "Times");
    ASSERT_EQ(FrameCommands().size(), 1u);
    EXPECT_EQ(FrameCommands()[0].wParam, static_cast<WPARAM>(7719 | (kComboEnter << 16)));
    EXPECT_EQ(FrameCommands()[0].lParam, reinterpret_cast<LPARAM>(strip));
}

TEST_F(StripActivation, MessagesByCommandReachTheRightControl) {
    StripItemDef pictures = Def(5004, kKindCommandPictureList, 30, 20, 3);
    HWND strip = MakeStrip({Def(5600, kKindIconButton), pictures});
    // A missing field answers -1 to a length query so that it differs from an empty one.
    EXPECT_EQ(SendStripItemMessage(strip, 7719, WM_GETTEXTLENGTH, 0, 0), -1);
    // WM_GETTEXT answers 0 here, just as it would for an empty text, so only the length query can
    // reveal that the field is missing.
    EXPECT_EQ(SendStripItemMessage(strip, 7719, WM_GETTEXT, 0, 0), 0);
    // The check state of a list of commands is the 1-based number of the chosen entry.
    SendStripItemMessage(strip, 5004, BTM_SETCHECK, 3, 0);
    // The list has three entries and covers the commands 5004 to 5006, so asking for 5006 reaches
    // the same definition and returns its chosen entry.
    EXPECT_EQ(SendStripItemMessage(strip, 5006, BTM_GETCHECK, 0, 0), 3);
    // Setting 0 clears the choice, but the query then answers -1, not 0.
    SendStripItemMessage(strip, 5004, BTM_SETCHECK, 0, 0);
    EXPECT_EQ(SendStripItemMessage(strip, 5004, BTM_GETCHECK, 0, 0), -1);
    // Enabling by command reaches every control of the definition.
    SendStripItemMessage(strip, 5600, WM_ENABLE, 0, kAllStripControls);
    WithStrip(strip, [](DialogRecord* record, StripData*) { EXPECT_TRUE(record->items[0].style & kItemDisabled); });
}

// The given key wins over a mark already in the caption: "Ta&ble" with A becomes "T&able". A key
// that does not occur is passed over, so "QO" skips Q and marks the first o of "Tools", ignoring
// case. If no key fits, or none is given, the unmarked captions here come back unchanged.
TEST(StripMenuBar, CaptionsTakeTheMnemonicOfTheirKey) {
    struct Case {
        const char* caption;
        const char* keys;
        const char* marked;
    } cases[] = {{"File", "F", "&File"}, {"F&ormat", "O", "F&ormat"}, {"Ta&ble", "A", "T&able"},
                 {"Help", "X", "Help"},  {"Edit", "", "Edit"},        {"Tools", "QO", "T&ools"}};
    for (const Case& c : cases) {
        char out[32];
        MarkMenuCaption(c.caption, c.keys, out, sizeof out);
        EXPECT_STREQ(out, c.marked) << c.caption;
    }
}

TEST(StripMenuBar, PopupWidthsFollowTheScreenAndTheLanguage) {
    EXPECT_EQ(MenuBarPopupWidth(0, 240, 0, 0), 366);
    EXPECT_EQ(MenuBarPopupWidth(9, 240, 2, 1), 133);
    EXPECT_EQ(MenuBarPopupWidth(3, 480, 0, 1), 228);
    // Pop-up 3 with 480 gets 228 when the third argument is 0 but nothing when it is 2, so a
    // caller must be ready for a width of 0.
    EXPECT_EQ(MenuBarPopupWidth(3, 480, 2, 1), 0);
    EXPECT_EQ(MenuBarPopupWidth(8, 240, 0, 0), 0) << "kept elsewhere";
    // Positions do not rise with the command numbers: 7762 gives 10 while 7772 gives 9. A command
    // without a pop-up gives -1, which must be ruled out before the result is used as an index.
    EXPECT_EQ(MenuBarPopupPosition(7762), 10);
    EXPECT_EQ(MenuBarPopupPosition(7772), 9);
    EXPECT_EQ(MenuBarPopupPosition(5600), -1);
}

TEST(StripMenu, EntriesAfterTheNinthHaveNoMnemonic) {
    char label[64];
    StripMenuLabel(0, "Standard", label, sizeof label);
    EXPECT_STREQ(label, "&1 Standard");
    StripMenuLabel(8, "Tools", label, sizeof label);
    EXPECT_STREQ(label, "&9 Tools");
    // The index counts from 0 and the label from 1, so index 9 is the first with two digits. A
    // mark before "10" would make 1 its key, which the first entry already has.
    StripMenuLabel(9, "Tools", label, sizeof label);
    EXPECT_STREQ(label, "10 Tools");
    StripMenuLabel(11, "Table", label, sizeof label);
    EXPECT_STREQ(label, "12 Table");
}

TEST_F(StripActivation, EditingKeysStayWithAFocusedStripField) {
    StripItemDef size = Def(7718, kKindEditableList, 40, 24);
    size.fieldWidth = 40;
    HWND strip = MakeStrip({Def(5600, kKindIconButton), size});
    SetFocus(strip);
    ASSERT_EQ(FocusStripField(strip, 7718), 1);
    // The modifiers must match exactly: Ctrl+C belongs to the field, while Ctrl+Shift+C is left to
    // the shortcut lookup, as is Ctrl+B.
    EXPECT_EQ(IsEditFieldKey(kKeyCtrl | 'C'), 1);
    EXPECT_EQ(IsEditFieldKey(kKeyShift | 0x2D), 1);
    EXPECT_EQ(IsEditFieldKey(kKeyCtrl | kKeyShift | 'C'), 0) << "looked up";
    EXPECT_EQ(IsEditFieldKey(kKeyCtrl | 'B'), 0);
    SetFocus(frame_);
    // The same key now answers 0 because the focus has moved to the frame: the answer depends on
    // the focus as well as the key.
    EXPECT_EQ(IsEditFieldKey(kKeyCtrl | 'C'), 0);
}

TEST_F(StripActivation, ARepaintKeepsAMessageAndTheMessageFieldFollowsARenamedOrClearedDocument) {
    CommandBarRecord* bars = TheCommandBarRecord();
    std::snprintf(bars->documentTitle, sizeof bars->documentTitle, "%s", "Report");
    HWND strip = MakeStrip({Def(kStatusMessageField, kKindTextField, 200, 18)}, kDockBottom, 640, 22, 0, 22);
    auto repaint = [&] {
        // InvalidateRect only marks the area; UpdateWindow then paints at once, so the checks need
        // no message loop.
        InvalidateRect(strip, nullptr, TRUE);
        UpdateWindow(strip);
    };
    char folder[64] = {};
    LoadResString(nullptr, kTextStandardFolder, folder, sizeof folder);
    repaint();
    EXPECT_EQ(FieldText(strip, kStatusMessageField), std::string(folder) + "Report");
    // The title is the same as at the last paint, so the next repaint must leave this message
    // alone. Once the title changes to "Letter", a repaint replaces the message, and an emptied
    // field is filled again even though the title stayed the same.
    SetStatusText(kStatusMessageField, "Printing finished.", 0);
    repaint();
    EXPECT_EQ(FieldText(strip, kStatusMessageField), "Printing finished.") << "the repaint wrote the title over it";
    std::snprintf(bars->documentTitle, sizeof bars->documentTitle, "%s", "Letter");
    repaint();
    EXPECT_EQ(FieldText(strip, kStatusMessageField), std::string(folder) + "Letter");
    // A key clears the message; the field then shows the document again.
    SetStatusText(kStatusMessageField, nullptr, 0);
    repaint();
    EXPECT_EQ(FieldText(strip, kStatusMessageField), std::string(folder) + "Letter") << "the field stayed empty";
    // The title lives in the shared command bar record, so it is emptied to keep it out of later
    // tests.
    bars->documentTitle[0] = 0;
}
