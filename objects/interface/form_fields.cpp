/*
 * Creates form fields, either from a rubber band drawn on a page or at the text cursor. Both ways
 * meet in CreateFormFieldObject, where a negative page means a field in the text. Check boxes and
 * drop-downs are measured, listed and set up in their sheet there, and a cancelled sheet discards
 * the new field. The caller then finishes the job: a page field is selected and recorded for undo,
 * while a text field gets an anchor code inserted at the cursor.
 */
#include "objects/interface/form_fields.h"

#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_objects.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/formatter_state.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/object_dialog_hooks.h"
#include "objects/interface/object_drag_state.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"
#include "views/window/view_context.h"

namespace {

constexpr int16_t kPageFieldMargin = 120;  // the text keeps 1/10 inch off a field on a page
constexpr int16_t kSmallestField = 12;     // a tool's tap makes a field this large
constexpr int16_t kTextFieldSize = 300;    // a field typed into the text, until it is measured
constexpr int32_t kUndoTypeObjectAnchor = 48;

int KindOfTool(int tool) {
    switch (tool) {
        case kToolCheckBoxField:
            return kObjectCheckBox;
        case kToolDropDownField:
            return kObjectDropDown;
        case kToolTextField:
            return kObjectFormField3;
        default:
            return 0;
    }
}

// Whatever is not a check box gets the drop-down sheet, so the caller must keep the third kind
// away from here.
int RunSheetOfKind(DocumentView* view, DocObject* field) {
    return field->kind == kObjectCheckBox ? OpenCheckBoxSheet(view, field) : OpenDropDownSheet(view, field);
}

// A field that is kept nowhere leaves the object list (when it was listed) and goes.
void DiscardField(Document* document, DocObject* field, bool listed) {
    // The list entry and the parts go first, because both steps still need the field's memory.
    if (listed) RemoveObject(document, field);
    ReleaseShapeObjectParts(document, field);
    PoolFree(field);
}

int InsertFieldAtCursor(DocumentView* view, int kind) {
    Document* document = view->document;
    TextFlow* flow = view->currentFlow ? view->currentFlow : document->mainFlow;
    if (!flow || !view->cursor.position.paragraph) return 0;
    // The final paragraph holds no anchors: the field goes before its mark.
    if (!view->cursor.position.paragraph->next) {
        // The selection anchor follows the cursor, so that the move does not leave a range
        // selected between them.
        MoveCharLeft(flow, &view->cursor.position);
        view->anchor.position = view->cursor.position;
    }
    int16_t rect[4] = {0, 0, kTextFieldSize, kTextFieldSize};
    const Paragraph* paragraph = view->cursor.position.paragraph;
    // The rectangle is provisional and starts at the cursor's line when that line is laid out. A
    // line at x 500 with its text top at 200 gives 500, 200, 800, 500; otherwise the field starts
    // at 0, 0.
    if (paragraph->lines && view->cursor.position.lineIndex < paragraph->lineCount) {
        const LineRecord& line = paragraph->lines[view->cursor.position.lineIndex];
        rect[0] = line.x;
        rect[1] = line.textTop;
        rect[2] = static_cast<int16_t>(line.x + kTextFieldSize);
        rect[3] = static_cast<int16_t>(line.textTop + kTextFieldSize);
    }
    DocObject* field = CreateFormFieldObject(document, view, kind, rect, -1);
    if (!field) return 0;
    char anchor[kAnchorCodeLength];
    UndoCheckpoint(0);
    // The order matters: the anchor code is built from the finished field, and the text undo is
    // opened before the insertion it has to cover. The first step that fails stops the chain.
    if (!WriteObjectAnchor(document, 0, field, anchor) || !BeginTextUndo(flow, view, kUndoTypeObjectAnchor) ||
        !InsertTextAtCursor(flow, view, anchor, kAnchorCodeLength, nullptr, 1)) {
        // A field that stands in no text is not left on the object list.
        DestroyObject(document, field);
        return 0;
    }
    // A field in the text moves with its line, so the wrap bits are cleared and the inline bit is
    // set.
    field->flags = (field->flags & ~kObjectWrapMask) | kObjectInline;
    formatterState.editScroll = 1;
    return 1;
}

}  // namespace

int InsertFormFieldObject(Document* document, DocumentView* view, int tool) {
    const int kind = KindOfTool(tool);
    if (!kind) return 0;
    const DraggedFrame* band = TheDraggedFrame();
    int16_t rect[4] = {band->rect[0], band->rect[1], band->rect[2], band->rect[3]};
    // Only a band below 12 in both directions counts as a tap. A band of 4 by 3 at 100, 100
    // becomes 100, 100, 112, 112, while one of 5 by 40 keeps its size.
    if (rect[2] - rect[0] < kSmallestField && rect[3] - rect[1] < kSmallestField) {
        rect[2] = static_cast<int16_t>(rect[0] + kSmallestField);
        rect[3] = static_cast<int16_t>(rect[1] + kSmallestField);
    }
    DocObject* field = CreateFormFieldObject(document, view, kind, rect, band->page);
    if (!field) return 0;
    // Selected first, because the undo step that follows records the selected objects.
    SelectNewObject(document, view, field, band->page);
    SaveSelectedObjectListUndo(view, kUndoTypeInsertObjects);
    return 1;
}

DocObject* CreateFormFieldObject(Document* document, DocumentView* view, int kind, const int16_t rectangle[4],
                                 int32_t page) {
    if (!IsFormFieldKind(kind)) return nullptr;
    auto* field = static_cast<FormFieldObject*>(DocumentAlloc(document, sizeof(FormFieldObject)));
    if (!field) return nullptr;
    const bool inText = page < 0;
    InitObjectGeometry(kind, field, rectangle, page, inText ? 0 : kPageFieldMargin, nullptr);
    if (inText) field->flags |= kObjectInline;
    // The third kind has no sheet, so it skips measuring, listing and setup here.
    const bool edited = kind != kObjectFormField3;
    if (edited) {
        MeasureFormFieldInView(view, field);
        if (!AddObject(document, field, kAddObjectRenumber)) {
            PoolFree(field);
            return nullptr;
        }
        // The field is already measured and listed when its sheet opens, so a cancelled sheet has
        // to take it off the list again.
        if (!RunSheetOfKind(view, field)) {
            DiscardField(document, field, true);
            return nullptr;
        }
    }
    // Only a page field is linked to a page. On failure, the last argument of DiscardField tells
    // whether the field was listed above.
    if (!inText && !LinkObjectToPage(document, field, nullptr, page, 0)) {
        DiscardField(document, field, edited);
        return nullptr;
    }
    MarkDocumentChanged(document);
    return field;
}

void MeasureFormFieldInView(DocumentView* view, DocObject* field) {
    DrawingContext* context = AcquireViewDC(view);
    // Without a drawing context the field simply keeps the size it has.
    if (!context) return;
    MeasureFormField(context, view->document, field, -1, kFieldMeasureScreen, nullptr);
    ReleaseViewDC(view);
}

int InsertCheckBoxField(DocumentView* view, int) { return InsertFieldAtCursor(view, kObjectCheckBox); }

int InsertDropDownField(DocumentView* view, int) { return InsertFieldAtCursor(view, kObjectDropDown); }
