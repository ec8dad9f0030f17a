/*
 * Draws laid-out text in two ways. DrawFlowBlock paints a whole block, walking paragraphs and
 * their line records until the block, the clip or the laid-out text ends. DrawTextLine redraws a
 * single row: it composes background, borders, text and selection in the reference context and
 * copies the finished pixels to the view, while turned text goes to DrawRotatedLines, which draws
 * straight on the view. These paths align a record before drawing it and share the helpers for
 * field shading and selection. The single-row paths also rely on the formatter state, which
 * remembers the visibility of the last block asked about.
 */
#include "layout/painter/line_drawing.h"

#include <algorithm>

#include "document/formats/borders.h"
#include "document/formats/column_layout.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "language/language.h"
#include "layout/formatter/brush_pen_cache.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/segment_alignment.h"
#include "layout/formatter/view_layout_hooks.h"
#include "layout/painter/border_drawing.h"
#include "layout/painter/continued_rows.h"
#include "layout/painter/display_options.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/paint_geometry.h"
#include "layout/painter/paint_resources.h"
#include "layout/painter/text_runs.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/screen_metrics.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/message_loop.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr uint16_t kHiddenInOutline = 0x20;
// These two serve as the end of a selection whose end position has state 0, so that the rows after
// its start count as selected.
constexpr int32_t kUnlocatedOrdinal = 0xFFFF;
constexpr int32_t kUnlocatedLine = 0x7FFF;

// Background spelling must be on. The show bit of class 2 then outweighs the hide bit of class 1:
// with both set the marks are shown, with the hide bit alone they are not.
bool SpellingShown() {
    const uint32_t edit = TheDisplayOptions()->editOptions;
    return (edit & kEditBackgroundSpelling) && ((edit & kEditShowSpellClass2) || !(edit & kEditHideSpellClass1));
}

// The spelling class of a record: carried on from the previous record when
// the mark continues, else looked up before the record's first word.
int SpellClassOf(const Paragraph* p, int index, int carried) {
    // The carried class is only right when the records are passed in order and each result is
    // handed back for the next one. If record 3 has kAscentSpellContinues and neither of the two
    // ending flags, record 4 takes the class of record 3 without a lookup.
    if (index > 0) {
        const LineRecord& previous = p->lines[index - 1];
        if ((previous.ascent & kAscentSpellContinues) && !(previous.flags & (kLineEndsAtMark | kLineTabLeader)))
            return carried;
    }
    if (!SpellingShown()) return 0;
    const LineRecord& r = p->lines[index];
    if (r.flags & (kLineNotText | kLineVariable)) return 0;
    return FindMarkBefore(p, r.textOffset, nullptr);
}

// Shades a record that is not text and not an object, on the screen only. A drop initial can be
// taller than its row, so the shade then reaches down to the text's bottom: rowTop 100 and
// rowAdvance 240 give 341, but textTop 100 and textHeight 700 move it to 800.
void ShadeField(Document* document, DrawingContext* context, const Paragraph* p, int index, bool firstOfBlock,
                int printing) {
    const LineRecord& r = p->lines[index];
    if (!(document->options & kDocShadeFields) || printing || !(r.flags & kLineNotText) || (r.flags & kLineObject))
        return;
    int32_t bottom = r.rowTop + r.rowAdvance + 1;
    if (firstOfBlock && HasDropInitialLeftOrJustified(document, p))
        bottom = std::max<int32_t>(bottom, r.textTop + r.textHeight);
    const RECT shade = {r.x, r.rowTop, r.x + r.width, bottom};
    FillRectangleWith(context, &shade, CachedBrush(kBrushShading));
}

// The view's text selection on this flow, or none.
SelectionRange ViewSelection(const TextFlow* flow, const DocumentView* view, bool blockTest) {
    // The empty range has `shown` false, which makes InvertSelectedRecord return at once.
    SelectionRange range = {};
    if (!view || view->currentFlow != flow || view->selectionKind != kSelectionText || !view->selectionShown)
        return range;
    // blockTest tells the two callers apart: block painting asks view->textTool, the single-row
    // paths ask IsTextTool. The cursor states further down matter only to the single-row paths.
    if (blockTest ? !view->textTool : !IsTextTool(view)) return range;
    const CursorState* start = &view->cursor;
    const CursorState* end = &view->anchor;
    const TextPosition &a = start->position, &b = end->position;
    // The cursor may lie before or after the anchor, so the two are put in text order. A cursor in
    // paragraph 7 with the anchor in paragraph 4 makes the anchor the start; within one paragraph
    // the offset decides.
    if (b.ordinal < a.ordinal || (b.ordinal == a.ordinal && b.offset < a.offset)) std::swap(start, end);
    if (!blockTest && start->state == 0) return range;
    range.shown = true;
    range.startOrdinal = start->position.ordinal;
    range.startLine = start->position.lineIndex;
    range.startX = start->x;
    // An end with state 0 has no usable line or x, so the range is left open towards the end of
    // the text. A start in that state has already given up the whole selection above.
    if (!blockTest && end->state == 0) {
        range.endOrdinal = kUnlocatedOrdinal;
        range.endLine = kUnlocatedLine;
        range.endX = 0x7FFF;
    } else {
        range.endOrdinal = end->position.ordinal;
        range.endLine = end->position.lineIndex;
        range.endX = end->x;
    }
    return range;
}

// Inverts the selected piece of one record. It has to run once per record and after the text is
// drawn, since a second inversion would undo the first. Records between the two ends are inverted
// over their full width; the end records are cut at startX and endX. A record from 200 to 1400
// that holds a selection from 500 to 900 is inverted from 500 to 900.
void InvertSelectedRecord(Document* document, DrawingContext* context, const SelectionRange& s, const Paragraph* p,
                          int index, bool firstOfBlock) {
    if (!s.shown) return;
    const int32_t ordinal = p->ordinal;
    if (ordinal < s.startOrdinal || ordinal > s.endOrdinal) return;
    if (ordinal == s.startOrdinal && index < s.startLine) return;
    if (ordinal == s.endOrdinal && index > s.endLine) return;
    const LineRecord& r = p->lines[index];
    int32_t left = r.x, right = r.x + r.width;
    if (ordinal == s.startOrdinal && index == s.startLine) left = std::max<int32_t>(left, s.startX);
    if (ordinal == s.endOrdinal && index == s.endLine) right = std::min<int32_t>(right, s.endX);
    // A cursor and anchor at the same x on one record leave nothing to invert.
    if (left >= right) return;
    int32_t bottom = r.rowTop + r.rowAdvance;
    if (firstOfBlock && HasDropInitialLeftOrJustified(document, p))
        bottom = std::max<int32_t>(bottom, r.textTop + r.textHeight);
    const RECT rect = {left, r.rowTop, right, bottom};
    InvertRectangle(context, &rect);
}

// How far the layout has got: records from `line` on in paragraph `ordinal`, and the paragraphs
// after it, are not drawn.
struct FormattedLimit {
    int32_t ordinal;  // -1: nothing is laid out
    int32_t line;
};

// Below kFlowVisibleFormatted the flow gets the largest ordinal, which is no limit in practice.
// Otherwise the limit is the formatter's live position when it is working on this flow, and the
// flow's stored restart position when it is not.
FormattedLimit LimitOf(const TextFlow* flow) {
    if (flow->formatState < kFlowVisibleFormatted) return {0x7FFFFFFF, 0};
    const TextPosition& at = formatterState.flow == flow ? formatterState.live.position : flow->restartPosition;
    if (!at.paragraph) return {-1, 0};
    return {at.ordinal, at.lineIndex};
}

// Rows below the clip in an earlier column of the paragraph's region do not
// end the walk: the later columns may still reach into the clip.
bool InLastColumn(const Document* document, const Paragraph* p, const LineRecord& r) {
    // An index outside the list of layouts is treated as a single column. Columns count from 0, so
    // with three columns column 2 is the last (2 + 1 >= 3) and column 0 is not.
    if (p->columnLayout >= document->columnLayouts.count) return true;
    const int count = document->columnLayouts.records[p->columnLayout].columnCount;
    return LineColumn(r) + 1 >= count;
}

// The cast holds only for a flow of kind kFlowFrame with an owner; RowShading tests both before it
// calls this.
const TextFrameObject* FrameOf(const TextFlow* flow) { return static_cast<const TextFrameObject*>(flow->owner); }

}  // namespace

// Callers use this to decide whether the first row's shade or selection must reach down to the
// text's bottom. Alignment values other than 0 and 3 do not count, even when the format has a drop
// initial.
bool HasDropInitialLeftOrJustified(const Document* document, const Paragraph* paragraph) {
    const ParaFormat& format = document->paraFormats.records[paragraph->paraFormat];
    const uint16_t align = format.flags & kParaAlignMask;
    return format.dropInitial != 0 && (align == 0 || align == 3);
}

// Neighbours belong to one group when they use the same border set index. The contents are not
// compared, so two equal sets under different indexes still break the group, as does a missing
// neighbour.
bool BorderGroupBreaks(const Document* document, const Paragraph* paragraph, bool after) {
    const Paragraph* other = after ? paragraph->next : paragraph->previous;
    if (!other) return true;
    return document->paraFormats.records[other->paraFormat].borders !=
           document->paraFormats.records[paragraph->paraFormat].borders;
}

// Finds the shading of the nth frame after `frame` in its chain; n = 2 follows nextFrame twice.
// The first frame's shading is stored beforehand and stays in `out` when the chain ends early or a
// link is still pending.
void ChainedFrameShading(const TextFrameObject* frame, int n, Shading* out) {
    *out = frame->shading;
    const TextFrameObject* link = frame;
    for (int i = 0; i < n && link; ++i) {
        link = link->nextFrame;
        if (IsChainLinkPending(link)) link = nullptr;
    }
    if (link) *out = link->shading;
}

// Looks for shading in a fixed order: the paragraph's border set first, then the frame or the
// table cell that holds the flow. A pattern of 0 means none and lets the search go on. Callers
// must go by the return value, because the frame lookup can write to `out` even when the answer is
// false.
bool RowShading(TextFlow* flow, const Paragraph* paragraph, int pageRecordIndex, Shading* out) {
    const Document* document = flow->document;
    const int setIndex = document->paraFormats.records[paragraph->paraFormat].borders;
    // Index 0 stands for no border set, so valid sets start at 1.
    if (setIndex > 0 && setIndex < document->borderSets.count &&
        document->borderSets.records[setIndex].shading.pattern != 0) {
        *out = document->borderSets.records[setIndex].shading;
        return true;
    }
    const uint16_t kind = flow->flags & kFlowKindMask;
    if (kind == kFlowFrame && flow->owner) {
        const TextFrameObject* frame = FrameOf(flow);
        // The block index doubles as the frame's place in the chain: block 0 is in the first
        // frame, block 1 in the one after it.
        ChainedFrameShading(frame, pageRecordIndex, out);
        if (out->pattern != 0) return true;
        // An inline frame without shading of its own is shaded like a field when fields are shown
        // shaded.
        if ((document->options & kDocShadeFields) && (frame->flags & kObjectInline)) {
            *out = Shading{0, 1, 100, 0, 15, 7};
            return true;
        }
    }
    if (kind == kFlowCell && flow->owner) {
        int row = 0, column = 0;
        // The owner of a cell's flow is the whole table, so the cell has to be searched for by its
        // flow.
        const TableCell* cell = FindCellOfFlow(static_cast<Table*>(flow->owner), flow, &row, &column);
        if (cell && cell->borders >= 0 && cell->borders < document->cellBorders.count &&
            document->cellBorders.records[cell->borders].shading.pattern != 0) {
            *out = document->cellBorders.records[cell->borders].shading;
            return true;
        }
    }
    return false;
}

// Paints one block of a flow, clipped to the block. kPaintNothing means an index out of range, a
// context state that could not be saved, or paragraph borders that failed; kPaintLayerStopped
// means a key message was waiting. Once the state is saved, a way out has to restore it, as the
// early return for continued rows does. The logical origin must already be that of the block.
int DrawFlowBlock(TextFlow* flow, DocumentView* view, int page, int pageRecordIndex, DrawingContext* context,
                  PageObjectList* pageObjects, DocObject* owner, int flags) {
    if (pageRecordIndex < 0 || pageRecordIndex >= flow->pageCount) return kPaintNothing;
    Document* document = flow->document;
    const PageRecord& block = flow->pageRecords[pageRecordIndex];
    const int printing = (flags & kDrawPrinting) ? 1 : 0;
    // A block that no text reached has nothing to draw; that is no failure.
    Paragraph* p = block.firstPosition.paragraph;
    if (!p) return kPaintDone;
    RECT clipBox;
    // Read before the block's own clip is added, so the row tests below compare with the area the
    // caller wants painted.
    GetLogicalClipBox(context, &clipBox);
    const FormattedLimit limit = LimitOf(flow);
    RECT blockClip;
    FlowBlockClipRect(flow, &blockClip, pageRecordIndex, 0);
    if (!SaveContextState(context)) return kPaintNothing;
    IntersectClipRectangle(context, blockClip.left, blockClip.top, blockClip.right, blockClip.bottom);
    const bool showMarks = !printing && (TheDisplayOptions()->viewOptions & (kViewParagraphMarks | kViewAllMarks));
    SelectionRange selection = {};
    // Selections are left out when the block lies on another page than the one being painted.
    if ((flags & kDrawSelections) && block.pageIndex == page) selection = ViewSelection(flow, view, true);
    int result = kPaintNothing;
    // A table row from the page, column or frame before may go on at the top of a column here.
    if ((flow->flags & kFlowKindMask) == kFlowMain || (flow->flags & kFlowKindMask) == kFlowFrame) {
        const int rest = DrawContinuedTableRows(flow, view, page, pageRecordIndex, context, flags);
        if (rest != kPaintDone) {
            RestoreContextState(context, -1);
            return rest;
        }
    }
    // Only the first paragraph can start in the middle, when the block before ended inside it; the
    // loop sets `line` back to 0 for the following ones.
    int line = block.firstPosition.lineIndex;
    int column = 0;
    for (; p; p = p->next, line = 0) {
        // The last paragraph of the list only closes the flow and is not drawn. DrawTextLine
        // refuses it as well.
        if (!p->next) {
            result = kPaintDone;
            break;
        }
        // A hidden paragraph is passed over, but if the layout has stopped inside it the walk ends
        // here too.
        if (document->kind == kDocumentOutline && (p->flags2 & kHiddenInOutline)) {
            if (p->ordinal == limit.ordinal) {
                result = kPaintDone;
                break;
            }
            continue;
        }
        if (p->lineCount == 0 || p->ordinal > limit.ordinal) {
            result = kPaintDone;
            break;
        }
        // The box belongs to a whole group of paragraphs and is drawn before their rows, at the
        // record that carries the top border. When it fails, `result` is still kPaintNothing and
        // the break reports that.
        if (line < p->lineCount && LinePage(p->lines[line]) == pageRecordIndex &&
            (p->lines[line].flags & kLineTopBorder)) {
            if (DrawParagraphBorders(context, flow, p, line, pageRecordIndex, &block, pageObjects, owner, printing) !=
                0)
                break;
        }
        int carried = 0;
        bool ended = false;
        for (int i = line; i < p->lineCount; ++i) {
            if (p->ordinal == limit.ordinal && i >= limit.line) {
                ended = true;
                break;
            }
            // The test is made for each record, so a long block gives way to typing after at most
            // one more record.
            if ((flags & kDrawInterruptible) && IsKeyMessageWaiting()) {
                result = kPaintLayerStopped;
                ended = true;
                break;
            }
            LineRecord& r = p->lines[i];
            // The separator is drawn when the walk first gets to a column further right. `column`
            // only grows, so further records of that column do not draw it again.
            if (LineColumn(r) > column) {
                if (p->columnLayout < document->columnLayouts.count)
                    DrawColumnSeparator(context, document, &block, pageObjects, owner,
                                        &document->columnLayouts.records[p->columnLayout], p, &r, printing);
                column = LineColumn(r);
            }
            // A record of another block ends this one; a paragraph may run on over several blocks.
            if (LinePage(r) != pageRecordIndex) {
                ended = true;
                break;
            }
            // A record that does not fit shows as a red bar over its segment, one pixel taller
            // than its text, and nothing after it is drawn.
            if (r.ascent & kAscentNotFitting) {
                const RECT bar = {r.segmentLeft, r.textTop, r.segmentRight, r.textTop + r.textHeight + PixelY(context)};
                FillRectangleWith(context, &bar, ThePaintResources()->red);
                ended = true;
                break;
            }
            if (r.rowTop > clipBox.bottom && InLastColumn(document, p, r) && !(r.flags & kLineNumbered)) {
                ended = true;
                break;
            }
            // Alignment is put off until a record is drawn. The shade and the selection below use
            // r.x and r.width, so it has to come before them.
            if (!(r.flags & kLineAligned)) AlignLineSegment(flow, p, i);
            // The paragraph's first row in the block may hold a drop initial.
            const bool firstRow = r.rowTop == p->lines[line].rowTop;
            ShadeField(document, context, p, i, firstRow, printing);
            // Text can hang below its row, as a drop initial does, so the lower of the two bottoms
            // decides. With rowTop 100, rowAdvance 240, textTop 120 and textHeight 700 that is
            // 820, and the record is still drawn for a clip that starts at 500.
            const int32_t rowBottom = std::max(r.rowTop + r.rowAdvance, r.textTop + r.textHeight);
            if (rowBottom > clipBox.top) {
                carried = SpellClassOf(p, i, carried);
                DrawTextRun(flow, view, page, context, p, i, showMarks && i + 1 == p->lineCount, printing, carried);
            }
            InvertSelectedRecord(document, context, selection, p, i, firstRow);
        }
        if (ended) {
            // An interrupted walk keeps its own result, so the caller can tell it from a finished
            // block.
            if (result != kPaintLayerStopped) result = kPaintDone;
            break;
        }
    }
    RestoreContextState(context, -1);
    DetachFontCacheFromDC(context);
    return result;
}

namespace {

// The index after the last record of the row that starts at `first`. With row starts at records 0,
// 3 and 5 of six, row 0 ends at 3 and row 5 at 6.
int RowEnd(const Paragraph* p, int first) {
    int end = first + 1;
    while (end < p->lineCount && !(p->lines[end].flags & kLineRowStart)) ++end;
    return end;
}

// The way back from any record to its row's first one; record 0 counts as a start even without the
// flag.
int RowStart(const Paragraph* p, int index) {
    while (index > 0 && !(p->lines[index].flags & kLineRowStart)) --index;
    return index;
}

// Builds the background of a row from the page sheet and the objects that lie behind the text. The
// list runs from front to back, so the walk starts at its last object and goes forward until it
// meets the flow's owner. A flow of kind 0 has no owner, and all objects of the page that overlap
// the row are drawn.
void DrawObjectsBehindRow(TextFlow* flow, DocumentView* view, int blockIndex, const RECT* row, DrawingContext* buffer) {
    Document* document = flow->document;
    const PageRecord& block = flow->pageRecords[blockIndex];
    const int page = block.pageIndex;
    POINT origin;
    OffsetLogicalOrigin(buffer, block.rect[0], block.rect[1], &origin);
    // The row is in block coordinates, the objects in page coordinates: a row at 200 in a block at
    // 1000 is compared as 1200.
    const RECT inPage = {row->left + block.rect[0], row->top + block.rect[1], row->right + block.rect[0],
                         row->bottom + block.rect[1]};
    DrawPageSheet(buffer, document, view, page);
    DocObject* owner = flow->flags & kFlowKindMask ? GetFlowOwnerObject(flow, blockIndex) : nullptr;
    DocObject* last = nullptr;
    if (document->pages && page >= 0 && page < document->mainFlow->pageCount) {
        for (DocObject* o = document->pages[page].objects; o; o = o->next) last = o;
    }
    for (DocObject* o = last; o && o != owner; o = o->previous) {
        RECT inner;
        ObjectRectangle(o, &inner, 0);
        if (inner.right <= inPage.left || inner.left >= inPage.right || inner.bottom <= inPage.top ||
            inner.top >= inPage.bottom)
            continue;
        if (DrawObject(document, view, o, page, buffer, kDrawSelections, -1, nullptr) != kPaintDone) break;
    }
    SetContextLogicalOrigin(buffer, origin.x, origin.y, nullptr);
}

// Shading with a pattern covers whatever is behind it, so it comes first. The costly redraw of
// page and objects is kept for redraw level 2 in document kinds below kDocumentContinuous;
// otherwise the plain document background is enough.
void DrawRowBackground(TextFlow* flow, DocumentView* view, int blockIndex, const RECT* rect, const Shading* shading,
                       DrawingContext* buffer) {
    Document* document = flow->document;
    if (shading && shading->pattern) {
        FillShading(document, buffer, rect, shading, 0);
        return;
    }
    if (document->kind >= kDocumentContinuous || TheDisplayOptions()->redrawLevel < 2)
        FillDocumentBackground(buffer, rect, document);
    else
        DrawObjectsBehindRow(flow, view, blockIndex, rect, buffer);
}

// Draws again what covers a row inside an object: the objects before the owner in the list, from
// the nearest to the frontmost. Flows of kind 0 return at once.
int DrawObjectsOverRow(TextFlow* flow, DocumentView* view, int blockIndex, const RECT* row, DrawingContext* buffer) {
    if (!(flow->flags & kFlowKindMask)) return kPaintDone;
    DocObject* owner = GetFlowOwnerObject(flow, blockIndex);
    if (!owner) return kPaintDone;
    Document* document = flow->document;
    const PageRecord& block = flow->pageRecords[blockIndex];
    const int page = block.pageIndex;
    POINT origin;
    OffsetLogicalOrigin(buffer, block.rect[0], block.rect[1], &origin);
    const RECT inPage = {row->left + block.rect[0], row->top + block.rect[1], row->right + block.rect[0],
                         row->bottom + block.rect[1]};
    int result = kPaintDone;
    for (DocObject* o = owner->previous; o && result == kPaintDone; o = o->previous) {
        RECT inner;
        ObjectRectangle(o, &inner, 0);
        if (inner.right <= inPage.left || inner.left >= inPage.right || inner.bottom <= inPage.top ||
            inner.top >= inPage.bottom)
            continue;
        if (DrawObject(document, view, o, page, buffer, kDrawSelections, -1, nullptr) != kPaintDone)
            result = kPaintNothing;
    }
    // An owner without wrap flags has the main text running across it, so that text is drawn over
    // the row as well. The page number also serves as the main flow's block index here.
    if (result == kPaintDone && (owner->flags & kObjectWrapMask) == 0 && page >= 0 &&
        page < document->mainFlow->pageCount)
        DrawFlowBlock(document->mainFlow, view, page, page, buffer, nullptr, nullptr, kDrawSelections);
    SetContextLogicalOrigin(buffer, origin.x, origin.y, nullptr);
    return result;
}

// The row above in the same paragraph and block, drawn again so that its
// descenders reach into the new row.
void RedrawPreviousRow(TextFlow* flow, DocumentView* view, DrawingContext* buffer, int page, Paragraph* p, int first,
                       const SelectionRange* selection) {
    if (first == 0) return;
    const int previous = RowStart(p, first - 1);
    // A row in another block has other coordinates and cannot reach into this one.
    if (LinePage(p->lines[previous]) != LinePage(p->lines[first])) return;
    DrawDisplayRow(flow, view, buffer, page, p, previous, 0, selection);
}

// The caret rectangle of the view in logical units of its context; false
// when the view shows none.
bool CaretInContext(DocumentView* view, RECT* logical) {
    if (!view->hasFocus || !IsTextTool(view) || view->selectionKind != kSelectionCaret) return false;
    // Without a located cursor a caret would be left at an old place, so it is destroyed.
    if (view->cursor.state == 0) {
        DestroyCaret();
        return false;
    }
    RECT caret;
    if (!ViewCaretRect(view, &caret)) return false;
    // `right` and `bottom` of the caret serve as its width and height: left 40 and right 2 make
    // corners at 40 and 42. The converted corners are sorted afterwards, so the result is a proper
    // rectangle whichever way the axes run.
    POINT corners[2] = {{caret.left, caret.top}, {caret.left + caret.right, caret.top + caret.bottom}};
    DeviceToLogicalPoints(view->context, corners, 2);
    *logical = RECT{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                    std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
    return true;
}

// Rectangles that only touch do not meet: one ending at 100 and one starting at 100 give false.
bool Meets(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// Draws the records of one row without clearing behind them; that is left to the caller. lineIndex
// must be the first record of the row, since RowEnd searches forward from it. A null selection
// inverts nothing. Here the first row is that of the paragraph, while DrawFlowBlock takes the
// paragraph's first row in the block.
int DrawDisplayRow(TextFlow* flow, DocumentView* view, DrawingContext* context, int page, Paragraph* p, int lineIndex,
                   int showMarks, const SelectionRange* selection) {
    Document* document = flow->document;
    const int end = RowEnd(p, lineIndex);
    const bool firstRow = lineIndex == 0;
    int carried = 0;
    for (int i = lineIndex; i < end; ++i) {
        const LineRecord& r = p->lines[i];
        if (!(r.flags & kLineAligned)) AlignLineSegment(flow, p, i);
        ShadeField(document, context, p, i, firstRow, 0);
        carried = SpellClassOf(p, i, carried);
        DrawTextRun(flow, view, page, context, p, i, showMarks && (r.flags & kLineLastRow) && i + 1 == p->lineCount, 0,
                    carried);
        if (selection) InvertSelectedRecord(document, context, *selection, p, i, firstRow);
    }
    return end;
}

// Redraws the row that holds the position without showing intermediate steps: the row is built in
// the reference context and then copied to the view. Any record of the row will do, as RowStart
// goes back to the first. It returns without drawing when the view, the position or the block
// gives nothing to show.
void DrawTextLine(TextFlow* flow, DocumentView* view, const TextPosition* position) {
    Document* document = flow->document;
    Paragraph* p = position->paragraph;
    if (!view || !view->context || !p || !p->next || position->lineIndex >= p->lineCount) return;
    if (document->kind == kDocumentHeaderFooterView && !(flow->flags & kFlowPageObjectText)) return;
    const int first = RowStart(p, position->lineIndex);
    const LineRecord& r = p->lines[first];
    if (r.ascent & kAscentNotFitting) return;
    if (flow->flags & kFlowTurnsMask) {
        DrawRotatedLines(flow, view, position);
        return;
    }
    const int blockIndex = LinePage(r);
    if (blockIndex >= flow->pageCount) return;
    FormatterState& f = formatterState;
    // PageVisibility is asked again only when the block differs from the one the formatter state
    // remembers.
    if (blockIndex != f.visibilityPage) f.pageVisibility = PageVisibility(flow, view, blockIndex);
    if (f.pageVisibility != kPageVisible) return;
    const PageRecord& block = flow->pageRecords[blockIndex];
    // The wide default leaves the row as it is; it is replaced only for a frame with vertical
    // alignment, whose text may run past the frame's edges.
    RECT frameClip = {-0x7FFF, -0x7FFF, 0x7FFF, 0x7FFF};
    if ((flow->flags & kFlowKindMask) == kFlowFrame && (flow->flags & kFlowVerticalAlignMask))
        FlowBlockClipRect(flow, &frameClip, blockIndex, 1);
    DrawingContext* target = view->context;
    RECT caret = {};
    const bool hasCaret = CaretInContext(view, &caret);
    // A block beyond 16-bit device coordinates is not drawn: drawing with the
    // transformation of an earlier block would put the row in the wrong place.
    if (!SetFrameTransform(flow, view, blockIndex, target)) return;
    DrawingContext* buffer = ReferenceContext();
    if (!buffer) return;
    // The buffer takes the view's zoom, so that one of its pixels stands for one pixel of the view
    // when the row is copied.
    SetContextLogicalResolution(buffer, view->zoom, view->zoom, nullptr);
    POINT targetDevice, targetLogical;
    GetContextDeviceOrigin(target, &targetDevice);
    GetContextLogicalOrigin(target, &targetLogical);

    int32_t top = r.rowTop, bottom = r.rowTop + r.rowAdvance, unused = 0;
    // The row's edges are moved to device pixels before the slices are measured, so that
    // neighbouring rows share an edge without a gap.
    SnapToDevice(target, &unused, &top);
    SnapToDevice(target, &unused, &bottom);
    top = std::max<int32_t>(top, frameClip.top);
    bottom = std::min<int32_t>({bottom, frameClip.bottom, block.rect[3] - block.rect[1]});
    if (bottom <= top) return;
    const int32_t rowPixels = LogicalToDeviceY(target, bottom) - LogicalToDeviceY(target, top);
    // A row taller than the buffer needs several passes, each drawing the whole row. That is done
    // only when the cursor is located in this paragraph, at this row or after it.
    if (rowPixels > kBandBufferHeight) {
        const TextPosition& at = view->cursor.position;
        if (!view->cursor.state || at.paragraph != p || at.lineIndex < first) return;
    }
    const int end = RowEnd(p, first);
    const int32_t contentRight = RowContentRight(flow, p, end - 1, nullptr);
    // The span covers the column and any text that sticks out of it: a column from 0 to 5000 with
    // text from -200 to 5100 gives -200 to 5100.
    int32_t left = std::min<int32_t>(r.x, f.segmentColumnLeft), right = std::max(f.segmentColumnRight, contentRight);
    left = std::max<int32_t>(left, frameClip.left);
    right = std::min<int32_t>(right, frameClip.right);
    const int32_t px = PixelX(target), py = PixelY(target);
    const int page = block.pageIndex;
    Shading shading = {};
    const bool shaded = RowShading(flow, p, blockIndex, &shading);
    const BorderSet* set = nullptr;
    const int setIndex = document->paraFormats.records[p->paraFormat].borders;
    if (setIndex > 0 && setIndex < document->borderSets.count) set = &document->borderSets.records[setIndex];
    const SelectionRange selection = ViewSelection(flow, view, false);
    const uint32_t marks = TheDisplayOptions()->viewOptions & (kViewParagraphMarks | kViewAllMarks);
    POINT screen = {LogicalToDeviceX(target, left), LogicalToDeviceY(target, top)};
    if (view->window) ClientToScreen(view->window, &screen);
    // The buffer starts at a screen position divisible by 8, so that 8-pixel brush patterns fall
    // alike in the buffer and on the screen. Screen x 21 leaves 5, and the buffer starts 5 pixels
    // further left, at 16. The second remainder covers windows left of the screen: -3 also gives 5
    // and starts at -8.
    const int32_t startX = LogicalToDeviceX(target, left) - (((screen.x % 8) + 8) % 8);
    const int32_t startY = LogicalToDeviceY(target, top) - (((screen.y % 8) + 8) % 8);
    // Each pass moves the buffer's window down the row by its own height and copies that piece. If
    // the buffer held 100 pixels, a row reaching 250 pixels below startY would take three passes.
    for (int32_t slice = 0; startY + slice < LogicalToDeviceY(target, bottom); slice += kBandBufferHeight) {
        SetContextDeviceOrigin(buffer, targetDevice.x - startX, targetDevice.y - (startY + slice), nullptr);
        SetContextLogicalOrigin(buffer, targetLogical.x, targetLogical.y, nullptr);
        SetContextOrientation(buffer, 0);
        // The reference context is shared, so an old clip is dropped before this row's clip is
        // set; intersecting with it could cut the row.
        SetContextClipRegion(buffer, nullptr);
        // startY can lie up to 7 pixels above the row, so the slice is cut back to the row itself.
        const int32_t sliceTop = std::max(top, DeviceToLogicalY(target, startY + slice));
        const int32_t sliceBottom = std::min(bottom, DeviceToLogicalY(target, startY + slice + kBandBufferHeight));
        if (sliceBottom <= sliceTop) continue;
        IntersectClipRectangle(buffer, left, top, right + px, bottom + py);
        RECT rowRect = {left, top, right + px, bottom + py};
        if (shaded) {
            const ParaFormat& format = document->paraFormats.records[p->paraFormat];
            RECT inner = rowRect;
            if (format.spaceBefore && BorderGroupBreaks(document, p, false) && set) {
                // Shading begins at the box, not in the space before the paragraph. With the row
                // at 1000, textTop 1240, a border of 20 and a distance of 60 it starts at 1160,
                // and 1000 to 1160 gets the plain background. A result above the row leaves no
                // strip, and the clip holds the shading inside the row.
                inner.top = r.textTop - BorderWidth(&set->top) - set->distances[1];
                if (inner.top > rowRect.top) {
                    const RECT before = {rowRect.left, rowRect.top, rowRect.right, inner.top};
                    DrawRowBackground(flow, view, blockIndex, &before, nullptr, buffer);
                }
            }
            if (format.spaceAfter && BorderGroupBreaks(document, p, true) && set) {
                // The same at the bottom: the space after the paragraph stays outside the box and
                // unshaded when the group ends here.
                inner.bottom = r.textTop + r.textHeight + BorderWidth(&set->bottom) + set->distances[3];
                if (inner.bottom < rowRect.bottom) {
                    const RECT after = {rowRect.left, inner.bottom, rowRect.right, rowRect.bottom};
                    DrawRowBackground(flow, view, blockIndex, &after, nullptr, buffer);
                }
            }
            FillShading(document, buffer, &inner, &shading, 0);
        } else {
            DrawRowBackground(flow, view, blockIndex, &rowRect, nullptr, buffer);
        }
        // Border lines go over the background just filled, and only for rows at the edge of a box
        // or at the end of a paragraph with a line between.
        if (set && (((r.flags & (kLineTopBorder | kLineBottomBorder)) &&
                     (set->top.kind != kBorderNone || set->bottom.kind != kBorderNone)) ||
                    ((r.flags & kLineLastRow) && set->between.kind != kBorderNone)))
            DrawLineBorders(document, buffer, set, &r);
        // The row above is drawn after the background, which would otherwise wipe out its
        // descenders; the clip keeps the rest of it out.
        if (TheDisplayOptions()->redrawLevel > 0)
            RedrawPreviousRow(flow, view, buffer, page, p, first, selection.shown ? &selection : nullptr);
        DrawDisplayRow(flow, view, buffer, page, p, first, marks ? 1 : 0, selection.shown ? &selection : nullptr);
        if (TheDisplayOptions()->redrawLevel == 2) DrawObjectsOverRow(flow, view, blockIndex, &rowRect, buffer);
        const RECT sliceRect = {left, sliceTop, right, sliceBottom};
        const bool caretHere = hasCaret && Meets(caret, sliceRect);
        // The system caret is hidden while pixels are copied. An inverted rectangle takes its
        // place on the view and in the buffer alike, so the caret stays visible through the copy.
        if (caretHere) {
            HideCaret(view->window);
            InvertRectangle(target, &caret);
            InvertRectangle(buffer, &caret);
        }
        // The formatter's segments are used only while its state belongs to this flow; otherwise
        // the record's own segment serves. Copying segment by segment leaves whatever stands
        // between them on the view untouched.
        const int count = f.flow == flow && f.segmentCount > 0 ? f.segmentCount : 1;
        for (int k = 0; k < count; ++k) {
            int32_t segLeft = f.flow == flow && f.segmentCount > 0 ? f.segments[k][0] : r.segmentLeft;
            int32_t segRight = f.flow == flow && f.segmentCount > 0 ? f.segments[k][1] : r.segmentRight;
            // The outer segments are widened to take in text that begins left of the first or ends
            // right of the last.
            if (k == 0) segLeft = std::min<int32_t>(segLeft, r.x);
            if (k + 1 == count) segRight = std::max(segRight, contentRight);
            segLeft = std::max<int32_t>(segLeft, frameClip.left);
            segRight = std::min<int32_t>(segRight, frameClip.right);
            // The copy stops one pixel short of the segment's right edge, so a segment no wider
            // than a pixel has nothing to copy.
            if (segRight - px <= segLeft) continue;
            CopyContextArea(target, segLeft, sliceTop, segRight - px - segLeft, sliceBottom - sliceTop, buffer, segLeft,
                            sliceTop, SRCCOPY);
        }
        if (caretHere) {
            // A second inversion takes the drawn caret off again before the system caret returns.
            // ShowCaret must match the HideCaret above, because hiding is counted.
            InvertRectangle(target, &caret);
            ShowCaret(view->window);
        }
        SetContextClipRegion(buffer, nullptr);
    }
}

// Redraws turned text directly on the view, from the row of the position to the end of the
// paragraph. There is no buffer: each segment is cleared and its records are drawn at once.
// Paragraph marks and spelling marks are left out.
void DrawRotatedLines(TextFlow* flow, DocumentView* view, const TextPosition* position) {
    Document* document = flow->document;
    Paragraph* p = position->paragraph;
    if (!view || !view->context || !p || position->lineIndex >= p->lineCount) return;
    const int blockIndex = LinePage(p->lines[position->lineIndex]);
    if (blockIndex >= flow->pageCount) return;
    FormatterState& f = formatterState;
    if (blockIndex != f.visibilityPage) f.pageVisibility = PageVisibility(flow, view, blockIndex);
    if (f.pageVisibility != kPageVisible) return;
    DrawingContext* target = view->context;
    if (!SetFrameTransform(flow, view, blockIndex, target)) return;
    bool clipped = false;
    // `clipped` records that the state was really saved, so the restore at the end matches it. If
    // saving fails, the text is drawn without the frame's clip.
    if ((flow->flags & kFlowKindMask) == kFlowFrame && (flow->flags & kFlowVerticalAlignMask) &&
        SaveContextState(target)) {
        RECT clip;
        FlowBlockClipRect(flow, &clip, blockIndex, 0);
        IntersectClipRectangle(target, clip.left, clip.top, clip.right, clip.bottom);
        clipped = true;
    }
    const SelectionRange selection = ViewSelection(flow, view, false);
    Shading shading = {};
    const bool shaded = RowShading(flow, p, blockIndex, &shading);
    const int page = flow->pageRecords[blockIndex].pageIndex;
    const bool caretShown = view->hasFocus && IsTextTool(view) && view->selectionKind == kSelectionCaret;
    // The steps are segments, not rows: a step runs up to the next record with kLineSegmentStart,
    // so a row divided by an object is cleared piece by piece.
    for (int i = RowStart(p, position->lineIndex); i < p->lineCount;) {
        const LineRecord& r = p->lines[i];
        int end = i + 1;
        while (end < p->lineCount && !(p->lines[end].flags & kLineSegmentStart)) ++end;
        const RECT rect = {r.segmentLeft, r.textTop, r.segmentRight, r.textTop + r.textHeight};
        // Only the vertical extent is compared. A caret at 300 with height 240 ends at 540 and so
        // overlaps a segment from 500 to 740, even if it stands in another segment of the row.
        const bool hideCaret = caretShown && view->cursor.state && view->cursor.lineTop < rect.bottom &&
                               view->cursor.lineTop + view->cursor.lineHeight > rect.top;
        if (caretShown && !view->cursor.state) DestroyCaret();
        if (hideCaret) HideCaret(view->window);
        if (shaded)
            FillShading(document, target, &rect, &shading, 0);
        else
            FillDocumentBackground(target, &rect, document);
        for (int k = i; k < end; ++k) {
            if (!(p->lines[k].flags & kLineAligned)) AlignLineSegment(flow, p, k);
            // Only record 0 is treated as the first row, where a drop initial can stretch the
            // shade and the selection.
            ShadeField(document, target, p, k, k == 0, 0);
            DrawTextRun(flow, view, page, target, p, k, 0, 0, 0);
            InvertSelectedRecord(document, target, selection, p, k, k == 0);
        }
        // Uses the value stored before drawing, so hiding and showing stay in pairs.
        if (hideCaret) ShowCaret(view->window);
        i = end;
    }
    if (clipped) RestoreContextState(target, -1);
}
