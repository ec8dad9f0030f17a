// Labels of the copy, cut and paste items, from the view's selection and
// what the clipboard offers.
#include "views/commands/command_labels.h"

#include "base/system/clipboard_streams.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/clipboard/clipboard.h"
#include "objects/model/selectable_objects.h"
#include "views/cursor/selection.h"
#include "wince/api/clipboard.h"

namespace {

// Splits text targets from object targets for both label functions. A text tool with objects
// selected falls on the object side. The view must not be null.
bool CanSelectText(const DocumentView* view) { return IsTextTool(view) && view->selectionKind != kSelectionObjects; }

// Only the header and footer view limits editing, and there a missing flow counts as not editable.
// Callers check view and document first.
bool Editable(const DocumentView* view) {
    if (view->document->kind != kDocumentHeaderFooterView) return true;
    return view->currentFlow && (view->currentFlow->flags & kFlowPageObjectText);
}

// The kind is tested before the cast because noteNumber exists only in text frames.
bool IsNoteFrame(const DocObject* object) {
    return object && object->kind == kObjectTextFrame && static_cast<const TextFrameObject*>(object)->noteNumber > 0;
}

// One of the three formats is enough, whichever program put it there.
bool TextOffered() {
    return IsClipboardFormatReady(CF_TEXT) || IsClipboardFormatReady(CF_UNICODETEXT) ||
           IsClipboardFormatReady(ClipboardRtfFormat());
}

bool PictureOffered() { return IsClipboardFormatReady(CF_DIB) || IsClipboardFormatReady(CF_BITMAP); }

}  // namespace

int DeleteCommandLabel(DocumentView* view) {
    if (!view || !view->document) return kTextCopyNothing;
    // On the object side the current object decides, not the count: with a current object, counts
    // 0 and 1 give the singular label and 2 or more the plural. A note's frame cannot be copied as
    // an object.
    if (!CanSelectText(view)) {
        if (view->currentObject && !IsNoteFrame(view->currentObject))
            return view->selectedObjectCount < 2 ? kTextCopyObject : kTextCopyObjects;
        return kTextCopyNothing;
    }
    // From here on a text tool is at work, and a caret without a selection ends at
    // kTextCopyNothing.
    if (!Editable(view)) return kTextCopyNothing;
    if (view->selectionKind == kSelectionText) return kTextCopyText;
    if (view->selectionKind == kSelectionCells) return kTextCopyCells;
    return kTextCopyNothing;
}

namespace {

// What the program's own clipboard gives a text target.
int OwnContentForText(const DocumentView* view) {
    // Valid only while the marker is on the system clipboard, which PasteCommandLabel has checked,
    // along with the view and its document.
    const InternalClipboard* held = TheInternalClipboard();
    int label = kTextPasteNothing;
    if (held->kind == kClipboardText) {
        label = kTextPasteText;
    } else if (held->kind == kClipboardObject) {
        const auto* object = static_cast<const DocObject*>(held->data);
        // A table held as an object is treated like copied cells, so the target test below decides
        // between table and cells. Objects other than pictures and tables cannot go into text.
        label = object->kind == kObjectPicture ? kTextPasteObject
                : object->kind == kObjectTable ? kTextPasteCells
                                               : kTextPasteNothing;
    } else if (held->kind == kClipboardCells) {
        label = kTextPasteCells;
    }
    // Only cells depend on where the caret stands. A copied table gives kTextPasteTable in the
    // main text, kTextPasteCells inside a cell, and nothing in other flows such as a frame.
    if (label != kTextPasteCells) return label;
    // A table goes into a main text; cells go into a table's cell.
    const TextFlow* flow = view->currentFlow;
    if (flow && flow == view->document->mainFlow) return kTextPasteTable;
    return flow && (flow->flags & kFlowKindMask) == kFlowCell ? kTextPasteCells : kTextPasteNothing;
}

// What the program's own clipboard gives the object tool.
int OwnContentForObjects() {
    const InternalClipboard* held = TheInternalClipboard();
    if (held->kind == kClipboardObject) return kTextPasteObject;
    if (held->kind == kClipboardObjects) return kTextPasteObjects;
    // Copied text that carries a leading object can still be pasted with the object tool, as that
    // one object.
    if (held->kind == kClipboardText && held->leadingObject) return kTextPasteObject;
    return kTextPasteNothing;
}

}  // namespace

// The program's own content counts while the system clipboard holds its
// marker; otherwise what other programs offer decides.
int PasteCommandLabel(DocumentView* view) {
    const bool own = IsClipboardFormatReady(ClipboardMarkerFormat());
    // With no document there is no target to examine, so plain text on the clipboard is all that
    // counts.
    if (!view || !view->document) return TextOffered() ? kTextPasteText : kTextPasteNothing;
    if (CanSelectText(view)) {
        if (!Editable(view)) return kTextPasteNothing;
        // Once the marker is present the answer is final: if the held content does not suit the
        // target, the other formats on the clipboard are not tried.
        if (own) return OwnContentForText(view);
        return TextOffered() ? kTextPasteText : kTextPasteNothing;
    }
    if (own) return OwnContentForObjects();
    return PictureOffered() ? kTextPasteObject : kTextPasteNothing;
}

int PasteAvailable(DocumentView* view) {
    int label = PasteCommandLabel(view);
    if (label == kTextPasteNothing) return 0;
    bool textLabel = label == kTextPasteText || label == kTextPasteCells || label == kTextPasteTable;
    // With a document, text labels arise only under a text tool, so this refuses the case of a
    // view that has no document yet and another tool.
    if (textLabel && view && !IsTextTool(view)) return 0;
    // Form mode locks the main text alone; pasting stays possible while the current flow is a
    // different one.
    if (view && view->document && (view->document->options & kDocFormMode) &&
        view->currentFlow == view->document->mainFlow)
        return 0;
    return 1;
}

int SelectionIsNotOneGroup(DocumentView* view) {
    const DocObject* o = view->currentObject;
    // The answer is inverted: 0 means a single group. No object, several objects or a missing
    // current object all give 1.
    return view->selectedObjectCount == 1 && o && o->kind == kObjectGroup ? 0 : 1;
}

uint32_t SelectedObjectKinds(DocumentView* view) {
    int32_t limit = 0;
    uint32_t kinds = 0;
    // The walk ends at the end of the list or after limit objects, whichever comes first, as
    // GetSelectableObjects fills in limit.
    for (DocObject* o = GetSelectableObjects(view, &limit); o && limit != 0; o = o->next, limit--)
        if ((o->selected & 1) && o->kind < 32) kinds |= 1u << o->kind;
    return kinds;
}
