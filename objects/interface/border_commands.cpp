/*
 * Edits the border lines of the selected text frames, pictures and tables in one dialog and writes
 * the result back to each object. FormatObjectBorders drives it: ReadSides supplies each object's
 * lines for the merge, the dialog edits that merged copy, an undo step is saved, and the Apply
 * function for each object's kind does the rest. With nothing selected, the dialog works directly
 * on a static set of default sides, which GiveDefaultPictureBorders copies into a picture.
 */
#include "objects/interface/border_commands.h"

#include <algorithm>

#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/undo/object_snapshots.h"
#include "formatdialogs/formatdialogs.h"
#include "layout/formatter/line_breaking.h"
#include "layout/formatter/paragraph_settings.h"
#include "objects/interface/object_selection_walk.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/layout/frame_text_area.h"
#include "objects/layout/picture_rotation.h"
#include "objects/model/object_placement.h"
#include "objects/model/selectable_objects.h"
#include "pictures/pictures.h"
#include "tables/interface/cell_borders.h"
#include "tables/model/table.h"

namespace {

using object_walk::AnySelected;
using object_walk::EachSelected;
using object_walk::MergedLines;

constexpr int kSideCount = 4;

Border defaultSides[kSideCount];
bool defaultSidesReady = false;

// The four sides of a frame, a picture or a table (its outer lines); false
// for other kinds.
bool ReadSides(Document* document, DocObject* object, Border* out) {
    const Border* own = nullptr;
    if (object->kind == kObjectTextFrame) own = static_cast<TextFrameObject*>(object)->borders;
    if (object->kind == kObjectPicture) own = static_cast<PictureObject*>(object)->borders;
    if (own) {
        for (int i = 0; i < kSideCount; ++i) out[i] = own[i];
        return true;
    }
    // A table's lines are read through its own model. The call also returns inner lines and
    // shading, which are dropped here. An object of another kind leaves the pointer null and gives
    // false.
    Table* table = object->kind == kObjectTable ? static_cast<TableObject*>(object)->table : nullptr;
    Border inner;
    Shading shading;
    return table && ReadTableBorders(document, table, out, &inner, &shading);
}

// Merges the sides and keeps the insets measured from the lines' inner edges.
void MergeSidesKeepingInsets(Border* borders, int16_t* insets, const Border* sides) {
    // The inset includes the line, so the old line's extent comes off before the merge and the new
    // one goes on after it. With an inset of 100, an old extent of 20 and a new one of 50, the gap
    // of 80 is kept and the inset becomes 130.
    for (int i = 0; i < kSideCount; ++i)
        insets[i] = static_cast<int16_t>(insets[i] - BorderExtent(&borders[kSideOfMargin[i]], 0));
    MergeFourBorders(sides, borders);
    for (int i = 0; i < kSideCount; ++i) {
        const int32_t inset = insets[i] + BorderExtent(&borders[kSideOfMargin[i]], 0);
        // An inset narrower than its old line leaves a negative gap. Inset 10 with an old extent
        // of 20 and a new one of 0 would end at -10, so it stops at 0.
        insets[i] = static_cast<int16_t>(inset < 0 ? 0 : inset);
    }
}

}  // namespace

void ApplyFrameBorders(Document* document, DocObject* object, const Border* sides) {
    auto* frame = static_cast<TextFrameObject*>(object);
    MergeSidesKeepingInsets(frame->borders, frame->distances, sides);
    ReformatFrameText(frame, true);
    InvalidateObject(document, frame);
}

void ApplyPictureBorders(Document* document, DocObject* object, const Border* sides) {
    auto* picture = static_cast<PictureObject*>(object);
    MergeSidesKeepingInsets(picture->borders, picture->insets, sides);
    UpdatePictureRotation(document, picture);
    InvalidateObject(document, picture);
}

void GiveDefaultPictureBorders(DocObject* object) {
    auto* picture = static_cast<PictureObject*>(object);
    const Border* defaults = DefaultObjectBorders();
    std::copy(defaults, defaults + kSideCount, picture->borders);
    // Insets equal to the line extents leave no gap around the picture. They are measured on the
    // picture's own borders, so the copy has to come first.
    for (int i = 0; i < kSideCount; ++i)
        picture->insets[i] = static_cast<int16_t>(BorderExtent(&picture->borders[kSideOfMargin[i]], 0));
}

void ApplyTableObjectBorders(Document* document, DocObject* object, const Border* sides) {
    Table* table = static_cast<TableObject*>(object)->table;
    if (!table || !ApplyTableBorders(document, table, sides, nullptr, nullptr)) return;
    FitTableObject(document, object, object->page);
    InvalidateObject(document, object);
}

int FormatObjectBorders(DocumentView* view) {
    if (!AnySelected(view)) return RunBordersDialog(view->window, view->document, DefaultObjectBorders());
    Border sides[kSideCount];
    Document* document = view->document;
    if (!MergedLines(
            view, [&](DocObject* o, Border* out) { return ReadSides(document, o, out); }, sides, kSideCount))
        return 0;
    // Cancelling returns before the undo step and the changed mark, so the document stays
    // untouched.
    if (!RunBordersDialog(view->window, view->document, sides)) return 1;
    // Saved before the first object changes, so that the step holds the old borders; if that
    // fails, nothing is applied.
    if (!SaveSelectedObjectsUndo(view, kUndoTypeObjectFormat)) return 0;
    EachSelected(view, [&](DocObject* o) {
        if (o->kind == kObjectTextFrame) ApplyFrameBorders(document, o, sides);
        if (o->kind == kObjectPicture) ApplyPictureBorders(document, o, sides);
        if (o->kind == kObjectTable) ApplyTableObjectBorders(document, o, sides);
    });
    MarkDocumentChanged(view->document);
    return 1;
}

// Hands out the static array itself, so sides written through the pointer stay in force for later
// callers. The flag limits the initialisation to the first call, since repeating it would reset
// sides already set.
Border* DefaultObjectBorders() {
    if (!defaultSidesReady) {
        InitBorders(defaultSides, kSideCount);
        defaultSidesReady = true;
    }
    return defaultSides;
}
