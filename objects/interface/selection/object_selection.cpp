/*
 * Keeps a view's object selection: a bit in each object, a count in the view and a current object,
 * which have to agree. Changes to single objects go through ToggleSelection, which updates bit and
 * count together and then redraws the outline if outlines are showing. SelectViewObject decides
 * whether a pick extends the selection or replaces it, clearing the old one through
 * SetAllObjectsSelected. The toolbar states are refreshed at the end, once the selection has
 * settled.
 */
#include "objects/interface/selection/object_selection.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "layout/painter/selection_marks.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/object_command_states.h"
#include "objects/model/selectable_objects.h"
#include "objects/model/shape_objects.h"
#include "platform/drawing/drawing_context.h"
#include "views/commands/toolbar_state.h"
#include "views/window/view_context.h"

namespace {

bool IsInline(const DocObject* object) { return (object->flags & kObjectInline) != 0; }
bool IsPageObject(const DocObject* object) { return (object->flags & kObjectPageObject) != 0; }
bool IsSelected(const DocObject* object) { return (object->selected & kObjectSelectedBit) != 0; }

// Outlines follow each change only while they are on the screen.
bool OutlinesFollow(const DocumentView* view) {
    return view->selectionShown && (IsObjectSelectingTool(view->tool) || view->selectionKind == kSelectionObjects);
}

// The bit is flipped first, since both the count and the drawing read its new state. Calling this
// on an object already selected removes it.
void ToggleSelection(DocumentView* view, DocObject* object) {
    object->selected ^= kObjectSelectedBit;
    view->selectedObjectCount += IsSelected(object) ? 1 : -1;
    if (OutlinesFollow(view)) DrawObjectSelection(view, object, IsSelected(object) ? 1 : 0);
}

}  // namespace

int SetAllObjectsSelected(DocumentView* view, int select) {
    int32_t limit = 0;
    DocObject* head = GetSelectableObjects(view, &limit);
    // Only objects whose state differs are toggled, which keeps the count right and avoids
    // redrawing the rest. The limit ends the walk even if the chain goes on.
    for (DocObject* o = head; o && limit > 0; o = o->next, --limit)
        if (IsSelected(o) != (select != 0)) ToggleSelection(view, o);
    if (!select) {
        // A current object that no chain holds any more goes too.
        if (view->currentObject) view->currentObject->selected &= static_cast<uint8_t>(~kObjectSelectedBit);
        // Set outright, because objects outside the selectable chain may still have been counted.
        view->selectedObjectCount = 0;
    }
    if (select && head && !view->currentObject) view->currentObject = head;
    if (view->document) UpdateObjectCommandStates(view->document, view);
    UpdateToolbarStates(view);
    return 1;
}

int SelectViewObject(DocumentView* view, DocObject* object, int extend) {
    DocObject* current = view->currentObject;
    // An inline object is not combined with others, so a pick made while one is current replaces
    // it.
    if (current && IsInline(current)) extend = 0;
    int32_t page = view->currentPage;
    if (object) {
        // A plain pick on a selected object keeps the whole selection and only makes that object
        // current, so several objects can stay selected.
        if (!extend && IsSelected(object)) {
            view->currentObject = object;
            UpdateToolbarStates(view);
            return 1;
        }
        // Page objects and ordinary objects do not share a selection; picking across that border
        // starts a new one.
        if (IsInline(object) || (current && IsPageObject(object) != IsPageObject(current))) extend = 0;
        if (!IsInline(object) && object->page >= 0) page = object->page;
    }
    // Done before currentPage changes, because DrawObjectSelection uses that page to remove the
    // outlines of inline and pageless objects.
    if (!extend || page != view->currentPage) SetAllObjectsSelected(view, 0);
    view->currentObject = object;
    if (object) {
        view->currentPage = page;
        ToggleSelection(view, object);
        // An extending pick on a selected object has just deselected it, so another selected
        // object, or none, becomes current.
        if (!IsSelected(object)) PickCurrentObject(view);
    }
    UpdateToolbarStates(view);
    return 1;
}

void DrawObjectSelection(DocumentView* view, DocObject* object, int show) {
    Document* document = view->document;
    TextFlow* main = document ? document->mainFlow : nullptr;
    // Inline objects and those without a page are drawn on the view's current page.
    const int32_t page = IsInline(object) || object->page < 0 ? view->currentPage : object->page;
    if (!main || !main->pageRecords || page < 0 || page >= main->pageCount) return;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    // The caller's mapping and clip come back afterwards.
    if (!SaveContextState(context)) {
        ReleaseViewDC(view);
        return;
    }
    if (SetFrameTransform(main, view, page, context)) {
        const int16_t* text = main->pageRecords[page].rect;
        // Marks are clipped to the page's rectangle so that they do not spill onto its
        // surroundings.
        IntersectClipRectangle(context, text[0], text[1], text[2], text[3]);
        DrawObjectMarks(view, object, context, show);
    }
    RestoreContextState(context, -1);
    ReleaseViewDC(view);
}

DocObject* GetCurrentPageObjects(DocumentView* view) {
    const Document* document = view->document;
    const int32_t page = view->currentPage;
    if (!document || !document->pages || !document->mainFlow || page < 0 || page >= document->mainFlow->pageCount)
        return nullptr;
    return document->pages[page].objects;
}

void PickCurrentObject(DocumentView* view) {
    int32_t limit = 0;
    DocObject* o = GetSelectableObjects(view, &limit);
    for (; o && limit > 0 && !IsSelected(o); o = o->next) --limit;
    // When the limit runs out, o may still point at an object beyond it, so the limit is tested
    // before o is taken.
    view->currentObject = limit > 0 ? o : nullptr;
}

int SelectOutermostGroup(DocumentView* view) {
    DocObject* object = view->currentObject;
    if (!object || !(object->flags & kObjectGroupMember)) return 1;
    // A member's previous link is its group.
    while ((object->flags & kObjectGroupMember) && object->previous) object = object->previous;
    // With nested groups the loop climbs one group at a time, and the outermost one replaces the
    // selection unless it is selected already.
    SelectViewObject(view, object, 0);
    return 1;
}
