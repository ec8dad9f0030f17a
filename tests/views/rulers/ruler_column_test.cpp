// The ruler's text column: the cursor's column of a laid-out block, and the
// zero point that follows the view's horizontal scroll.
#include <gtest/gtest.h>

#include "document/formats/column_layout.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/ruler_frame.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_drag.h"
#include "views/rulers/ruler_sync.h"
#include "views/window/view_context.h"

namespace {

// Places the cursor of a view without a window on a paragraph's first row.
void PutCursorOn(DocumentView* view, Paragraph* p) {
    // Sets by hand the fields that tell where the cursor is: flow, paragraph, ordinal and page
    // record. They have to agree with each other. The paragraph must be laid out already, because
    // its page is taken from its first row.
    view->currentFlow = view->document->mainFlow;
    view->cursor.position = TextPosition{};
    view->cursor.position.paragraph = p;
    view->cursor.position.ordinal = p->ordinal;
    view->cursor.pageRecord = LinePage(p->lines[0]);
}

TEST(RulerColumns, TheBoundsAreTheCursorsColumnOfItsBlock) {
    OpenProgramResources();
    ASSERT_EQ(PrepareWindowlessEditing(), 1);
    LayoutDocument d;
    ColumnLayout layout = {};
    layout.columnCount = 2;
    layout.spacing = 300;
    layout.height = 1200;  // an inch: the text soon moves on to the second column
    const int columns = AddColumnLayout(d.doc(), &layout);
    ASSERT_GT(columns, 0);
    Paragraph* first = d.Add("one");
    // The flag and the layout index go on the first paragraph alone. The twelve after it flow on
    // in the same region, and with a height of 1200 units they spill into the second column.
    first->flags |= kParaColumnRegion;
    first->columnLayout = static_cast<uint16_t>(columns);
    for (int i = 0; i < 12; ++i) d.Add("more");
    ASSERT_EQ(d.Layout(), 1);
    Paragraph* second = first;
    while (second && second->lines && LineColumn(second->lines[0]) == 0) second = second->next;
    ASSERT_NE(second, nullptr) << "no row reached the second column";
    // The block's rectangle is read once, from the first paragraph's page record, so both
    // paragraphs have to lie in it.
    ASSERT_EQ(LinePage(second->lines[0]), LinePage(first->lines[0])) << "both columns on one page";

    DocumentView* view = CreateView(nullptr, d.doc());
    ASSERT_NE(view, nullptr);
    const PageRecord& block = d.doc()->mainFlow->pageRecords[LinePage(first->lines[0])];
    // The text width is the block's rectangle less its left and right insets.
    const int32_t textWidth = block.rect[2] - block.rect[0] - block.insets[0] - block.insets[2];
    int32_t left = 0, width = 0, left2 = 0, width2 = 0;
    PutCursorOn(view, first);
    ASSERT_EQ(RulerColumnBounds(view, &left, &width), 1);
    PutCursorOn(view, second);
    ASSERT_EQ(RulerColumnBounds(view, &left2, &width2), 1);
    EXPECT_EQ(left, block.rect[0] + block.insets[0]);
    EXPECT_EQ(width2, width);
    // Halving may lose a unit. A text width of 8401 gives columns of (8401 - 300) / 2 = 4050, and
    // 2 * 4050 + 300 = 8400, one short of the whole.
    EXPECT_LE(2 * width + 300, textWidth);
    EXPECT_GT(2 * width + 300, textWidth - 2) << "two columns and the spacing fill the text width";
    EXPECT_EQ(left2, left + width + 300);
    // The rows start where the ruler puts their column.
    EXPECT_EQ(second->lines[0].segmentLeft - first->lines[0].segmentLeft, left2 - left);
    UnlinkView(view);
}

class RulerOrigin : public RulerFrame {
protected:
    // Replaces the setup of the base fixture, so it has to call SetUpSuite itself, after the
    // program resources are open.
    static void SetUpTestSuite() {
        OpenProgramResources();
        SetUpSuite();
    }
};

TEST_F(RulerOrigin, FollowsTheHorizontalScrollInScreenPixels) {
    HorizontalRuler* r = RulerOfWindow(ruler);
    ASSERT_NE(r, nullptr);
    const int32_t before = r->origin;
    EXPECT_EQ(document->rulerPosition + r->originOffset, before);
    // The field is changed directly, so the ruler learns of it through the call that follows.
    // Scrolling right moves the zero point left: at 96 pixels an inch and actual size, by 96
    // pixels.
    view->scrollX += 1200;  // an inch
    UpdateRulerOrigin(view);
    const int32_t inch = RulerPixels(1200, TheScreenMetrics().pixelsPerInchX, view->zoom);
    EXPECT_EQ(r->origin, before - inch);
    EXPECT_EQ(document->rulerPosition + r->originOffset, r->origin) << "the document keeps what the ruler shows";
    // Scrolling back has to restore the origin exactly, with no pixel lost to rounding on the way.
    view->scrollX -= 1200;
    UpdateRulerOrigin(view);
    EXPECT_EQ(r->origin, before);
}

}  // namespace
