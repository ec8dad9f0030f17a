// Interim service: selecting objects and entering their text, until the objects are built.
#include "objects/object_selection.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/layout_records.h"
#include "objects/object_command_states.h"
#include "objects/selectable_objects.h"
#include "objects/shape_objects.h"
#include "tables/cell_flows.h"
#include "tables/table.h"
#include "views/commands/toolbar_state.h"
#include "views/cursor/selection.h"

namespace {
constexpr uint8_t kSelectedBit = 0x01;
}  // namespace

namespace {

bool IsInline(const DocObject* object) { return (object->flags & kObjectInline) != 0; }
bool IsPageObject(const DocObject* object) { return (object->flags & kObjectPageObject) != 0; }

}  // namespace

// Flips only the objects whose state differs, so the count moves once for each real change.
// Selecting three objects of which one is already selected flips two and adds 2.
int SetAllObjectsSelected(DocumentView* view, int select) {
    int32_t limit = 0;
    DocObject* head = GetSelectableObjects(view, &limit);
    // The walk ends at the end of the chain or after limit objects, whichever comes first.
    for (DocObject* o = head; o && limit > 0; o = o->next, --limit) {
        const bool selected = (o->selected & kSelectedBit) != 0;
        if (selected == (select != 0)) continue;
        o->selected ^= kSelectedBit;
        view->selectedObjectCount += select ? 1 : -1;
    }
    // The count ends at 0: the current object goes too where no chain holds it.
    if (!select && view->currentObject) view->currentObject->selected &= static_cast<uint8_t>(~kSelectedBit);
    if (!select) view->selectedObjectCount = 0;
    // An existing current object is kept; the head of the chain steps in only when there is none.
    if (select && head && !view->currentObject) view->currentObject = head;
    if (view->document) UpdateObjectCommandStates(view->document, view);
    UpdateToolbarStates(view);
    return 1;
}

void PickCurrentObject(DocumentView* view) {
    int32_t limit = 0;
    DocObject* o = GetSelectableObjects(view, &limit);
    for (; o && limit > 0 && !(o->selected & kSelectedBit); o = o->next) --limit;
    // When the limit runs out, o may already point to an object beyond it, so a non-null pointer
    // alone does not mean that a selected object was found.
    view->currentObject = limit > 0 ? o : nullptr;
}

void SelectViewObject(DocumentView* view, DocObject* object, int extend) {
    DocObject* current = view->currentObject;
    if (current && IsInline(current)) extend = 0;
    int32_t page = view->currentPage;
    if (object) {
        // Without extend, an object that is already selected only becomes current. The other
        // selected objects and the count stay as they are, so a multiple selection survives.
        if (!extend && (object->selected & kSelectedBit)) {
            view->currentObject = object;
            UpdateToolbarStates(view);
            return;
        }
        // Page objects, the objects of one page and an inline object alone are never mixed.
        if (IsInline(object) || (current && IsPageObject(object) != IsPageObject(current))) extend = 0;
        if (!IsInline(object) && object->page >= 0) page = object->page;
    }
    // This runs while currentObject still names the old object, so that an inline one, which no
    // chain holds, loses its selected bit too.
    if (!extend || page != view->currentPage) SetAllObjectsSelected(view, 0);
    view->currentObject = object;
    if (object) {
        view->currentPage = page;
        // With extend, choosing a selected object again clears its bit. From two selected objects
        // the count drops to 1, and PickCurrentObject then replaces the deselected object as the
        // current one.
        object->selected ^= kSelectedBit;
        if (object->selected & kSelectedBit) {
            ++view->selectedObjectCount;
        } else {
            --view->selectedObjectCount;
            PickCurrentObject(view);
        }
    }
    UpdateToolbarStates(view);
}

int EnterObjectText(DocumentView* view, DocObject* object, int mode) {
    switch (object->kind) {
        case kObjectTextFrame:
            return PlaceCursorInFrameText(view, object, mode) ? 1 : 0;
        case kObjectTable: {
            // A table is entered through the cell at row and column 0, whichever mode is given;
            // the mode only decides between the start and the end of that cell's text.
            TextFlow* cell = GetCellFlow(view->document, view, static_cast<TableObject*>(object)->table, 0, 0, 0);
            return cell && PlaceCursorInFlow(cell, view, mode == kEnterAtEnd ? 1 : 0) ? 1 : 0;
        }
        case kObjectGroup:
            // The first member, in member order, whose text takes the cursor.
            for (DocObject* m = static_cast<GroupObject*>(object)->firstMember; m; m = m->next)
                if (EnterObjectText(view, m, mode)) return 1;
            return 0;
        default:
            return 0;
    }
}

// Searches the text of the object's anchor paragraph for the code that refers to it. An object
// without a recorded anchor flow is looked up in the main flow.
int MoveCursorToObjectAnchor(Document* document, DocumentView* view, DocObject* object, int direction) {
    TextFlow* flow = object->anchorFlow ? object->anchorFlow : document->mainFlow;
    Paragraph* paragraph = object->anchorParagraph;
    if (!flow || !paragraph) return 0;
    // Stepping by whole units keeps bytes inside a longer code from being tested as codes
    // themselves.
    for (uint16_t at = 0; at < paragraph->length; at = NextUnitOffset(paragraph->text, paragraph->length, at)) {
        if (static_cast<uint8_t>(paragraph->text[at]) != kCodeAnchor) continue;
        // A paragraph can hold the anchors of several objects, so the code must resolve to this
        // very object.
        if (ReadObjectAnchor(document, paragraph->text + at, paragraph->length - at) != object) continue;
        if (!AttachViewToFlow(flow, view)) return 0;
        TextPosition position{};
        position.paragraph = paragraph;
        position.ordinal = paragraph->ordinal;
        const bool after = direction == kLeaveDown || direction == kLeaveRight;
        // With the anchor at offset 10, leaving up or left puts the caret at 10, and leaving down
        // or right at 10 + kAnchorCodeLength.
        position.offset = static_cast<uint16_t>(after ? at + kAnchorCodeLength : at);
        if (!SetSelection(flow, view, &position, &position)) return 0;
        PendingCursorScroll() = 1;
        return 1;
    }
    return 0;
}

void FlowBlockPageOrigin(TextFlow* flow, DocumentView*, int block, int32_t* x, int32_t* y) {
    *x = 0;
    *y = 0;
    // Blocks count from 0, so one equal to pageCount is already out of range.
    if (!flow || block < 0 || block >= flow->pageCount) return;
    *x = flow->pageRecords[block].rect[0];
    *y = flow->pageRecords[block].rect[1];
}
