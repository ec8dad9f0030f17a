/*
 * Carries out the index commands: marking a text as an entry, working on the entry table through a
 * dialog, and moving the caret to a marked place. A marking or editing command reads the text at
 * the cursor, opens an edit record with the cursor's paragraph, runs its dialog, then adds the
 * place to the table and inserts the code that names it. The record must be opened before the
 * first change, gets the table copy before the table changes, and has to reach EndIndexEdit once
 * on every path, which commits or frees it.
 */
#include "fields/index_commands.h"

#include <algorithm>
#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_history.h"
#include "fields/dialogs/index_dialogs.h"
#include "fields/index_entries.h"
#include "fields/index_fields.h"
#include "fields/index_undo.h"
#include "fields/kinds/field_kinds.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/window/view_text.h"

namespace {

// A place of an entry on a page of a flow.
struct PagePlace {
    TextFlow* flow;
    // A page index, not the number of a page record, so that places in different flows can be
    // compared and sorted together.
    int page;
};

// The page of the line the position stands on.
int PageOfPosition(TextFlow* flow, const TextPosition& at) {
    const Paragraph* p = at.paragraph;
    if (!p || at.lineIndex >= p->lineCount) return -1;
    // In the main text the key is the page itself; in another flow it picks a page record. With
    // key 2 and pageRecords[2].pageIndex 7 the position is on page 7. A key past the flow's
    // records gives -1.
    const int key = LinePage(p->lines[at.lineIndex]);
    if (flow == flow->document->mainFlow) return key;
    return key < flow->pageCount ? flow->pageRecords[key].pageIndex : -1;
}

// The entry's places as pages of flows, by page, the main text's first among equal pages.
int CollectEntryPages(Document* document, const IndexEntry& entry, PagePlace* out) {
    // `out` needs room for subEntryCount places. Places whose flow or page cannot be told are left
    // out, and several on one page of a flow count once: main-text places on pages 4, 2 and 4 give
    // 2, 4.
    int count = 0;
    for (int i = 0; i < entry.subEntryCount; ++i) {
        TextFlow* flow = IndexPlaceFlow(document, entry.subEntries[i]);
        const int page = IndexPlacePage(document, entry.subEntries[i]);
        if (!flow || page < 0) continue;
        bool known = false;
        for (int k = 0; k < count && !known; ++k) known = out[k].flow == flow && out[k].page == page;
        if (!known) out[count++] = PagePlace{flow, page};
    }
    TextFlow* main = document->mainFlow;
    std::stable_sort(out, out + count, [main](const PagePlace& a, const PagePlace& b) {
        if (a.page != b.page) return a.page < b.page;
        return a.flow == main && b.flow != main;
    });
    return count;
}

// The offset of the entry's code whose place is on the page, in the flow; the paragraph in `found`.
int FindEntryCode(Document* document, const PagePlace& place, int entryNumber, Paragraph** found) {
    const IndexEntry* entry = IndexEntryAt(document, entryNumber);
    // Takes the first code that names the entry with a place on the wanted page. The page is read
    // from the table, not from the paragraph's lines, so it agrees with what CollectEntryPages
    // listed.
    for (Paragraph* p = place.flow->firstParagraph; p; p = p->next) {
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
            const char* unit = p->text + at;
            // The lengths are tested before the data is read, so a code whose data ends before the
            // sub-entry number is stepped over.
            if (static_cast<uint8_t>(*unit) != kCodeField || FieldKind(unit) != kFieldIndexEntry ||
                InlineUnitLength(unit, p->length - at) == 0 || FieldDataLength(unit) < kIndexFieldSubEntry + 2)
                continue;
            const auto* data = reinterpret_cast<const uint8_t*>(unit + 4);
            const int sub = GetU16LE(data + kIndexFieldSubEntry);
            // The numbers come from the text and may not fit the table, so the sub-entry is
            // checked before it indexes the array.
            if (GetU16LE(data + kIndexFieldEntry) != entryNumber || sub >= entry->subEntryCount) continue;
            const IndexSubEntry& s = entry->subEntries[sub];
            if (IndexPlaceFlow(document, s) == place.flow && IndexPlacePage(document, s) == place.page) {
                *found = p;
                return at;
            }
        }
    }
    return -1;
}

}  // namespace

int IndexTextAtCursor(DocumentView* view, char* buffer, int size, int trim) {
    buffer[0] = 0;
    // A cell selection is first collapsed to the caret, so that the word standing there can be
    // selected below.
    if (view->selectionKind == kSelectionCells) {
        const TextPosition caret = view->cursor.position;
        SetSelection(view->currentFlow, view, &caret, &caret);
    }
    // The selection made here stays in the view; InsertIndexField later collapses it to its end,
    // which puts the code behind the word.
    if (view->selectionKind != kSelectionText) SelectWordAtCursor(view);
    if (view->selectionKind == kSelectionText) {
        const int room = size < kIndexEntryTextSize ? size : kIndexEntryTextSize;
        GetSelectedText(view, buffer, room);
    }
    if (trim) TrimIndexText(buffer);
    return static_cast<int>(std::strlen(buffer));
}

IndexEditRecord* BeginIndexEdit(DocumentView* view) {
    TextFlow* flow = view->currentFlow;
    if (!flow || !view->cursor.position.paragraph) return nullptr;
    Paragraph* p = view->cursor.position.paragraph;
    // The snapshot spans one paragraph, given as both first and last. The selection must be
    // settled before this call, since the cursor picks the paragraph.
    return static_cast<IndexEditRecord*>(SnapshotKeepingIndexEntries(flow, view, p, p, sizeof(IndexEditRecord)));
}

void EndIndexEdit(IndexEditRecord* record) {
    // A commit that fails falls through to the free, so the caller must not use the record after
    // this call, whatever the outcome.
    if (record->table.taken && CommitUndo(kUndoIndexEdit, record, 1)) {
        MarkDocumentChanged(record->document);
        return;
    }
    FreeUndoRecord(kUndoIndexEdit, record);
}

int AddIndexPlaceAtCursor(DocumentView* view, const char* text, int flags, IndexEditRecord* record) {
    Document* document = view->document;
    int subEntry = 0;
    int entry = -1;
    // An empty text or a failed save leaves `entry` at -1 with the table untouched. Page key 0 is
    // only a start value: EvaluateIndexField writes the real page and flow when the code is laid
    // out.
    if (text[0] && SaveIndexTableCopy(document, &record->table))
        entry = AddIndexReference(document, 0, flags, text, &subEntry);
    // If the insert fails after the place was added, the table copy is already taken, so the step
    // is still committed with the table from before.
    if (entry < 0 || !InsertIndexField(view, entry, subEntry, text)) {
        EndIndexEdit(record);
        return 0;
    }
    EndIndexEdit(record);
    return 1;
}

int MarkIndexEntry(DocumentView* view) {
    if (!view || !view->document || !view->currentFlow) return 0;
    char text[kIndexEntryTextSize] = {};
    // Comes before BeginIndexEdit because it can change the selection, and with it the paragraph
    // the record has to keep.
    IndexTextAtCursor(view, text, sizeof text, 1);
    IndexEditRecord* record = BeginIndexEdit(view);
    if (!record) return 0;
    int automatic = 0;
    if (!RunMarkIndexDialog(view, text, sizeof text, &automatic, &record->table)) {
        EndIndexEdit(record);
        return 0;
    }
    if (!AddIndexPlaceAtCursor(view, text, automatic ? kIndexEntryAutomatic : 0, record)) return 0;
    ScrollCursorIntoView(view, 1);
    return 1;
}

int EditIndexEntries(DocumentView* view) {
    if (!view || !view->document || !view->currentFlow) return 0;
    char text[kIndexEntryTextSize] = {};
    IndexTextAtCursor(view, text, sizeof text, 0);
    IndexEditRecord* record = BeginIndexEdit(view);
    if (!record) return 0;
    // Deletions confirmed with the dialog keep every paragraph that loses a
    // code as a step of their own: with this edit's they are one undo step,
    // also when the dialog goes on to an entry or marks one.
    Document* document = view->document;
    BeginUndoGroup(document);
    const int result = RunEditIndexDialog(view, text, sizeof text, &record->table);
    int done = 0;
    if (result == kEditIndexMark) {
        TrimIndexText(text);
        // AddIndexPlaceAtCursor ends the record itself; the other branch has to do so here. Both
        // happen before the group closes, so that the step belongs to it.
        done = AddIndexPlaceAtCursor(view, text, 0, record);
    } else {
        EndIndexEdit(record);
    }
    EndUndoGroup(document);
    if (result == kEditIndexMark) {
        if (done) ScrollCursorIntoView(view, 1);
        return done;
    }
    return result == kEditIndexGoTo ? GoToIndexEntry(view, text) : 0;
}

int GoToIndexEntry(DocumentView* view, const char* text) {
    Document* document = view->document;
    int number = -1;
    IndexEntry* entry = FindIndexEntry(document, text, &number);
    if (!entry || entry->subEntryCount < 1) return 0;
    // One slot for each sub-entry is the most that CollectEntryPages can fill.
    auto* places = static_cast<PagePlace*>(MemAlloc(sizeof(PagePlace) * static_cast<uint32_t>(entry->subEntryCount)));
    if (!places) return 0;
    const int count = CollectEntryPages(document, *entry, places);
    const int cursorPage = view->currentFlow ? PageOfPosition(view->currentFlow, view->cursor.position) : -1;
    // A place on the cursor's own page and flow is preferred, then the first one on that page or
    // later, then the first of all. With places on pages 2, 5 and 9 and the cursor on page 6,
    // `start` is 2 and the order tried is 9, 2, 5.
    int start = -1;
    for (int i = 0; i < count && start < 0; ++i)
        if (places[i].page == cursorPage && places[i].flow == view->currentFlow) start = i;
    for (int i = 0; i < count && start < 0; ++i)
        if (places[i].page >= cursorPage) start = i;
    if (start < 0) start = 0;
    int moved = 0;
    // A listed place may have no code in its flow, as with places found for automatic entries. The
    // next one is then tried, until the caret moves or all have had a turn.
    for (int step = 0; step < count && !moved; ++step) {
        const PagePlace& place = places[(start + step) % count];
        Paragraph* paragraph = nullptr;
        const int at = FindEntryCode(document, place, number, &paragraph);
        if (at < 0) continue;
        TextPosition caret{};
        caret.paragraph = paragraph;
        caret.ordinal = paragraph->ordinal;
        caret.offset = static_cast<uint16_t>(at);
        if (paragraph->lineCount) ResolvePositionLine(&caret);
        moved = SetSelection(place.flow, view, &caret, &caret);
    }
    MemFree(places);
    if (moved) ScrollCursorIntoView(view, 0);
    return moved;
}
