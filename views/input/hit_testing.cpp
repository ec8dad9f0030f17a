#include "views/input/hit_testing.h"

#include <cstdlib>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/text_positions.h"
#include "fields/fields.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/form_field_clicks.h"
#include "objects/model/shape_objects.h"
#include "platform/drawing/drawing_context.h"
#include "tables/layout/cell_flows.h"
#include "tables/layout/cell_hit_testing.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/table.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/selection_visibility.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kFarAway = 32767;
// Frames and tables nest; a damaged chain stops here.
constexpr int kMaxDescent = 16;
// Search flags of a press by view mode 0 to 3.
constexpr int kClickFlags[4] = {0x0F, 0x02, 0x15, 0x01};

// The inner distances that a hit leaves out of an object's rectangle.
const int16_t* InnerDistances(const DocObject* object) {
    static const int16_t none[4] = {0, 0, 0, 0};
    if (object->kind == kObjectTextFrame) return static_cast<const TextFrameObject*>(object)->margins;
    if (object->kind == kObjectTable) return static_cast<const TableObject*>(object)->margins;
    return none;
}

DocObject* HitObjectRect(DocObject* object, DocObject* best, int32_t x, int32_t y, int nearest, int32_t* distance) {
    const int16_t* inner = InnerDistances(object);
    if (object->x + inner[0] <= x && x < object->x + object->width - inner[2] && object->y + inner[1] <= y &&
        y < object->y + object->height - inner[3]) {
        *distance = 0;
        return object;
    }
    if (!nearest) return best;
    const int32_t d = std::abs(y - object->y);
    if (d >= *distance) return best;
    *distance = d;
    return object;
}

DocObject* SearchChain(DocObject* chain, DocObject* best, int32_t x, int32_t y, int nearest, int32_t* distance) {
    for (DocObject* o = chain; o && *distance != 0; o = o->next) {
        if (o->kind == kObjectTextFrame || o->kind == kObjectTable)
            best = HitObjectRect(o, best, x, y, nearest, distance);
        else if (o->kind == kObjectGroup)
            best = SearchChain(static_cast<GroupObject*>(o)->firstMember, best, x, y, nearest, distance);
    }
    return best;
}

bool MainTextTakesCursor(const Document* document) { return !(document->flags & kDocMainTextNoCursor); }

const Section* SectionOfPage(const Document* document, int page) {
    const int index = document->pages[page].section;
    return index >= 0 && index < document->sections.count ? &document->sections.records[index] : nullptr;
}

// The pages of a section before its first page with page objects show none,
// except in the header and footer view.
bool PageShowsPageObjects(const Document* document, int page) {
    if (document->kind == kDocumentHeaderFooterView) return true;
    const Section* section = SectionOfPage(document, page);
    return section && page >= section->firstPageIndex + section->headerlessPages;
}

// The page a table among the page objects is laid out for, that of the list
// drawn on the page.
int RepresentativePageRow(const Document* document, int page) {
    const Section* section = SectionOfPage(document, page);
    return section ? SectionListLayoutPage(*section, SectionListOfPage(*section, page)) : page;
}

// The point (main text coordinates of the page) in the coordinates of a
// block of another flow; the context holds the main text's transformation.
void PointInFlowBlock(DocumentView* view, DrawingContext* context, TextFlow* flow, int block, int32_t* x, int32_t* y) {
    if ((flow->flags & kFlowKindMask) == kFlowMain) return;
    POINT window = {*x, *y};
    TransformPoints(context, &window, 1);
    WindowToPagePoint(flow, view, block, &window.x, &window.y);
    *x = window.x;
    *y = window.y;
}

// A table anchored on the position's line: the flow of the cell under the
// point when the point lies inside that cell, else none (the view then
// forgets the table). The context keeps the main text's transformation.
TextFlow* CellUnderPoint(Document* document, DocumentView* view, TextFlow* flow, const TextPosition& at,
                         DocObject* table, int32_t x, int32_t y, int page) {
    DrawingContext* context = view->context;
    const int block = LinePage(at.paragraph->lines[at.lineIndex]);
    // The point is the main text's: finding the position in the flow left the context in that flow's block.
    SetFrameTransform(document->mainFlow, view, page, context);
    PointInFlowBlock(view, context, flow, block, &x, &y);
    TextFlow* cell = EnterTableCell(document, view, table, at.lineIndex, x, y, block);
    SetFrameTransform(document->mainFlow, view, page, context);
    if (!cell) return nullptr;
    RECT box;
    GetCellRect(static_cast<Table*>(cell->owner), view->cellRow, view->cellColumn, &box);
    if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return cell;
    view->currentTable = nullptr;
    return nullptr;
}

// The block of the flow holding the current table's rows under a point of
// the page: the frame of a chain that the point lies in, else the block of
// the cell the cursor stands in (a table has no anchor line of its own).
int HolderBlockAtPoint(const DocumentView* view, const TextFlow* holder, int32_t x, int32_t y, int page) {
    const DocObject* frame = static_cast<const DocObject*>(holder->owner);
    if ((holder->flags & kFlowKindMask) == kFlowFrame && frame && !(frame->flags & kObjectInline)) {
        for (int i = 0; i < holder->pageCount; ++i) {
            const PageRecord& r = holder->pageRecords[i];
            if (r.pageIndex == page && x >= r.rect[0] && x < r.rect[2] && y >= r.rect[1] && y < r.rect[3]) return i;
        }
    }
    const int block = CellTextBlock(view->currentFlow, view->cursor.pageRecord);
    return block >= 0 && block < holder->pageCount ? block : 0;
}

}  // namespace

int ClickFlagsOfViewMode(const Document* document) {
    return document->kind >= 0 && document->kind < 4 ? kClickFlags[document->kind] : kHitMainText;
}

DocObject* FindFrameAtPoint(Document*, DocumentView*, PageObjectList* list, int32_t x, int32_t y, int nearest) {
    if (!list) return nullptr;
    int32_t distance = kFarAway;
    return SearchChain(list->objects, nullptr, x, y, nearest, &distance);
}

TextFlow* FlowOfFrameAtPoint(Document* document, DocumentView* view, PageObjectList* list, int* page, int row,
                             int32_t x, int32_t y, DocObject** object, int nearest) {
    DocObject* found = FindFrameAtPoint(document, view, list, x, y, nearest);
    if (!found) return nullptr;
    TextFlow* flow = nullptr;
    int block = 0;
    if (found->kind == kObjectTextFrame) {
        auto* frame = static_cast<TextFrameObject*>(found);
        flow = frame->flow;
        block = frame->blockIndex;
    } else if (found->kind == kObjectTable) {
        // A table among the page objects is laid out for its representative page.
        const int tablePage = (found->flags & kObjectPageObject) && row >= 0 ? row : *page;
        flow = EnterTableCell(document, view, found, 0, x, y, tablePage);
    }
    if (!flow) return nullptr;
    found->page = *page;
    *page = block;
    if (object) *object = found;
    return flow;
}

TextFlow* NoteFlowAtPoint(Document* document, DocumentView*, PageObjectList* entry, int page, int32_t x, int32_t y,
                          DocObject** object) {
    if (!document->hasNotes || !entry || entry->firstNote < 0) return nullptr;
    for (int32_t i = entry->firstNote; i < document->notes.count; ++i) {
        const NoteEntry& note = document->notes.records[i];
        if (!note.frame || note.page != page) break;
        int32_t distance = kFarAway;
        if (!HitObjectRect(note.frame, nullptr, x, y, 0, &distance)) continue;
        auto* frame = static_cast<TextFrameObject*>(note.frame);
        if (!frame->flow) return nullptr;
        if (object) *object = note.frame;
        return frame->flow;
    }
    return nullptr;
}

int PlaceCursorAtPoint(Document* document, DocumentView* view, int32_t x, int32_t y, int page, int flags,
                       TextPosition* out) {
    TextFlow* main = document->mainFlow;
    if (!document->pages || page < 0 || page >= main->pageCount) return 0;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return 0;
    PageObjectList* entry = &document->pages[page];
    TextFlow* flow = nullptr;
    DocObject* object = nullptr;
    int block = page;
    if (flags & kHitFrames) {
        flow = FlowOfFrameAtPoint(document, view, entry, &block, -1, x, y, &object, flags & kHitNearestFrame);
        if (flow && (flags & kHitAskStandardView)) {
            // Frames take the cursor only in the standard view; declined, the search goes on.
            ReleaseCapture();
            ThePointerState().dragState = kDragNone;
            if (!ConfirmSwitchToStandardView(view)) {
                flow = nullptr;
                block = page;
            }
        }
    }
    if (!flow && (flags & kHitNotes)) {
        flow = NoteFlowAtPoint(document, view, entry, page, x, y, &object);
        block = 0;
    }
    if (!flow && (flags & kHitPageObjects) && PageShowsPageObjects(document, page) &&
        (!(document->options & kDocPageObjectsLocked) || document->kind == kDocumentHeaderFooterView)) {
        block = page;
        flow = FlowOfFrameAtPoint(document, view, GetSectionPageObjectList(document, page, 0), &block,
                                  RepresentativePageRow(document, page), x, y, &object, 0);
    }
    if (!flow) {
        if (!(flags & kHitMainText) || !MainTextTakesCursor(document)) {
            ReleaseViewDC(view);
            return 0;
        }
        flow = main;
    }
    // The rest of a table row at the top of a page or frame has no line of its own there.
    if (flow == main || (flow->flags & kFlowKindMask) == kFlowFrame) {
        const int at = flow == main ? page : block;
        int32_t blockX = x, blockY = y;
        SetFrameTransform(main, view, page, context);
        PointInFlowBlock(view, context, flow, at, &blockX, &blockY);
        if (TextFlow* cell = EnterContinuedRowCell(document, view, flow, at, blockX, blockY)) flow = cell;
    }
    TextPosition* target = out ? out : &view->cursor.position;
    // Attaching makes the caret the view's selection: what is drawn goes first,
    // or the drawing would no longer match the view's record of it.
    SetSelectionVisible(view, 0);
    int result = 1;
    for (int depth = 0; depth < kMaxDescent; ++depth) {
        if (!AttachViewToFlow(flow, view)) {
            result = 0;
            break;
        }
        // The point stays in the main text's coordinates of the page; the
        // position search finds the flow's block under it.
        SetFrameTransform(main, view, page, context);
        object = PositionFromPoint(flow, view, target, x, y, nullptr, nullptr, 0);
        if (!object || flags == kHitMainText) break;
        TextFlow* inner = nullptr;
        if (object->kind == kObjectTable) {
            inner = CellUnderPoint(document, view, flow, *target, object, x, y, page);
        } else if (object->kind == kObjectTextFrame) {
            inner = static_cast<TextFrameObject*>(object)->flow;
        } else if (object->kind == kObjectCheckBox || object->kind == kObjectDropDown) {
            ClickInlineObject(view, object);
            SetFrameTransform(main, view, page, context);
        }
        if (!inner) break;
        flow = inner;
    }
    if (result && !out) ComputeCursorCoordinates(view->currentFlow, view, &view->cursor);
    ReleaseViewDC(view);
    return result;
}

int TableHolderPointOfPagePoint(DocumentView* view, int32_t* x, int32_t* y, int page, int* block) {
    Document* document = view->document;
    DocObject* object = TableOwnerObject(static_cast<Table*>(view->currentTable));
    if (!object || object->kind != kObjectTable || !document->pages || page < 0 ||
        page >= document->mainFlow->pageCount)
        return 0;
    // The rows lie in the block of the flow that holds the table's anchors.
    TextFlow* holder = object->anchorFlow ? object->anchorFlow : document->mainFlow;
    *block = holder == document->mainFlow ? page : HolderBlockAtPoint(view, holder, *x, *y, page);
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return 0;
    SetFrameTransform(document->mainFlow, view, page, context);
    PointInFlowBlock(view, context, holder, *block, x, y);
    ReleaseViewDC(view);
    return 1;
}

int TablePointOfPagePoint(DocumentView* view, int32_t* x, int32_t* y, int page, int* block) {
    if (!TableHolderPointOfPagePoint(view, x, y, page, block)) return 0;
    // The rest of a split row has no rows of its own where it stands.
    auto* object = static_cast<TableObject*>(TableOwnerObject(static_cast<Table*>(view->currentTable)));
    PointOntoRowOfPart(object->table, x, y, block);
    return 1;
}

int PointInCurrentCell(DocumentView* view, int32_t x, int32_t y, int page) {
    TextFlow* cellFlow = view->currentFlow;
    DocObject* object = TableOwnerObject(static_cast<Table*>(view->currentTable));
    int block = 0;
    if (!object || !cellFlow || (cellFlow->flags & kFlowKindMask) != kFlowCell ||
        !TablePointOfPagePoint(view, &x, &y, page, &block))
        return 0;
    int row = 0, column = 0;
    Table* table = TableCellAtPoint(static_cast<TableObject*>(object)->table, x, y, block, &row, &column, 1);
    if (!table || table != cellFlow->owner || row != view->cellRow || column != view->cellColumn) return 0;
    RECT box;
    GetCellRect(table, row, column, &box);
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

int PlaceCursorAtWindowPoint(Document* document, DocumentView* view, int32_t x, int32_t y, int flags) {
    if (!AcquireViewDC(view)) return 0;
    const int page = PageAtWindowY(view, y);
    WindowToPagePoint(document->mainFlow, view, page, &x, &y);
    const int result = PlaceCursorAtPoint(document, view, x, y, page, flags, nullptr);
    ReleaseViewDC(view);
    return result;
}

TextFlow* FlowAtPagePoint(DocumentView* view, int32_t* x, int32_t* y, int* page) {
    Document* document = view->document;
    TextFlow* main = document->mainFlow;
    if (!document->pages || *page < 0 || *page >= main->pageCount) return main;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return main;
    SetFrameTransform(main, view, *page, context);
    POINT window = {*x, *y};
    TransformPoints(context, &window, 1);
    int32_t distance = kFarAway;
    DocObject* object = SearchChain(document->pages[*page].objects, nullptr, *x, *y, 0, &distance);
    int row = 0;
    if (!object) {
        TextPosition at{};
        object = PositionFromPoint(main, view, &at, *x, *y, nullptr, nullptr, 0);
        row = at.lineIndex;
    }
    TextFlow* flow = main;
    int block = 0;
    if (object && object->kind == kObjectTextFrame && static_cast<TextFrameObject*>(object)->flow) {
        flow = static_cast<TextFrameObject*>(object)->flow;
        block = FlowBlockAtPoint(flow, view, window.x, window.y);
        if (block >= flow->pageCount) block = flow->pageCount - 1;
    } else if (object && object->kind == kObjectTable) {
        int column = 0;
        if (Table* table = TableCellAtPoint(static_cast<TableObject*>(object)->table, *x, *y, *page, &row, &column, 1))
            flow = GetCellFlow(document, view, table, row, column, 1);
        if (!flow) flow = main;
    }
    if (flow != main) {
        int32_t wx = window.x, wy = window.y;
        WindowToPagePoint(flow, view, block, &wx, &wy);
        *x = wx;
        *y = wy;
        *page = block;
    }
    ReleaseViewDC(view);
    return flow;
}

int FlowBlockAtPoint(TextFlow* flow, DocumentView* view, int32_t x, int32_t y) {
    const int page = PageAtWindowY(view, y);
    if ((flow->flags & kFlowKindMask) == kFlowMain) return page;
    WindowToPagePoint(view->document->mainFlow, view, page, &x, &y);
    for (int i = 0; i < flow->pageCount; ++i) {
        const PageRecord& r = flow->pageRecords[i];
        if (r.pageIndex != page) continue;
        int32_t left = 0, top = 0;
        GetFlowBlockOrigin(flow, i, &left, &top, kOriginWithBlock);
        if (x >= left && x < left + r.rect[2] - r.rect[0] && y >= top && y < top + r.rect[3] - r.rect[1]) return i;
    }
    return 0;
}

int IsObjectAtPoint(DocumentView* view, int32_t x, int32_t y, int page) {
    Document* document = view->document;
    if (!document->pages || page < 0 || page >= document->mainFlow->pageCount) return 0;
    PageObjectList* entry = &document->pages[page];
    if (FindFrameAtPoint(document, view, entry, x, y, 0)) return 1;
    if (document->hasNotes) return NoteFlowAtPoint(document, view, entry, page, x, y, nullptr) != nullptr;
    if (!PageShowsPageObjects(document, page)) return 0;
    return FindFrameAtPoint(document, view, GetSectionPageObjectList(document, page, 0), x, y, 0) != nullptr;
}
