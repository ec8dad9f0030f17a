/*
 * Opens property sheets and makes one undo step of what an object's sheet changes.
 * ObjectPropertiesCommand tries the view's current table, then its current object, then a guide
 * line hit by the last press. The object goes through ObjectDialog, which takes a snapshot, lets
 * RunSheetOfKind choose the sheet and then commits or frees the snapshot. Background work is
 * suspended around all this, so a new return between the two calls would leave it suspended.
 */
#include "objects/dialogs/object_dialog.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "objects/dialogs/form_field_sheets.h"
#include "objects/dialogs/grid_guides_sheet.h"
#include "objects/dialogs/object_sheets.h"
#include "objects/dialogs/picture_sheet.h"
#include "objects/interface/object_dialog_hooks.h"
#include "objects/interface/object_drag_state.h"
#include "objects/interface/rule_objects.h"
#include "platform/windows/busy_state.h"
#include "tables/dialogs/table_properties_sheet.h"
#include "views/rulers/guide_lists.h"

namespace {

// An unknown kind answers 0, the same as a cancelled sheet, so ObjectDialog drops the snapshot in
// both cases.
int RunSheetOfKind(Document* document, DocumentView* view, DocObject* object) {
    switch (object->kind) {
        case kObjectTextFrame:
            return RunTextFrameSheet(document, view, object);
        case kObjectLine:
            return RunLineObjectSheet(document, view, object);
        case kObjectRectangle:
        case kObjectEllipse:
            return RunShapeObjectSheet(document, view, object, object->kind == kObjectRectangle ? 1 : 0);
        case kObjectGroup:
            return RunGroupObjectSheet(document, view, object);
        case kObjectTable:
            return RunTablePropertiesSheet(document, view, object);
        case kObjectRule:
            return RuleDialog(document, view, object);
        case kObjectPicture:
            return RunPictureSheet(document, view, object);
        case kObjectCheckBox:
            return RunCheckBoxFieldSheet(view, object);
        case kObjectDropDown:
            return RunDropDownFieldSheet(view, object);
        default:
            return 0;
    }
}

}  // namespace

int ObjectDialog(Document* document, DocumentView* view, DocObject* object) {
    if (!document || !view || !object || (document->options & kDocFormMode)) return 0;
    SuspendBackgroundWork();
    view->currentObject = object;
    // Taken before the sheet runs, because the sheet writes into the object itself. Without a
    // snapshot the sheet still opens, but its changes get no undo step.
    UndoRecord* snapshot = SnapshotSelectedObjects(view);
    const int result = RunSheetOfKind(document, view, object);
    if (snapshot) {
        // A cancelled sheet leaves no undo step.
        if (result == 0 || !CommitUndo(kUndoTypeObjectProperties, snapshot, 1))
            FreeUndoRecord(kUndoTypeObjectProperties, snapshot);
    }
    ResumeBackgroundWork();
    return result;
}

int ObjectPropertiesCommand(Document* document, DocumentView* view) {
    if (!document || !view || (document->options & kDocFormMode)) return 0;
    // The table the cursor stands in has its sheet too, with an undo step of its own.
    if (view->currentTable) {
        TablePropertiesCommand(view, 0);
        return 1;
    }
    // Of several selected objects the current one (the last chosen) shows its sheet.
    if (view->currentObject) {
        // The sheet's result is dropped, so the command answers 1 even after a cancelled sheet.
        ObjectDialog(document, view, view->currentObject);
        return 1;
    }
    // The last press of the object tool was on a guide line: the sheet of the page's guides.
    const ObjectDragState& drag = TheObjectDragState();
    if (drag.hitPart == kHitHorizontalGuide || drag.hitPart == kHitVerticalGuide)
        RunGridAndGuidesSheet(view, drag.page, drag.guideIndex, drag.hitPart == kHitHorizontalGuide ? 1 : 0);
    return 1;
}
