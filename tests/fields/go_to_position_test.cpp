// Going to a place named by a text, and deleting bookmarks by name.
#include "fields/go_to_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/undo/undo_commands.h"
#include "fields/bookmark_places.h"
#include "fields/bookmarks.h"
#include "fields/dialogs/bookmark_deletion.h"
#include "objects/dialogs/go_to_dialog.h"
#include "tests/support/dialog_host.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Six pages, one paragraph each; the last three form section 2.
class GoToPositionTest : public ::testing::Test {
protected:
    // The resources and the preparation for dialogs are shared by the whole suite; documents and
    // views are made for each test.
    static void SetUpTestSuite() {
        OpenProgramResources();
        PrepareDialogTests();
    }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        Section second = doc()->sections.records[0];
        const int secondIndex = AddSection(doc(), &second);
        ASSERT_GT(secondIndex, 0);
        for (int i = 1; i <= 6; ++i) {
            Paragraph* p = d.Add("Page " + std::to_string(i));
            // A break before each paragraph but the first puts paragraph i on page i, so pages[i -
            // 1] stands for page i. Section 2 starts at page 4, which makes "2-1" page 4 and "2-3"
            // page 6.
            if (i > 1) p->flags |= kParaPageBreakBefore;
            if (i >= 4) p->section = static_cast<uint16_t>(secondIndex);
            if (i == 4) p->flags |= kParaSectionStart;
            pages.push_back(p);
        }
        ASSERT_EQ(d.Layout(), 1);
        ASSERT_EQ(d.PageCount(), 6);
        view = CreateView(nullptr, doc());
        ASSERT_NE(view, nullptr);
        view->tool = 1;
        PutCaret(pages[0], 0);
    }
    void TearDown() override {
        // The history and the view have to go before the document, which is released with the
        // fixture's members after this.
        ClearDocumentUndo(doc());
        UnlinkView(view);
    }
    Document* doc() const { return d.doc(); }
    void PutCaret(Paragraph* p, uint16_t offset) {
        TextPosition at{};
        at.paragraph = p;
        at.ordinal = p->ordinal;
        at.offset = offset;
        ASSERT_EQ(SetSelection(doc()->mainFlow, view, &at, &at), 1);
    }
    // The page (from 1) whose paragraph holds the cursor; 0 none.
    int CursorPage() const {
        for (size_t i = 0; i < pages.size(); ++i)
            if (view->cursor.position.paragraph == pages[i]) return static_cast<int>(i) + 1;
        return 0;
    }
    int Names() {
        int count = 0;
        // The collected list belongs to the caller and has to be freed; just the count is of use
        // here.
        MemFree(CollectBookmarkNames(doc(), &count));
        return count;
    }
    LayoutDocument d;
    DocumentView* view = nullptr;
    std::vector<Paragraph*> pages;
};

TEST_F(GoToPositionTest, PagesAndSectionPagesAreClampedToTheirRange) {
    // A number is limited to the pages there are, and a page within a section to that section:
    // "1-9" stops at page 3, the last of section 1, and "2-99" at page 6. Text behind the number
    // is ignored.
    struct Case {
        const char* text;
        int page;
    } cases[] = {
        {"3", 3}, {"0", 1}, {"-5", 1}, {"999", 6}, {"4 and more", 4}, {"2-1", 4}, {"2-3", 6}, {"2-99", 6}, {"1-9", 3},
    };
    for (const Case& c : cases) {
        // No case expects page 2, so a cursor that did not move makes the case fail.
        PutCaret(pages[1], 2);
        EXPECT_EQ(GoToPosition(view, c.text), 0);
        EXPECT_EQ(CursorPage(), c.page) << c.text;
        // Equal offsets at both ends show that the jump leaves no selection behind.
        EXPECT_EQ(view->cursor.position.offset, view->anchor.position.offset) << c.text;
    }
    // A section that no page carries, and the automatic bookmark's name, leave the cursor alone.
    for (const char* text : {"7-1", "_TOP"}) {
        PutCaret(pages[1], 2);
        GoToPosition(view, text);
        EXPECT_EQ(CursorPage(), 2) << text;
        EXPECT_EQ(view->cursor.position.offset, 2) << text;
    }
}

TEST_F(GoToPositionTest, ABookmarkNameComesBeforeAPageNumber) {
    PutCaret(pages[4], 2);
    // The bookmark is called "3" but stands on page 5, so the page reached tells which meaning was
    // taken. No bookmark is called "4", and that text falls through to the page number.
    ASSERT_EQ(SetBookmark(view, "3"), 1);
    ASSERT_EQ(d.Layout(), 1);
    PutCaret(pages[0], 0);
    GoToPosition(view, "3");
    EXPECT_EQ(CursorPage(), 5);
    GoToPosition(view, "4");
    EXPECT_EQ(CursorPage(), 4);
}

TEST_F(GoToPositionTest, DeletingByNameOrAllLeavesInertCodes) {
    for (const char* name : {"one", "Two", "three"}) {
        PutCaret(pages[2], 0);
        ASSERT_EQ(SetBookmark(view, name), 1);
    }
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(Names(), 3);
    EXPECT_EQ(DeleteBookmarksNamed(doc(), "none"), 0);
    // Letter case does not matter for the name.
    EXPECT_EQ(DeleteBookmarksNamed(doc(), "TWO"), 1);
    EXPECT_EQ(Names(), 2);
    TextPosition at{};
    EXPECT_EQ(FindBookmarkByName(view, "two", &at), nullptr);
    // The star takes the two bookmarks that are left. The result is 1 all the same, so it says
    // that something was deleted and not how many.
    EXPECT_EQ(DeleteBookmarksNamed(doc(), "*"), 1);
    EXPECT_EQ(Names(), 0);
    // The codes stay in the text; laid out again they name nothing.
    ASSERT_EQ(d.Layout(), 1);
    int codes = 0;
    const Paragraph* p = pages[2];
    // Going on by whole units keeps the loop from taking a byte inside a field's data for the
    // start of another code.
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
        if (static_cast<uint8_t>(p->text[at]) != kCodeField || FieldKind(p->text + at) != kFieldBookmark) continue;
        ++codes;
        // The data starts with the number of the bookmark the code stands for. It has to be
        // replaced in each code, so that none can refer to a record that is gone.
        EXPECT_EQ(GetU16LE(FieldData(p->text + at)), kNoBookmark);
    }
    EXPECT_EQ(codes, 3);
}

// The go-to dialog's controls: what to go to (20), the name (22) and the
// number (23) of the target, Previous (24) and Next (25).
enum GoToKind { kPage, kSection, kBookmark, kNoteReference, kNoteText, kObject };
constexpr int kKindList = 20, kNameField = 22, kNumberField = 23, kPrevious = 24, kNext = 25;

// The message carries the control's id in the low word, the notification code in the high word and
// the control's window in the last parameter, as a dialog receives it from a real control.
void Notify(HWND dialog, int id, int code) {
    SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id) | (static_cast<WPARAM>(code) << 16),
                 reinterpret_cast<LPARAM>(GetItemWindow(dialog, id)));
}
// The kind is passed on as a row of the list, so the values of GoToKind have to keep the order of
// the rows in the dialog.
void ChooseKind(HWND dialog, int kind) {
    SendItemMessage(dialog, kKindList, LBM_SELECTITEM, static_cast<WPARAM>(kind), 0);
    Notify(dialog, kKindList, 6);
}
// Text typed into the number field, or chosen in the name field: the cursor follows at once.
void Type(HWND dialog, int id, const char* text) {
    SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    Notify(dialog, id, 3);
}

TEST_F(GoToPositionTest, TheGoToDialogMovesTheCursorAsTheTargetIsTypedOrStepped) {
    // The text is entered in each case and the steps start from there: "3" with two Previous ends
    // on page 1. Next on the last page or section stays where it is. No bookmark is set, so "5" in
    // the name field is taken as a page, and "nothing" leaves the cursor on page 2.
    struct Case {
        int kind;
        const char* text;  // NULL: steps instead
        int steps;         // Next (positive) or Previous (negative) that many times
        int page;
    } cases[] = {
        {kPage, "40", 0, 6},   {kPage, "2-1", 0, 4},   {kPage, "6", 1, 6},
        {kPage, "3", -2, 1},   {kSection, "2", 0, 4},  {kSection, "1", 1, 4},
        {kSection, "2", 1, 4}, {kBookmark, "5", 0, 5}, {kPage, "nothing", 0, 2},
    };
    for (const Case& c : cases) {
        PutCaret(pages[1], 0);
        // A result of -1 that remains shows that the dialog did not run to its end.
        int result = -1;
        // The second function opens the dialog and returns when it is closed; the first acts on it
        // while it is open.
        WhileDialogRuns(
            [&](HWND dialog) {
                ChooseKind(dialog, c.kind);
                Type(dialog, c.kind == kBookmark ? kNameField : kNumberField, c.text);
                for (int i = 0; i < (c.steps < 0 ? -c.steps : c.steps); ++i)
                    Notify(dialog, c.steps < 0 ? kPrevious : kNext, 2);
                // The page has to be checked before Escape, which takes the cursor back to page 2.
                EXPECT_EQ(CursorPage(), c.page) << c.kind << " " << c.text;
                QwkTestKey(VK_ESCAPE, 0);
            },
            [&] { result = RunGoToDialog(view); });
        EXPECT_EQ(result, 1);
        // Cancel puts the cursor back.
        EXPECT_EQ(CursorPage(), 2) << c.kind << " " << c.text;
    }
}

TEST_F(GoToPositionTest, TheGoToDialogCountsTheSectionsInUse) {
    EXPECT_EQ(CountSections(doc()), 2);
    Section third = doc()->sections.records[0];
    const int index = AddSection(doc(), &third);
    ASSERT_GT(index, 0);
    // The added section stays in the table, but marked as free it must not raise the count above
    // 2.
    doc()->sections.records[index].flags |= kSectionFree;
    EXPECT_EQ(CountSections(doc()), 2);
}

}  // namespace
