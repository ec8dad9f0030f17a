/*
 * Moves the view's cursor from one text flow to the next while a search runs. EnterSearchObject
 * steps into an object met in the text. NextSearchFlow chooses the way on by the kind of flow just
 * searched: the next cell, the text beside an inline table, or the next object through
 * NextObjectFlow. That walk takes the objects and notes page by page, then the header and footer
 * objects, and closes with the main text. view->findFlow marks where the search began; arriving
 * there by the object walk or a cell step is reported as 0.
 */
#include "editing/search/search_flows.h"

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/flow_cursor.h"
#include "editing/text/text_positions.h"
#include "fields/fields.h"
#include "layout/formatter/format_queue.h"
#include "objects/editing/object_text_cursor.h"
#include "tables/editing/table_cursor_hooks.h"
#include "tables/model/table.h"

namespace {

// Both phases count through the pages; the second starts again at page 0 once the first has run
// out.
enum class Phase { kPageObjects, kSectionObjects };

bool IsNoteFrame(const DocObject* object) {
    return object->kind == kObjectTextFrame && static_cast<const TextFrameObject*>(object)->noteNumber != 0;
}

// A count of 0 makes the page loops and range checks below fail before document->pages is read.
int32_t PageCount(const Document* document) {
    return document->pages && document->mainFlow ? document->mainFlow->pageCount : 0;
}

// Leaves an inline table for the text beside its paragraph: after it, or at
// the end of the row before it when backwards.
int LeaveInlineTable(DocumentView* view, DocObject* owner, int backwards) {
    TextFlow* flow = owner->anchorFlow;
    Paragraph* table = owner->anchorParagraph;
    if (!flow || !table) return 0;
    TextPosition position{};
    Paragraph* beside = backwards ? table->previous : table->next;
    // Checked before the view is touched, so a table with nothing beside it leaves the selection
    // as it was.
    if (!beside) return 0;
    position.paragraph = beside;
    position.ordinal = beside->ordinal;
    view->currentTable = nullptr;
    // position.offset is still 0 here, so the search goes on at the start of the paragraph after
    // the table.
    if (!backwards) return SetViewSelection(flow, view, &position, &position);
    position.offset = beside->length;
    if (!SetViewSelection(flow, view, &position, &position)) return 0;
    MoveToRowEnd(flow, &view->cursor.position);
    view->cursor.position.offset++;  // so that the paragraph end is examined first
    return 1;
}

}  // namespace

int EnterSearchObject(DocumentView* view, DocObject* object, int backwards) {
    TextFlow* flow = view->currentFlow;
    // The state is read again after the call: a 0 from FormatUntilCursor refuses the entry only
    // while the flow's state is still above 2.
    if (flow->formatState >= kFlowVisibleFormatted && FormatUntilCursor(flow, view) == 0 && flow->formatState > 2)
        return 0;
    switch (object->kind) {
        case kObjectTextFrame: {
            TextFlow* text = static_cast<TextFrameObject*>(object)->flow;
            return text && PlaceCursorInFlow(text, view, backwards ? kCursorAtEnd : 0) ? 1 : 0;
        }
        case kObjectTable:
            return backwards ? EnterTableInView(view, object, 0x7FFF, kCellLeft) : EnterTableInView(view, object, 0, 0);
        // For other kinds the 0 lets the scan step over the anchor and go on in the same flow.
        default:
            return 0;
    }
}

int NextSearchFlow(DocumentView* view, int backwards, int allFlows) {
    TextFlow* flow = view->currentFlow;
    Document* document = view->document;
    if (flow->formatState > 2 && !FormatFlowCompletely(flow, view)) return 0;
    switch (flow->flags & kFlowKindMask) {
        case kFlowMain:
            // The comparison with findFlow comes after the walk, so the cursor has already moved
            // when it makes the result 0.
            return allFlows && NextObjectFlow(document, view, nullptr, backwards) && view->currentFlow != view->findFlow
                       ? 1
                       : 0;
        case kFlowFrame: {
            if (!allFlows) return 0;
            auto* frame = static_cast<DocObject*>(flow->owner);
            // Landing in the flow just searched also stops the search, which would otherwise
            // repeat that text.
            return NextObjectFlow(document, view, frame, backwards) && view->currentFlow != flow &&
                           view->currentFlow != view->findFlow
                       ? 1
                       : 0;
        }
        case kFlowCell: {
            if (MoveViewTableCursor(document, view, backwards ? kCellLeft : kCellRight, 1, 0, 0)) {
                // The backward text scan looks at the byte before the cursor, so one more makes it
                // begin with the paragraph end.
                if (backwards) view->cursor.position.offset++;
                return view->currentFlow != view->findFlow ? 1 : 0;
            }
            DocObject* owner = TableOwnerObject(static_cast<Table*>(flow->owner));
            if (!owner) return 0;
            // An inline table belongs to the text around it, so the search leaves it for that text
            // even when allFlows is 0.
            if (owner->flags & kObjectInline) return LeaveInlineTable(view, owner, backwards);
            if (!allFlows) return 0;
            return NextObjectFlow(document, view, owner, backwards) && view->currentFlow != flow &&
                           view->currentFlow != view->findFlow
                       ? 1
                       : 0;
        }
        default:
            return 0;
    }
}

DocObject* PageNoteObject(Document* document, DocObject* object, int page) {
    if (!document->hasNotes || (object && (object->flags & kObjectPageObject))) return nullptr;
    int32_t index = 0;
    // noteNumber serves directly as the index of the following record: a frame with number 3 leads
    // to records[3], the fourth entry.
    if (object && object->kind == kObjectTextFrame) index = static_cast<TextFrameObject*>(object)->noteNumber;
    // With an object the page argument is ignored, which is why NextSearchObject can pass 0.
    if (object) page = object->page;
    if (index == 0) {
        if (page < 0 || page >= PageCount(document)) return nullptr;
        index = document->pages[page].firstNote;
    }
    if (index < 0 || index >= document->notes.count) return nullptr;
    const NoteEntry& note = document->notes.records[index];
    // The page is compared so that the walk does not run on into the notes of a later page.
    return note.frame && note.page == page ? note.frame : nullptr;
}

DocObject* NextSearchObject(Document* document, DocObject* object) {
    // Groups hold no member with text yet, so the walk stays in the chain.
    DocObject* next = object->next;
    if (next && IsNoteFrame(next)) return nullptr;
    return next ? next : PageNoteObject(document, object, 0);
}

// Alternates between trying the objects of one chain and looking for the next chain. The order of
// the flows is the same in both directions; backwards only decides whether the cursor lands at the
// end or the start of a text.
int NextObjectFlow(Document* document, DocumentView* view, DocObject* object, int backwards) {
    const int enterMode = backwards ? kEnterAtEnd : kEnterAtStart;
    DocObject* candidate = object ? NextSearchObject(document, object) : nullptr;
    // The page loops increment first, so -1 makes them begin at page 0, and an object's own page
    // makes them go on with the page after it.
    int32_t page = object ? object->page : -1;
    Phase phase = object && (object->flags & kObjectPageObject) ? Phase::kSectionObjects : Phase::kPageObjects;
    int32_t lastSection = -1;
    const int32_t pageCount = PageCount(document);
    for (;;) {
        for (; candidate; candidate = NextSearchObject(document, candidate)) {
            if (EnterObjectText(view, candidate, enterMode)) return 1;
        }
        if (phase == Phase::kPageObjects) {
            while (!candidate && ++page < pageCount) {
                candidate = document->pages[page].objects;
                // A page without objects can still have notes; where there are objects,
                // NextSearchObject reaches the notes at the end of their chain.
                if (!candidate) candidate = PageNoteObject(document, nullptr, page);
            }
            if (candidate) continue;
            phase = Phase::kSectionObjects;
            page = -1;
        }
        // Header and footer objects of each section, at the first page that shows them.
        while (!candidate && ++page < pageCount) {
            const int32_t sectionIndex = document->pages[page].section;
            if (sectionIndex == lastSection || sectionIndex < 0 || sectionIndex >= document->sections.count) continue;
            const Section& section = document->sections.records[sectionIndex];
            // With firstPageIndex 4 and headerlessPages 1, page 4 is passed over and page 5 is the
            // first one accepted.
            if (page < section.firstPageIndex + section.headerlessPages) continue;
            const PageObjectList* lists = SectionPageObjectLists(document, &section);
            if (!lists || section.listCount <= 0) continue;
            // Set only once a list is found, so the pages skipped above do not use up their
            // section.
            lastSection = sectionIndex;
            candidate = lists[0].objects;
        }
        if (candidate) continue;
        // The header and footer view shows no main text: the walk ends there.
        if (document->kind == kDocumentHeaderFooterView) return 0;
        return PlaceCursorInFlow(document->mainFlow, view, backwards ? kCursorAtEnd : 0);
    }
}
