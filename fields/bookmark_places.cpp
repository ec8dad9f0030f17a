/*
 * Puts bookmark codes into the text at the cursor and finds the places of existing ones. The
 * document's bookmark table ties the parts together: SetBookmark adds an entry and inserts a code
 * holding its index, and the entry has no flow until the formatter meets that code. A search by
 * name therefore may have to lay out the main text first, while the search for a neighbour looks
 * at placed entries only and starts no layout.
 */
#include "fields/bookmark_places.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/bookmarks.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "views/cursor/selection.h"

namespace {

constexpr int32_t kUndoBookmark = 98;

// The order of flows: the main text first, then the others by the place of
// their owner in the object list.
int32_t FlowOrdinal(const Document* document, const TextFlow* flow) {
    // The main flow gets 0, the flow owned by objectList[2] gets 3, and a flow whose owner is not
    // in the list sorts behind those that are.
    if (flow == document->mainFlow) return 0;
    for (int32_t i = 0; i < document->objectCount; ++i)
        if (document->objectList[i] == flow->owner) return i + 1;
    return document->objectCount + 1;
}

struct Place {
    int32_t flow;
    int32_t paragraph;
    int32_t offset;
};

// The offset matters only within one paragraph and the paragraph only within one flow, so flow 0,
// paragraph 9 comes before flow 1, paragraph 2.
int ComparePlaces(const Place& a, const Place& b) {
    if (a.flow != b.flow) return a.flow < b.flow ? -1 : 1;
    if (a.paragraph != b.paragraph) return a.paragraph < b.paragraph ? -1 : 1;
    if (a.offset != b.offset) return a.offset < b.offset ? -1 : 1;
    return 0;
}

void PutPosition(TextPosition* out, Paragraph* paragraph, int32_t offset) {
    *out = TextPosition{};
    out->paragraph = paragraph;
    out->ordinal = paragraph->ordinal;
    out->offset = static_cast<uint16_t>(offset);
}

}  // namespace

int SetBookmark(DocumentView* view, const char* name) {
    Document* document = view->document;
    TextFlow* flow = view->currentFlow;
    CollapseSelection(view, 1, 1);
    UndoCheckpoint(0);
    // The undo step must be open before the insertion, so that the snapshot shows the text without
    // the code.
    if (!BeginTextUndo(flow, view, kUndoBookmark)) return 0;
    SupersedeBookmarksNamed(document, name, -1);
    const int index = AddBookmark(document, name);
    if (index < 0) return 0;
    const bool shown = (document->options & kDocShowBookmarks) != 0;
    // The visible text shows the name as typed, however long.
    const auto nameLength = static_cast<uint32_t>(strlen(name));
    // The data is the 2-byte index, then '<', the name, '>' and a NUL, hence the 5. The name Intro
    // gives 10 bytes of data; with 4 bytes of head and 4 of trailer the code takes 18.
    const uint32_t length = shown ? nameLength + 5 : kBookmarkCodeData;
    if (length > kMaxParagraphLength) return 0;
    auto* code = static_cast<char*>(MemAlloc(length + kFieldOverhead));
    if (!code) return 0;
    code[0] = static_cast<char>(kCodeField);
    PutU16LE(code + 1, length);
    code[3] = static_cast<char>(kFieldBookmark);
    PutU16LE(code + 4, static_cast<uint32_t>(index));
    if (shown) {
        code[6] = '<';
        std::memcpy(code + 7, name, nameLength);
        code[7 + nameLength] = '>';
        code[8 + nameLength] = 0;
    }
    // The trailer mirrors the head: it repeats the data length and ends with the byte the code
    // starts with. For Intro it starts at byte 14.
    char* trailer = code + 4 + length;
    trailer[0] = static_cast<char>(0xFF);
    PutU16LE(trailer + 1, length);
    trailer[3] = static_cast<char>(kCodeField);
    const int result = InsertTextAtCursor(flow, view, code, length + kFieldOverhead, &view->charFormat, 1);
    MemFree(code);
    // Freeing the paragraph must release the entry even before it is laid out.
    if (result && view->cursor.position.paragraph) view->cursor.position.paragraph->flags |= kParaHasMarks;
    return result;
}

void FormatUntilBookmark(DocumentView* view, int entry) {
    Document* document = view->document;
    TextFlow* main = document->mainFlow;
    if (main->formatState < kFlowVisibleFormatted) return;
    const int shown = BeginFormattingStatus();
    // A reference, so the loop sees how far each FormatStep has moved the formatter.
    const FormatterState& f = formatterState;
    while (main->formatState >= kFlowVisibleFormatted) {
        if (FormatStep(main, view) == 0) break;
        // Looked up by index on each round, since a pointer into the table would not survive the
        // table moving. The loop ends once the entry is placed and the formatter stands behind its
        // code, or when FormatStep returns 0.
        const Bookmark& b = document->bookmarks.records[entry];
        if (b.flow && f.flow == main && (f.live.position.paragraph != b.paragraph || f.live.position.offset > b.offset))
            break;
    }
    FormatUntilPage(main, view, f.pageIndex + 1, 0);
    EndFormattingStatus(shown);
}

TextFlow* FindBookmarkByName(DocumentView* view, const char* name, TextPosition* out) {
    Document* document = view->document;
    for (int32_t i = 0; i < document->bookmarks.count; ++i) {
        Bookmark* entry = &document->bookmarks.records[i];
        // Superseded entries and those kept by an undo step are passed over, so the freeing below
        // cannot take a slot that an undo step still needs.
        if (entry->state != kBookmarkInUse && entry->state != kBookmarkLoaded) continue;
        if (StrCmpNoCase(entry->name, name) != 0) continue;
        if (!entry->flow) {
            FormatUntilBookmark(view, i);
            // Fetched again because layout ran in between; the old pointer may be stale.
            entry = &document->bookmarks.records[i];
        }
        if (!entry->flow) {
            entry->state = kBookmarkFree;
            // A later entry may carry the same name, so the search goes on.
            continue;
        }
        PutPosition(out, entry->paragraph, entry->offset);
        return entry->flow;
    }
    return nullptr;
}

TextFlow* FindAdjacentBookmark(DocumentView* view, const TextPosition* cursor, int forward, TextPosition* out) {
    Document* document = view->document;
    const Place from{FlowOrdinal(document, view->currentFlow), cursor->paragraph ? cursor->paragraph->ordinal : 0,
                     cursor->offset};
    const Bookmark* best = nullptr;
    Place bestPlace{};
    for (int32_t i = 0; i < document->bookmarks.count; ++i) {
        const Bookmark& entry = document->bookmarks.records[i];
        if (entry.state == kBookmarkFree || !entry.flow) continue;
        const Place place{FlowOrdinal(document, entry.flow), entry.paragraph->ordinal, entry.offset};
        const int side = ComparePlaces(place, from);
        // Equality is skipped as well, so repeating the command from a found bookmark moves on
        // instead of staying there.
        if (forward ? side <= 0 : side >= 0) continue;
        // Keeps the candidate nearest to the cursor. Going forward from paragraph 5, a place in
        // paragraph 6 replaces one in paragraph 7; of two equal places the earlier table entry
        // stays.
        if (best && (forward ? ComparePlaces(place, bestPlace) >= 0 : ComparePlaces(place, bestPlace) <= 0)) continue;
        best = &entry;
        bestPlace = place;
    }
    if (!best) return nullptr;
    PutPosition(out, best->paragraph, best->offset);
    return best->flow;
}
