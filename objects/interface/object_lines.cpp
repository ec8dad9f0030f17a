/*
 * Edits the lines of the selected objects through a dialog. With nothing selected the dialog works
 * on the default line; a selected line object takes precedence over any shapes selected with it;
 * otherwise the outlines of rectangles and ellipses are merged into one, edited and written back
 * to each.
 */
#include "objects/interface/object_lines.h"

#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "editing/undo/object_snapshots.h"
#include "formatdialogs/formatdialogs.h"
#include "objects/interface/border_commands.h"
#include "objects/interface/object_dialog_hooks.h"
#include "objects/interface/object_redraw.h"
#include "objects/interface/object_selection_walk.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"

namespace {

using object_walk::AnySelected;
using object_walk::EachSelected;
using object_walk::MergedLines;

// The outline of a rectangle or an ellipse, NULL for other kinds.
Border* OutlineOf(DocObject* object) {
    // The cast to ShapeObject holds only for these two kinds, so the kind is tested first.
    if (object->kind == kObjectRectangle || object->kind == kObjectEllipse)
        return &static_cast<ShapeObject*>(object)->outline;
    return nullptr;
}

}  // namespace

int FormatObjectLineAndColor(DocumentView* view) {
    Document* document = view->document;
    if (!AnySelected(view)) return RunLineAndColorDialog(view->window, document, DefaultObjectLine());
    DocObject* lineObject = nullptr;
    EachSelected(view, [&](DocObject* o) {
        if (!lineObject && o->kind == kObjectLine) lineObject = o;
    });
    // A line has more than its line to edit: its own sheet, with its own undo step.
    if (lineObject) {
        OpenObjectSheet(document, view, lineObject);
        return 0;
    }
    Border outline;
    const auto outlineOf = [](DocObject* o, Border* out) {
        const Border* own = OutlineOf(o);
        if (own) *out = *own;
        return own != nullptr;
    };
    if (!MergedLines(view, outlineOf, &outline, 1)) return 0;
    // Cancelling leaves before the undo step is saved, so it adds no step and changes no outline.
    if (!RunLineAndColorDialog(view->window, document, &outline)) return 1;
    // Must come before the loop below, while the outlines still have their old values; on failure
    // nothing has been changed yet.
    if (!SaveSelectedObjectsUndo(view, kUndoTypeObjectFormat)) return 0;
    EachSelected(view, [&](DocObject* o) {
        if (Border* own = OutlineOf(o)) {
            MergeBorderList(&outline, own, 1);
            InvalidateObjectArea(view, o);
            InvalidateObject(document, o);
        }
    });
    MarkDocumentChanged(document);
    return 1;
}
