/*
 * Puts a finished chain of paragraphs in place of the selection as one undoable step.
 * ReplaceSelectionWithText copies the source's main text into the view's document and hands the
 * chain to ReplaceSelectionWithChain, which is responsible for it from then on. Refusals are
 * tested before the text changes; once the undo step has begun, a failure undoes that step to
 * bring the text back.
 */
#include "tables/editing/selection_replacement.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/text/paragraph_chains.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"

void DropParagraphChain(Document* document, Paragraph* chain) {
    // The objects are found through the chain, so they are taken out before its paragraphs are
    // freed.
    RegisterChainObjects(document, chain, 0);
    FreeParagraphChain(document, chain);
}

int ReplaceSelectionWithChain(DocumentView* view, Paragraph* chain, int32_t undoType) {
    TextFlow* flow = view->currentFlow;
    Document* document = view->document;
    if (!flow || IsEditRefused(flow, view)) {
        DropParagraphChain(document, chain);
        return 0;
    }
    UndoCheckpoint(0);
    TextPosition reflow{};
    // The reflow start is taken while the old text still stands, before the deletion moves the
    // cursor's surroundings.
    const int hasReflow = ReflowStartPosition(flow, view, &reflow, 0);
    UndoRecord* record = BeginTextUndo(flow, view, undoType);
    if (!record) {
        DropParagraphChain(document, chain);
        return 0;
    }
    if (view->selectionKind == kSelectionText && !DeleteSelection(view)) {
        DropParagraphChain(document, chain);
        UndoRedoCommand(view, 1);
        return 0;
    }
    // The tables of the chain are anchored in this flow from now on.
    for (Paragraph* p = chain; p; p = p->next) {
        if (!(p->flags & kParaTable)) continue;
        // One anchor is enough, as the anchors of a table paragraph all name the same table
        // object.
        if (DocObject* table = ReadObjectAnchor(document, p->text, p->length)) {
            table->anchorFlow = flow;
            table->anchorParagraph = p;
        }
    }
    if (!PlaceChainAtCursor(flow, view, chain, hasReflow ? &reflow : nullptr, 0)) {
        // The selection is gone by now: the step just begun brings it back.
        UndoRedoCommand(view, 1);
        return 0;
    }
    SetUndoResumePoint(flow, view, record);
    MarkDocumentChanged(document);
    return 1;
}

int ReplaceSelectionWithText(DocumentView* view, Document* source, int32_t undoType, int copyFlags) {
    if (!view->currentFlow || !source->mainFlow || IsEditRefused(view->currentFlow, view)) return 0;
    Paragraph* last = nullptr;
    // This flag is shared state, so it is set for this one copy and cleared before the result is
    // tested; a failed copy does not leave it on.
    TheParagraphCopyState()->addObjects = 1;
    Paragraph* chain =
        CopyParagraphRange(view->document, source, source->mainFlow->firstParagraph, nullptr, &last, copyFlags);
    TheParagraphCopyState()->addObjects = 0;
    if (!chain) return 0;
    return ReplaceSelectionWithChain(view, chain, undoType);
}
