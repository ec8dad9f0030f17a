/*
 * Builds a one-row table too tall for its room, lays it out and works out where each cell's
 * continued part lands in the window. The constructor prepares the view, has the helper fill and
 * format the document, then turns the area of the row's part 1 into window rectangles. These stay
 * zero when a step fails.
 */
#include "tests/support/split_row_table.h"

#include <string>

#include "document/formats/column_layout.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/table.h"
#include "tests/support/frame_chain_table.h"
#include "tests/support/test_table.h"
#include "views/cursor/selection.h"

namespace {

SplitRowTable MakeSplitRowTable(LayoutDocument& d, DocumentView* view, int columns) {
    if (columns == 0) {
        FrameChainTable chain{};
        if (!MakeFrameChainTable(d.doc(), view, 2, 20, &chain)) return {};
        return {chain.table, chain.text};
    }
    const int exact = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
    for (int i = 0; i < 8; ++i) d.Add("line", exact);
    Table* table = MakeTextTable(d.doc(), 1, 2, "x");
    std::string tall = "L";
    // One paragraph of 31 lines. The second cell keeps its single "x", so its continued part is
    // blank.
    for (int i = 0; i < 30; ++i) tall += "\nL";
    table->rows[0].firstCell[0].flow = MakeCellFlow(d.doc(), table, tall);
    AnchorTable(d.doc(), table, d.Add(""))->flags |= kObjectInline;
    d.Add("After the table");
    if (columns > 1) {
        ColumnLayout layout{};
        layout.columnCount = static_cast<uint16_t>(columns);
        layout.spacing = 400;
        layout.height = kColumnHeightToPageBottom;
        const auto index = static_cast<uint16_t>(AddColumnLayout(d.doc(), &layout));
        d.doc()->mainFlow->firstParagraph->flags |= kParaColumnRegion;
        // Runs once the last paragraph is in, so that the whole main text carries the layout.
        for (Paragraph* p = d.doc()->mainFlow->firstParagraph; p; p = p->next) p->columnLayout = index;
    }
    if (ReformatDocument(d.doc(), view) != 1 || FormatQueuedFlows(d.doc(), view) != 1) return {};
    return {table, d.doc()->mainFlow};
}

}  // namespace

SplitRowView::SplitRowView(int columns) : screen(document.doc(), 4800), view(screen.view()), parts{} {
    view->tool = kToolText;
    // Raised before the layout and lowered in the destructor, which also runs after the early
    // return below.
    ++view->lockCount;
    split = MakeSplitRowTable(document, view, columns);
    RowPart area{};
    if (!split.table || !RowPartArea(split.table, 0, 1, &area)) return;
    for (int c = 0; c < 2; ++c) {
        const TableCell& cell = split.table->rows[0].firstCell[c];
        // The cell keeps its x and width, moved sideways by the part's shift; top and height are
        // the part's own.
        const RECT logical = {cell.x + area.shift, area.top, cell.x + area.shift + cell.width, area.top + area.height};
        parts[c] = screen.OnScreenIn(split.text, area.block, logical);
    }
}

SplitRowView::~SplitRowView() { --view->lockCount; }
