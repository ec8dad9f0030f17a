/*
 * Shading, border and line commands are routed to the selected objects, the selected cells or the
 * selected paragraphs. FormatBySelection makes that choice from the view's tool and selection
 * kind; ShadingCommand and BordersCommand hand it an object handler, a number for the cell command
 * and a lambda that opens the dialog for paragraphs. The paragraph path and the object shading
 * path both gather the present formatting, let a dialog edit it and write the result back, so a
 * cancelled dialog changes nothing. LineStyleCommand stays outside this routing and serves objects
 * alone.
 */
#include "views/commands/object_format_commands.h"

#include "document/formats/borders.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/formatting/para_apply.h"
#include "editing/formatting/selection_apply.h"
#include "editing/undo/object_snapshots.h"
#include "formatdialogs/formatdialogs.h"
#include "objects/interface/border_commands.h"
#include "objects/interface/object_lines.h"
#include "objects/interface/object_selection_walk.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/model/object_placement.h"
#include "objects/model/selectable_objects.h"
#include "objects/model/shape_objects.h"
#include "tables/interface/cell_borders.h"
#include "tables/model/table.h"
#include "views/input/view_tools.h"

namespace {

constexpr int32_t kToolLastInsert = 11;  // tools above it draw objects

// The fill of the object kinds that have one: frames, rectangles and ellipses.
Shading* FillOf(DocObject* object) {
    // The result points into the object itself, so writing through it changes the document;
    // ReadFill copies from it, SelectedObjectsShading merges into it.
    switch (object->kind) {
        case kObjectTextFrame:
            return &static_cast<TextFrameObject*>(object)->shading;
        case kObjectRectangle:
        case kObjectEllipse:
            return &static_cast<ShapeObject*>(object)->fill;
        default:
            return nullptr;
    }
}

// The fill of a frame, rectangle or ellipse, or the common shading of a
// table's cells; false for other kinds.
bool ReadFill(Document* document, DocObject* object, Shading* out) {
    if (const Shading* fill = FillOf(object)) {
        *out = *fill;
        return true;
    }
    Table* table = object->kind == kObjectTable ? static_cast<TableObject*>(object)->table : nullptr;
    Border outer[4], inner;
    // The table read also yields outer and inner borders; they go into locals and are dropped,
    // since the caller wants the shading alone.
    return table && ReadTableBorders(document, table, outer, &inner, out);
}

bool WorksOnObjects(const DocumentView* view) {
    return view->tool == kToolObjects || (view->tool == 1 && view->selectionKind == kSelectionObjects) ||
           view->tool > kToolLastInsert;
}

// The selected paragraphs' border set, edited and applied as a change in
// which only what the user set differs from "not set".
template <typename Edit>
int EditParagraphBorders(Document* document, DocumentView* view, Edit edit) {
    ParaFormat summary{};
    if (!GetSelectionParaFormat(document, view, &summary)) return 1;
    BorderSet change;
    // The change starts as "not set" throughout, so a selection without a usable border set still
    // gives the dialog a defined starting point.
    InitBorderSetChange(&change);
    // The index is checked at both ends before it is used: a negative one or one at or past the
    // count leaves the change untouched.
    if (summary.borders >= 0 && summary.borders < document->borderSets.count) {
        const BorderSet& own = document->borderSets.records[summary.borders];
        change.top = own.top;
        change.bottom = own.bottom;
        change.left = own.left;
        change.right = own.right;
        change.shading = own.shading;
    }
    if (!edit(&change)) return 1;
    ParaFormat format;
    // The paragraph format itself carries no change; the edited borders travel beside it in parts.
    InitParaFormatChange(&format);
    ParagraphChangeParts parts{};
    parts.borderChange = &change;
    ApplyParaFormatToSelection(view, &format, &parts);
    return 1;
}

// The borders and shading commands act on the selected objects, else on the
// selected block of cells, else on the selected paragraphs. 1.
template <typename Edit>
int FormatBySelection(Document* document, DocumentView* view, int (*objects)(DocumentView*), int cellBorders,
                      Edit paragraphs) {
    // The order matters: a drawing tool sends the command to the objects even while cells are
    // selected. The handler's own result is dropped, so the commands answer 1 in all three cases.
    if (WorksOnObjects(view))
        objects(view);
    else if (view->selectionKind == kSelectionCells)
        RunCellBordersCommand(view, cellBorders);
    else
        EditParagraphBorders(document, view, paragraphs);
    return 1;
}

}  // namespace

int SelectedObjectsShading(DocumentView* view) {
    Document* document = view->document;
    int32_t limit = 0;
    DocObject* first = GetSelectableObjects(view, &limit);
    bool anySelected = false;
    Shading merged;
    bool found = false;
    for (DocObject* o = first; o && limit != 0; o = o->next, --limit) {
        if (!(o->selected & kObjectSelectedBit)) continue;
        anySelected = true;
        Shading fill;
        // An object without a fill is passed over but has already counted as selected. A selection
        // made up of just such objects therefore answers 0 instead of opening the dialog for the
        // defaults.
        if (!ReadFill(document, o, &fill)) continue;
        // The first fill is copied whole and later ones are compared with it, so that the parts in
        // which they differ are marked in merged.
        if (!found)
            merged = fill;
        else
            MarkShadingDifferences(&fill, &merged);
        found = true;
    }
    // With nothing selected the dialog works directly on the default shading, and no undo step is
    // recorded.
    if (!anySelected) return RunShadingDialog(document, view->window, DefaultObjectShading(), 0);
    if (!found) return 0;
    if (!RunShadingDialog(document, view->window, &merged, 0)) return 1;
    // The undo snapshot is taken after the dialog is confirmed and before the first object
    // changes: a cancelled dialog leaves no step behind, and a snapshot that fails stops the
    // command with the objects unchanged.
    if (!SaveSelectedObjectsUndo(view, kUndoTypeObjectFormat)) return 0;
    // The first loop has counted limit down, so the list and its limit are fetched again for the
    // second pass.
    first = GetSelectableObjects(view, &limit);
    for (DocObject* o = first; o && limit != 0; o = o->next, --limit) {
        if (!(o->selected & kObjectSelectedBit)) continue;
        Table* table = o->kind == kObjectTable ? static_cast<TableObject*>(o)->table : nullptr;
        Shading* fill = FillOf(o);
        // A table has no fill of its own: its cells get the shading with both border arguments
        // null. An object that took no shading skips the redraw.
        if (fill)
            MergeShading(&merged, fill);
        else if (!table || !ApplyTableBorders(document, table, nullptr, nullptr, &merged))
            continue;
        InvalidateObject(document, o);
    }
    document->modified = 1;
    return 1;
}

int ShadingCommand(Document* document, DocumentView* view, TextFlow*) {
    return FormatBySelection(document, view, SelectedObjectsShading, 0, [&](BorderSet* change) {
        return RunShadingDialog(document, view->window, &change->shading, 0);
    });
}

int BordersCommand(Document* document, DocumentView* view, TextFlow*) {
    return FormatBySelection(document, view, FormatObjectBorders, 1, [&](BorderSet* change) {
        return RunParagraphBordersDialog(view->window, document, change);
    });
}

int LineStyleCommand(DocumentView* view) {
    // Unlike WorksOnObjects, this test leaves out the drawing tools, so with one of them active
    // the command answers 0.
    const bool objects = view->tool == kToolObjects || (view->tool == 1 && view->selectionKind == kSelectionObjects);
    if (!objects) return 0;
    FormatObjectLineAndColor(view);
    return 1;
}
