// Interim service: the lines of shapes, until the objects are built.
#include "objects/object_borders.h"

#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "editing/undo/object_snapshots.h"
#include "objects/border_dialogs.h"
#include "objects/object_placement.h"
#include "objects/object_selection_walk.h"
#include "objects/object_tools.h"
#include "objects/shape_objects.h"

namespace {

using object_walk::AnySelected;
using object_walk::EachSelected;
using object_walk::MergedLines;

// The outline of a rectangle or an ellipse, NULL for other kinds.
Border* OutlineOf(DocObject* object) {
    // Only these two kinds use the ShapeObject record, so the check must come before the cast.
    if (object->kind == kObjectRectangle || object->kind == kObjectEllipse)
        return &static_cast<ShapeObject*>(object)->outline;
    return nullptr;
}

// A line object's width and colour as a line of the dialog, and back.
int FormatLineObject(DocumentView* view, LineObject* object) {
    // The object supplies only width and colour; InitBorders gives the border's other fields their
    // starting values.
    Border line;
    InitBorders(&line, 1);
    line.kind = kBorderSingle;
    line.width = object->lineWidth;
    line.colour = static_cast<int16_t>(object->colour);
    if (!RunLineAndColorDialog(view->window, view->document, &line)) return 1;
    // The undo state is saved after the dialog is accepted and before the first change: a
    // cancelled dialog adds no undo step, and a failed save leaves the object untouched.
    if (!SaveSelectedObjectsUndo(view, kUndoTypeObjectFormat)) return 0;
    // A line object has no border kind, so "no line" is stored as width 0, whatever width the
    // dialog returned with it.
    object->lineWidth = line.kind == kBorderNone ? 0 : line.width;
    object->colour = static_cast<uint16_t>(line.colour);
    InvalidateObject(view->document, object);
    MarkDocumentChanged(view->document);
    return 1;
}

}  // namespace

int FormatObjectLineAndColor(DocumentView* view) {
    // With nothing selected, the dialog works directly on the default border, and no undo state is
    // saved.
    if (!AnySelected(view)) return RunLineAndColorDialog(view->window, view->document, TheDefaultObjectBorder());
    LineObject* lineObject = nullptr;
    // The first selected line object decides: it alone is formatted, and other selected objects,
    // shapes included, stay as they are.
    EachSelected(view, [&](DocObject* o) {
        if (!lineObject && o->kind == kObjectLine) lineObject = static_cast<LineObject*>(o);
    });
    if (lineObject) return FormatLineObject(view, lineObject);
    Border outline;
    const auto outlineOf = [](DocObject* o, Border* out) {
        const Border* own = OutlineOf(o);
        if (own) *out = *own;
        return own != nullptr;
    };
    if (!MergedLines(view, outlineOf, &outline, 1)) return 0;
    if (!RunLineAndColorDialog(view->window, view->document, &outline)) return 1;
    // One undo state covers the whole selection, so it has to be saved before the loop changes the
    // first outline.
    if (!SaveSelectedObjectsUndo(view, kUndoTypeObjectFormat)) return 0;
    EachSelected(view, [&](DocObject* o) {
        if (Border* own = OutlineOf(o)) {
            // The selected outlines may differ, so the single dialog result goes through
            // MergeBorderList instead of being assigned over each of them.
            MergeBorderList(&outline, own, 1);
            InvalidateObject(view->document, o);
        }
    });
    MarkDocumentChanged(view->document);
    return 1;
}
