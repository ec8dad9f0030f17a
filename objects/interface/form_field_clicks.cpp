#include "objects/interface/form_field_clicks.h"

#include <cstdint>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "layout/painter/display_options.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/object_relayout.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/popup_menus.h"
#include "views/cursor/selection.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/window/relayout.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

// A changed field lays the document out again when both the general option
// and the document's option ask for it.
constexpr uint32_t kGeneralRelayoutOnFormChange = 0x0400;
constexpr UINT kFirstEntryCommand = 1;

bool IsTextTool(int32_t tool) { return tool >= kToolText && tool <= kToolRows; }

// The press in the coordinates the field is placed in: a page field's page,
// or the block of the line that anchors an inline field. False when the
// press lies on another page or the field has no laid-out anchor.
bool PressOnFieldBlock(DocumentView* view, const DocObject* field, int32_t* x, int32_t* y) {
    const PointerState& pen = ThePointerState();
    if (!(field->flags & kObjectInline)) {
        *x = pen.pressX;
        *y = pen.pressY;
        return field->page == pen.pressPage;
    }
    const Paragraph* anchor = field->anchorParagraph;
    if (!field->anchorFlow || !anchor || field->anchorLine >= anchor->lineCount) return false;
    *x = pen.lastX;
    *y = pen.lastY;
    WindowToPagePoint(field->anchorFlow, view, LinePage(anchor->lines[field->anchorLine]), x, y);
    return true;
}

// Outside form mode a tap counts only on the square of the field's inner
// height at its left end (the box of a check box) or its right end (the
// button of a drop-down).
bool TapCounts(const FormFieldObject* field, int32_t x, int32_t y, bool formMode) {
    if (!ObjectContainsPoint(field, x, y)) return false;
    if (formMode) return true;
    const int32_t side = field->height - field->margins[1] - field->margins[3];
    if (field->kind == kObjectCheckBox) {
        const int32_t left = field->x + field->margins[0];
        return x > left && x < left + side;
    }
    return x > field->x + field->width - field->margins[2] - side;
}

// The list of a drop-down opens at the field's inner bottom-right corner
// (window pixels), or at the pen when the field cannot be placed.
POINT FieldMenuCorner(DocumentView* view, const FormFieldObject* field) {
    POINT corner = {ThePointerState().lastX, ThePointerState().lastY};
    Document* document = view->document;
    TextFlow* flow = document->mainFlow;
    int block = field->page;
    if (field->flags & kObjectInline) {
        const Paragraph* anchor = field->anchorParagraph;
        if (!field->anchorFlow || !anchor || field->anchorLine >= anchor->lineCount) return corner;
        flow = field->anchorFlow;
        block = LinePage(anchor->lines[field->anchorLine]);
    }
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return corner;
    if (SetFrameTransform(flow, view, block, context)) {
        POINT p = {field->x + field->width - field->margins[2], field->y + field->height - field->margins[3]};
        TransformPoints(context, &p, 1);
        corner = p;
    }
    ReleaseViewDC(view);
    return corner;
}

}  // namespace

int FormFieldClick(DocumentView* view, DocObject* object) {
    if (!object || (object->kind != kObjectCheckBox && object->kind != kObjectDropDown)) return 0;
    PointerState& pen = ThePointerState();
    const bool formMode = (view->document->options & kDocFormMode) != 0;
    if (!IsTextTool(view->tool) || (pen.flags & kContextPress)) return 0;
    if ((object->selected & kObjectSelectedBit) && !formMode) return 0;
    auto* field = static_cast<FormFieldObject*>(object);
    int32_t x = 0, y = 0;
    if (!PressOnFieldBlock(view, field, &x, &y) || !TapCounts(field, x, y, formMode)) return 0;
    if (field->kind == kObjectDropDown) {
        if (field->entryCount < 1) return 0;
        pen.dragState = kDragNone;
        OpenDropDownList(view, field);
        return 1;
    }
    pen.dragState = kDragNone;
    field->value = field->value ? 0 : 1;
    RelayoutAroundObject(view->document, field, true);
    FormFieldValueChanged(view, field);
    return 1;
}

void ClickInlineObject(DocumentView* view, DocObject* object) {
    if (object && (object->flags & kObjectInline)) FormFieldClick(view, object);
}

void FormFieldValueChanged(DocumentView* view, DocObject* field) {
    Document* document = view->document;
    MarkDocumentChanged(document);
    InvalidateObject(document, field);
    if ((TheDisplayOptions()->editOptions & kGeneralRelayoutOnFormChange) && (document->options & kDocHoldsFormulas))
        RelayoutDocument(document, view);
}

int OpenDropDownList(DocumentView* view, DocObject* object) {
    auto* field = static_cast<FormFieldObject*>(object);
    if (!view->window || field->entryCount <= 0 || !field->entries) return 0;
    HMENU menu = CreatePopupMenu();
    if (!menu) return 0;
    // Every entry ends with its NUL within the list's size.
    const char* entry = field->entries;
    const char* end = field->entries + field->entriesSize;
    for (int32_t i = 0; i < field->entryCount && entry < end; ++i) {
        const char* stop = entry;
        while (stop < end && *stop) ++stop;
        if (stop == end) break;
        const UINT checked = i == field->value ? MF_CHECKED : 0;
        AppendMenuNarrow(menu, MF_STRING | checked, kFirstEntryCommand + i, entry, nullptr);
        entry = stop + 1;
    }
    POINT at = FieldMenuCorner(view, field);
    ClientToScreen(view->window, &at);
    const int picked = TrackPopupMenuAt(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, view->window, 0, 0, 0);
    DestroyMenu(menu);
    if (picked < static_cast<int>(kFirstEntryCommand)) return 0;
    field->value = picked - static_cast<int>(kFirstEntryCommand);
    FormFieldValueChanged(view, field);
    return 1;
}
