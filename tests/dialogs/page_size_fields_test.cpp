/*
 * Tests the page size group, in which orientation, paper list, width and height must agree. One
 * record stands for the whole group and two more describe the width and height edits. Sizes are
 * kept in 1/1200 inch and shown in millimetres, so the expected numbers follow from mm / 25.4 *
 * 1200. The tests type, choose and turn by sending the controls' notifications, then compare the
 * texts with the record. Reading the fields comes last, with input that cannot be parsed or is out
 * of range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/combobox/combo_box_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_writing.h"
#include "dialogs/message_boxes.h"
#include "dialogs/page_size_fields.h"
#include "tests/dialogs/field_form.h"

namespace {

constexpr int kBase = 50;  // portrait, landscape, picture, papers, width, spin, height, spin
// 210 / 25.4 * 1200 is 9921.3 and 297 / 25.4 * 1200 is 14031.5; the fractions are dropped.
constexpr int16_t kA4Width = 9921, kA4Height = 14031;  // 210 mm x 297 mm in 1/1200 inch

std::vector<TestDialogItem> PageItems() {
    return {
        {"VLBUTTON", kBase, 4, 4, 60, 10, kVisible | kTab | kGroup | kRadio, "Portrait"},
        {"VLBUTTON", kBase + 1, 4, 16, 60, 10, kVisible | kRadio, "Landscape"},
        {"VLBUTTON", kBase + 2, 70, 4, 20, 24, kVisible | 6, "p"},
        {"VLCOMBOBOX", kBase + 3, 4, 30, 100, 60, kVisible | kTab | kGroup, ""},
        {"VLEDIT", kBase + 4, 4, 46, 60, 12, kVisible | kTab, ""},
        {"VLBUTTON", kBase + 5, 66, 46, 10, 12, kVisible, ""},
        {"VLEDIT", kBase + 6, 4, 62, 60, 12, kVisible | kTab, ""},
        {"VLBUTTON", kBase + 7, 66, 62, 10, 12, kVisible, ""},
        {"VLBUTTON", 1, 90, 90, 40, 14, kVisible | kTab | kGroup | 1, "OK"},
    };
}

class PageSizeFields : public FieldForm {
protected:
    // The page-size record, then its width and height records.
    HWND OpenPage(int16_t width, int16_t height, bool portrait) {
        table[0] = Field(kFieldOrientedPageSize, kBase);
        table[0].count = 8;
        // In this record min and max are not limits: they hold the current width and height, and
        // the tests read them back as such.
        table[0].min = width;
        table[0].max = height;
        table[0].scale = 1200;
        table[0].decimals = 1;
        table[0].options = kFieldUnitMillimetre | (portrait ? kFieldOptionPortrait : 0);
        // Lets a size be missing, so the form can open with kFieldNotSet and show an empty edit.
        table[0].flags |= kFieldUndefinedAllowed;
        table[1] = Number(kFieldSpinMeasurement, kBase + 4, width, 0, 26400, 1200, 1, kFieldUnitMillimetre);
        table[2] = Number(kFieldSpinMeasurement, kBase + 6, height, 0, 26400, 1200, 1, kFieldUnitMillimetre);
        // A step of 47 is just under one millimetre, which is 47.24 units.
        table[1].step = table[2].step = 47;
        table[1].flags = table[2].flags = 0;  // the page-size record shows them
        return Open(PageItems(), 3);
    }
    std::string Paper() {
        const int selected = static_cast<int>(SendItemMessage(dialog_, kBase + 3, CBM_GETSELECTION, 0, 0));
        if (selected < 0) return "(none)";
        char text[70] = "";
        ListTextBuffer request = {text, sizeof text};
        SendItemMessage(dialog_, kBase + 3, CBM_GETITEMTEXT, static_cast<WPARAM>(selected),
                        reinterpret_cast<LPARAM>(&request));
        return text;
    }
    // Sends a control's notification directly. The codes are those of the control concerned: 1 for
    // an edit losing the focus, 3 for a choice in the paper list.
    void Notify(int id, int code) { SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(id, code), 0); }
};

TEST_F(PageSizeFields, ThePaperOfTheSizeIsSelectedInEitherOrientation) {
    ASSERT_NE(OpenPage(kA4Width, kA4Height, true), nullptr);
    EXPECT_EQ(Paper(), "A4");
    EXPECT_EQ(Text(kBase + 4), "210 mm");
    EXPECT_EQ(Text(kBase + 6), "297 mm");
    EXPECT_EQ(Check(kBase), 1);
    EXPECT_NE(table[0].text, nullptr);  // the paper sizes, freed with the dialog
    // The dialog must end before the next OpenPage, which fills the same table again.
    EndFieldDialog(dialog_, 0);

    // Width and height are exchanged here, and the paper is still recognised as A4.
    ASSERT_NE(OpenPage(kA4Height, kA4Width, false), nullptr);
    EXPECT_EQ(Paper(), "A4");
    EXPECT_EQ(Check(kBase + 1), 1);
    EndFieldDialog(dialog_, 0);

    ASSERT_NE(OpenPage(kFieldNotSet, kA4Height, true), nullptr);
    EXPECT_EQ(Paper(), "(none)");
    EXPECT_EQ(Text(kBase + 4), "");
}

TEST_F(PageSizeFields, TypedSizesChosenPapersAndTurnsKeepTheGroupConsistent) {
    ASSERT_NE(OpenPage(kA4Width, kA4Height, true), nullptr);
    // A width of no paper selects the own size once the edit loses the focus.
    Type(kBase + 4, "100 mm");
    Notify(kBase + 4, 1);
    // 100 / 25.4 * 1200 is 4724.4, stored as 4724.
    EXPECT_EQ(table[0].min, 4724);
    EXPECT_EQ(Paper(), "Custom size");

    // Choosing a paper takes its size.
    const int count = static_cast<int>(SendItemMessage(dialog_, kBase + 3, CBM_GETCOUNT, 0, 0));
    // The paper is looked up by name, so the test does not depend on its place in the list.
    // Selecting by message does not update the size; the notification after the loop does.
    for (int i = 0; i < count; i++) {
        SendItemMessage(dialog_, kBase + 3, CBM_SELECTITEM, static_cast<WPARAM>(i), 0);
        if (Paper() == "A5") break;
    }
    Notify(kBase + 3, 3);
    EXPECT_EQ(Text(kBase + 4), "148 mm");
    EXPECT_EQ(Text(kBase + 6), "210 mm");
    EXPECT_EQ(table[0].min, 6992);

    // Landscape exchanges the texts and the values.
    Notify(kBase + 1, 2);
    EXPECT_FALSE(table[0].options & kFieldOptionPortrait);
    EXPECT_EQ(Text(kBase + 4), "210 mm");
    EXPECT_EQ(Text(kBase + 6), "148 mm");
    // The width was 6992, or 148 mm, and now holds the former height of 210 mm.
    EXPECT_EQ(table[0].min, 9921);

    // The width spin steps the record after the page size, then reselects.
    Notify(kBase + 5, 1);
    // One step gives 9921 + 47 = 9968, which is 210.99 mm and shows as 211. No paper has that
    // width, so the custom size is selected.
    EXPECT_EQ(Text(kBase + 4), "211 mm");
    EXPECT_EQ(Paper(), "Custom size");

    // Reading: a width that cannot be parsed is told once and keeps the height.
    Type(kBase + 4, "wide");
    const int boxes = LastMessageBox()->count;
    const int16_t height = table[0].max;
    EXPECT_EQ(ReadField(dialog_, &table[0], 1), 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    // The focus goes to the edit at fault, so the user can correct it.
    EXPECT_EQ(GetFocusItemId(dialog_), kBase + 4);
    EXPECT_EQ(table[0].max, height);
    Type(kBase + 4, "600 mm");  // beyond 22 inches
    EXPECT_EQ(ReadField(dialog_, &table[0], 1), 0);
    // The limit is the 26400 set in OpenPage: 26400 / 1200 is 22 inches, or 558.8 mm, while 600 mm
    // would be 28346.
    EXPECT_EQ(LastBoxText(), "Please enter a value from 0 mm to 558,8 mm.");
}

}  // namespace
