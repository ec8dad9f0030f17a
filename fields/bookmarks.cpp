/*
 * Keeps the document's bookmark table in step with the codes in the text, which refer to entries
 * by index. AddBookmark makes an entry without a place, and the formatter gives it one through
 * EvaluateBookmarkField and BindBookmarkField, which also bring back entries that were loaded or
 * kept for undo. When a paragraph leaves the text its entries are either kept without a place or
 * released. A code whose entry is no longer valid gets the index kNoBookmark, so it cannot latch
 * on to a slot that is reused later. Pointers into the table hold only until it grows.
 */
#include "fields/bookmarks.h"

#include <cstring>
#include <initializer_list>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "document/formats/format_table.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fields/kinds/field_kinds.h"
#include "layout/formatter/formatter_state.h"

namespace {

// The table lives in one pool block, and an index with the top bit set is
// invalid: whichever limit comes first bounds it, computed without 16-bit wrap.
constexpr int32_t kMaxBookmarks = static_cast<int32_t>(kMaxPoolBlock / sizeof(Bookmark)) < 0x7FFF
                                      ? static_cast<int32_t>(kMaxPoolBlock / sizeof(Bookmark))
                                      : 0x7FFF;
constexpr int kIndexOffset = 4;  // the index behind the code's head
constexpr int kShownOffset = kIndexOffset + kBookmarkCodeData;

// Takes the address of the index, not of the code's head. kNoBookmark has its top bit set, so an
// inert code gives NULL here, as does an index past the end of the table.
Bookmark* EntryOf(Document* document, const char* data) {
    const uint16_t index = GetU16LE(data);
    if (index & 0x8000 || index >= document->bookmarks.count) return nullptr;
    return &document->bookmarks.records[index];
}

bool IsPlaced(const Bookmark& entry) { return entry.flow != nullptr; }

// A cursor behind the code's data moves with the visible text; one on the
// code's first byte goes past the whole code, which would otherwise split it.
void MoveCursorsBehind(Document* document, const Paragraph* p, uint16_t at, int delta, uint16_t newCodeLength) {
    // The paragraph may be open in several views, so the cursor and anchor of each are corrected.
    // If a hidden code at 10 grows from 10 to 18 bytes, delta is 8: a cursor at 10 or 20 goes to
    // 28, and one at 16, where the visible text starts, stays.
    for (DocumentView* view = document->firstView; view; view = view->nextOfDocument) {
        for (TextPosition* position : {&view->cursor.position, &view->anchor.position}) {
            if (position->paragraph != p) continue;
            if (position->offset == at)
                position->offset = static_cast<uint16_t>(at + newCodeLength);
            else if (position->offset > at + kShownOffset)
                position->offset = static_cast<uint16_t>(position->offset + delta);
        }
    }
}

// Codes the text may hold again: in use, loaded, or kept by an undo step.
bool MayComeBack(const Bookmark& entry) {
    return entry.state == kBookmarkInUse || entry.state == kBookmarkLoaded || entry.state == kBookmarkKeptByUndo;
}

}  // namespace

// A loaded entry counts before layout has reached its code, but one just added does not count
// until it is placed.
bool BookmarkExists(const Bookmark& entry) {
    return (entry.state == kBookmarkInUse && IsPlaced(entry)) || entry.state == kBookmarkLoaded;
}

int AddBookmark(Document* document, const char* name) {
    DocumentPool<Bookmark>& table = document->bookmarks;
    Bookmark* entry = nullptr;
    for (int32_t i = 0; i < table.count && !entry; ++i)
        if (table.records[i].state == kBookmarkFree) entry = &table.records[i];
    if (!entry) entry = GrowPool(document, &table, kMaxBookmarks);
    if (!entry) return -1;
    *entry = Bookmark{};
    entry->state = kBookmarkInUse;
    StrCopyN(entry->name, name, kBookmarkNameLimit);
    return static_cast<int>(entry - table.records);
}

void SupersedeBookmarksNamed(Document* document, const char* name, int keep) {
    DocumentPool<Bookmark>& table = document->bookmarks;
    for (int32_t i = 0; i < table.count; ++i) {
        Bookmark& entry = table.records[i];
        // The entry is only marked, not freed, because its code is still in the text. Were the
        // slot free, AddBookmark could hand it out at once and the old code would then name the
        // new bookmark. Entries without a place are left alone.
        if (i != keep && entry.state == kBookmarkInUse && IsPlaced(entry) && StrCmpNoCase(entry.name, name) == 0)
            entry.state = kBookmarkSuperseded;
    }
}

// The code must lie inside paragraph->text, as the offset is the distance between the two. Among
// placed entries of one name, the code bound last with supersede set wins.
int BindBookmarkField(TextFlow* flow, char* code, Paragraph* paragraph, char* shown, int supersede) {
    if (shown) shown[0] = 0;
    Document* document = flow->document;
    char* data = code + kIndexOffset;
    Bookmark* entry = EntryOf(document, data);
    if (entry && MayComeBack(*entry)) {
        if (shown) FormatText(shown, kBookmarkShownSize, "<%s>", entry->name);
        entry->state = kBookmarkInUse;
        entry->flow = flow;
        entry->paragraph = paragraph;
        entry->offset = static_cast<int32_t>(code - paragraph->text);
        if (supersede)
            SupersedeBookmarksNamed(document, entry->name, static_cast<int>(entry - document->bookmarks.records));
        return 1;
    }
    // Reached by a superseded entry, whose slot becomes free only now that its code is being made
    // inert too.
    if (entry) entry->state = kBookmarkFree;
    PutU16LE(data, kNoBookmark);
    return 0;
}

char* EvaluateBookmarkField(TextFlow* flow, Paragraph* p, char* code, uint16_t* lineFlags) {
    Document* document = flow->document;
    // Set ahead of the early returns, so the paragraph is flagged even if the code turns out
    // unusable.
    formatterState.paraFlagsToSet |= kParaHasMarks;
    const uint16_t oldLength = FieldDataLength(code);
    // Data too short for an index: the whole code is stepped over unchanged.
    if (oldLength < kBookmarkCodeData) return code + oldLength + kFieldOverhead;
    char shown[kBookmarkShownSize];
    BindBookmarkField(flow, code, p, shown, 1);
    // Counts the NUL, so <Intro> takes 8 bytes. It is 0 when the option is off or the code names
    // no entry, and the code then shrinks to its bare index.
    const int newShown = shown[0] && (document->options & kDocShowBookmarks) ? static_cast<int>(strlen(shown)) + 1 : 0;
    const int oldShown = oldLength - kBookmarkCodeData;
    const auto at = static_cast<uint16_t>(code - p->text);
    const int delta = newShown - oldShown;
    const uint16_t dataEnd = at + kShownOffset;
    // To grow, the text is lengthened first to make room for the tail. The old trailer travels
    // with the tail and lands where the new one is written.
    if (delta > 0) {
        const uint16_t length = p->length;
        if (length + delta > kMaxParagraphLength || !SetParagraphTextLength(p, static_cast<uint16_t>(length + delta)))
            return nullptr;
        // The text's NUL moves along.
        std::memmove(p->text + dataEnd + delta, p->text + dataEnd, length - dataEnd + 1);
    } else if (delta < 0) {
        // To shrink, the tail moves before the length is cut, or its end would be lost. With
        // length 40, dataEnd 16 and delta -8, the 17 bytes from 24 on, the NUL included, move to
        // 16.
        std::memmove(p->text + dataEnd, p->text + dataEnd - delta, p->length - dataEnd + delta + 1);
        SetParagraphTextLength(p, static_cast<uint16_t>(p->length + delta));
    }
    const auto newLength = static_cast<uint16_t>(newShown + kBookmarkCodeData);
    if (delta != 0) MoveCursorsBehind(document, p, at, delta, newLength + kFieldOverhead);
    // Changing the length may have moved the text to another block, so code is worked out again
    // from its offset.
    code = p->text + at;
    PutU16LE(code + 1, newLength);
    char* trailer = code + kShownOffset + newShown;
    trailer[0] = static_cast<char>(0xFF);
    PutU16LE(trailer + 1, newLength);
    trailer[3] = static_cast<char>(kCodeField);
    // With nothing to show, the row goes on behind the 4-byte trailer.
    if (newShown == 0) return trailer + 4;
    std::memcpy(code + kShownOffset, shown, newShown);
    *lineFlags |= kLineNotText | kLineVariable;
    return code + kShownOffset;
}

// The copy gets an entry of its own, because with a shared one, releasing either paragraph would
// free the bookmark of the other. A code that names no usable entry is not a failure and gives 1.
int CopyBookmarkOfField(Document* source, Document* target, char* data) {
    const Bookmark* entry = EntryOf(source, data);
    if (!entry || (entry->state != kBookmarkInUse && entry->state != kBookmarkKeptByUndo)) {
        PutU16LE(data, kNoBookmark);
        return 1;
    }
    char name[kBookmarkNameSize];
    StrCopy(name, entry->name);  // the table may move while it grows
    const int index = AddBookmark(target, name);
    PutU16LE(data, index < 0 ? kNoBookmark : static_cast<uint32_t>(index));
    // A copy within the document is an undo step's, or text that goes in
    // later: the formatter places it, and no search may free it meanwhile.
    if (index >= 0 && source == target) target->bookmarks.records[index].state = kBookmarkKeptByUndo;
    return index >= 0;
}

// Clearing the index makes a second release of the same code harmless: it finds no entry and gives
// 0.
int ReleaseBookmarkOfField(Document* document, char* data) {
    Bookmark* entry = EntryOf(document, data);
    if (!entry) return 0;
    entry->state = kBookmarkFree;
    PutU16LE(data, kNoBookmark);
    return 1;
}

// Superseded entries are not kept, so undo does not revive a bookmark that has given way to
// another.
void KeepParagraphBookmarks(Document* document, Paragraph* p) {
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
        char* unit = p->text + at;
        if (static_cast<uint8_t>(*unit) != kCodeField || InlineUnitLength(unit, p->length - at) == 0 ||
            FieldKind(unit) != kFieldBookmark || FieldDataLength(unit) < kBookmarkCodeData)
            continue;
        Bookmark* entry = EntryOf(document, FieldData(unit));
        if (!entry || !MayComeBack(*entry)) continue;
        entry->state = kBookmarkKeptByUndo;
        // Without a flow the entry no longer counts as placed, so SupersedeBookmarksNamed passes
        // it over and the searches do not follow a paragraph that has left the text.
        entry->flow = nullptr;
        entry->paragraph = nullptr;
    }
}

// The first pass counts to size the block, and the second must apply the same test to fit it. The
// pointers lead into the table's own records, so use them before the table changes and free only
// the block. If memory runs out, the result is NULL with count 0, as for no bookmarks.
char** CollectBookmarkNames(Document* document, int* count) {
    *count = 0;
    const DocumentPool<Bookmark>& table = document->bookmarks;
    int n = 0;
    for (int32_t i = 0; i < table.count; ++i) n += BookmarkExists(table.records[i]);
    if (n == 0) return nullptr;
    auto** names = static_cast<char**>(MemAlloc(static_cast<uint32_t>(n * sizeof(char*))));
    if (!names) return nullptr;
    for (int32_t i = 0; i < table.count; ++i)
        if (BookmarkExists(table.records[i])) names[(*count)++] = table.records[i].name;
    return names;
}
