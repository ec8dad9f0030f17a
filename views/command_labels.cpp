// Labels of the copy, cut and paste items, from the view's selection and
// what the clipboard offers.
#include "views/command_labels.h"

#include "base/system/clipboard_streams.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "objects/objects.h"
#include "views/document_view.h"
#include "views/selection.h"
#include "wince/api/clipboard.h"

namespace {

// A text tool with objects selected is treated like the object tool, so the labels speak of
// objects then.
bool CanSelectText(const DocumentView* view) { return IsTextTool(view) && view->selectionKind != kSelectionObjects; }

// Just the header and footer view restricts editing here; in it a missing current flow counts as
// not editable.
bool Editable(const DocumentView* view) {
    if (view->document->kind != kDocumentHeaderFooterView) return true;
    return view->currentFlow && (view->currentFlow->flags & kFlowPageObjectText);
}

// The kind is tested before the cast, since noteNumber exists only in a text frame.
bool IsNoteFrame(const DocObject* object) {
    return object && object->kind == kObjectTextFrame && static_cast<const TextFrameObject*>(object)->noteNumber > 0;
}

bool TextOffered() {
    // Registered once, on the first call. A result of 0 leaves rich text out of the test below.
    static const UINT richText = RegisterAppClipboardFormat("Rich Text Format");
    return IsClipboardFormatReady(CF_TEXT) || IsClipboardFormatReady(CF_UNICODETEXT) ||
           (richText && IsClipboardFormatReady(richText));
}

bool PictureOffered() { return IsClipboardFormatReady(CF_DIB) || IsClipboardFormatReady(CF_BITMAP); }

}  // namespace

int DeleteCommandLabel(DocumentView* view) {
    if (!view || !view->document) return kTextCopyNothing;
    if (!CanSelectText(view)) {
        // A count of 0 or 1 beside a current object gives the singular label; 2 gives the plural.
        if (view->currentObject && !IsNoteFrame(view->currentObject))
            return view->selectedObjectCount < 2 ? kTextCopyObject : kTextCopyObjects;
        return kTextCopyNothing;
    }
    if (!Editable(view)) return kTextCopyNothing;
    if (view->selectionKind == kSelectionText) return kTextCopyText;
    if (view->selectionKind == kSelectionCells) return kTextCopyCells;
    return kTextCopyNothing;
}

// The program's own clipboard format is offered only while the editing
// engine's clipboard holds something; until it does, what the system
// clipboard offers decides.
int PasteCommandLabel(DocumentView* view) {
    // Without a view or document there is no tool to ask about, so text alone decides.
    if (!view || !view->document) return TextOffered() ? kTextPasteText : kTextPasteNothing;
    if (CanSelectText(view)) {
        if (!Editable(view)) return kTextPasteNothing;
        return TextOffered() ? kTextPasteText : kTextPasteNothing;
    }
    return PictureOffered() ? kTextPasteObject : kTextPasteNothing;
}

int PasteAvailable(DocumentView* view) {
    int label = PasteCommandLabel(view);
    if (label == kTextPasteNothing) return 0;
    bool textLabel = label == kTextPasteText || label == kTextPasteCells || label == kTextPasteTable;
    if (textLabel && view && !IsTextTool(view)) return 0;
    // In form mode the main text refuses a paste, while another flow, such as a form field's own
    // text, passes this test.
    if (view && view->document && (view->document->options & kDocFormMode) &&
        view->currentFlow == view->document->mainFlow)
        return 0;
    return 1;
}

// Gives 0 for exactly one selected group and 1 for everything else, an empty selection included.
int SelectionIsNotOneGroup(DocumentView* view) {
    const DocObject* o = view->currentObject;
    return view->selectedObjectCount == 1 && o && o->kind == kObjectGroup ? 0 : 1;
}

uint32_t SelectedObjectKinds(DocumentView* view) {
    int32_t limit = 0;
    uint32_t kinds = 0;
    // The walk ends at the end of the list or after limit objects. Each selected object sets the
    // bit of its kind, so kinds 2 and 5 give 4 + 32 = 36, and duplicates change nothing. Kinds
    // from 32 up are skipped because the shift would leave the 32-bit mask.
    for (DocObject* o = GetSelectableObjects(view, &limit); o && limit != 0; o = o->next, limit--)
        if ((o->selected & 1) && o->kind < 32) kinds |= 1u << o->kind;
    return kinds;
}
