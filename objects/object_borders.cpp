// Interim service: the borders and lines of frames, pictures and shapes, until the objects are built.
#include "objects/object_borders.h"

#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/undo/object_snapshots.h"
#include "formatdialogs/formatdialogs.h"
#include "layout/formatter/line_breaking.h"
#include "objects/border_dialogs.h"
#include "objects/form_field_drawing.h"
#include "objects/object_placement.h"
#include "objects/object_tools.h"
#include "objects/picture_rotation.h"
#include "objects/shape_objects.h"
#include "pictures/pictures.h"
#include "tables/tables.h"

namespace {

constexpr uint8_t kSelectedBit = 0x01;
constexpr int kSideCount = 4;
// Insets run left, top, right, bottom; the sides top, bottom, left, right.
constexpr int kSideOfInset[kSideCount] = {2, 0, 3, 1};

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
    Table* table = object->kind == kObjectTable ? static_cast<TableObject*>(object)->table : nullptr;
    Border inner;
    Shading shading;
    return table && ReadTableBorders(document, table, out, &inner, &shading);
}

// The outline of a rectangle or an ellipse, NULL for other kinds.
Border* OutlineOf(DocObject* object) {
    if (object->kind == kObjectRectangle || object->kind == kObjectEllipse)
        return &static_cast<ShapeObject*>(object)->outline;
    return nullptr;
}

// Merges the sides and keeps the insets measured from the lines' inner edges.
void MergeSidesKeepingInsets(Border* borders, int16_t* insets, const Border* sides) {
    for (int i = 0; i < kSideCount; ++i)
        insets[i] = static_cast<int16_t>(insets[i] - BorderExtent(&borders[kSideOfInset[i]], 0));
    MergeFourBorders(sides, borders);
    for (int i = 0; i < kSideCount; ++i) {
        const int32_t inset = insets[i] + BorderExtent(&borders[kSideOfInset[i]], 0);
        insets[i] = static_cast<int16_t>(inset < 0 ? 0 : inset);
    }
}

// Calls f on each selected object of the view's selectable chain.
template <typename F>
void EachSelected(DocumentView* view, F f) {
    int32_t limit = 0;
    for (DocObject* o = GetSelectableObjects(view, &limit); o && limit != 0; o = o->next, --limit)
        if (o->selected & kSelectedBit) f(o);
}

bool AnySelected(DocumentView* view) {
    bool any = false;
    EachSelected(view, [&](DocObject*) { any = true; });
    return any;
}

// The first selected object's lines merged with the others': unset where they differ.
template <typename Lines>
int MergedLines(DocumentView* view, Lines lines, Border* merged, int n) {
    int found = 0;
    EachSelected(view, [&](DocObject* o) {
        Border own[kSideCount];
        if (!lines(o, own)) return;
        for (int i = 0; i < n; ++i) {
            if (!found)
                merged[i] = own[i];
            else
                MarkBorderDifferences(&own[i], &merged[i]);
        }
        found = 1;
    });
    return found;
}

// A line object's width and colour as a line of the dialog, and back.
int FormatLineObject(DocumentView* view, LineObject* object) {
    Border line;
    InitBorders(&line, 1);
    line.kind = kBorderSingle;
    line.width = object->lineWidth;
    line.colour = static_cast<int16_t>(object->colour);
    if (!RunLineAndColorDialog(view->window, view->document, &line)) return 1;
    if (!SaveSelectedObjectsUndo(view, kUndoTypeObjectFormat)) return 0;
    object->lineWidth = line.kind == kBorderNone ? 0 : line.width;
    object->colour = static_cast<uint16_t>(line.colour);
    InvalidateObject(view->document, object);
    MarkDocumentChanged(view->document);
    return 1;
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
    if (!RunBordersDialog(view->window, view->document, sides)) return 1;
    if (!SaveSelectedObjectsUndo(view, kUndoTypeObjectFormat)) return 0;
    EachSelected(view, [&](DocObject* o) {
        if (o->kind == kObjectTextFrame) ApplyFrameBorders(document, o, sides);
        if (o->kind == kObjectPicture) ApplyPictureBorders(document, o, sides);
        if (o->kind == kObjectTable) ApplyTableObjectBorders(document, o, sides);
    });
    MarkDocumentChanged(view->document);
    return 1;
}

int FormatObjectLineAndColor(DocumentView* view) {
    if (!AnySelected(view)) return RunLineAndColorDialog(view->window, view->document, TheDefaultObjectBorder());
    LineObject* lineObject = nullptr;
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
    if (!SaveSelectedObjectsUndo(view, kUndoTypeObjectFormat)) return 0;
    EachSelected(view, [&](DocObject* o) {
        if (Border* own = OutlineOf(o)) {
            MergeBorderList(&outline, own, 1);
            InvalidateObject(view->document, o);
        }
    });
    MarkDocumentChanged(view->document);
    return 1;
}
