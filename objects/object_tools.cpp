// Interim service: the object tools' presses, drags and rubber band, until the objects are built.
#include "objects/object_tools.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/numbers/muldiv.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "dialogs/file_dialog.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/object_moves.h"
#include "document/objects/text_frames.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_objects.h"
#include "layout/formatter/layout_records.h"
#include "layout/painter/view_painter.h"
#include "objects/form_field_clicks.h"
#include "objects/form_field_object.h"
#include "objects/object_drag_state.h"
#include "objects/object_drags.h"
#include "objects/object_hits.h"
#include "objects/object_kinds.h"
#include "objects/object_lifecycle.h"
#include "objects/object_placement.h"
#include "objects/object_selection.h"
#include "objects/object_snapping.h"
#include "objects/picture_objects.h"
#include "objects/selectable_objects.h"
#include "objects/shape_objects.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/help.h"
#include "platform/windows/popup_menus.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "views/cursor/selection.h"
#include "views/cursor/selection_visibility.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/window/view_context.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr uint8_t kSelectedBit = 0x01;
constexpr int16_t kCornerSize = 300;  // a rounded rectangle's corners
// The text around a shape keeps this far off; the band also holds the
// handles of the outer box, apart from those of the shape itself.
constexpr int16_t kShapeMargin = 120;
constexpr int16_t kSmallestShape = 12;  // a band narrower and lower than this makes no shape
// Menu commands start at 1 because a menu tracked with TPM_RETURNCMD returns 0 when nothing is
// picked.
constexpr UINT kFirstEntryCommand = 1;
constexpr int32_t kWholeChain = 0x7FFF;

// The rubber band of the insert tools while it is shown.
bool outlinesShown = false;

// Width and height may be negative. An object at x 500 with width -200 gives left 300 and right
// 500.
void Normalised(const DocObject* object, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    *left = std::min(object->x, object->x + object->width);
    *right = std::max(object->x, object->x + object->width);
    *top = std::min(object->y, object->y + object->height);
    *bottom = std::max(object->y, object->y + object->height);
}

// The distance is the larger of the horizontal and vertical gaps, and 0 inside the rectangle. For
// a rectangle from 100 to 200 both ways, the point (210, 230) has gaps of 10 and 30, so the result
// is 30.
int32_t DistanceTo(const DocObject* object, int32_t x, int32_t y) {
    int32_t left, top, right, bottom;
    Normalised(object, &left, &top, &right, &bottom);
    const int32_t dx = x < left ? left - x : (x > right ? x - right : 0);
    const int32_t dy = y < top ? top - y : (y > bottom ? y - bottom : 0);
    return std::max(dx, dy);
}

// Null for a page that does not exist, which the callers also use as their test of the page
// number.
PageObjectList* PageList(DocumentView* view, int page) {
    Document* document = view->document;
    if (!document->pages || page < 0 || page >= document->mainFlow->pageCount) return nullptr;
    return &document->pages[page];
}

bool Selectable(const DocObject* object) { return !(object->displayFlags & kObjectHidden); }

// Counts the bits afresh instead of adjusting the old number, so the result does not depend on
// what the count was before.
void CountSelected(DocumentView* view) {
    int32_t limit = 0, count = 0;
    for (DocObject* o = GetSelectableObjects(view, &limit); o && limit != 0; o = o->next, --limit)
        if (o->selected & kSelectedBit) ++count;
    view->selectedObjectCount = count;
}

// The last object of a page's chain: new objects go on top.
DocObject* LastOfChain(PageObjectList* list) {
    // A missing list or an empty chain gives null, and the new object is then linked without a
    // predecessor.
    DocObject* last = list ? list->objects : nullptr;
    while (last && last->next) last = last->next;
    return last;
}

// Enters a made object into the document and its page, and selects it alone.
int PlaceNewObject(Document* document, DocumentView* view, DocObject* object, int page) {
    // The page link comes first and is taken back when the object list refuses the object. After a
    // 0 the object is in neither, and the caller still owns it and must free it.
    PageObjectList* list = PageList(view, page);
    if (!list || !LinkObjectToPage(document, object, LastOfChain(list), page, 0)) return 0;
    if (!AddObject(document, object, kAddObjectRenumber)) {
        UnlinkObjectFromPage(document, object);
        return 0;
    }
    SelectNewObject(document, view, object, page);
    return 1;
}

// The list of a drop-down opens at the field's inner bottom-right corner
// (window pixels), or at the pen when the field cannot be placed.
POINT FieldMenuCorner(DocumentView* view, const FormFieldObject* field) {
    POINT corner = {ThePointerState().lastX, ThePointerState().lastY};
    Document* document = view->document;
    TextFlow* flow = document->mainFlow;
    int block = field->page;
    if (field->flags & kObjectInline) {
        const Paragraph* anchor = field->anchorParagraph;
        // The recorded line may lie beyond the paragraph's present lines; reading its page would
        // then run past the line array, so the pen position is used.
        if (!field->anchorFlow || !anchor || field->anchorLine >= anchor->lineCount) return corner;
        flow = field->anchorFlow;
        block = LinePage(anchor->lines[field->anchorLine]);
    }
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return corner;
    // The transform maps the block's page coordinates to the window, so the corner can be worked
    // out in page units first. With x 1000, width 800 and a right margin of 50, the corner lies at
    // 1750 before it is transformed.
    if (SetFrameTransform(flow, view, block, context)) {
        POINT p = {field->x + field->width - field->margins[2], field->y + field->height - field->margins[3]};
        TransformPoints(context, &p, 1);
        corner = p;
    }
    ReleaseViewDC(view);
    return corner;
}

// A picture tool's press without a drag (units each way at most).
constexpr int32_t kPictureClick = 4;
constexpr int32_t kPictureFrameMargin = 120;
constexpr int32_t kHelpTopicPictureTool = 6020;

// The page list is required as well as the record, because the inserted picture is linked into
// that list afterwards.
const PageRecord* MainPageRecord(Document* document, int page) {
    const TextFlow* main = document->mainFlow;
    if (!main || !main->pageRecords || !document->pages || page < 0 || page >= main->pageCount) return nullptr;
    return &main->pageRecords[page];
}

}  // namespace

// The object must already be linked to the page. The selection marks are hidden before the
// selection changes and shown again only when the new state is complete.
void SelectNewObject(Document* document, DocumentView* view, DocObject* object, int page) {
    MarkDocumentChanged(document);
    SetSelectionVisible(view, 0);
    view->currentPage = page;
    SelectViewObject(view, object, 0);
    // SelectViewObject adjusts the count step by step; this recount settles it from the selected
    // bits of the chain.
    CountSelected(view);
    SyncObjectSelection(view);
    InvalidateObject(document, object);
    SetSelectionVisible(view, 1);
}

// One shared border, built on the first call. A change made through the pointer affects the shapes
// created later, while existing ones hold their own copies of its values.
Border* TheDefaultObjectBorder() {
    static Border border = [] {
        Border b;
        InitBorders(&b, 1);
        b.kind = kBorderSingle;
        return b;
    }();
    return &border;
}

// Shared in the same way as the default border, and copied into each new shape's fill.
Shading* TheDefaultObjectShading() {
    static Shading shading = [] {
        Shading s;
        InitShading(&s);
        return s;
    }();
    return &shading;
}

int ObjectContainsPoint(const DocObject* object, int32_t x, int32_t y) {
    int32_t left, top, right, bottom;
    Normalised(object, &left, &top, &right, &bottom);
    // The edges belong to the object, so one of zero width can still be hit exactly on its x
    // position.
    return left <= x && x <= right && top <= y && y <= bottom ? 1 : 0;
}

// The kinds in the mask apply to the current object too, so a current object of an unwanted kind
// does not hide others at the point.
DocObject* FindObjectAtPoint(DocumentView* view, int32_t x, int32_t y, int page, uint32_t kindMask) {
    Document* document = view->document;
    DocObject* current = view->currentObject;
    // The current object first: its handles reach beyond its rectangle.
    if (current && !(current->flags & kObjectGroupMember) && !(current->flags & kObjectInline) &&
        current->page == page && (kindMask & (1u << current->kind)) &&
        (view->selectedObjectCount <= 1 || (IsTextTool(view) && view->selectionKind == kSelectionObjects)) &&
        HitTestObject(view, current, x, y) != kHitNothing)
        return current;
    // The header view skips the page's own chain and looks only at the section's page objects.
    const bool headerView = document->kind == kDocumentHeaderFooterView;
    if (!headerView) {
        PageObjectList* list = PageList(view, page);
        if (DocObject* found = FindObjectInChain(view, list ? list->objects : nullptr, kWholeChain, x, y, kindMask, 0))
            return found;
    }
    // The lock keeps page objects from being found from the ordinary view; in the header view they
    // can still be reached.
    if (!headerView && (document->options & kDocPageObjectsLocked)) return nullptr;
    if (!PageList(view, page)) return nullptr;
    return FindObjectInChain(view, GetSectionPageObjects(document, page), kWholeChain, x, y, kindMask, 0);
}

DocObject* FindNearestObject(DocumentView* view, int32_t x, int32_t y, int page, int32_t reach) {
    PageObjectList* list = PageList(view, page);
    DocObject* nearest = nullptr;
    // Starting one above reach lets an object exactly at the limit count: with a reach of 6, a
    // distance of 6 is below 7. On equal distances the earlier object in the chain wins, because
    // the comparison is strict.
    int32_t best = reach + 1;
    for (DocObject* o = list ? list->objects : nullptr; o; o = o->next) {
        if (!Selectable(o)) continue;
        const int32_t d = DistanceTo(o, x, y);
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    return nearest;
}

int ObjectHoverCursor(DocumentView* view, int32_t x, int32_t y, int page, uint32_t) {
    // The current object and the selected ones belong to currentPage, so over another page there
    // is no part to test.
    if (page != view->currentPage) return kCursorObjectArrow;
    DocObject* current = view->currentObject;
    if (view->selectedObjectCount <= 1 && current) {
        // In form mode the handles are not tested, so the cursor is the one DragCursorForPart
        // gives for no part at all, or the arrow when that is -1.
        const int part = (view->document->options & kDocFormMode) ? kHitNothing : HitTestObject(view, current, x, y);
        const int cursor = DragCursorForPart(view, current, part);
        return cursor != -1 ? cursor : kCursorObjectArrow;
    }
    if (view->selectedObjectCount > 1) {
        DocObject* object = FindObjectAtPoint(view, x, y, page, kAllObjectKinds);
        if (object && (object->selected & kSelectedBit)) return kCursorMoveObject;
    }
    return kCursorObjectArrow;
}

// Stores the press in the first corner of the shared band, rect[0] and rect[1], and the moving end
// in rect[2] and rect[3]. The end may lie left of or above the start while the pen moves.
void StartRubberBand(Document*, DocumentView* view, int32_t, int32_t, int32_t pageX, int32_t pageY, int page) {
    DraggedFrame* band = TheDraggedFrame();
    band->page = page;
    outlinesShown = false;
    int32_t area[4];
    const bool onPage = GetPageArea(view, area, page, kWholePage) && pageX >= area[0] && pageX < area[2] &&
                        pageY >= area[1] && pageY < area[3];
    if (!onPage) {
        // Off the page nothing can be drawn: the tool goes back to the one it came from.
        ThePointerState().dragState = kDragNone;
        SetViewTool(view, IsObjectSelectingTool(view->previousTool) ? kToolObjects : kToolText, 0);
        return;
    }
    // Both corners start at the same snapped point, so the band is empty until RubberBandStep
    // moves the second one.
    band->rect[0] = band->rect[2] = static_cast<int16_t>(SnapX(view, view->document, page, pageX, 0));
    band->rect[1] = band->rect[3] = static_cast<int16_t>(SnapY(view, view->document, page, pageY, 0));
}

// Snaps the point first, then applies the constraint, then keeps it on the page, and redraws only
// if the end moved.
void RubberBandStep(DocumentView* view, int32_t x, int32_t y, int, uint32_t keyFlags, int tool) {
    DraggedFrame* band = TheDraggedFrame();
    Document* document = view->document;
    x = SnapX(view, document, band->page, x, 0);
    y = SnapY(view, document, band->page, y, 0);
    if (keyFlags & kDragConstrainKey) {
        // For shapes the width sets the size and the height only gives the direction. From (100,
        // 100) to (140, 85), dx is 40 and dy is -15, which becomes -40, so the corner lands at
        // (140, 60).
        int32_t dx = x - band->rect[0], dy = y - band->rect[1];
        if (tool == kToolLine) {
            ConstrainTo45Degrees(&dx, &dy);
        } else {
            // A square, toward the pen.
            dy = dy < 0 ? -std::abs(dx) : std::abs(dx);
        }
        x = band->rect[0] + dx;
        y = band->rect[1] + dy;
    }
    int32_t area[4];
    // Limiting comes after the constraint, so at the edge of the page a square can end up as a
    // narrower or lower rectangle.
    if (GetPageArea(view, area, band->page, kWholePage)) {
        x = std::max(area[0], std::min(x, area[2]));
        y = std::max(area[1], std::min(y, area[3]));
    }
    // An unmoved band that is already visible needs no redraw. One not yet shown is drawn even if
    // its end has not moved.
    if (band->rect[2] == x && band->rect[3] == y && outlinesShown) return;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    if (SetFrameTransform(document->mainFlow, view, band->page, context)) {
        // The old shape has to be drawn again with the old corner before the corner changes, since
        // only an identical second drawing erases it. If the transform fails, the corner stays as
        // it was and still matches what is on the screen.
        if (outlinesShown) DrawTrackingShape(context, tool);
        band->rect[2] = static_cast<int16_t>(x);
        band->rect[3] = static_cast<int16_t>(y);
        DrawTrackingShape(context, tool);
        outlinesShown = true;
    }
    ReleaseViewDC(view);
}

int TrackingOutlineShown() { return outlinesShown || DragFeedbackShown() ? 1 : 0; }

// The rectangle's corners are sorted because the band can run in any direction; a line keeps its
// two ends as they are.
void DrawTrackingShape(DrawingContext* context, int tool) {
    const DraggedFrame* band = TheDraggedFrame();
    if (tool != kToolLine) {
        RECT r = {std::min(band->rect[0], band->rect[2]), std::min(band->rect[1], band->rect[3]),
                  std::max(band->rect[0], band->rect[2]), std::max(band->rect[1], band->rect[3])};
        DrawFocusRectangle(context, &r);
        return;
    }
    DrawTrackingLine(context, band->rect[0], band->rect[1], band->rect[2], band->rect[3]);
}

void DrawTrackingLine(DrawingContext* context, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // White combined with XOR inverts the colour bits beneath the line, which is why drawing the
    // same line again restores them.
    PenRecord* pen = CreatePenRecord(PS_SOLID, 0, 0xFFFFFF);
    if (!pen) return;
    PenRecord* previousPen = SetContextPen(context, pen);
    const int32_t previousMode = SetContextDrawMode(context, kDrawXor);
    MovePenTo(context, x0, y0);
    DrawLineTo(context, x1, y1);
    SetContextDrawMode(context, previousMode);
    // The previous pen goes back into the context before the new one is freed, so the context
    // never keeps a released pen.
    SetContextPen(context, previousPen);
    FreePenRecord(pen);
}

// Expects the band's corners to be sorted already, left and top first; flipX and flipY carry the
// direction in which the pen really ran. With unsorted corners the size test below would see
// negative sizes.
int CreateShapeObject(Document* document, DocumentView* view, int tool, int flipX, int flipY) {
    outlinesShown = false;
    const DraggedFrame* band = TheDraggedFrame();
    const int16_t rect[4] = {band->rect[0], band->rect[1], band->rect[2], band->rect[3]};
    // Both sides must be too small to refuse a shape: 11 by 11 is dropped, but 200 by 5 passes, so
    // a flat line can still be drawn.
    if (rect[2] - rect[0] < kSmallestShape && rect[3] - rect[1] < kSmallestShape) return 0;
    const int page = band->page;
    const Border* border = TheDefaultObjectBorder();
    DocObject* object;
    if (tool == kToolLine) {
        auto* line = static_cast<LineObject*>(DocumentAlloc(document, sizeof(LineObject)));
        if (!line) return 0;
        InitObjectGeometry(kObjectLine, line, rect, page, 0, nullptr);
        // A line has no outline record; it takes only the width and colour from the default
        // border.
        line->lineWidth = border->width;
        line->colour = static_cast<uint16_t>(border->colour);
        // The line runs from where the pen went down to where it came up.
        const int32_t points[4] = {flipX ? rect[2] : rect[0], flipY ? rect[3] : rect[1], flipX ? rect[0] : rect[2],
                                   flipY ? rect[1] : rect[3]};
        // For a band from (100, 100) to (300, 200) with only flipX set, the points are (300, 100)
        // and (100, 200).
        NormaliseLineObject(line, points);
        object = line;
    } else {
        auto* shape = static_cast<ShapeObject*>(DocumentAlloc(document, sizeof(ShapeObject)));
        if (!shape) return 0;
        // A rounded rectangle is an ordinary rectangle object; only the corner sizes set below
        // tell the two apart.
        InitObjectGeometry(tool == kToolEllipse ? kObjectEllipse : kObjectRectangle, shape, rect, page, kShapeMargin,
                           nullptr);
        shape->fill = *TheDefaultObjectShading();
        shape->outline = *border;
        if (tool == kToolRoundedRectangle) shape->cornerWidth = shape->cornerHeight = kCornerSize;
        object = shape;
    }
    // On failure the object is in no list or chain, so freeing its record is enough.
    if (!PlaceNewObject(document, view, object, page)) {
        PoolFree(object);
        return 0;
    }
    // The undo step is taken from the selection, so it follows PlaceNewObject, which has just made
    // the shape the only selected object.
    SaveSelectedObjectListUndo(view, kUndoTypeInsertObjects);
    return 1;
}

// The object must be a form field, as the cast is not checked. A field without entries opens no
// menu.
int OpenDropDownList(DocumentView* view, DocObject* object) {
    auto* field = static_cast<FormFieldObject*>(object);
    if (!view->window || field->entryCount <= 0 || !field->entries) return 0;
    HMENU menu = CreatePopupMenu();
    if (!menu) return 0;
    // Every entry ends with its NUL within the list's size.
    const char* entry = field->entries;
    // The entries lie one after another, each closed by a NUL. For "Red" and "Green" the size is
    // 10: the first ends at offset 3, the second starts at 4 and ends at 9.
    const char* end = field->entries + field->entriesSize;
    for (int32_t i = 0; i < field->entryCount && entry < end; ++i) {
        const char* stop = entry;
        while (stop < end && *stop) ++stop;
        // Text that reaches the end of the list without a NUL is left out, because the menu call
        // would read past the buffer.
        if (stop == end) break;
        const UINT checked = i == field->value ? MF_CHECKED : 0;
        AppendMenuNarrow(menu, MF_STRING | checked, kFirstEntryCommand + i, entry, nullptr);
        entry = stop + 1;
    }
    POINT at = FieldMenuCorner(view, field);
    // The corner is in window coordinates, but a popup menu is placed in screen coordinates.
    ClientToScreen(view->window, &at);
    const int picked = TrackPopupMenuAt(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, view->window, 0, 0, 0);
    DestroyMenu(menu);
    // Closing the menu without a choice leaves the field's value alone and reports no change.
    if (picked < static_cast<int>(kFirstEntryCommand)) return 0;
    // The value is the entry's index from 0, so command 3 stores 2. Picking the entry that was
    // already checked is reported as a change as well.
    field->value = picked - static_cast<int>(kFirstEntryCommand);
    FormFieldValueChanged(view, field);
    return 1;
}

// Checks the page before the dialog opens, so that the user does not choose a picture for a page
// that is not there.
int InsertPictureByTool(Document* document, DocumentView* view) {
    outlinesShown = false;
    const DraggedFrame* band = TheDraggedFrame();
    const int page = band->page;
    const PageRecord* pageRecord = MainPageRecord(document, page);
    if (!pageRecord) return 0;
    int32_t rect[4] = {band->rect[0], band->rect[1], band->rect[2], band->rect[3]};
    // A click offers the room up to the text area's right and bottom edge, and
    // a picture that fits there keeps its own size.
    const bool clicked = rect[2] - rect[0] <= kPictureClick || rect[3] - rect[1] <= kPictureClick;
    // One short side is enough to count as a click: a band from (1000, 500) to (1002, 900) is 2
    // wide and is replaced. If the text area ends at 5000 and 7000, the room becomes (1000, 500)
    // to (5000, 7000). The minimum of one unit keeps the rectangle from being empty or reversed
    // when the press lies beyond the text area.
    if (clicked) {
        rect[2] = std::max(rect[0] + 1, static_cast<int32_t>(pageRecord->rect[2]));
        rect[3] = std::max(rect[1] + 1, static_cast<int32_t>(pageRecord->rect[3]));
    }
    const int32_t topic = SetHelpTopic(kHelpTopicPictureTool);
    PictureObject* object = ChoosePictureAndCreate(document, view->window, rect, page, kPictureFrameMargin, clicked);
    // The former help topic is put back before the result is tested, so that cancelling restores
    // it too.
    SetHelpTopic(topic);
    if (!object) return 0;
    // Unlike a new shape, the picture arrives already on the object list, so only the page link is
    // made here. For the same reason a failure goes through DestroyObject and not a plain
    // PoolFree.
    if (!LinkObjectToPage(document, object, LastOfChain(PageList(view, page)), page, 0)) {
        // A picture that is on no page is not left on the object list.
        DestroyObject(document, object);
        return 0;
    }
    SelectNewObject(document, view, object, page);
    // As with shapes, the undo step needs the picture to be selected first.
    SaveSelectedObjectListUndo(view, kUndoTypeInsertObjects);
    return 1;
}
