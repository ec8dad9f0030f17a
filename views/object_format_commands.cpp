/*
 * Runs the shading command for either the selected objects or the selected paragraphs, depending
 * on the view's tool and selection kind. Both paths collect the present shading, let the dialog
 * edit a copy and write back after it is confirmed. Objects are changed in place after an undo
 * snapshot, while paragraphs get the shading as part of a border set change.
 */
#include "views/object_format_commands.h"

#include "document/apply/para_apply.h"
#include "document/apply/selection_apply.h"
#include "document/formats/borders.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/object_snapshots.h"
#include "formatdialogs/formatdialogs.h"
#include "objects/objects.h"
#include "views/document_view.h"
#include "views/view_tools.h"

namespace {

constexpr uint8_t kSelectedBit = 0x01;
constexpr int32_t kToolLastInsert = 11;  // tools above it draw objects

// The fill of the object kinds that have one: frames, rectangles and ellipses.
Shading* FillOf(DocObject* object) {
    // The kind has to be tested before the cast, since frames and shapes keep their shading in
    // different structs. The pointer leads into the object itself, so writing through it changes
    // the object.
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

bool WorksOnObjects(const DocumentView* view) {
    return view->tool == kToolObjects || (view->tool == 1 && view->selectionKind == kSelectionObjects) ||
           view->tool > kToolLastInsert;
}

// The selected paragraphs' fill through their border set.
int ParagraphShading(Document* document, DocumentView* view) {
    ParaFormat summary{};
    if (!GetSelectionParaFormat(document, view, &summary)) return 1;
    Shading shading;
    // A border index outside the table, such as a negative one, starts the dialog with an unset
    // shading instead of reading a record.
    if (summary.borders >= 0 && summary.borders < document->borderSets.count)
        shading = document->borderSets.records[summary.borders].shading;
    else
        InitShadingUnset(&shading);
    if (!RunShadingDialog(document, view->window, &shading, 0)) return 1;
    BorderSet change;
    // Both records start as initialised changes and just the shading is filled in, so the
    // paragraphs' other formats are not part of what is applied.
    InitBorderSetChange(&change);
    change.shading = shading;
    ParaFormat format;
    InitParaFormatChange(&format);
    ParagraphChangeParts parts{};
    parts.borderChange = &change;
    ApplyParaFormatToSelection(view, &format, &parts);
    return 1;
}

}  // namespace

// With no object selected, the dialog edits the default object shading. Cancelling returns 1; 0
// means that no selected object has a fill or that the undo snapshot failed.
int SelectedObjectsShading(DocumentView* view) {
    Document* document = view->document;
    int32_t limit = 0;
    DocObject* first = GetSelectableObjects(view, &limit);
    bool anySelected = false;
    Shading merged;
    bool found = false;
    for (DocObject* o = first; o && limit != 0; o = o->next, --limit) {
        if (!(o->selected & kSelectedBit)) continue;
        anySelected = true;
        const Shading* fill = FillOf(o);
        if (!fill) continue;
        // The first fill is copied whole and later ones mark where they differ, so the dialog
        // starts from what the objects share.
        if (!found)
            merged = *fill;
        else
            MarkShadingDifferences(fill, &merged);
        found = true;
    }
    if (!anySelected) return RunShadingDialog(document, view->window, TheDefaultObjectShading(), 0);
    if (!found) return 0;
    if (!RunShadingDialog(document, view->window, &merged, 0)) return 1;
    // Saved after the dialog and before the first write: a cancelled dialog leaves no undo step,
    // and a failed snapshot leaves the objects unchanged.
    if (!SaveSelectedObjectsUndo(view, kUndoTypeObjectFormat)) return 0;
    // The first loop counted limit down, so the start and the limit are fetched again.
    first = GetSelectableObjects(view, &limit);
    for (DocObject* o = first; o && limit != 0; o = o->next, --limit) {
        Shading* fill = (o->selected & kSelectedBit) ? FillOf(o) : nullptr;
        if (!fill) continue;
        MergeShading(&merged, fill);
        InvalidateObject(document, o);
    }
    document->modified = 1;
    return 1;
}

int ShadingCommand(Document* document, DocumentView* view, TextFlow*) {
    if (WorksOnObjects(view)) {
        SelectedObjectsShading(view);
        return 1;
    }
    return ParagraphShading(document, view);
}
