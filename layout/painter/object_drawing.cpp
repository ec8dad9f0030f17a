/*
 * Draws the objects placed on a document's pages, for the screen and for print. DrawObject is the
 * main way in: it drops hidden objects, sets a clip where one is needed, erases the ground on
 * request and then branches on the kind. Groups come back into DrawObject for their members, text
 * frames and table cells pass their text to DrawFlowBlock, and nested tables recurse. Code that
 * moves the logical origin keeps the old one in a local POINT and must put it back before it
 * returns. A picture that fails on the screen leaves marks in the object and the document that
 * later calls read.
 */
#include "layout/painter/object_drawing.h"

#include <algorithm>

#include "base/files/paths.h"
#include "base/resources/message_reports.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/brush_pen_cache.h"
#include "layout/formatter/font_cache.h"
#include "layout/painter/border_drawing.h"
#include "layout/painter/display_options.h"
#include "layout/painter/line_drawing.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/paint_geometry.h"
#include "layout/painter/paint_resources.h"
#include "layout/painter/view_painter.h"
#include "objects/layout/form_field_drawing.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/form_field_object.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kLinkIconSize = 16;  // device pixels

// Counted in device pixels and converted in DrawObjectBackground, so the erased rim looks equally
// wide at any zoom.
constexpr int kBackgroundMargin = 3;  // device pixels around an object erased first
// With this bit set DrawHorizontalRule fills a flat bar; with it clear it draws the light and dark
// edges of a raised line.
constexpr uint8_t kRuleRaisedMask = kRuleSolid;
constexpr int16_t kFieldShadingForeground = 15;
constexpr int16_t kFieldShadingBackground = 7;
constexpr int kMessageBoxStopIcon = 16;
// The stop icon, 16, plus the Windows yes/no button pair, 4.
constexpr int kMessageBoxStopYesNo = 20;
constexpr int kAnswerYes = 6;

// The inner margins of the kinds that have them: left, top, right, bottom.
const int16_t* InnerMargins(const DocObject* object) {
    // The order of the four values is a contract with ObjectRectangle, which adds the first two
    // and subtracts the last two. The pointer leads into the object itself and stays valid only as
    // long as the object does.
    switch (object->kind) {
        case kObjectTextFrame:
            return static_cast<const TextFrameObject*>(object)->margins;
        case kObjectRectangle:
        case kObjectEllipse:
            return static_cast<const ShapeObject*>(object)->margins;
        case kObjectGroup:
            return static_cast<const GroupObject*>(object)->margins;
        case kObjectRule:
            return static_cast<const RuleObject*>(object)->margins;
        case kObjectCheckBox:
        case kObjectDropDown:
            return static_cast<const FormFieldObject*>(object)->margins;
        case kObjectOle:
            return static_cast<const OleObject*>(object)->margins;
        case kObjectTable:
            return static_cast<const TableObject*>(object)->margins;
        case kObjectPicture:
            // The distances from the text lie inside the picture's box.
            return static_cast<const PictureObject*>(object)->distances;
        default:
            // Line objects end up here too; ObjectRectangle then leaves their box as it is.
            return nullptr;
    }
}

// Stands in for a frame's own shading in DrawTextFrame when the document shades its fields and the
// frame has no pattern of its own.
Shading FieldShading() {
    Shading shading = {};
    shading.pattern = 1;
    shading.percent = 100;
    shading.foreground = kFieldShadingForeground;
    shading.background = kFieldShadingBackground;
    return shading;
}

bool Present(const Border& border) { return border.kind != kBorderNone; }

// A double border keeps its outer line in outerWidth and its inner line in width, while the other
// kinds have only width. Callers that draw the outer line must therefore ask here and not read
// width directly.
int32_t OuterThickness(const Border& border) { return border.kind == kBorderDouble ? border.outerWidth : border.width; }

// The point where the context's quarter turns put a logical corner.
POINT Turned(const DrawingContext* context, POINT p) {
    // The division drops anything short of a full quarter and the mask brings the count into 0 to
    // 3. For the point (200, 100), one quarter turn gives (-100, 200), two give (-200, -100) and
    // three give (100, -200).
    switch ((GetContextOrientation(context) / kQuarterTurn) & 3) {
        case 1:
            return POINT{-p.y, p.x};
        case 2:
            return POINT{-p.x, -p.y};
        case 3:
            return POINT{p.y, -p.x};
        default:
            return p;
    }
}

void FillLightGrey(DrawingContext* context, const RECT* area) {
    FillRectangleWith(context, area, ThePaintResources()->lightGrey);
}

// A pattern-free shading brush, or none.
BrushRecord* ShadingBrush(Document* document, const Shading* shading, int printing) {
    // A null result means no fill, and DrawOutlinedShape tests for it before it draws a shape that
    // has no border.
    return shading ? GetShadingBrush(document, shading, printing != 0) : nullptr;
}

// An index outside the document's table falls back to record 0. An empty table gives null, so
// callers have to test the result before they read a side.
const CellBorders* CellBordersOf(const Document* document, const TableCell& cell) {
    const int index = cell.borders >= 0 && cell.borders < document->cellBorders.count ? cell.borders : 0;
    return document->cellBorders.count > 0 ? &document->cellBorders.records[index] : nullptr;
}

// The cell of a row at the same x as `x`, or the row's last cell.
const TableCell* CellAt(const TableRow& row, int32_t x) {
    // Only an exact match of x counts. With cells at 0, 1000 and 2500, asking for 1000 finds the
    // second, while 1200 finds none and yields the last one, at 2500. A row without cells yields
    // null.
    for (int c = 0; c < row.cellCount; ++c) {
        if (row.firstCell[c].x == x) return &row.firstCell[c];
    }
    return row.cellCount > 0 ? &row.firstCell[row.cellCount - 1] : nullptr;
}

bool SameBorder(const Border& a, const Border& b) { return MatchBorders(&a, &b) != 0; }

// The inner rectangle framed one device pixel outside it in light grey.
void DrawInnerBoundary(DrawingContext* context, const DocObject* object) {
    // Both corners are snapped to the device grid before the frame is moved out by one pixel. In
    // the other order the outward step could be rounded away or doubled, and the frame would touch
    // the content or stand off from it.
    RECT r;
    ObjectRectangle(object, &r, 0);
    int32_t left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    SnapToDevice(context, &left, &top);
    SnapToDevice(context, &right, &bottom);
    const int32_t px = PixelX(context), py = PixelY(context);
    FrameRectangle(context, left - px, top - py, right + px, bottom + py, px, py, ThePaintResources()->lightGrey);
}

// An embedded object of another program: its borders and shading, and a blue
// area where its content would be, since this program cannot show it.
void DrawOleObject(Document* document, DrawingContext* context, const OleObject* ole, int printing) {
    // The boundary is a screen aid and never reaches a print.
    if (!printing && (TheDisplayOptions()->viewOptions & kViewOleBoundaries)) DrawInnerBoundary(context, ole);
    RECT inner;
    ObjectRectangle(ole, &inner, 0);
    Shading shading = ole->shading;
    DrawFourBorders(document, context, inner.left, inner.top, inner.right, inner.bottom, ole->borders, &shading,
                    printing);
    // The inner rectangle has already lost the margins; the distances come off on top of that, so
    // the blue area stays inside the borders.
    const RECT content = {inner.left + ole->distances[0], inner.top + ole->distances[1],
                          inner.right - ole->distances[2], inner.bottom - ole->distances[3]};
    // Without room or without stored data only the borders and the shading drawn above remain.
    if (content.right <= content.left || content.bottom <= content.top || !ole->data || ole->dataSize == 0) return;
    if (printing && (document->flags & kDocPrintSkipsBadPictures)) return;
    // The colour has blue in its high byte, in the Windows order, so 0xFF0000 is blue and not red.
    // The brush is made for this one fill and is not a cached one, so it has to be freed below.
    BrushRecord* blue = CreateBrushRecordFrom(kBrushStyleSolid, 0xFF0000, nullptr, 0);
    if (!blue) return;
    FillRectangleWith(context, &content, blue);
    FreeBrushRecord(blue);
}

}  // namespace

// Screen and print have separate options, so a hidden object can be visible in one and absent from
// the other. Either option overrides the object's own hidden flag.
int IsObjectShown(const Document* document, const DocObject* object, int printing) {
    const uint16_t shows = printing ? kDocPrintHiddenObjects : kDocShowHiddenObjects;
    if (document->options & shows) return 1;
    return (object->displayFlags & kObjectHidden) ? 0 : 1;
}

// With outer set the result is the full box; otherwise the inner margins are taken off. An object
// at x 1000 with width 500 and side margins of 20 gives 1020 to 1480. The result is not clamped:
// margins wider than the object put right to the left of left, so code that needs a real area has
// to check for one.
void ObjectRectangle(const DocObject* object, RECT* rect, int outer) {
    *rect = RECT{object->x, object->y, object->x + object->width, object->y + object->height};
    const int16_t* margins = outer ? nullptr : InnerMargins(object);
    if (!margins) return;
    rect->left += margins[0];
    rect->top += margins[1];
    rect->right -= margins[2];
    rect->bottom -= margins[3];
}

void DrawObjectBackground(Document* document, DrawingContext* context, const DocObject* object) {
    // A line is drawn over whatever is there, even when the caller asks for erasing first.
    if (object->kind == kObjectLine) return;
    RECT r;
    ObjectRectangle(object, &r, 1);
    // The two directions are converted separately because a device may have a different resolution
    // across and down.
    const int32_t dx = DeviceLengthToLogicalX(context, kBackgroundMargin);
    const int32_t dy = DeviceLengthToLogicalY(context, kBackgroundMargin);
    r = RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
    FillDocumentBackground(context, &r, document);
}

void DrawFrameBoundary(DrawingContext* context, const TextFrameObject* frame) {
    DrawInnerBoundary(context, frame);
    // The link icons show where the text of a chain comes in and goes on.
    const PaintResources* resources = ThePaintResources();
    RECT r;
    ObjectRectangle(frame, &r, 0);
    const int32_t px = PixelX(context), py = PixelY(context);
    // The icon's point lies 4 + 16 / 2 = 12 device pixels left of the frame's middle. With a
    // middle at 1000 and 15 logical units to a pixel that is 1000 - 180 = 820. The incoming icon
    // is placed 4 pixels above the top edge, the outgoing one a pixel above the bottom edge.
    const int32_t left = (r.left + r.right) / 2 - (4 + kLinkIconSize / 2) * px;
    if (frame->previousFrame && resources->linkIn) DrawIconAtPoint(context, left, r.top - 4 * py, resources->linkIn);
    if (frame->nextFrame && resources->linkOut) DrawIconAtPoint(context, left, r.bottom - py, resources->linkOut);
}

// A frame shows one block of its flow, the one blockIndex names; frames in a chain are tied by
// their previous and next links. Boundary, shading and borders come first in the page's own
// direction, and only then is the context turned and shifted for the text.
int DrawTextFrame(Document* document, DocumentView* view, TextFrameObject* frame, int page, DrawingContext* context,
                  int flags) {
    TextFlow* flow = frame->flow;
    // A frame with no flow, or whose block has not been laid out or is gone, draws nothing at all,
    // not even its borders.
    if (!flow || frame->blockIndex < 0 || frame->blockIndex >= flow->pageCount) return kPaintNothing;
    const int printing = (flags & kDrawPrinting) ? 1 : 0;
    // Note frames show no boundary: they belong to the page's note area.
    if (!printing && (TheDisplayOptions()->viewOptions & kViewFrameBoundaries) && !(frame->fitModes & kNoteFrameBits))
        DrawFrameBoundary(context, frame);
    RECT inner;
    ObjectRectangle(frame, &inner, 0);
    // A local copy, so that the field shading can replace it for this drawing without changing the
    // frame.
    Shading shading = frame->shading;
    if ((document->options & kDocShadeFields) && (frame->flags & kObjectInline) && shading.pattern == 0)
        shading = FieldShading();
    DrawFourBorders(document, context, inner.left, inner.top, inner.right, inner.bottom, frame->borders, &shading,
                    printing);
    const PageRecord& block = flow->pageRecords[frame->blockIndex];
    // Stays null unless the frame asks for its text to run around the page's objects and the page
    // number is valid; the range test has to come before the page array is indexed.
    PageObjectList* avoid = nullptr;
    if ((frame->flags & kObjectTextAvoidsPageObjects) && document->pages && page >= 0 &&
        page < document->mainFlow->pageCount)
        avoid = &document->pages[page];
    // The turn starts only here, after the borders, so rotation moves the text and leaves the
    // frame's lines where they are.
    SetContextOrientation(context, frame->rotation);
    POINT origin;
    // The block's records keep the coordinates of the flow. Shifting the origin by the block's
    // corner lets DrawFlowBlock use them unchanged.
    OffsetLogicalOrigin(context, -block.rect[0], -block.rect[1], &origin);
    const int result = DrawFlowBlock(flow, view, page, frame->blockIndex, context, avoid, frame, flags);
    // Undone in the reverse order of the setup. The orientation goes back to 0 and not to a
    // remembered value, so the code that follows starts unturned.
    SetContextLogicalOrigin(context, origin.x, origin.y, nullptr);
    SetContextOrientation(context, 0);
    return result;
}

// Expects the logical origin at the top left of the first row to be drawn, since y starts at 0
// there whatever firstRow is.
void DrawTableGridLines(Document* document, DrawingContext* context, const Table* table, int firstRow, int count) {
    const bool whitePage = document->backgroundColour == 15 + 1;
    BrushRecord* brush = whitePage ? ThePaintResources()->white : ThePaintResources()->lightGrey;
    const int32_t px = PixelX(context), py = PixelY(context);
    int32_t y = 0;
    for (int r = firstRow; r < firstRow + count; ++r) {
        const TableRow& row = table->rows[r];
        const int32_t height = TableRowHeight(row);
        for (int c = 0; c < row.cellCount; ++c) {
            const TableCell& cell = row.firstCell[c];
            // A cell's x includes its row's offset. Taking it off puts the cell at its place
            // relative to the row's start, the same sum that DrawCellBorders and DrawTableRows
            // use; the three must agree or lines and text drift apart.
            const int32_t left = cell.x - row.xOffset, right = left + cell.width;
            // The right and bottom lines start on the cell's far edge and so reach one pixel
            // beyond it, which is why DrawTable widens its visible area by a pixel.
            const RECT lines[4] = {{left, y, left + px, y + height},
                                   {right, y, right + px, y + height},
                                   {left, y, right, y + py},
                                   {left, y + height, right, y + height + py}};
            // The loop works on copies because RectToDevice changes the rectangle it is given.
            for (RECT line : lines) {
                RectToDevice(context, &line);
                FillRectangleWith(context, &line, brush);
            }
            if ((cell.flags & kCellKindMask) == kCellNestedTable && cell.nested) {
                POINT origin;
                // The nested table starts its own coordinates at 0, so the origin moves to the
                // cell's corner for the recursion and comes back right after it. Otherwise the
                // remaining cells of this row would be shifted too.
                OffsetLogicalOrigin(context, -left, -y, &origin);
                DrawTableGridLines(document, context, cell.nested, 0, cell.nested->rowCount);
                SetContextLogicalOrigin(context, origin.x, origin.y, nullptr);
            }
        }
        y += height;
    }
}

// Works through the rows from y 0 like the grid lines. Sides are indexed 0 top, 1 bottom, 2 left,
// 3 right. For a cell it first finds the top line to use, then whether the lines run on into
// neighbouring cells, and last draws the four lines with their corners adapted to that.
void DrawCellBorders(Document* document, DrawingContext* context, const Table* table, int firstRow, int count,
                     int printing) {
    int32_t y = 0;
    const Border none = {};
    for (int r = firstRow; r < firstRow + count; ++r) {
        const TableRow& row = table->rows[r];
        const int32_t height = TableRowHeight(row), bottom = y + height;
        const bool lastRow = r + 1 == table->rowCount;
        const TableRow* below = lastRow ? nullptr : &table->rows[r + 1];
        // A block ends where the next row goes into another page column or has another offset,
        // because the lines of the two rows then no longer meet.
        const bool lastOfBlock = lastRow || below->pageColumn != row.pageColumn || below->xOffset != row.xOffset;
        // A row that starts a new block borrows its top line from the row above.
        const TableRow* above = r > 0 && r == firstRow ? &table->rows[r - 1] : nullptr;
        for (int c = 0; c < row.cellCount; ++c) {
            const TableCell& cell = row.firstCell[c];
            const CellBorders* borders = CellBordersOf(document, cell);
            if (!borders) continue;
            const int32_t left = cell.x - row.xOffset, right = left + cell.width;
            const RECT area = {left, y, right, bottom};
            // The shading goes down before the cell's lines, which would otherwise be painted
            // over.
            FillShading(document, context, &area, &borders->shading, printing);
            const Border& ownTop = borders->sides[0];
            const Border* top = &ownTop;
            int32_t topY = y;
            const TableCell* topSource = &cell;
            const TableRow* topRow = &row;
            if (!Present(ownTop) && above) {
                if (const TableCell* over = CellAt(*above, cell.x)) {
                    if (const CellBorders* overBorders = CellBordersOf(document, *over)) {
                        // The borrowed line is the bottom line of the cell above, moved up by its
                        // own width. With a width of 20 and y at 0 it starts at -20, just above
                        // the row. From here on topSource and topRow name the cell the line came
                        // from, so its neighbour is sought in the right row.
                        top = &overBorders->sides[1];
                        topY = y - BorderWidth(top);
                        topSource = over;
                        topRow = above;
                    }
                }
            }
            const Border& bottomBorder = borders->sides[1];
            const Border &leftBorder = borders->sides[2], &rightBorder = borders->sides[3];
            const TableCell* next = c + 1 < row.cellCount ? &row.firstCell[c + 1] : nullptr;
            const TableCell* nextOfTop = nullptr;
            // The cells of a row lie next to each other in memory, so the pointer difference is
            // the cell's index in the row that supplied the line.
            const int topIndex = static_cast<int>(topSource - topRow->firstCell);
            if (topIndex + 1 < topRow->cellCount) nextOfTop = &topRow->firstCell[topIndex + 1];
            const CellBorders* nextTopBorders = nextOfTop ? CellBordersOf(document, *nextOfTop) : nullptr;
            // Compares like with like: the neighbour's top side when the line is this row's own,
            // its bottom side when the line was borrowed from above.
            const bool topContinues = nextTopBorders && SameBorder(nextTopBorders->sides[topRow == &row ? 0 : 1], *top);
            const CellBorders* nextBorders = next ? CellBordersOf(document, *next) : nullptr;
            const bool bottomContinues = nextBorders && SameBorder(nextBorders->sides[1], bottomBorder);
            const CellBorders* previousBorders = c > 0 ? CellBordersOf(document, row.firstCell[c - 1]) : nullptr;
            const bool bottomContinuesLeft = previousBorders && SameBorder(previousBorders->sides[1], bottomBorder);
            // True when the cell below, in the same block, has the same left and right borders, so
            // that the vertical lines pass straight through the row boundary.
            bool innerJoint = false;
            if (!lastOfBlock) {
                const TableCell* under = CellAt(*below, cell.x);
                const CellBorders* underBorders = under ? CellBordersOf(document, *under) : nullptr;
                innerJoint = underBorders && SameBorder(underBorders->sides[2], leftBorder) &&
                             SameBorder(underBorders->sides[3], rightBorder);
            }
            // When the top line runs on into the next cell the right border is passed as none, so
            // the line is not fitted to a corner there.
            DrawHorizontalBorder(context, left, right, topY, top, &leftBorder, topContinues ? &none : &rightBorder,
                                 BorderBrush(top), kBorderSideTop);
            int bottomSide = 0;
            // Where vertical lines pass through, the bottom line gives way at an end that has no
            // matching bottom line beside it. An end that continues into a neighbour is not
            // shortened.
            if (innerJoint) {
                if (!bottomContinuesLeft) bottomSide |= kBorderShortenStart;
                if (!bottomContinues) bottomSide |= kBorderShortenEnd;
            }
            DrawHorizontalBorder(context, left, right, bottom, &bottomBorder, &leftBorder,
                                 bottomContinues ? &none : &rightBorder, BorderBrush(&bottomBorder), bottomSide);
            // The counterpart of the shortening above: at the same corner the vertical line is
            // told that there is no bottom border, so that only one of the two lines claims the
            // joint. Both conditions must stay in step.
            const bool leftOutBottom = innerJoint && !bottomContinuesLeft;
            DrawVerticalBorder(context, left, topY, bottom, &leftBorder, top, leftOutBottom ? &none : &bottomBorder,
                               BorderBrush(&leftBorder), 0);
            // Four outcomes: 1 when neither horizontal line continues to the right,
            // kBorderShortenStart when only the top one does, kBorderShortenEnd when only the
            // bottom one does, and 6 when both do.
            int rightSide = 1;
            if (topContinues) rightSide = kBorderShortenStart;
            if (bottomContinues) rightSide = rightSide == kBorderShortenStart ? 6 : kBorderShortenEnd;
            const bool rightOutBottom = innerJoint && !bottomContinues;
            DrawVerticalBorder(context, right, topY, bottom, &rightBorder, top, rightOutBottom ? &none : &bottomBorder,
                               BorderBrush(&rightBorder), rightSide);
            // Borders of nested tables are drawn here, all levels in one pass. DrawTableRows
            // relies on this and does not draw them again when it goes into a nested table.
            if ((cell.flags & kCellKindMask) == kCellNestedTable && cell.nested) {
                POINT origin;
                OffsetLogicalOrigin(context, -left, -y, &origin);
                DrawCellBorders(document, context, cell.nested, 0, cell.nested->rowCount, printing);
                SetContextLogicalOrigin(context, origin.x, origin.y, nullptr);
            }
        }
        y = bottom;
    }
}

// Expects the origin at the top left of firstRow. Lines and shading come first, then the cells'
// contents, then the inverted selection. Without a view there is no document, and the lines are
// left out.
int DrawTableRows(DocumentView* view, Table* table, int page, int firstRow, int count, DrawingContext* context,
                  int flags, bool tableObject) {
    if (firstRow < 0 || firstRow >= table->rowCount) return kPaintDone;
    // Subtracting instead of adding firstRow and count keeps a very large count from overflowing.
    if (count > table->rowCount - firstRow) count = table->rowCount - firstRow;
    Document* document = view ? view->document : nullptr;
    const int printing = (flags & kDrawPrinting) ? 1 : 0;
    if (tableObject && document) {
        // The grid goes under the borders, so a real border covers the grid line at its place.
        if (!printing && (TheDisplayOptions()->viewOptions & kViewGridLines))
            DrawTableGridLines(document, context, table, firstRow, count);
        DrawCellBorders(document, context, table, firstRow, count, printing);
    }
    int32_t y = 0;
    for (int r = firstRow; r < firstRow + count; ++r) {
        const TableRow& row = table->rows[r];
        for (int c = 0; c < row.cellCount; ++c) {
            TableCell& cell = row.firstCell[c];
            POINT origin;
            // A cell's contents are laid out from its own corner. The origin is put back before
            // the result is tested, so the early return below leaves the context as it was.
            OffsetLogicalOrigin(context, -(cell.x - row.xOffset), -y, &origin);
            int result = kPaintDone;
            if ((cell.flags & kCellKindMask) == kCellText && cell.flow) {
                result = DrawFlowBlock(cell.flow, view, page, 0, context, nullptr, nullptr, flags);
            } else if ((cell.flags & kCellKindMask) == kCellNestedTable && cell.nested) {
                // tableObject is false because DrawTableGridLines and DrawCellBorders have already
                // gone through the nested tables.
                result = DrawTableRows(view, cell.nested, page, 0, cell.nested->rowCount, context, flags, false);
            }
            SetContextLogicalOrigin(context, origin.x, origin.y, nullptr);
            // An empty cell reports kPaintNothing, which is no reason to stop. Other results end
            // the table at once, without the selection.
            if (result != kPaintDone && result != kPaintNothing) return result;
        }
        y += TableRowHeight(row);
    }
    // Inverting must come after the text, since it turns over what is already on the surface.
    InvertSelectedCells(view, table, table, firstRow, count, context, flags);
    return kPaintDone;
}

void InvertSelectedCells(DocumentView* view, const Table* table, Table* drawn, int firstRow, int count,
                         DrawingContext* context, int flags) {
    // Repeated header rows are copies and do not show the selection a second time. Comparing with
    // the view's current table also keeps a nested table from taking over the selection of the one
    // around it.
    if ((flags & (kDrawPrinting | kDrawRepeatedRows)) || !view || !IsTextTool(view) || !view->selectionShown ||
        view->selectionKind != kSelectionCells || view->currentTable != table)
        return;
    // The selection may have been dragged upwards, so its rows are sorted and then cut to the rows
    // drawn. A selection from row 7 up to row 3, with rows 5 and 6 drawn, gives 5 to 6. If nothing
    // overlaps, top ends up greater than bottom and nothing is inverted.
    const int top = std::max(std::min(view->cellRow, view->cellEndRow), firstRow);
    const int bottom = std::min(std::max(view->cellRow, view->cellEndRow), firstRow + count - 1);
    // The drawn table's rows start at firstRow, or at its row 0 for a row's part.
    const int shift = drawn == table ? 0 : firstRow;
    if (top <= bottom)
        InvertCellRange(context, view, drawn, top - shift, view->cellColumn, bottom - shift, view->cellEndColumn,
                        firstRow - shift);
}

// A part within the table's rows draws that single row, with the header rows above it where they
// repeat. Any other part, such as the -1 from DrawGroup, draws the whole table in the object's
// inner rectangle.
int DrawTable(Document*, DocumentView* view, DocObject* object, int page, DrawingContext* context, int flags,
              int part) {
    Table* table = static_cast<TableObject*>(object)->table;
    if (!table || table->rowCount <= 0) return kPaintNothing;
    RECT area;
    ObjectRectangle(object, &area, 0);
    int first = 0, count = table->rowCount, headers = 0;
    int32_t headerHeight = 0;
    if (part >= 0 && part < table->rowCount) {
        first = part;
        count = 1;
        // The row stands where its line placed it, the cells' text with it;
        // its line holds room above it for the header rows when it starts a column.
        const TableRow& row = table->rows[part];
        if (row.flags & kRowRepeatsHeader) headers = HeaderRowCount(table, &headerHeight);
        const int32_t y = row.position[0];
        // The area begins above the row by the height of the headers. A row at 5000 with a height
        // of 300 and headers of 600 gives 4400 to 5300: the headers are drawn from 4400 and the
        // row still lands on 5000.
        area = RECT{row.xOffset, y - headerHeight, row.xOffset + std::max(table->width, object->width),
                    y + TableRowHeight(row)};
    }
    area.right += PixelX(context);
    area.bottom += PixelY(context);
    // Being out of sight counts as done, so the caller goes on with its other objects.
    if (!IsRectangleVisible(context, &area)) return kPaintDone;
    POINT origin;
    // Keeps the origin from before both moves. The second move below passes no place to store it,
    // so one restore at the end undoes the two together.
    OffsetLogicalOrigin(context, -area.left, -area.top, &origin);
    int result = kPaintDone;
    if (headers > 0) {
        // The extra flag keeps InvertSelectedCells from marking the repeated headers.
        result = DrawTableRows(view, table, page, 0, headers, context, flags | kDrawRepeatedRows, true);
        OffsetLogicalOrigin(context, 0, -headerHeight, nullptr);
    }
    if (result == kPaintDone) result = DrawTableRows(view, table, page, first, count, context, flags, true);
    SetContextLogicalOrigin(context, origin.x, origin.y, nullptr);
    return result;
}

// Returns 1 only for a Yes. The screen message has just the stop icon and no yes/no buttons, so it
// serves as a notice; the print message is a real question. The text names the file without its
// folders.
int AskSkipMissingPicture(HWND owner, const PictureRef* picture, int printing) {
    char name[kPicturePathSize];
    FileNameOfPath(picture->path, name);
    const int answer =
        ReportFormattedMessage(owner, printing ? kTextPictureMissingPrintAnyway : kTextPictureCannotBeShown,
                               kTextGeneralErrorCaption, printing ? kMessageBoxStopYesNo : kMessageBoxStopIcon, name);
    return answer == kAnswerYes ? 1 : 0;
}

namespace {

// The picture, turned by its object's rotation, fills the area with its box.
int DrawTurnedPicture(DrawingContext* context, PictureObject* picture, const RECT& area) {
    // Angles are in hundredths of a degree, so 36000 is a full turn.
    const int32_t turn = picture->rotation % 36000;
    int32_t width = area.right - area.left, height = area.bottom - area.top;
    // True for 9000 and 27000. The picture is drawn with its sides exchanged: an area of 3000 by
    // 2000 asks for 2000 by 3000, which covers 3000 by 2000 once turned.
    if (turn % 18000 == 9000) {
        std::swap(width, height);
    } else if (turn % 9000 != 0 && picture->extent[0] > 0 && picture->extent[1] > 0) {
        // At a slanted angle the area is only the box around the turned picture, and the picture's
        // own size cannot be had by a swap. The stored extent is used if it is positive, otherwise
        // the area's size.
        width = picture->extent[0];
        height = picture->extent[1];
    }
    picture->picture.rotation = static_cast<uint16_t>(turn);
    RECT box;
    // Turning about the origin can put part of the box at negative coordinates. Taking off the
    // box's left and top brings its corner onto the area's corner.
    GetRotatedBounds(0, 0, width, height, turn, &box);
    return DrawPicture(context, &picture->picture, area.left - box.left, area.top - box.top, width, height);
}

}  // namespace

int DrawPictureObject(Document* document, DocumentView* view, DocObject* object, DrawingContext* context, int flags) {
    auto* picture = static_cast<PictureObject*>(object);
    const int printing = (flags & kDrawPrinting) ? 1 : 0;
    RECT inner;
    ObjectRectangle(object, &inner, 0);
    // The picture area turns with the page: its corner goes where the turns put it.
    const POINT corner = Turned(context, POINT{inner.left, inner.top});
    POINT origin;
    OffsetLogicalOrigin(context, -corner.x, -corner.y, &origin);
    // From here on coordinates count from the picture's inner corner, for the picture and the
    // borders alike.
    const RECT area = {0, 0, inner.right - inner.left, inner.bottom - inner.top};
    // The picture stands inside its inner margins, which hold its lines.
    const int16_t* insets = picture->insets;
    const RECT content = {area.left + insets[0], area.top + insets[1], area.right - insets[2], area.bottom - insets[3]};
    int result = kPaintDone;
    const uint16_t asBoxes = printing ? kDocPrintDraft : kDocPicturesAsBoxes;
    // A picture is taken as missing only while both the document's option and the object's flag
    // are set. Clearing the document's option alone is enough to make its pictures be tried again.
    if ((document->flags & asBoxes) ||
        ((document->options & kDocPictureMissing) && (object->flags & kObjectPictureMissing))) {
        FillLightGrey(context, &area);
    } else if (!(printing && (document->flags & kDocPrintSkipsBadPictures))) {
        // Lines wider than the picture leave it no room: nothing of it shows, and nothing is missing.
        const bool room = content.right > content.left && content.bottom > content.top;
        // The order matters: without room DrawPicture is not called, so its failure cannot be
        // mistaken for a missing file.
        if (room && !DrawTurnedPicture(context, picture, content)) {
            if (!printing) {
                object->flags |= kObjectPictureMissing;
                // Tested before the option is set below, so the status text is posted for the
                // first missing picture and not repeated for the next ones.
                if (!(document->options & kDocPictureMissing))
                    TheDisplayOptions()->pendingStatusText = kTextPicturesMissing;
                document->options |= kDocPictureMissing;
                FillLightGrey(context, &area);
                // Repaints the whole window; on that pass the marked picture takes the grey box
                // branch above and is not tried again.
                if (view && view->window) InvalidateRect(view->window, nullptr, TRUE);
                SetIdleTargetWindow(TheProgramFacts()->frameWindow);
            } else if (!IsProgramUnattended()) {
                // A print at start-up has no one to answer: there the picture is just left out.
                if (!AskSkipMissingPicture(nullptr, &picture->picture, 1))
                    result = kPaintNothing;
                else
                    document->flags |= kDocPrintSkipsBadPictures;
            }
        }
    }
    // The borders come after the picture and lie on top of it where they meet. They are also drawn
    // around a grey box or a picture left out.
    if (result == kPaintDone)
        DrawFourBorders(document, context, area.left, area.top, area.right, area.bottom, picture->borders, nullptr,
                        printing);
    SetContextLogicalOrigin(context, origin.x, origin.y, nullptr);
    return result;
}

void DrawLineObject(Document* document, DrawingContext* context, const DocObject* object) {
    const auto* line = static_cast<const LineObject*>(object);
    PenRecord* pen = GetCachedPen(document, line->lineWidth, line->colour);
    // Without a pen the line is left out; there is no result to tell the caller.
    if (!pen) return;
    int32_t points[4];
    LineObjectEndpoints(line, points);
    SelectPenRecord(context, pen);
    SetContextPen(context, pen);
    MovePenTo(context, points[0], points[1]);
    DrawLineTo(context, points[2], points[3]);
}

// Fills first, then frames. A double border takes two frames, the outer one with outerWidth and
// the inner one with width.
void DrawSquareBox(Document* document, DrawingContext* context, const RECT* rect, const Border* border,
                   const Shading* shading, int printing) {
    FillShading(document, context, rect, shading, printing);
    if (!border || !Present(*border)) return;
    BrushRecord* brush = BorderBrush(border);
    const int32_t outer = OuterThickness(*border);
    FrameRectangle(context, rect->left, rect->top, rect->right, rect->bottom, outer, outer, brush);
    if (border->kind != kBorderDouble) return;
    // With an outer line of 30 and a gap of 20 the inner frame is set in by 50 on all sides. A box
    // of 100 or less in either direction has no room for it and keeps only the outer frame.
    const int32_t inset = border->outerWidth + border->gap;
    if (rect->right - rect->left <= 2 * inset || rect->bottom - rect->top <= 2 * inset) return;
    FrameRectangle(context, rect->left + inset, rect->top + inset, rect->right - inset, rect->bottom - inset,
                   border->width, border->width, brush);
}

namespace {

using ShapeCall = void (*)(DrawingContext*, const RECT*, int32_t, int32_t, PenRecord*, BrushRecord*);

// Gives the round rectangle the common ShapeCall form, so that DrawOutlinedShape can draw either
// shape without knowing which.
void RoundShape(DrawingContext* c, const RECT* r, int32_t w, int32_t h, PenRecord* pen, BrushRecord* brush) {
    DrawRoundRectangle(c, r->left, r->top, r->right, r->bottom, w, h, pen, brush);
}

// Takes the corner sizes only to fit ShapeCall and ignores them.
void EllipseShape(DrawingContext* c, const RECT* r, int32_t, int32_t, PenRecord* pen, BrushRecord* brush) {
    DrawEllipse(c, r->left, r->top, r->right, r->bottom, pen, brush);
}

// Fill and outer outline are made in one shape call, unlike DrawSquareBox, which fills and frames
// separately. Without a border the null pen keeps the fill from getting an outline, and without a
// brush as well nothing is drawn.
void DrawOutlinedShape(Document* document, DrawingContext* context, const RECT* rect, int32_t w, int32_t h,
                       const Border* border, const Shading* shading, int printing, ShapeCall shape) {
    BrushRecord* brush = ShadingBrush(document, shading, printing);
    if (!border || !Present(*border)) {
        if (brush) shape(context, rect, w, h, CachedPen(kPenNull), brush);
        return;
    }
    const int32_t outer = OuterThickness(*border);
    shape(context, rect, w, h, GetCachedPen(document, outer, border->colour), brush);
    if (border->kind != kBorderDouble) return;
    const int32_t inset = outer + border->gap;
    const RECT inner = {rect->left + inset, rect->top + inset, rect->right - inset, rect->bottom - inset};
    if (inner.right <= inner.left || inner.bottom <= inner.top) return;
    // No brush this time: a fill would cover the gap and the shading already drawn. The corner
    // sizes are those of the outer shape.
    shape(context, &inner, w, h, GetCachedPen(document, border->width, border->colour), nullptr);
}

}  // namespace

void DrawRoundedBox(Document* document, DrawingContext* context, const RECT* rect, int32_t cornerWidth,
                    int32_t cornerHeight, const Border* border, const Shading* shading, int printing) {
    DrawOutlinedShape(document, context, rect, cornerWidth, cornerHeight, border, shading, printing, RoundShape);
}

void DrawEllipseBox(Document* document, DrawingContext* context, const RECT* rect, const Border* border,
                    const Shading* shading, int printing) {
    DrawOutlinedShape(document, context, rect, 0, 0, border, shading, printing, EllipseShape);
}

int DrawRectangleObject(Document* document, DrawingContext* context, const DocObject* object, int printing) {
    const auto* shape = static_cast<const ShapeObject*>(object);
    RECT r;
    ObjectRectangle(object, &r, 0);
    RectToDevice(context, &r);
    // One nonzero corner size is enough to take the rounded path.
    if (shape->cornerWidth || shape->cornerHeight)
        DrawRoundedBox(document, context, &r, shape->cornerWidth, shape->cornerHeight, &shape->outline, &shape->fill,
                       printing);
    else
        DrawSquareBox(document, context, &r, &shape->outline, &shape->fill, printing);
    return kPaintDone;
}

int DrawEllipseObject(Document* document, DrawingContext* context, const DocObject* object, int printing) {
    const auto* shape = static_cast<const ShapeObject*>(object);
    RECT r;
    ObjectRectangle(object, &r, 0);
    DrawEllipseBox(document, context, &r, &shape->outline, &shape->fill, printing);
    return kPaintDone;
}

// Finds the rule's length and its offset within the object's width, then draws it flat or raised.
// Alignment 1 puts it at the right, 2 in the middle, and other values leave it at the left.
void DrawHorizontalRule(Document* document, DrawingContext* context, const DocObject* object) {
    const auto* rule = static_cast<const RuleObject*>(object);
    const int32_t width = object->width;
    int32_t length, offset = 0;
    if (rule->ruleFlags & kRuleWidthPercent) {
        // For 40 percent of a width of 5000 the length is 2000. The rest is 60 percent, so the
        // offset is 60 * 5000 / 100 = 3000 at the right and 60 * 5000 / 200 = 1500 in the middle.
        length = rule->ruleWidth * width / 100;
        if (rule->alignment == 1) offset = (100 - rule->ruleWidth) * width / 100;
        if (rule->alignment == 2) offset = (100 - rule->ruleWidth) * width / 200;
    } else {
        length = rule->ruleWidth;
        if (rule->alignment == 1) offset = width - length;
        if (rule->alignment == 2) offset = (width - length) / 2;
    }
    const int32_t left = object->x + offset + rule->margins[0], top = object->y + rule->margins[1];
    RECT r = {left, top, left + length - 2 * rule->margins[0], top + rule->thickness};
    RectToDevice(context, &r);
    if (rule->ruleFlags & kRuleRaisedMask) {
        FillRectangleWith(context, &r, GetPaletteBrush(nullptr, rule->colours[0]));
        return;
    }
    // A raised line: light edges up and left, dark edges down and right.
    r.bottom -= 1;
    SetContextPen(context, GetCachedPen(document, 1, rule->colours[0]));
    // The four edges form one path. The pen is placed once, and the dark edges go on from where
    // the light ones ended, so the order of these calls cannot be changed without moving the pen
    // again.
    MovePenTo(context, r.left, r.bottom);
    DrawLineTo(context, r.left, r.top);
    DrawLineTo(context, r.right + 1, r.top);
    SetContextPen(context, GetCachedPen(document, 1, rule->colours[1]));
    DrawLineTo(context, r.right + 1, r.bottom);
    DrawLineTo(context, r.left, r.bottom);
}

// Members are drawn in list order, so a later one covers an earlier one. They get no clip of their
// own; one set for the group by DrawObject is still in force. Unlike a table's cells, a member
// that returns kPaintNothing ends the group.
int DrawGroup(Document* document, DocumentView* view, DocObject* group, DrawingContext* context, int flags) {
    for (DocObject* member = static_cast<GroupObject*>(group)->firstMember; member; member = member->next) {
        const int result = DrawObject(document, view, member, member->page, context, flags, -1, nullptr);
        if (result != kPaintDone) return result;
    }
    return kPaintDone;
}

int DrawObject(Document* document, DocumentView* view, DocObject* object, int page, DrawingContext* context, int flags,
               int part, const RECT* clip) {
    const int printing = (flags & kDrawPrinting) ? 1 : 0;
    // A hidden object counts as done, so a group goes on to its next member.
    if (!IsObjectShown(document, object, printing)) return kPaintDone;
    bool clipped = false;
    if (clip) {
        RECT r;
        ObjectRectangle(object, &r, 1);
        // The clip is set only if the outer box sticks out of it. If the state cannot be saved the
        // object is drawn without the clip, because there would be no way to take it off again.
        if ((r.left < clip->left || r.right > clip->right || r.top < clip->top || r.bottom > clip->bottom) &&
            SaveContextState(context)) {
            IntersectClipRectangle(context, clip->left, clip->top, clip->right, clip->bottom);
            clipped = true;
        }
    }
    // Comes after the clip, so the erased rim of a clipped object stays inside it too.
    if (flags & kDrawEraseFirst) DrawObjectBackground(document, context, object);
    int result;
    switch (object->kind) {
        case kObjectTextFrame:
            result = DrawTextFrame(document, view, static_cast<TextFrameObject*>(object), page, context, flags);
            break;
        case kObjectTable:
            result = DrawTable(document, view, object, page, context, flags, part);
            break;
        case kObjectPicture:
            result = DrawPictureObject(document, view, object, context, flags);
            break;
        case kObjectLine:
            DrawLineObject(document, context, object);
            result = kPaintDone;
            break;
        case kObjectRectangle:
            result = DrawRectangleObject(document, context, object, printing);
            break;
        case kObjectEllipse:
            result = DrawEllipseObject(document, context, object, printing);
            break;
        case kObjectGroup:
            result = DrawGroup(document, view, object, context, flags);
            break;
        case kObjectRule:
            DrawHorizontalRule(document, context, object);
            result = kPaintDone;
            break;
        case kObjectOle:
            DrawOleObject(document, context, static_cast<const OleObject*>(object), printing);
            result = kPaintDone;
            break;
        case kObjectCheckBox:
            // The field drawing functions answer nonzero for success, which has to be turned into
            // a paint result.
            result = DrawCheckBoxField(object, view, context, printing) ? kPaintDone : kPaintNothing;
            break;
        case kObjectDropDown:
            result = DrawDropDownField(object, view, context, printing) ? kPaintDone : kPaintNothing;
            break;
        default:
            result = kPaintNothing;
            break;
    }
    // Pairs with SaveContextState above. The cases of the switch leave by break and not by return,
    // so that this is always reached; a new kind has to do the same.
    if (clipped) RestoreContextState(context, -1);
    return result;
}
