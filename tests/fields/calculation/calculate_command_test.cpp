// The calculate command: a selected formula is replaced by its result, an
// error selects its part of the formula and names it, and a block of cells
// is summed in full into a dialog that copies it to the clipboard.
#include "fields/calculation/command/calculate_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/resources/resource_file.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/undo/undo_commands.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/model/table.h"
#include "tests/fields/calculation/calc_locale.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"
#include "views/cursor/selection.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// The tests run CalculateSelection on a laid-out document with no window. Build makes the
// document, its view and the selection, Run calls the command, and the tests then read the
// paragraph, the view's selection, the last message box or the desktop text. Build has to come
// before Run, because the document and the view are null until then.
std::string Text(const Paragraph* p) { return std::string(p->text, p->length); }

class CalculateCommand : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareDialogTests();
        OpenProgramResources();
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        TheProgramFacts()->frameWindow = nullptr;
    }
    // The view is unlinked and the undo data cleared while the document still exists, since the
    // fixture's members are destroyed only after this. The null checks cover a test that stopped
    // before Build had made them.
    void TearDown() override {
        if (view_) UnlinkView(view_);
        if (d_) ClearDocumentUndo(d_->doc());
    }
    // A paragraph with the text, its characters from `from` to `to` selected.
    Paragraph* Build(const std::string& text, uint16_t from, uint16_t to) {
        d_ = std::make_unique<LayoutDocument>();
        Paragraph* p = d_->Add(text);
        EXPECT_EQ(d_->Layout(), 1);
        view_ = CreateView(nullptr, d_->doc());
        view_->tool = 1;
        TextPosition anchor{}, cursor{};
        anchor.paragraph = cursor.paragraph = p;
        anchor.ordinal = cursor.ordinal = p->ordinal;
        anchor.offset = from;
        cursor.offset = to;
        SetSelection(d_->doc()->mainFlow, view_, &cursor, &anchor);
        // The kind is set by hand after the positions. Equal offsets mean a caret with nothing
        // selected, which the command has to refuse.
        view_->selectionKind = from == to ? kSelectionCaret : kSelectionText;
        return p;
    }
    int Run() { return CalculateSelection(nullptr, d_->doc(), view_); }

    // Declared first, so destroyed last: the regional settings come back only after the document
    // is gone.
    CalcLocale locale_{',', '.'};
    std::unique_ptr<LayoutDocument> d_;
    DocumentView* view_ = nullptr;
};

TEST_F(CalculateCommand, ASelectedFormulaBecomesItsResult) {
    // Offsets 2 to 9 cover 2*(3+4): the end is exclusive, so the spaces on both sides survive in
    // the result.
    Paragraph* p = Build("x 2*(3+4) y", 2, 9);
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(Text(p), "x 14 y");
}

TEST_F(CalculateCommand, AnErrorSelectsItsPartAndLeavesTheText) {
    Paragraph* p = Build("a 1+5/0 b", 2, 7);
    const int before = LastMessageBox()->count;
    WhileDialogShows([](HWND) {}, [&] { EXPECT_EQ(Run(), 1); });
    EXPECT_EQ(Text(p), "a 1+5/0 b");
    EXPECT_EQ(LastMessageBox()->count, before + 1);
    char expected[128] = {};
    LoadResString(nullptr, kTextCalcErrorDivisionByZero, expected, sizeof expected);
    EXPECT_STREQ(LastMessageBox()->text, expected);
    // From the token before the failing one (the /) to the read position.
    const uint16_t a = view_->cursor.position.offset, b = view_->anchor.position.offset;
    // The formula starts at offset 2 of the paragraph, and in 1+5/0 the / is its character 3 and
    // the end is 5. The selection therefore runs from 5 to 7. Taking min and max leaves open which
    // end holds the cursor.
    EXPECT_EQ(std::min(a, b), 2 + 3);
    EXPECT_EQ(std::max(a, b), 2 + 5);
}

TEST_F(CalculateCommand, NothingWithoutTextOrCells) {
    Paragraph* p = Build("2+2", 0, 0);
    EXPECT_EQ(Run(), 0);
    view_->selectionKind = kSelectionObjects;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Text(p), "2+2");
}

TEST_F(CalculateCommand, ABlockOfCellsIsSummedInFullAndCopied) {
    Build("", 0, 0);
    Paragraph* p = d_->Add("");
    // Two of the four cells keep this small value, so the sum is 1 + 3 + 2 * 0,0000001 =
    // 4,0000002. Rounding to fewer than seven decimals would lose the tail. The cell with 3 apples
    // counts as 3.
    Table* table = MakeTextTable(d_->doc(), 2, 2, "0,0000001");
    table->rows[0].firstCell[0].flow = MakeCellFlow(d_->doc(), table, "1");
    table->rows[1].firstCell[1].flow = MakeCellFlow(d_->doc(), table, "3 apples");
    AnchorTable(d_->doc(), table, p);
    view_->currentTable = table;
    // The block starts at the lower right cell and ends at the upper left one, so the command must
    // cope with corners in reverse order.
    view_->cellRow = 1;
    view_->cellColumn = 1;
    view_->cellEndRow = 0;
    view_->cellEndColumn = 0;
    view_->selectionKind = kSelectionCells;
    // The key is sent while the dialog is up, because Run returns only after the dialog has
    // closed.
    WhileDialogShows([&](HWND) { QwkTestKey('C', QWK_MOD_ALT); }, [&] { EXPECT_EQ(Run(), 1); }, false);
    char desktop[64] = {};
    ASSERT_GT(QwkTestGetDesktopText(desktop, sizeof desktop), 0);
    EXPECT_STREQ(desktop, "4,0000002");
}

}  // namespace
