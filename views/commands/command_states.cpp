// The state classes of the command table: tests of the view, its selection
// and its document that decide whether a command is available now.
#include <initializer_list>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/undo/undo_commands.h"
#include "objects/interface/header_footer_frames.h"
#include "views/commands/command_labels.h"
#include "views/commands/command_table.h"
#include "views/cursor/selection.h"
#include "views/find/find_dialog.h"

namespace {

// The kind shares its field with other flags, so compare it only after masking. The flow must not
// be null.
uint16_t FlowKind(const TextFlow* flow) { return flow->flags & kFlowKindMask; }

// The null test keeps a view without a current flow from counting as main text.
bool InMainText(const DocumentView* view) { return view->currentFlow && view->currentFlow == view->document->mainFlow; }

bool InTable(const DocumentView* view) { return view->currentFlow && FlowKind(view->currentFlow) == kFlowCell; }

// The cast is valid only once the kind says text frame.
bool IsNoteFrame(const DocObject* object) {
    return object && object->kind == kObjectTextFrame && static_cast<const TextFrameObject*>(object)->noteNumber > 0;
}

// Tool 1 with selection kind 3, or the object tool with objects selected.
bool ObjectsSelected(const DocumentView* view) {
    // With tool 1 the selection kind decides and the object count is ignored; with tool 6 it is
    // the other way round. Other tools never have objects selected in this sense.
    if (view->tool == 1) return view->selectionKind == kSelectionObjects;
    return view->tool == 6 && view->selectedObjectCount > 0;
}

// 1 when no object is selected or every selected one has a kind of the mask.
bool SelectedKindsWithin(DocumentView* view, uint32_t allowed) { return (SelectedObjectKinds(view) & ~allowed) == 0; }

// Builds a mask with the same bit layout as SelectedObjectKinds, so the two can be compared
// directly. Kinds({1, 3}) is 0x0A. Each kind must lie between 0 and 31.
constexpr uint32_t Kinds(std::initializer_list<int> kinds) {
    uint32_t mask = 0;
    for (int k : kinds) mask |= 1u << k;
    return mask;
}

bool HasHyperlinkAtCursor(const DocumentView* view) {
    int16_t link = view->charFormat.hyperlink;
    // The cast is needed because the field is a signed 16-bit number: 0x8000 is stored as -32768
    // and would never equal the plain constant 32768.
    return link != 0 && link != static_cast<int16_t>(0x8000);
}

bool TextSelectionOnOneLine(const DocumentView* view) {
    // The line top alone is not enough, since lines on different pages can lie at the same height.
    return view->selectionKind == kSelectionText && view->cursor.pageRecord == view->anchor.pageRecord &&
           view->cursor.lineTop == view->anchor.lineTop;
}

bool EditableFlow(const DocumentView* view) {
    if (view->document->kind != kDocumentHeaderFooterView) return true;
    return view->currentFlow && (view->currentFlow->flags & kFlowPageObjectText);
}

// A header or footer to go to: one that is not the cursor's own text, in a
// document whose pages show headers and footers.
bool HeaderFooterToGoTo(DocumentView* view, int header) {
    const Document* document = view->document;
    const TextFlow* flow = view->currentFlow;
    const int32_t block = view->cursor.pageRecord;
    // The range test guards the array access. With no flow or a record number outside it, the page
    // becomes -1 and the search goes on without a known page.
    const int page = flow && block >= 0 && block < flow->pageCount ? flow->pageRecords[block].pageIndex : -1;
    const TextFrameObject* frame = FindHeaderFooterFrame(view->document, header, page);
    // The caret already stands in the header or footer asked for, so there is nowhere to go.
    if (frame && frame->flow == flow) return false;
    if (document->kind == kDocumentHeaderFooterView) return true;
    // Guards the access to the first section record below.
    if (document->sections.count < 1) return false;
    const Section& first = document->sections.records[0];
    // At least one page must follow the headerless ones. With firstPageIndex 0 and headerlessPages
    // 1, a document of one page is refused and one of two pages is accepted.
    return document->mainFlow->pageCount > first.firstPageIndex + first.headerlessPages;
}

}  // namespace

int TestCommandStateClass(DocumentView* view, StateClass stateClass) {
    // These three classes must be answered before the null test, as they are the only ones met
    // with no view or document.
    if (stateClass == StateClass::kAlways || stateClass == StateClass::kPrinting || stateClass == StateClass::kFiling)
        return 1;
    // From here on view and document are valid, but flow may still be null, so each case that
    // reads it tests it first.
    if (!view || !view->document) return 0;
    Document* document = view->document;
    TextFlow* flow = view->currentFlow;
    switch (stateClass) {
        case StateClass::kMainTextOrFrame:
            return flow && (flow == document->mainFlow || FlowKind(flow) == kFlowFrame);
        case StateClass::kCanFindAgain:
            return CanFindAgain();
        case StateClass::kTextOrObjectTool:
            if (IsTextTool(view)) return 1;
            // With no current object the object tool passes, because IsNoteFrame answers false for
            // null.
            return view->tool == 6 && !IsNoteFrame(view->currentObject);
        case StateClass::kPlacedObjectsSelected:
            // An object that sits inline in the text has no free position and is refused.
            return ObjectsSelected(view) && view->currentObject && !(view->currentObject->flags & kObjectInline);
        case StateClass::kLineStyleObjects:
            // Under a text tool with no objects selected there is nothing to style. With the
            // object tool an empty selection passes, since its kind mask is 0. A rectangle and a
            // picture selected together are refused.
            if (IsTextTool(view) && view->selectionKind != kSelectionObjects) return 0;
            return SelectedKindsWithin(view, Kinds({kObjectLine, kObjectRectangle, kObjectEllipse}));
        case StateClass::kBorderObjects:
            return SelectedKindsWithin(view, Kinds({kObjectTextFrame, kObjectTable, kObjectPicture}));
        case StateClass::kShadingObjects:
            if (IsTextTool(view)) return 1;
            return SelectedKindsWithin(view, Kinds({kObjectTextFrame, kObjectTable, kObjectRectangle, kObjectEllipse}));
        // A current object passes even at a count of 0; with several selected, ObjectsSelected
        // must agree.
        case StateClass::kObjectForProperties:
            // Of several selected objects the current one shows its sheet.
            return (view->selectedObjectCount <= 1 && view->currentObject != nullptr) || ObjectsSelected(view);
        case StateClass::kInMainText:
        case StateClass::kInMainTextForFile:
            return InMainText(view);
        case StateClass::kInMainTextOrTable:
            return InMainText(view) || InTable(view);
        case StateClass::kHasDataSource:
            return document->databasePath[0] != 0;
        case StateClass::kInTable:
            return InTable(view);
        case StateClass::kHasNotes:
            return document->hasNotes != 0 || document->notes.count > 0;
        case StateClass::kPageBreakPlace:
            // Outside the main text, a flow that already runs over more than one page also takes a
            // break.
            return InMainText(view) || (flow && flow->pageCount > 1);
        case StateClass::kNotInCell:
            return flow && FlowKind(flow) != kFlowCell;
        case StateClass::kPageView:
            return document->kind == kDocumentPageLayout || document->kind == kDocumentHeaderFooterView;
        case StateClass::kHyperlinkToFollow:
            // Following needs a real link number, so the value 0x8000 is refused here, whereas
            // kHyperlinkAtCursor accepts every value but 0.
            return document->hyperlinks.count >= 2 && HasHyperlinkAtCursor(view);
        case StateClass::kGroupOrObjectsSelected:
            // Covers grouping and ungrouping alike: two or more objects, or a single group.
            return ObjectsSelected(view) && (view->selectedObjectCount > 1 ||
                                             (view->currentObject && view->currentObject->kind == kObjectGroup));
        case StateClass::kCalculable:
            return view->selectionKind == kSelectionCells || TextSelectionOnOneLine(view);
        case StateClass::kDeletable:
            // Asks the label code instead of testing the selection again, so the item's text and
            // its availability rest on the same facts.
            return DeleteCommandLabel(view) != kLabelNothingToDelete;
        case StateClass::kPastable:
            return PasteAvailable(view);
        case StateClass::kUndoable: {
            // The buffer only satisfies the call. The text is thrown away and the result alone
            // says whether there is a step to undo.
            char text[kUndoTextSize];
            return GetUndoText(document, text, sizeof text) > 0;
        }
        case StateClass::kHyperlinkAtCursor:
            return document->hyperlinks.count > 0 && view->charFormat.hyperlink != 0;
        case StateClass::kRedoable: {
            char text[kUndoTextSize];
            return GetRedoText(document, text, sizeof text) > 0;
        }
        case StateClass::kHasObjects:
            return document->objectCount >= 1;
        case StateClass::kCharacterFormatTarget:
            // Objects are tested first, because tool 1 can have objects selected. Then exactly one
            // object of the three listed kinds must be selected, and the text test below is not
            // reached.
            if (view->selectionKind == kSelectionObjects || ObjectsSelected(view)) {
                const DocObject* o = view->currentObject;
                return view->selectedObjectCount == 1 && o &&
                       (o->kind == kObjectCheckBox || o->kind == kObjectDropDown || o->kind == kObjectTable);
            }
            return IsTextTool(view) && EditableFlow(view);
        case StateClass::kHasTwoObjects:
            return document->objectCount >= 2;
        case StateClass::kTextSelectionInMainTextOrTable:
            // Tests for tool 1 itself, not for IsTextTool as the neighbouring cases do.
            return view->tool == 1 && view->selectionKind == kSelectionText && (InMainText(view) || InTable(view));
        case StateClass::kTableOrCells:
            return InTable(view) || view->selectionKind == kSelectionCells;
        case StateClass::kTableOrTextSelection:
            return InTable(view) || (IsTextTool(view) && view->selectionKind == kSelectionText);
        case StateClass::kZoomToGoBackTo:
            if (view->previousZoomMode != view->zoomMode) return 1;
            // The zoom factor counts only in mode 0. With both modes 0, zooms 100 and 150 differ
            // and the command is available; with both modes 2 the same factors would be ignored.
            return view->zoomMode == 0 && view->previousZoom != view->zoom;
        case StateClass::kHeaderOfPage:
        case StateClass::kFooterOfPage:
            // The comparison passes 1 for the header and 0 for the footer.
            return HeaderFooterToGoTo(view, stateClass == StateClass::kHeaderOfPage);
        default:
            // kNever and any unknown class are never met.
            return 0;
    }
}
