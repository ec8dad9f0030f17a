// Check boxes and drop-down fields made with their tools and set up in their
// sheets: a cancelled sheet takes the new field back, a confirmed one gives
// it its caption or entries and its measured size; entries that cannot go
// into one block of the field keep the sheet open and the field as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/text/object_copies.h"
#include "editing/undo/undo_commands.h"
#include "layout/formatter/format_queue.h"
#include "objects/dialogs/object_dialog.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/form_fields.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/model/form_field_object.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/program_resources.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// The fixture opens a field's sheet in two ways: MakeWithTool inserts a new field, and RunSheet
// reopens the sheet of an existing one. Both run a callback inside the sheet, where the static
// helpers press its controls and queue the closing key, and both drain pending work before
// returning, so a test reads the field only after the sheet has closed.
class FormFieldSheets : public DialogFrameTest {
protected:
    void SetUp() override {
        DocumentFrameTest::SetUp();
        // With the grid off, the point tapped in MakeWithTool stays measured from the page corner
        // alone.
        document->fileSettings.snapToGrid = 0;
        const PageRecord& page = document->mainFlow->pageRecords[0];
        left = page.rect[0];
        top = page.rect[1];
    }
    // A tap of the tool on the page; inside runs in the new field's sheet.
    // The new field, or NULL when none was made.
    FormFieldObject* MakeWithTool(int tool, const std::function<void(HWND)>& inside) {
        SetViewTool(view, tool, 0);
        // The drag start gives the insertion its place, 1200 units in from both edges of the page,
        // so it has to come before InsertFormFieldObject.
        StartInsertDrag(document, view, 0, 0, left + 1200, top + 1200, 0);
        const int before = document->objectCount;
        int made = 0;
        // The sheet runs inside the insert call, so the return value already reflects how the
        // sheet was closed.
        WhileDialogRuns(inside, [&] { made = InsertFormFieldObject(document, view, tool); });
        Drain();
        // The return value and the object count must agree: 1 with one more object after a
        // confirmed sheet, 0 with the old count after a cancelled one.
        EXPECT_EQ(made, document->objectCount > before ? 1 : 0);
        // A new object is appended to the document's list, so the last entry is the field just
        // made.
        return made ? static_cast<FormFieldObject*>(document->objectList[document->objectCount - 1]) : nullptr;
    }
    // Selects the field before its sheet opens, replacing the selection, as the last argument 0
    // does elsewhere in these tests.
    void RunSheet(DocObject* field, const std::function<void(HWND)>& inside) {
        SelectViewObject(view, field, 0);
        WhileDialogRuns(inside, [&] { ObjectDialog(document, view, field); });
        Drain();
    }
    // The controls belong to the page shown in the tabbed sheet and not to the sheet itself, so
    // the helpers look the page up anew for each message.
    static HWND Page(HWND sheet) { return GetCurrentPageWindow(sheet); }
    static void SetText(HWND sheet, int id, const char* text) {
        SendItemMessage(Page(sheet), id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    // Sends the page the command a control reports with: the id in the low word, code 2 in the
    // high word and the control's window as lParam. Only the notification is sent, so a check box
    // has to be given its new state beforehand.
    static void Click(HWND sheet, int id) {
        SendMessageW(Page(sheet), WM_COMMAND, static_cast<WPARAM>(id) | (2u << 16),
                     reinterpret_cast<LPARAM>(GetItemWindow(Page(sheet), id)));
    }
    static LRESULT List(HWND sheet, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendItemMessage(Page(sheet), kEntriesId, message, wParam, lParam);
    }
    // Goes through the edit box and the Add button, so the sheet's own rules for the place of an
    // entry and for empty text apply.
    static void Add(HWND sheet, const char* entry) {
        SetText(sheet, kNewEntryId, entry);
        Click(sheet, kAddId);
    }
    // Reads the lines back from the list control, which shows the sheet's working state before
    // anything is stored in the field.
    static std::vector<std::string> Entries(HWND sheet) {
        std::vector<std::string> entries;
        for (LRESULT i = 0; i < List(sheet, LBM_GETCOUNT); ++i) {
            char text[256] = "";
            ListTextBuffer buffer{text, sizeof text};
            List(sheet, LBM_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&buffer));
            entries.push_back(text);
        }
        return entries;
    }
    // Takes the bytes by the stored size and not up to the first NUL, so the terminators between
    // the entries count in a comparison. A field with no block gives an empty string.
    static std::string Block(const FormFieldObject* field) {
        return field->entries ? std::string(field->entries, static_cast<size_t>(field->entriesSize)) : "";
    }
    static void Ok() { QwkTestKey(VK_RETURN, 0); }
    static void Cancel() { QwkTestKey(VK_ESCAPE, 0); }

    static constexpr int kTickedId = 10, kCaptionId = 11, kNewEntryId = 12, kEntriesId = 13, kAddId = 26,
                         kRemoveId = 27, kUpId = 29, kDownId = 30;
    int32_t left = 0, top = 0;
};

TEST_F(FormFieldSheets, ACheckBoxIsSetUpInItsSheetAsItIsMadeAndCancellingTakesItBack) {
    const int count = document->objectCount;
    EXPECT_EQ(MakeWithTool(kToolCheckBoxField, [](HWND) { Cancel(); }), nullptr);
    EXPECT_EQ(document->objectCount, count);

    // Confirmed without a caption, this box is the measure for the captioned one below.
    FormFieldObject* plain = MakeWithTool(kToolCheckBoxField, [](HWND) { Ok(); });
    ASSERT_NE(plain, nullptr);
    FormFieldObject* box = MakeWithTool(kToolCheckBoxField, [](HWND sheet) {
        // The field's own page comes first.
        RECT caption;
        EXPECT_EQ(GetItemRect(Page(sheet), kCaptionId, &caption), 1);
        SetText(sheet, kCaptionId, "I agree");
        // The tick is set first and reported second, because Click sends no more than the
        // notification.
        SetItemCheck(Page(sheet), kTickedId, 1);
        Click(sheet, kTickedId);
        Ok();
    });
    ASSERT_NE(box, nullptr);
    // Seven characters and the closing NUL make 8 bytes; the literal's own terminator supplies the
    // last one.
    EXPECT_EQ(Block(box), std::string("I agree", 8));
    EXPECT_EQ(box->value, 1);
    EXPECT_EQ(box->selected & 1, 1);
    EXPECT_EQ(view->currentObject, box);
    for (int16_t margin : box->margins) EXPECT_EQ(margin, 120);
    // Without a caption a check box is its square box and margins; the caption goes beside it.
    EXPECT_EQ(plain->width - 240, plain->height - 240 - 2 * plain->baselineOffset);
    EXPECT_EQ(box->height, plain->height);
    // The caption adds to the width only: both boxes are equally high, yet this one is wider by
    // more than twice the plain box's height without its margins of 120 + 120.
    EXPECT_GT(box->width, plain->width + 2 * (plain->height - 240));
    // One undo takes back the insertion together with what the sheet set, leaving just the plain
    // box.
    UndoRedoCommand(view, 1);
    EXPECT_EQ(document->objectCount, count + 1);
}

TEST_F(FormFieldSheets, EntriesAreAddedAfterTheSelectedOneMovedAndRemovedAndStoredOnOk) {
    FormFieldObject* list = MakeWithTool(kToolDropDownField, [](HWND sheet) {
        EXPECT_EQ(List(sheet, LBM_GETCOUNT), 0);
        EXPECT_FALSE(IsItemEnabled(Page(sheet), kRemoveId));
        // Each new entry becomes the selected one, so entries added in a row keep their order:
        // red, green, blue.
        Add(sheet, "red");
        Add(sheet, "green");
        Add(sheet, "");  // nothing
        Add(sheet, "blue");
        EXPECT_TRUE(IsItemEnabled(Page(sheet), kRemoveId));
        // With red selected, yellow goes in at index 1 and is selected there. Two moves down take
        // it to index 3, the third changes nothing, and one move up puts it at index 2, where
        // Remove deletes it.
        List(sheet, LBM_SELECTITEM, 0);
        Add(sheet, "yellow");
        EXPECT_EQ(Entries(sheet), (std::vector<std::string>{"red", "yellow", "green", "blue"}));
        EXPECT_EQ(List(sheet, LBM_GETSELECTION), 1);
        Click(sheet, kDownId);
        Click(sheet, kDownId);
        Click(sheet, kDownId);  // already last
        EXPECT_EQ(Entries(sheet), (std::vector<std::string>{"red", "green", "blue", "yellow"}));
        Click(sheet, kUpId);
        EXPECT_EQ(List(sheet, LBM_GETSELECTION), 2);
        Click(sheet, kRemoveId);
        EXPECT_EQ(Entries(sheet), (std::vector<std::string>{"red", "green", "blue"}));
        List(sheet, LBM_SELECTITEM, 2);
        Ok();
    });
    ASSERT_NE(list, nullptr);
    // The entries lie one after another, each with its NUL: 4 + 6 + 5 = 15 bytes.
    EXPECT_EQ(Block(list), std::string("red\0green\0blue", 15));
    EXPECT_EQ(list->entryCount, 3);
    // The line selected at OK becomes the field's value, here index 2 for blue.
    EXPECT_EQ(list->value, 2);
    // Index -1 asks for the entry the value points at; an index past the end, such as 7 of 3
    // entries, falls back to the first.
    EXPECT_STREQ(GetDropDownEntry(list, -1), "blue");
    EXPECT_STREQ(GetDropDownEntry(list, 7), "red");
    const int32_t withEntries = list->width;

    // Emptied, the field keeps no entries and no button.
    RunSheet(list, [](HWND sheet) {
        EXPECT_EQ(Entries(sheet), (std::vector<std::string>{"red", "green", "blue"}));
        // Nothing is selected again between the clicks, so after each removal the sheet has to
        // leave a remaining entry selected for the next one.
        for (int i = 0; i < 3; ++i) Click(sheet, kRemoveId);
        Ok();
    });
    EXPECT_EQ(list->entryCount, 0);
    EXPECT_EQ(list->value, 0);
    EXPECT_EQ(list->entries, nullptr);
    EXPECT_LT(list->width, withEntries);
    // A field without entries still answers with an empty string and not with NULL.
    EXPECT_STREQ(GetDropDownEntry(list, -1), "");
}

// The block of entries is sized by the sum of their lengths: a sum beyond
// 16 bits is refused, as is a block the document's heap cannot give; the
// field keeps the entries it had.
TEST_F(FormFieldSheets, EntriesBeyondOneBlockAreRefusedAndTheFieldKeepsItsOwn) {
    FormFieldObject* list = MakeWithTool(kToolDropDownField, [](HWND sheet) {
        Add(sheet, "a");
        Add(sheet, "b");
        Ok();
    });
    ASSERT_NE(list, nullptr);
    const std::string long255(255, 'x');
    struct Case {
        int entries255;  // entries of 255 characters beside a and b
        // Each long entry takes 255 + 1 bytes and a and b take 4 together. 280 * 256 + 4 = 71684
        // is more than 65535, while 255 * 256 + 4 = 65284 still fits into 16 bits, so the second
        // case gets as far as the allocation.
        const char* message;
    } const cases[] = {{280, "too long"}, {255, "not enough memory"}};  // 71 684 and 65 284 bytes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries255);
        const int boxes = LastMessageBox()->count;
        RunSheet(list, [&](HWND sheet) {
            // The lines go straight into the list control, without the edit box and the Add
            // button.
            for (int i = 0; i < c.entries255; ++i)
                List(sheet, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(long255.c_str()));
            // OK brings up the message, the first Cancel closes it, and the second closes the
            // sheet, which the refusal has left open.
            Ok();
            Cancel();  // the message
            Cancel();
        });
        EXPECT_EQ(LastMessageBox()->count, boxes + 1);
        std::string text = LastMessageBox()->text;
        // The text is compared in lower case, so capitals in the message do not matter. The cast
        // to unsigned char is needed because tolower is not defined for negative values other than
        // EOF.
        for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        // Checked after each case, so the second starts from the same two entries as the first.
        EXPECT_EQ(Block(list), std::string("a\0b", 4));
        EXPECT_EQ(list->entryCount, 2);
    }
}

TEST_F(FormFieldSheets, ACheckBoxInsertedAtTheCursorStandsOnItsLineUntilUndone) {
    const int count = document->objectCount;
    int inserted = 0;
    // Cancelling the sheet has to make the call return 0 and leave the object count alone.
    WhileDialogRuns([](HWND) { Cancel(); }, [&] { inserted = InsertCheckBoxField(view, 0); });
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(document->objectCount, count);
    WhileDialogRuns(
        [](HWND sheet) {
            // A field in the text has no position of its own, and the text does not pass it.
            EXPECT_FALSE(IsItemEnabled(Page(sheet), 22));
            SetText(sheet, kCaptionId, "yes");
            Ok();
        },
        [&] { inserted = InsertCheckBoxField(view, 0); });
    // The flow is laid out again and the work drained before the checks, since they read the
    // anchor line and the position of the box.
    InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
    Drain();
    ASSERT_EQ(inserted, 1);
    ASSERT_EQ(document->objectCount, count + 1);
    auto* box = static_cast<FormFieldObject*>(document->objectList[count]);
    // Masking with both groups of bits shows that the inline flag is set and that no wrap bit is.
    EXPECT_EQ(box->flags & (kObjectInline | kObjectWrapMask), kObjectInline);
    ASSERT_NE(box->anchorParagraph, nullptr);
    const LineRecord& line = box->anchorParagraph->lines[box->anchorLine];
    // The box stands on the line's baseline and reaches below it by its inset.
    EXPECT_EQ(box->y + box->height, line.textTop + (line.ascent & kAscentMask) + box->baselineOffset);
    UndoRedoCommand(view, 1);
    Drain();
    EXPECT_EQ(document->objectCount, count);
}

// Guards the ownership of the entries: were the block shared, destroying the copy would take the
// original's entries along.
TEST_F(FormFieldSheets, ACopiedDropDownHasEntriesOfItsOwn) {
    FormFieldObject* list = MakeWithTool(kToolDropDownField, [](HWND sheet) {
        Add(sheet, "one");
        Add(sheet, "two");
        Ok();
    });
    ASSERT_NE(list, nullptr);
    auto* copy = static_cast<FormFieldObject*>(CopyObjectBetweenDocuments(document, document, list, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->entries, list->entries);
    EXPECT_EQ(Block(copy), Block(list));
    // The copy stands on no page and in no chain yet, so the test destroys it directly.
    EXPECT_EQ(copy->page, -1);
    EXPECT_EQ(copy->next, nullptr);
    DestroyObject(document, copy);
    // Read after the copy is gone, the original's block still holds its 4 + 4 = 8 bytes.
    EXPECT_EQ(Block(list), std::string("one\0two", 8));
}

}  // namespace
