/*
 * Reads the cursor's text column and the selection's paragraph format from the view and sends them
 * to the rulers as properties. RulerColumnBounds finds the column in document units, and
 * CursorColumn makes it relative to the page block and transforms its left edge into window
 * pixels. The document's rulerPosition remembers the horizontal origin last sent, so
 * UpdateRulerOrigin can skip unchanged values while SyncRulerWithSelection sends everything.
 */
#include "views/rulers/ruler_sync.h"

#include "document/formats/column_layout.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/formatting/para_apply.h"
#include "layout/formatter/page_breaking.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "views/cursor/scrolling.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/vertical_ruler.h"
#include "views/window/view_context.h"

namespace {

// In a selection summary this value marks an indent that has no single value.
constexpr int16_t kUnsetWord = static_cast<int16_t>(0x8000);

// The cursor's text column: its left edge and width on the block, the
// block's width, and the left edge's x in the view window.
struct TextColumn {
    int32_t left, width, blockWidth, windowX;
};

// The column of the cursor's line: 0 unless the line was laid out in one.
int CursorLineColumn(const DocumentView* view) {
    // A paragraph without lines, or a line index past its lines, counts as column 0.
    const TextPosition& at = view->cursor.position;
    if (!at.paragraph || !at.paragraph->lines || at.lineIndex >= at.paragraph->lineCount) return 0;
    return LineColumn(at.paragraph->lines[at.lineIndex]);
}

// The cursor's page block; NULL before the flow is laid out.
const PageRecord* CursorBlock(const DocumentView* view, int* index) {
    const TextFlow* flow = view->currentFlow;
    if (!flow || !flow->pageRecords || flow->pageCount <= 0) return nullptr;
    *index = view->cursor.pageRecord;
    // An index outside the flow falls back to the first page, and the caller gets the corrected
    // index.
    if (*index < 0 || *index >= flow->pageCount) *index = 0;
    return &flow->pageRecords[*index];
}

// Fails when there is no block or no drawing context. Without a window it succeeds with windowX 0,
// as the document measures are still valid.
bool CursorColumn(DocumentView* view, TextColumn* out) {
    int index = 0;
    const PageRecord* block = CursorBlock(view, &index);
    if (!block || !RulerColumnBounds(view, &out->left, &out->width)) return false;
    out->left -= block->rect[0];
    out->blockWidth = block->rect[2] - block->rect[0];
    out->windowX = 0;
    if (!view->window) return true;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return false;
    // The frame transform puts the block's own corner at the logical origin.
    SetFrameTransform(view->currentFlow, view, index, context);
    POINT left = {out->left, 0};
    TransformPoints(context, &left, 1);
    ReleaseViewDC(view);
    out->windowX = left.x;
    return true;
}

// Properties 1-3: the value, or "mixed" showing the cursor paragraph's own.
void SetIndentProperty(HWND ruler, int property, int16_t summary, int16_t own) {
    // For a mixed value the cursor paragraph's own indent travels in the extra argument, so the
    // ruler still has a place for the marker.
    if (summary == kUnsetWord)
        SetRulerProperty(ruler, property, kRulerMixed, own);
    else
        SetRulerProperty(ruler, property, summary, 0);
}

}  // namespace

int RulerColumnBounds(DocumentView* view, int32_t* left, int32_t* width) {
    int index = 0;
    const PageRecord* block = CursorBlock(view, &index);
    if (!block) return 0;
    *left = block->rect[0] + block->insets[0];
    *width = block->rect[2] - block->rect[0] - block->insets[0] - block->insets[2];
    const Document* document = view->document;
    const int layout = block->columnLayout;
    // A layout index outside the table, or 0, means one column across the whole text width, which
    // is already set.
    if (layout <= 0 || layout >= document->columnLayouts.count) return 1;
    const ColumnLayout& columns = document->columnLayouts.records[layout];
    if (columns.columnCount <= 1) return 1;
    // A local copy, because ColumnWidth receives its address and the value is read again
    // afterwards. If the width comes back as 4500 with a spacing of 600, text starting at 1200 has
    // its second column at 6300.
    int32_t spacing = columns.spacing;
    *width = ColumnWidth(*width, columns.columnCount, &spacing);
    *left += CursorLineColumn(view) * (*width + spacing);
    return 1;
}

void UpdateRulerOrigin(DocumentView* view) {
    HorizontalRuler* ruler = RulerOfWindow(view->rulerWindow);
    TextColumn column;
    // The order matters: column is filled by CursorColumn before windowX is compared.
    if (!ruler || !CursorColumn(view, &column) || column.windowX == view->document->rulerPosition) return;
    view->document->rulerPosition = column.windowX;
    SetRulerProperty(view->rulerWindow, kRulerOrigin, column.windowX, 0);
}

void SyncVerticalRulerOrigin(DocumentView* view) {
    const Document* document = view->document;
    if (!view->verticalRulerWindow || !document || !document->pages || !document->mainFlow->pageRecords) return;
    const int k = FirstVisiblePage(view);
    const PageRecord& page = document->mainFlow->pageRecords[k];
    const auto gap = static_cast<uint32_t>(2 * document->pageGap);
    // The gap goes into the upper 16 bits and the page height into the lower, so both must fit 16
    // bits. A height of 13200 and a gap of 120 give 7877520; the vertical ruler's property routine
    // splits them again.
    const uint32_t geometry = gap << 16 | (static_cast<uint32_t>(page.rect[3] - page.rect[1]) & 0xFFFF);
    SetVerticalRulerProperty(view->verticalRulerWindow, kRulerPageGeometry, document->pages[k].pageTop - view->scrollY,
                             geometry);
}

void SyncRulerWithSelection(Document* document, DocumentView* view) {
    HWND ruler = view->rulerWindow;
    if (!ruler || !view->cursor.position.paragraph) return;
    ParaFormat summary;
    if (!GetSelectionParaFormat(document, view, &summary)) return;
    const Paragraph* at = view->cursor.position.paragraph;
    // Supplies the indents shown where the selection is mixed.
    const ParaFormat& own = document->paraFormats.records[at->paraFormat];
    // Stays null when the summary has no valid tab set, and the ruler then paints no tab marks.
    const TabStopSet* tabs = nullptr;
    if (summary.tabSet >= 0 && summary.tabSet < document->tabSets.count)
        tabs = &document->tabSets.records[summary.tabSet];
    SetRulerProperty(ruler, kRulerTabSet, 0, reinterpret_cast<intptr_t>(tabs));
    SetIndentProperty(ruler, kRulerLeftIndent, summary.leftIndent, own.leftIndent);
    SetIndentProperty(ruler, kRulerFirstOffset, summary.firstIndent, own.firstIndent);
    SetIndentProperty(ruler, kRulerRightIndent, summary.rightIndent, own.rightIndent);
    TextColumn column;
    // Tab stops and indents have been sent by now; just the column values are left out if the
    // column cannot be found.
    if (!CursorColumn(view, &column)) return;
    // The second value is the room right of the column: a block 12000 wide with left 1200 and
    // width 9600 leaves 1200.
    SetRulerProperty(ruler, kRulerColumnLeft, column.left, column.blockWidth - column.left - column.width);
    SetRulerProperty(ruler, kRulerColumnWidth, column.width, 0);
    // The full sync sends the origin even when unchanged: the ruler may be new.
    view->document->rulerPosition = column.windowX;
    SetRulerProperty(ruler, kRulerOrigin, column.windowX, 0);
    SetRulerProperty(ruler, kRulerReach, column.left, column.blockWidth - column.left - column.width);
}
