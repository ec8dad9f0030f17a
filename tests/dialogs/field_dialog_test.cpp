/*
 * Runs the field engine against a real modeless dialog and checks both directions of its data
 * flow: records are written to controls when the dialog opens or a record is flagged for refresh,
 * and typed text is read back into records by reading, validating, spinning or OK. Tests fill the
 * fixture's record table first, then open the form, then type or send notifications and look at
 * the records, the control texts and the last message box. Tests of the dialog's end also pass a
 * logging callback, whose recorded messages show the order in which the engine speaks to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/numbers/regional_settings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_notifications.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "dialogs/message_boxes.h"
#include "dialogs/page_size_fields.h"
#include "tests/dialogs/field_form.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_template_builder.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Reaches the callback through the dialog's extra parameter, so it must outlive the window. Clear
// empties only the two lists; the chosen OK answer and the ending control stay set, which lets a
// test drop the opening messages and keep its setup.
struct CallbackLog {
    std::vector<UINT> messages;
    std::vector<WPARAM> wParams;
    int endFromCallbackOn = 0;  // a control id whose notification ends the dialog
    LRESULT okAnswer = 1;
    void Clear() {
        messages.clear();
        wParams.clear();
    }
};

// Logs the opening, writing, command, end and destruction messages and answers 0 to all but OK.
// For OK, command id 1, it returns okAnswer, where 0 keeps the dialog open.
LRESULT LoggingCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM, LPARAM extra) {
    auto* log = reinterpret_cast<CallbackLog*>(extra);
    if (message != WM_INITDIALOG && message != kFieldsWritten && message != WM_COMMAND && message != kFieldDialogEnds &&
        message != WM_DESTROY)
        return 0;
    // Focus changes of the form's other controls are not what these tests watch.
    if (message == WM_COMMAND && LOWORD(wParam) > 3 && LOWORD(wParam) != log->endFromCallbackOn) return 0;
    log->messages.push_back(message);
    log->wParams.push_back(wParam);
    if (message == WM_COMMAND && LOWORD(wParam) == 1) return log->okAnswer;
    if (message == WM_COMMAND && log->endFromCallbackOn && LOWORD(wParam) == log->endFromCallbackOn) {
        // Ending from in here calls this function again with the end message before EndFieldDialog
        // returns, so that message lands in the log ahead of the 0 marker. The marker has no
        // partner in wParams, so the two lists no longer share indexes after it.
        EndFieldDialog(dialog, 77);
        log->messages.push_back(0);  // marks the return from EndFieldDialog
    }
    return 0;
}

// A form whose controls the tests bind to hand-made field records.
std::vector<TestDialogItem> FieldFormItems() {
    // A group record names only its first control and a count, so the members need consecutive
    // ids: 20 to 22 for the radio buttons, 30 to 32 for the boxes. The spin button 14 likewise
    // follows its edit field 13.
    return {
        {"VLEDIT", 10, 4, 4, 80, 12, kVisible | kTab | kGroup, ""},  // text
        {"VLEDIT", 11, 4, 18, 80, 12, kVisible | kTab, ""},          // integer
        {"VLEDIT", 12, 4, 32, 80, 12, kVisible | kTab, ""},          // measurement
        {"VLEDIT", 13, 4, 46, 60, 12, kVisible | kTab, ""},          // spin integer
        {"VLBUTTON", 14, 66, 46, 10, 12, kVisible, ""},              // its spin stand-in
        {"VLEDIT", 15, 4, 60, 80, 12, kVisible | kTab, ""},          // scaled
        {"VLBUTTON", 20, 90, 4, 50, 10, kVisible | kTab | kGroup | kRadio, "A"},
        {"VLBUTTON", 21, 90, 16, 50, 10, kVisible | kRadio, "B"},
        {"VLBUTTON", 22, 90, 28, 50, 10, kVisible | kRadio, "C"},
        {"VLBUTTON", 30, 90, 42, 50, 10, kVisible | kTab | kGroup | kCheckBox, "X"},
        {"VLBUTTON", 31, 90, 54, 50, 10, kVisible | kCheckBox, "Y"},
        {"VLBUTTON", 32, 90, 66, 50, 10, kVisible | kCheckBox, "Z"},
        {"VLLISTBOX", 40, 4, 76, 80, 30, kVisible | kTab | kGroup, ""},
        {"VLBUTTON", 1, 90, 90, 40, 14, kVisible | kTab | kGroup | 1, "OK"},
        {"VLBUTTON", 2, 134, 90, 40, 14, kVisible | kTab, "Cancel"},
    };
}

class FieldDialogTest : public FieldForm {
protected:
    CallbackLog log;
};

TEST_F(FieldDialogTest, OpeningWritesEveryRecordInItsControlsAndStates) {
    char buffer[16] = "Quillwerk";
    table[0] = Field(kFieldText, 10);
    table[1] = Number(kFieldInteger, 11, 0, 0, 0);
    // 1200 units at 1200 per inch make one inch, shown as 2,54 cm.
    table[2] = Number(kFieldMeasurement, 12, 1200, 0, 0, 1200, 2, kFieldUnitCentimetre);
    // 500 lies above the maximum of 100, so opening has to limit the record as well as the text.
    table[3] = Number(kFieldSpinInteger, 13, 500, 0, 100);
    table[4] = Number(kFieldScaled, 15, 1250, 0, 0, 100, 2);
    // Group values count from 1: 2 checks control 21, and the 3 of the next record checks control
    // 32.
    table[5] = Field(kFieldRadioGroup, 20, 2);
    table[6] = Field(kFieldCheckGroup, 30, 3);
    table[0].text = buffer;
    table[0].decimals = 5;  // shows the first five characters
    table[1].flags |= kFieldUndefined;
    table[5].count = 3;
    table[6].count = 3;
    table[6].flags |= kFieldDisabled;
    ASSERT_NE(Open(FieldFormItems(), 7), nullptr);

    EXPECT_EQ(Text(10), "Quill");
    EXPECT_STREQ(buffer, "Quillwerk");
    EXPECT_EQ(Text(11), "");
    EXPECT_TRUE(table[1].flags & kFieldUndefinedAllowed);  // so that the empty text reads back as undefined
    EXPECT_EQ(Text(12), "2,54 cm");
    EXPECT_EQ(Text(13), "100");
    EXPECT_EQ(table[3].value, 100);
    EXPECT_EQ(Text(15), "12,5");
    EXPECT_EQ(Check(20), 0);
    EXPECT_EQ(Check(21), 1);
    EXPECT_EQ(Check(22), 0);
    EXPECT_EQ(Check(32), 1);
    EXPECT_FALSE(IsItemEnabled(dialog_, 30));
    EXPECT_FALSE(IsItemEnabled(dialog_, 32));
    // Writing a record clears its refresh flag, which is why the text typed next survives another
    // write.
    for (int i = 0; i < 7; i++) EXPECT_FALSE(table[i].flags & kFieldRefresh);

    // Only records flagged again are written.
    Type(12, "changed");
    WriteFieldsToControls(dialog_, 0);
    EXPECT_EQ(Text(12), "changed");
    // Only the group is flagged again. Its boxes are enabled, while control 12 keeps a text that
    // its own record would not produce.
    table[6].flags = (table[6].flags & ~kFieldDisabled) | kFieldRefresh;
    WriteFieldsToControls(dialog_, 0);
    EXPECT_EQ(Text(12), "changed");
    EXPECT_TRUE(IsItemEnabled(dialog_, 31));
}

TEST_F(FieldDialogTest, EntriesAreReadBackInTheRecordsUnits) {
    table[0] = Number(kFieldMeasurement, 12, 1200, 0, 2400, 1200, 2, kFieldUnitCentimetre);
    table[1] = Number(kFieldScaled, 15, 1234, 0, 0, 1000, 2);
    table[2] = Number(kFieldInteger, 11, 5, 0, 0);
    ASSERT_NE(Open(FieldFormItems(), 3), nullptr);
    EXPECT_EQ(Text(15), "1,23");
    // An untouched scaled number keeps its exact value.
    EXPECT_EQ(ReadField(dialog_, &table[1], 1), 1);
    // The field shows 1,23, which would read back as 1230 at 1000 units, so the reader must not
    // convert a text the user left alone.
    EXPECT_EQ(table[1].value, 1234);

    const struct {
        const char* typed;
        int16_t value;
        uint16_t unit;
    } lengths[] = {
        {"1,27", 600, kFieldUnitCentimetre}, {"1 in", 1200, kFieldUnitInch}, {"72 pt", 1200, kFieldUnitPoint}};
    for (const auto& c : lengths) {
        // Reading stores the typed unit in the options, so each round has to put centimetres back.
        // 1,27 cm is half an inch and gives 600 units.
        table[0].options = kFieldUnitCentimetre;
        Type(12, c.typed);
        EXPECT_EQ(ReadField(dialog_, &table[0], 1), 1) << c.typed;
        EXPECT_EQ(table[0].value, c.value) << c.typed;
        EXPECT_EQ(table[0].options & kFieldUnitMask, c.unit) << c.typed;
    }
    // The field goes on showing the unit typed.
    table[0].flags |= kFieldRefresh;
    WriteFieldsToControls(dialog_, 0);
    EXPECT_EQ(Text(12), "72 pt");

    // Empty: an error without flag 0x2000, undefined with it.
    Type(11, "");
    const int boxes = LastMessageBox()->count;
    EXPECT_EQ(ReadField(dialog_, &table[2], 1), 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(LastBoxText(), "Please enter a valid number or length.");
    // A failed reading leaves the old value in place and only marks the record as invalid.
    EXPECT_EQ(table[2].value, 5);
    EXPECT_TRUE(table[2].flags & kFieldInvalid);
    table[2].flags |= kFieldUndefinedAllowed;
    EXPECT_EQ(ReadField(dialog_, &table[2], 1), 1);
    EXPECT_TRUE(table[2].flags & kFieldUndefined);
    EXPECT_FALSE(table[2].flags & kFieldInvalid);
}

TEST_F(FieldDialogTest, RangeErrorsAreToldOnceInTableOrderAndFocusTheField) {
    table[0] = Number(kFieldMeasurement, 12, 0, 0, 1200, 1200, 2, kFieldUnitCentimetre);
    table[1] = Number(kFieldSpinInteger, 13, 0, 1, 99);
    table[0].flags |= kFieldCheckRange;
    ASSERT_NE(Open(FieldFormItems(), 2), nullptr);
    // 3 cm comes to about 1417 units, above the maximum of 1200, which the message gives as 2,54
    // cm. Both fields are now out of range.
    Type(12, "3 cm");
    Type(13, "200");
    const int boxes = LastMessageBox()->count;
    // With 1 as the last argument the check shows a message, moves the focus and stops at the
    // first bad field. With 0, as below, it stays silent and goes on to mark the second field too.
    EXPECT_EQ(ValidateFields(dialog_, 1), 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(LastBoxText(), "Please enter a value from 0 cm to 2,54 cm.");
    EXPECT_EQ(GetFocusItemId(dialog_), 12);
    EXPECT_FALSE(table[1].flags & kFieldInvalid);  // not read after the first failure

    EXPECT_EQ(ValidateFields(dialog_, 0), 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_TRUE(table[0].flags & kFieldInvalid);
    EXPECT_TRUE(table[1].flags & kFieldInvalid);

    // 1 cm is 472 units and within the range, so the next check gets past the first field and
    // reports the 200 in the second.
    Type(12, "1 cm");
    EXPECT_EQ(ValidateFields(dialog_, 1), 0);
    EXPECT_EQ(LastBoxText(), "Please enter a number from 1 to 99.");
    EXPECT_EQ(GetFocusItemId(dialog_), 13);
    // A signed field tells its negative bound as such, not as 65203.
    table[1].options |= kFieldOptionSigned;
    table[1].min = -333;
    Type(13, "-400");
    EXPECT_EQ(ValidateFields(dialog_, 1), 0);
    EXPECT_EQ(LastBoxText(), "Please enter a number from -333 to 99.");
    // A disabled integer with spin passes whatever its value.
    table[1].flags |= kFieldDisabled;
    EXPECT_EQ(ValidateFields(dialog_, 1), 1);
}

TEST_F(FieldDialogTest, GroupsFollowTheTaps) {
    table[0] = Field(kFieldCheckGroup, 30, 2);
    table[1] = Field(kFieldRadioGroup, 20, 1);
    table[0].count = 3;
    table[1].count = 3;
    ASSERT_NE(Open(FieldFormItems(), 2), nullptr);
    Click(32);
    EXPECT_EQ(table[0].value, 3);
    EXPECT_EQ(Check(31), 0);
    EXPECT_EQ(Check(32), 1);
    // A second tap on the checked box clears the group, and 0 stands for no choice.
    Click(32);
    EXPECT_EQ(table[0].value, 0);
    EXPECT_EQ(Check(32), 0);
    Click(31, 2);  // the '+' key
    EXPECT_EQ(table[0].value, 1);

    Click(20);  // a radio button stays checked
    EXPECT_EQ(table[1].value, 1);
    EXPECT_EQ(Check(20), 1);
    // Without this flag a tap on the checked radio button changes nothing; with it the tap takes
    // the choice back and the value becomes -1.
    table[1].flags |= kFieldUndefinedAllowed;
    Click(20);
    EXPECT_EQ(table[1].value, -1);
    EXPECT_EQ(Check(20), 0);
    Click(22);
    EXPECT_EQ(table[1].value, 3);

    // Three states: none, undefined (boxes 1 and 3 greyed), then a box.
    table[0] = Field(kFieldTriStateGroup, 30, 0);
    table[0].count = 3;
    // 5 is binary 101, so the first and third boxes, controls 30 and 32, turn grey in the
    // undefined state while 31 stays clear.
    table[0].mask = 5;
    table[0].flags |= kFieldUndefinedAllowed;
    WriteFieldsToControls(dialog_, 0);
    Click(31);
    EXPECT_EQ(table[0].value, -1);
    EXPECT_EQ(Check(30), 2);
    EXPECT_EQ(Check(31), 0);
    EXPECT_EQ(Check(32), 2);
    Click(31);
    EXPECT_EQ(table[0].value, 2);
    EXPECT_EQ(Check(30), 0);
    EXPECT_EQ(Check(31), 1);
}

TEST_F(FieldDialogTest, SpinStepsStayInRangeAndCentimetresLandOnRoundValues) {
    table[0] = Number(kFieldSpinInteger, 13, 99, 0, 100);
    table[0].step = 5;
    ASSERT_NE(Open(FieldFormItems(), 1), nullptr);
    // 99 plus the step of 5 would be 104, so the result is limited to 100.
    SpinField(dialog_, 14, 1, &table[0]);
    EXPECT_EQ(table[0].value, 100);
    EXPECT_EQ(Text(13), "100");
    Type(13, "abc");  // not a number: the value stays, limited to the range
    SpinField(dialog_, 14, 2, &table[0]);
    EXPECT_EQ(table[0].value, 100);

    FieldRecord length = Number(kFieldSpinMeasurement, 13, 472, 0, 10000, 1200, 2, kFieldUnitCentimetre);
    // At 1200 units per inch, 472 units show as 1 cm. A step of 118 leads to 590, about 1,249 cm,
    // which two decimals round to 1,25.
    length.step = 118;
    table[0] = length;
    WriteFieldsToControls(dialog_, 0);
    EXPECT_EQ(Text(13), "1 cm");
    SpinField(dialog_, 14, 1, &table[0]);
    EXPECT_EQ(Text(13), "1,25 cm");
    // The spin starts from the typed text, not from the stored 590: 1,01 cm reads as 477 units,
    // and 477 + 118 = 595 shows as 1,26 cm.
    Type(13, "1,01 cm");
    SpinField(dialog_, 14, 1, &table[0]);
    EXPECT_EQ(Text(13), "1,26 cm");
}

TEST_F(FieldDialogTest, OkAsksTheCallbackAfterTheFieldsAndEndsOnce) {
    // The starting value 5 lies between 1 and 9, so the first OK passes the range check and it is
    // the callback that refuses.
    table[0] = Number(kFieldInteger, 11, 5, 1, 9);
    table[0].flags |= kFieldCheckRange;
    log = CallbackLog();
    log.okAnswer = 0;
    ASSERT_NE(Open(FieldFormItems(), 1, LoggingCallback, reinterpret_cast<LPARAM>(&log)), nullptr);
    ASSERT_GE(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0], static_cast<UINT>(WM_INITDIALOG));
    EXPECT_EQ(log.messages[1], kFieldsWritten);

    log.Clear();
    Click(3);  // OK with id 3; the callback refuses
    EXPECT_TRUE(IsWindow(dialog_));
    ASSERT_EQ(log.messages.size(), 1u);
    // Button 3 reaches the callback as command 1, so a callback has one OK to handle. The end
    // message further down still carries the real id, 3.
    EXPECT_EQ(log.wParams[0], 1u);

    Type(11, "12");  // out of range: the callback is not asked
    log.Clear();
    Click(1);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(IsWindow(dialog_));

    Type(11, "7");
    log.okAnswer = 1;
    Click(3);
    EXPECT_FALSE(IsWindow(dialog_));
    ASSERT_EQ(log.messages.size(), 3u);  // OK, the end, the window's destruction
    EXPECT_EQ(log.messages[1], kFieldDialogEnds);
    EXPECT_EQ(log.wParams[1], 3u);
    EXPECT_EQ(table[0].value, 7);
    // The context must be gone with the window, or a later lookup would find the records of a
    // closed dialog.
    EXPECT_EQ(FindFieldContext(dialog_), nullptr);
}

TEST_F(FieldDialogTest, CancelAndAnEndFromInsideACallback) {
    table[0] = Field(kFieldText, 10);
    log = CallbackLog();
    ASSERT_NE(Open(FieldFormItems(), 1, LoggingCallback, reinterpret_cast<LPARAM>(&log)), nullptr);
    log.Clear();
    Click(2);
    EXPECT_FALSE(IsWindow(dialog_));
    ASSERT_GE(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0], static_cast<UINT>(WM_COMMAND));
    // The click carried a notification code in its upper word, but the callback gets the bare id
    // 2. The end message then reports 0 as the result.
    EXPECT_EQ(log.wParams[0], 2u);
    EXPECT_EQ(log.messages[1], kFieldDialogEnds);
    EXPECT_EQ(log.wParams[1], 0u);

    // The callback ends the dialog while the procedure runs: it hears of the
    // end at once, the window goes only when the procedure returns.
    log = CallbackLog();
    // Set before opening, since the log also uses this id to decide which commands above 3 it
    // keeps.
    log.endFromCallbackOn = 40;
    ASSERT_NE(Open(FieldFormItems(), 1, LoggingCallback, reinterpret_cast<LPARAM>(&log)), nullptr);
    log.Clear();
    SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(40, 6), 0);
    ASSERT_GE(log.messages.size(), 3u);
    EXPECT_EQ(log.messages[1], kFieldDialogEnds);
    EXPECT_EQ(log.messages[2], 0u);  // EndFieldDialog returned before the window went
    EXPECT_FALSE(IsWindow(dialog_));
}

TEST_F(FieldDialogTest, AContextWhoseDialogNeverCameIsDropped) {
    FieldRecord lost = Field(kFieldText, 10);
    // No dialog can be made from this template number, so the call returns -1 after its context
    // was prepared.
    EXPECT_EQ(RunFieldDialog(nullptr, 64999, nullptr, nullptr, &lost, 1, 0), -1);
    // Had it stayed, the next dialog's window would have bound the lost table.
    char buffer[8] = "kept";
    table[0] = Field(kFieldText, 10);
    table[0].text = buffer;
    table[0].decimals = sizeof buffer;
    ASSERT_NE(Open(FieldFormItems(), 1), nullptr);
    FieldDialogContext* context = FindFieldContext(dialog_);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->table, table);
    EXPECT_EQ(Text(10), "kept");
}

TEST_F(FieldDialogTest, ListsAreFilledAndTheirChoiceRead) {
    const char* names[] = {"One", "Two", "Three"};
    // List values count from 0, unlike the groups: 1 selects "Two", and picking entry 2 reads back
    // as "Three".
    table[0] = Field(kFieldTextList, 40, 1);
    table[0].list = names;
    table[0].count = 3;
    char chosen[10] = "";
    table[0].text = chosen;
    table[0].decimals = sizeof chosen;
    ASSERT_NE(Open(FieldFormItems(), 1), nullptr);
    EXPECT_EQ(SendItemMessage(dialog_, 40, LBM_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendItemMessage(dialog_, 40, LBM_GETSELECTION, 0, 0), 1);
    SendItemMessage(dialog_, 40, LBM_SELECTITEM, 2, 0);
    EXPECT_EQ(ReadField(dialog_, &table[0], 1), 1);
    EXPECT_EQ(table[0].value, 2);
    // Reading a text list also copies the chosen entry into the record's own buffer, whose size is
    // given in decimals.
    EXPECT_STREQ(chosen, "Three");
    EXPECT_EQ(FindListString(&table[0], "Two"), 1);
    // The search respects case, so "two" does not match "Two" and gives -1.
    EXPECT_EQ(FindListString(&table[0], "two"), -1);
}

}  // namespace
