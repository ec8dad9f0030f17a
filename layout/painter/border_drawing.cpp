/*
 * Draws the borders and shading of paragraphs and the lines between columns. DrawParagraphBorders
 * walks the records that share a box, collects its bounds and the y of its between lines, and
 * hands them to DrawBorderBox, which widens the bounds by borders and distances and calls
 * DrawFourBorders. The lines end up in DrawBorderLine, which fills one band for a single border
 * and two for a double one. Where wrapping objects are cut out of the clip region, the context
 * state is saved first and restored after drawing.
 */
#include "layout/painter/border_drawing.h"

#include "base/memory/allocator.h"
#include "document/formats/borders.h"
#include "document/formats/column_layout.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "layout/formatter/brush_pen_cache.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/page_breaking.h"
#include "layout/formatter/segment_alignment.h"
#include "layout/painter/display_options.h"
#include "layout/painter/paint_geometry.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"

namespace {

constexpr int32_t kBoundaryLineWidth = 17;
constexpr int kBetweenGrowth = 10;

// The y positions of the lines between the paragraphs of a box, shared by
// every box and only ever grown.
int16_t* betweenLines = nullptr;
int betweenCapacity = 0;

// Grows the array by 10 entries when it is full. When memory runs out, the old array and its
// capacity stay valid, and false lets the caller give up.
bool AppendBetween(int* count, int32_t y) {
    if (*count == betweenCapacity) {
        const uint32_t bytes = static_cast<uint32_t>((betweenCapacity + kBetweenGrowth) * sizeof(int16_t));
        void* grown = betweenLines ? MemRealloc(betweenLines, bytes) : MemAlloc(bytes);
        if (!grown) return false;
        betweenLines = static_cast<int16_t*>(grown);
        betweenCapacity += kBetweenGrowth;
    }
    betweenLines[(*count)++] = static_cast<int16_t>(y);
    return true;
}

bool Present(const Border* border) { return border && border->kind != kBorderNone; }

// Shortening of a line's end by a double border that meets it there.
int32_t DoubleInset(const Border* border) {
    return border && border->kind == kBorderDouble ? border->gap + border->outerWidth : 0;
}

// A band from `start` to `end` along the line at `at`, `thickness` across
// (whole pixels, at least one), towards larger coordinates when `forward`.
void FillBand(DrawingContext* context, bool horizontal, int32_t start, int32_t end, int32_t at, int32_t thickness,
              bool forward, BrushRecord* brush) {
    if (end <= start) return;
    const int32_t across = horizontal ? WholePixelsY(context, thickness) : WholePixelsX(context, thickness);
    int32_t x = horizontal ? start : at, y = horizontal ? at : start;
    // Both ends are snapped by themselves, so that bands sharing a coordinate meet there. The
    // thickness is added afterwards and does not vary with the position.
    SnapToDevice(context, &x, &y);
    int32_t endX = horizontal ? end : at, endY = horizontal ? at : end;
    SnapToDevice(context, &endX, &endY);
    RECT r;
    if (horizontal)
        r = forward ? RECT{x, y, endX, y + across} : RECT{x, y - across, endX, y};
    else
        r = forward ? RECT{x, y, x + across, endY} : RECT{x - across, y, x, endY};
    FillRectangleWith(context, &r, brush);
}

// The given position is the outer edge of the box: top and left lines grow towards larger
// coordinates, bottom and right ones towards smaller, so they stay inside it. A border that is
// null or of kind none draws nothing.
void DrawBorderLine(DrawingContext* context, bool horizontal, int32_t start, int32_t end, int32_t at,
                    const Border* border, const Border* startBorder, const Border* endBorder, BrushRecord* brush,
                    int side) {
    if (!Present(border)) return;
    const int32_t startInset = DoubleInset(startBorder), endInset = DoubleInset(endBorder);
    const bool forward = horizontal ? side == kBorderSideTop : side == 0;
    const bool isDouble = border->kind == kBorderDouble;
    int32_t outerStart = start, outerEnd = end;
    if (horizontal) {
        if (side & kBorderShortenStart) outerStart += startInset;
        if (side & kBorderShortenEnd) outerEnd -= endInset;
    } else {
        // The outer line of a side border clears the whole top or bottom border.
        if (side & kBorderShortenStart) outerStart += Present(startBorder) ? BorderWidth(startBorder) : 0;
        if (side & kBorderShortenEnd) outerEnd -= Present(endBorder) ? BorderWidth(endBorder) : 0;
    }
    FillBand(context, horizontal, outerStart, outerEnd, at, isDouble ? border->outerWidth : border->width, forward,
             brush);
    if (!isDouble) return;
    // The inner line lies behind the outer line and the gap, and double borders at its ends pull
    // it in by as much. With outer lines of 20 and gaps of 30 on all four sides it begins 50 in,
    // and the four inner lines close to a rectangle.
    const int32_t inset = border->outerWidth + border->gap;
    FillBand(context, horizontal, start + startInset, end - endInset, forward ? at + inset : at - inset, border->width,
             forward, brush);
}

}  // namespace

// A double border with two lines of 20 and a gap of 30 takes 70. The border must not be null, so
// Present is asked first where it may be.
int32_t BorderWidth(const Border* border) {
    if (border->kind == kBorderNone) return 0;
    if (border->kind == kBorderDouble) return border->width + border->gap + border->outerWidth;
    return border->width;
}

BrushRecord* BorderBrush(const Border* border) { return GetPaletteBrush(nullptr, border->colour); }

// Nothing is filled when the shading has no brush.
void FillShading(Document* document, DrawingContext* context, const RECT* rect, const Shading* shading, int printing) {
    if (BrushRecord* brush = GetShadingBrush(document, shading, printing != 0)) FillRectangleWith(context, rect, brush);
}

int DrawHorizontalBorder(DrawingContext* context, int32_t left, int32_t right, int32_t y, const Border* border,
                         const Border* leftBorder, const Border* rightBorder, BrushRecord* brush, int side) {
    DrawBorderLine(context, true, left, right, y, border, leftBorder, rightBorder, brush, side);
    return 1;
}

int DrawVerticalBorder(DrawingContext* context, int32_t x, int32_t top, int32_t bottom, const Border* border,
                       const Border* topBorder, const Border* bottomBorder, BrushRecord* brush, int side) {
    DrawBorderLine(context, false, top, bottom, x, border, topBorder, bottomBorder, brush, side);
    return 1;
}

// Takes the borders in the order top, bottom, left, right. The shading goes first because the
// lines lie inside the same rectangle and would be covered by it.
void DrawFourBorders(Document* document, DrawingContext* context, int32_t left, int32_t top, int32_t right,
                     int32_t bottom, const Border* borders, const Shading* shading, int printing) {
    if (shading) {
        const RECT r = {left, top, right, bottom};
        FillShading(document, context, &r, shading, printing);
    }
    const Border &t = borders[0], &b = borders[1], &l = borders[2], &r = borders[3];
    DrawHorizontalBorder(context, left, right, top, &t, &l, &r, BorderBrush(&t), kBorderSideTop);
    DrawHorizontalBorder(context, left, right, bottom, &b, &l, &r, BorderBrush(&b), 0);
    DrawVerticalBorder(context, left, top, bottom, &l, &t, &b, BorderBrush(&l), 0);
    DrawVerticalBorder(context, right, top, bottom, &r, &t, &b, BorderBrush(&r), 1);
}

// left counts from the block's left edge: an inset of 1000, columns of 3000 and a spacing of 200
// put column 2 at 7400. A layout index outside the table counts as one column without spacing.
void BlockColumn(const Document* document, const PageRecord* pageRecord, int layout, int column, int32_t* left,
                 int32_t* width, int32_t* spacing) {
    const int32_t textWidth = pageRecord->rect[2] - pageRecord->rect[0] - pageRecord->insets[0] - pageRecord->insets[2];
    int32_t count = 1;
    *spacing = 0;
    if (layout >= 0 && layout < document->columnLayouts.count) {
        const ColumnLayout& l = document->columnLayouts.records[layout];
        count = l.columnCount < 1 ? 1 : l.columnCount;
        *spacing = l.spacing;
    }
    *width = ColumnWidth(textWidth, count, spacing);
    *left = pageRecord->insets[0] + column * (*width + *spacing);
}

// Returns -1 when the state could not be saved, 0 when nothing was cut out, and 1 when the caller
// has to restore the state. It is saved at the first object only, so one restore undoes all the
// cuts.
int ExcludeWrappedObjects(DrawingContext* context, const PageRecord* pageRecord, PageObjectList* pageObjects,
                          DocObject* leaveOut) {
    int result = 0;
    const int32_t dx = pageRecord->rect[0], dy = pageRecord->rect[1];
    const int32_t blockWidth = pageRecord->rect[2] - pageRecord->rect[0];
    for (DocObject* object = pageObjects ? pageObjects->objects : nullptr; object; object = object->next) {
        const uint32_t wrap = object->flags & 3;
        if (object == leaveOut || wrap == 0) continue;
        if (result == 0) {
            if (!SaveContextState(context)) return -1;
            result = 1;
        }
        const int32_t top = object->y - dy, bottom = object->y + object->height - dy;
        // With wrap 2 text may stand beside the object, so only its own rectangle is cut out; the
        // other values cut a strip as wide as the block.
        if (wrap == 2)
            ExcludeClipRectangle(context, object->x - dx, top, object->x + object->width - dx, bottom);
        else
            ExcludeClipRectangle(context, 0, top, blockWidth, bottom);
    }
    return result;
}

void DrawBorderBox(Document* document, DrawingContext* context, const BorderSet* set, const RECT* box,
                   const int16_t* between, int count, const PageRecord* pageRecord, PageObjectList* pageObjects,
                   DocObject* owner, int printing) {
    int excluded = 0;
    if (pageObjects) {
        excluded = ExcludeWrappedObjects(context, pageRecord, pageObjects, owner);
        if (excluded < 0) return;
    }
    RECT r = *box;
    // Each present border moves its side out by its thickness and distance: a width of 20 and a
    // distance of 100 turn a top of 1000 into 880, and the line fills 880 to 900. The distances
    // run left, top, right, bottom.
    if (Present(&set->top)) r.top -= BorderWidth(&set->top) + set->distances[1];
    if (Present(&set->bottom)) r.bottom += BorderWidth(&set->bottom) + set->distances[3];
    if (Present(&set->left)) r.left -= BorderWidth(&set->left) + set->distances[0];
    if (Present(&set->right)) r.right += BorderWidth(&set->right) + set->distances[2];
    // Passing &set->top as an array relies on top, bottom, left and right standing next to each
    // other in BorderSet, in that order.
    DrawFourBorders(document, context, r.left, r.top, r.right, r.bottom, &set->top, &set->shading, printing);
    for (int i = 0; i < count; ++i) {
        // A between line grows upwards from the y it gets, so its thickness is added to the stored
        // upper edge.
        DrawHorizontalBorder(context, r.left, r.right, between[i] + BorderWidth(&set->between), &set->between,
                             &set->left, &set->right, BorderBrush(&set->between),
                             kBorderShortenStart | kBorderShortenEnd);
    }
    if (excluded) RestoreContextState(context, -1);
}

// Returns 0, also when the paragraph has no border set, and 3 when memory for the between lines
// runs out. lineIndex applies to the first paragraph only; the later ones start at record 0.
int DrawParagraphBorders(DrawingContext* context, TextFlow* flow, Paragraph* paragraph, int lineIndex,
                         int pageRecordIndex, const PageRecord* pageRecord, PageObjectList* pageObjects,
                         DocObject* owner, int printing) {
    Document* document = flow->document;
    const int setIndex = document->paraFormats.records[paragraph->paraFormat].borders;
    if (setIndex < 0 || setIndex >= document->borderSets.count) return 0;
    const BorderSet* set = &document->borderSets.records[setIndex];
    const uint8_t mode = set->boxWidth;
    const LineRecord& first = paragraph->lines[lineIndex];
    RECT box = {0x7FFF, first.textTop, -0x7FFF, 0};
    int count = 0;
    int column = LineColumn(first);
    int columnOfBounds = -1, layoutOfBounds = -1;
    int32_t columnLeft = 0, columnRight = 0;
    for (Paragraph* p = paragraph; p && p->next; p = p->next, lineIndex = 0) {
        bool ended = false;
        for (int i = lineIndex; i < p->lineCount; ++i) {
            LineRecord& record = p->lines[i];
            // A record on another page, or one marked as not fitting, ends the box before it.
            if (LinePage(record) != pageRecordIndex || (record.ascent & kAscentNotFitting)) {
                ended = true;
                break;
            }
            if (LineColumn(record) != column) {
                // Except at column width, a box does not run on into another column: the one so
                // far is drawn and a new one begins at this record. The between lines start again
                // at 0 and reuse the shared array.
                if (mode != kBoxColumnWidth) {
                    DrawBorderBox(document, context, set, &box, betweenLines, count, pageRecord, pageObjects, owner,
                                  printing);
                    box = RECT{0x7FFF, record.textTop, -0x7FFF, 0};
                    count = 0;
                }
                column = LineColumn(record);
            }
            if (record.textTop + record.textHeight > box.bottom) box.bottom = record.textTop + record.textHeight;
            // Alignment can still move x and change the width, so it has to come before the bounds
            // are read. It flags the whole segment, so the segment's later records are not aligned
            // again.
            if (!(record.flags & kLineAligned)) AlignLineSegment(flow, p, i);
            int32_t left = record.segmentLeft, right = record.segmentRight;
            if (mode == kBoxTextWidth) {
                left = record.x;
                right = RowContentRight(flow, p, i, nullptr);
                // Text that runs over the segment's end does not widen the box.
                if (right > record.segmentRight) right = record.segmentRight;
            } else if (mode == kBoxColumnWidth) {
                if (column != columnOfBounds || p->columnLayout != layoutOfBounds) {
                    int32_t width = 0, spacing = 0;
                    BlockColumn(document, pageRecord, p->columnLayout, column, &columnLeft, &width, &spacing);
                    columnRight = columnLeft + width;
                    columnOfBounds = column;
                    layoutOfBounds = p->columnLayout;
                }
                left = columnLeft;
                right = columnRight;
            }
            if (left < box.left) box.left = left;
            if (right > box.right) box.right = right;
        }
        // A paragraph without records has to stop the walk here, as the next test reads its last
        // record.
        if (ended || p->lineCount == 0) break;
        if (p->lines[p->lineCount - 1].flags & kLineBottomBorder) break;
        // A between line is noted only when the box goes on past this paragraph, at the bottom
        // distance below its text.
        if (Present(&set->between) && !AppendBetween(&count, box.bottom + set->distances[3])) return 3;
    }
    DrawBorderBox(document, context, set, &box, betweenLines, count, pageRecord, pageObjects, owner, printing);
    return 0;
}

void DrawLineBorders(Document* document, DrawingContext* context, const BorderSet* set, const LineRecord* record) {
    Border four[4] = {set->top, set->bottom, {}, {}};
    int32_t top = record->textTop, bottom = record->textTop + record->textHeight;
    if ((record->flags & kLineTopBorder) && Present(&set->top))
        top -= set->top.width + set->distances[1];
    else
        four[0].kind = kBorderNone;
    // The lower line depends on the record: the set's bottom border with kLineBottomBorder,
    // otherwise the between line on a last row, and none on other rows.
    if (!(record->flags & kLineBottomBorder)) {
        if (record->flags & kLineLastRow) {
            four[1] = set->between;
            if (Present(&four[1])) bottom += four[1].width + set->distances[3];
        } else {
            four[1].kind = kBorderNone;
        }
    } else if (Present(&set->bottom)) {
        bottom += set->bottom.width + set->distances[3];
    }
    DrawFourBorders(document, context, record->segmentLeft, top, record->segmentRight, bottom, four, nullptr, 0);
}

// Draws the line in the gap before the record's column. Returns 0 only when the context state
// could not be saved, and 1 also when there is nothing to draw.
int DrawColumnSeparator(DrawingContext* context, Document* document, const PageRecord* pageRecord,
                        PageObjectList* pageObjects, DocObject* owner, const ColumnLayout* layout,
                        const Paragraph* paragraph, const LineRecord* record, int printing) {
    Border separator = layout->separator;
    BrushRecord* brush = nullptr;
    if (Present(&separator)) {
        brush = BorderBrush(&separator);
    } else {
        const bool pageView = document->kind == kDocumentPageLayout || document->kind == kDocumentHeaderFooterView;
        // A layout without a separator gets a boundary line instead, but only on the screen, in
        // the two page views and while text boundaries are shown.
        if (printing || !(TheDisplayOptions()->viewOptions & kViewTextBoundaries) || !pageView) return 1;
        separator = Border{kBorderSingle, 0, kBoundaryLineWidth, 0, 0, 0};
        // backgroundColour holds the palette index plus 1; 0 takes the window's checker brush.
        brush = document->backgroundColour
                    ? GetTintedCheckerBrush(GetPaletteColor(nullptr, document->backgroundColour - 1))
                    : CachedBrush(kBrushWindowChecker);
    }
    const int32_t blockHeight = pageRecord->rect[3] - pageRecord->rect[1];
    int32_t height = layout->height;
    if ((layout->flags & kColumnsBalanced) && paragraph->columnLayout == pageRecord->balancedLayout)
        height = pageRecord->balancedHeight;
    const int32_t top = paragraph->columnLayout == pageRecord->columnLayout ? pageRecord->insets[1] : layout->regionTop;
    if (height == kColumnHeightToPageBottom) height = blockHeight - pageRecord->insets[1] - pageRecord->insets[3];
    // Keeps the line above the bottom inset. In a block 15000 high with insets of 1000 the full
    // height is 13000, but a region that starts at 5000 gets 9000.
    if (height > blockHeight - pageRecord->insets[3] - top) height = blockHeight - pageRecord->insets[3] - top;
    int32_t left = 0, width = 0, spacing = 0;
    BlockColumn(document, pageRecord, paragraph->columnLayout, LineColumn(*record), &left, &width, &spacing);
    // Centres the line in the gap: a column at 3000, a spacing of 200 and a line of 20 give 2890,
    // and the line covers 2890 to 2910.
    const int32_t x = left - (spacing + BorderWidth(&separator)) / 2;
    int excluded = 0;
    if (pageObjects) {
        excluded = ExcludeWrappedObjects(context, pageRecord, pageObjects, owner);
        if (excluded < 0) return 0;
    }
    DrawVerticalBorder(context, x, top, top + height, &separator, nullptr, nullptr, brush, 0);
    if (excluded) RestoreContextState(context, -1);
    return 1;
}
