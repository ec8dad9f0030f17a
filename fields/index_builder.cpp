/*
 * Makes a document's index as a run of paragraphs flagged kParaIndexResult and puts it into a flow
 * as one undoable change. BuildIndex takes the options from the user, BuildIndexAt chooses the
 * place, and BuildWithUndo makes the paragraphs, swaps them in, lays out the flow and corrects the
 * page numbers. The steps share the document's entry table and its indexOptions. ScanIndexPlaces
 * must run before lines are made, because the numbers come from the places it renews. Layout must
 * run before the numbers are filled in, because a place's page is known through laid out lines.
 */
#include "fields/index_builder.h"

#include <algorithm>
#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/flow_handles.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/text_positions.h"
#include "editing/text/text_units.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/dialogs/index_dialogs.h"
#include "fields/field_results.h"
#include "fields/generated_links.h"
#include "fields/generated_paragraphs.h"
#include "fields/index_entries.h"
#include "fields/index_flows.h"
#include "fields/kinds/field_kinds.h"
#include "layout/formatter/format_queue.h"
#include "platform/windows/busy_state.h"
#include "resources/resource_ids.h"
#include "views/cursor/scrolling.h"

namespace {

constexpr int32_t kUndoBuildIndex = 86;
constexpr int kPageReferenceSize = 16;  // ", " and "32767-32767"

// Accented letters of code page 1252 grouped under their base letter.
uint8_t FoldAccent(uint8_t c) {
    // Case is kept here: 0xE9 lies in the run 0xE8 to 0xEB and gives 'e', not 'E'. IndexLetterKey
    // raises the case afterwards.
    static const struct {
        uint8_t first, last;
        char base;
    } kRuns[] = {{0x8A, 0x8A, 'S'}, {0x8C, 0x8C, 'O'}, {0x9A, 0x9A, 's'}, {0x9C, 0x9C, 'o'}, {0x9F, 0x9F, 'Y'},
                 {0xC0, 0xC6, 'A'}, {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'}, {0xCC, 0xCF, 'I'}, {0xD0, 0xD0, 'D'},
                 {0xD1, 0xD1, 'N'}, {0xD2, 0xD6, 'O'}, {0xD9, 0xDC, 'U'}, {0xDD, 0xDD, 'Y'}, {0xDF, 0xDF, 'S'},
                 {0xE0, 0xE6, 'a'}, {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'}, {0xF1, 0xF1, 'n'},
                 {0xF2, 0xF6, 'o'}, {0xF9, 0xFC, 'u'}, {0xFD, 0xFD, 'y'}, {0xFF, 0xFF, 'y'}};
    for (const auto& run : kRuns)
        if (c >= run.first && c <= run.last) return static_cast<uint8_t>(run.base);
    // A byte outside the runs comes back unchanged, so plain letters and digits stand for
    // themselves.
    return c;
}

// The entries in use, sorted by text; automatic ones only when asked. NULL when there are none or memory is short.
IndexEntry** SortedEntries(Document* document, bool automaticOnly, int* count) {
    const DocumentPool<IndexEntry*>& table = document->indexEntries;
    *count = 0;
    if (table.count == 0) return nullptr;
    // Room for the whole table, so the filter below cannot write past the end however many entries
    // pass it.
    auto* sorted = static_cast<IndexEntry**>(MemAlloc(static_cast<uint32_t>(table.count) * sizeof(IndexEntry*)));
    if (!sorted) return nullptr;
    for (int32_t i = 0; i < table.count; ++i) {
        IndexEntry* entry = table.records[i];
        if (IndexEntryInUse(entry) && (!automaticOnly || (entry->flags & kIndexEntryAutomatic)))
            sorted[(*count)++] = entry;
    }
    // Entries that compare equal keep their table order. FillIndexPageNumbers sorts again and
    // pairs lines with paragraphs by position, so both sorts must give the same order.
    std::stable_sort(sorted, sorted + *count,
                     [](const IndexEntry* a, const IndexEntry* b) { return CompareIndexEntries(a, b) < 0; });
    // When the table has entries but none pass the filter, this is still a buffer, with a count of
    // 0. The caller frees it whatever the count, and NULL for a table with entries means that
    // memory ran out.
    return sorted;
}

// The page record of the line that holds the offset.
int PageRecordAt(const Paragraph* p, uint16_t offset) {
    // The last line starting at or before the offset wins: with lines at 0, 40 and 80, offset 50
    // belongs to the second. A paragraph without lines gives -1.
    int found = -1;
    for (uint16_t i = 0; i < p->lineCount; ++i)
        if (p->lines[i].textOffset <= offset) found = LinePage(p->lines[i]);
    return found;
}

// Gives the entry a place on the page that holds the offset, once for each flow and page record,
// however often the word occurs there.
void AddAutomaticPlace(TextFlow* flow, const Paragraph* p, uint16_t offset, IndexEntry* entry) {
    const int record = PageRecordAt(p, offset);
    if (record < 0) return;
    const uint32_t handle = FlowHandleOf(flow);
    for (int i = 0; i < entry->subEntryCount; ++i) {
        const IndexSubEntry& place = entry->subEntries[i];
        // The mask takes the automatic bit out of the comparison, so a place already on this page
        // counts whether or not it was made by word matching.
        if (place.pageKey != kFreeSubEntry && place.flow == handle &&
            (static_cast<uint16_t>(place.pageKey) & kPlacePageRecordMask) == record)
            return;
    }
    int subEntry = -1;
    // A place beyond the entry's room is left out.
    if (AddIndexPlace(flow->document, entry, &subEntry))
        entry->subEntries[subEntry] = IndexSubEntry{handle, static_cast<int16_t>(kAutomaticPlace | record), 0};
}

// What ScanFlow carries from flow to flow. The two buffers run in parallel and are refilled for
// each paragraph. An automaticCount of 0 turns word matching off, while index fields are still
// read.
struct Scan {
    IndexEntry** automatic;
    int automaticCount;
    char* plain;        // the paragraph's characters without codes
    uint16_t* offsets;  // of each character in the paragraph
};

// Tries each automatic entry at every word start of the stripped text. The search goes on after a
// match, so "New" and "New York" both get a place from the same words.
void MatchWords(Scan* scan, TextFlow* flow, const Paragraph* p, int length) {
    const char* text = scan->plain;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        // A match may begin only where a word begins, so "art" is not found inside "cart".
        if (!IsWordCharacter(c) || (i > 0 && IsWordCharacter(static_cast<uint8_t>(text[i - 1])))) continue;
        const int first = CharToUpper(c);
        for (int k = 0; k < scan->automaticCount; ++k) {
            IndexEntry* entry = scan->automatic[k];
            const int entryFirst = CharToUpper(static_cast<uint8_t>(entry->text[0]));
            // The entries are sorted: once they begin with a later letter none can match.
            if (entryFirst > first) break;
            const int n = static_cast<int>(std::strlen(entry->text));
            if (n == 0 || i + n > length || entryFirst != first) continue;
            // The match must also end with the word: "cat" in "cats" is refused because 's'
            // follows. Spaces inside an entry's own text do no harm, as only its two ends are
            // tested.
            if (i + n < length && IsWordCharacter(static_cast<uint8_t>(text[i + n]))) continue;
            if (StrCmpNoCaseN(entry->text, text + i, static_cast<size_t>(n)) == 0)
                AddAutomaticPlace(flow, p, scan->offsets[i], entry);
        }
    }
}

// Called for each flow: ties index fields to the flow and collects the plain text for MatchWords.
// It returns 1 so that the walk goes on.
int ScanFlow(TextFlow* flow, void* user) {
    auto* scan = static_cast<Scan*>(user);
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) {
        // The index's own paragraphs are passed over, or its lines would count as occurrences of
        // the words they list.
        if (p->flags & (kParaIndexResult | kParaTable)) continue;
        int length = 0;
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
            const char* unit = p->text + at;
            const auto c = static_cast<uint8_t>(*unit);
            // The length is tested before the data is read: both 16-bit numbers must lie inside
            // the field.
            if (c == kCodeField && FieldKind(unit) == kFieldIndexEntry &&
                FieldDataLength(unit) >= kIndexFieldSubEntry + 2) {
                const auto* data = reinterpret_cast<const uint8_t*>(FieldData(unit));
                SetIndexOccurrenceFlow(flow, GetU16LE(data + kIndexFieldEntry), GetU16LE(data + kIndexFieldSubEntry));
                continue;
            }
            // Codes are dropped without leaving a gap, so "in", an optional hyphen and "dex" are
            // matched as "index". The offsets array still leads from each kept character to its
            // position in the paragraph.
            if (!scan->automaticCount || c < ' ' || c == kCodeOptionalHyphen) continue;
            scan->plain[length] = *unit;
            scan->offsets[length++] = at;
        }
        if (scan->automaticCount) MatchWords(scan, flow, p, length);
    }
    return 1;
}

// The page reference keys of an entry's places, sorted and unique.
int EntryPageKeys(Document* document, const IndexEntry* entry, uint32_t* keys) {
    // The caller gives room for one key per sub-entry. Each key has the section in the high half
    // and the page in the low half, so sorting goes by section first: section 2, page 5 is 0x20005
    // and follows section 1, page 9, 0x10009.
    int count = 0;
    for (int i = 0; i < entry->subEntryCount; ++i) {
        const int page = IndexPlacePage(document, entry->subEntries[i]);
        if (page < 0) continue;
        const uint32_t number = static_cast<uint16_t>(GetPrintedPageNumber(document, page, 0));
        // Without section pages the high half is 0, so equal page numbers from different sections
        // become one reference.
        const uint32_t section = (document->indexOptions & kIndexSectionPages)
                                     ? static_cast<uint16_t>(GetPrintedPageNumber(document, page, 1))
                                     : 0;
        keys[count++] = section << 16 | number;
    }
    std::sort(keys, keys + count);
    // Dropping repeats works on neighbours, so it relies on the sort just done. Two places on one
    // page are printed once.
    return static_cast<int>(std::unique(keys, keys + count) - keys);
}

// The line of an entry: its text and ", " with each page reference; its length, -1 when memory ran out.
int EntryLine(Document* document, const IndexEntry* entry, char** line) {
    *line = nullptr;
    // At least one key is asked for, so an entry without sub-entries does not request an empty
    // block, whose NULL could pass for lack of memory.
    const int places = entry->subEntryCount > 0 ? entry->subEntryCount : 1;
    auto* keys = static_cast<uint32_t*>(MemAlloc(static_cast<uint32_t>(places) * sizeof(uint32_t)));
    if (!keys) return -1;
    const int count = EntryPageKeys(document, entry, keys);
    const size_t textLength = std::strlen(entry->text);
    // Each number has 16 bits, so the longest reference, ", 65535-65535", takes 13 characters and
    // fits the 16 allowed. The last 1 is for the terminator.
    const uint32_t room = static_cast<uint32_t>(textLength + kPageReferenceSize * static_cast<size_t>(count) + 1);
    *line = static_cast<char*>(MemAlloc(room));
    if (!*line) {
        MemFree(keys);
        return -1;
    }
    std::memcpy(*line, entry->text, textLength);
    size_t at = textLength;
    const bool sections = document->indexOptions & kIndexSectionPages;
    for (int i = 0; i < count; ++i) {
        const int number = static_cast<int>(keys[i] & 0xFFFF);
        at += static_cast<size_t>(sections ? FormatText(*line + at, room - at, ", %d-%d", keys[i] >> 16, number)
                                           : FormatText(*line + at, room - at, ", %d", number));
    }
    MemFree(keys);
    // "Cat" with pages 3 and 7 becomes "Cat, 3, 7" and returns 9. The caller then owns the line
    // and frees it.
    if (count) return static_cast<int>(at);
    // An entry with no page gets no line: 0 and NULL, so the caller has nothing to free.
    MemFree(*line);
    *line = nullptr;
    return 0;
}

// Makes one paragraph not yet linked to a flow. The kParaIndexResult flag is what later builds go
// by to find, replace or remove it.
Paragraph* NewIndexParagraph(Document* document, const char* text, int length, int paraFormat) {
    Paragraph* p = AllocParagraph(document, static_cast<uint16_t>(length), 1);
    if (!p) return nullptr;
    std::memcpy(p->text, text, static_cast<size_t>(length));
    p->text[length] = 0;
    p->paraFormat = static_cast<uint16_t>(paraFormat);
    p->flags |= kParaIndexResult;
    return p;
}

// The flow and paragraph of the first generated index paragraph of the main text or a frame.
struct OldIndex {
    TextFlow* flow;
    Paragraph* first;
};

// Returns 0 at the first hit to end the walk, so the earliest index is the one kept in user.
int FindOldIndex(TextFlow* flow, void* user) {
    const uint16_t kind = flow->flags & kFlowKindMask;
    // An index in another kind of flow is not taken as the place to rebuild, though
    // RemoveOtherIndex still clears it.
    if (kind != kFlowMain && kind != kFlowFrame) return 1;
    Paragraph* first = FirstFlaggedParagraph(flow, kParaIndexResult);
    if (!first) return 1;
    *static_cast<OldIndex*>(user) = OldIndex{flow, first};
    return 0;
}

// Leaves the document with a single index. It must follow SnapshotOtherIndexFlow, which records
// what is removed here.
int RemoveOtherIndex(TextFlow* flow, void* user) {
    auto* keep = static_cast<TextFlow*>(user);
    if (flow != keep) RemoveFlaggedParagraphs(flow->document, flow, kParaIndexResult);
    return 1;
}

// Carries the view and the flow being built in through the walk's single user pointer.
struct OtherFlows {
    DocumentView* view;
    TextFlow* keep;
};

// Every flow but the one built in that holds index paragraphs gets an undo step of its own for their removal.
int SnapshotOtherIndexFlow(TextFlow* flow, void* user) {
    auto* others = static_cast<OtherFlows*>(user);
    DocumentView* view = others->view;
    if (flow == others->keep) return 1;
    Paragraph* first = FirstFlaggedParagraph(flow, kParaIndexResult);
    if (!first) return 1;
    Paragraph* last = LastFlaggedParagraph(flow, kParaIndexResult);
    // The snapshot reaches one paragraph past the run, or ends with the run when that closes the
    // flow.
    UndoRecord* record =
        SnapshotKeepingIndexEntries(flow, view, first, last->next ? last->next : last, sizeof(ParagraphSnapshotRecord));
    // Stopping the walk makes BuildWithUndo give up before a paragraph has been removed.
    if (!record) return 0;
    // A record that CommitUndo does not take still belongs to this code and is freed here.
    if (!CommitUndo(kUndoBuildIndex, record, 1)) FreeUndoRecord(kUndoBuildIndex, record);
    return 1;
}

// Swaps the new index in before the given paragraph. Whatever can fail for want of memory is tried
// first where possible: the chain, then the snapshots, and only then are old paragraphs removed.
int BuildWithUndo(DocumentView* view, TextFlow* flow, Paragraph* before) {
    Document* document = view->document;
    int failed = 0;
    // The new index is made first: a build that fails leaves the old one in place.
    Paragraph* chain = BuildIndexParagraphs(document, &failed);
    if (failed) return 0;
    // No lines and no old index means nothing to do. No lines with an old index goes on, and the
    // old one is taken out.
    if (!chain && !IndexExists(document)) return 0;
    OtherFlows otherFlows = {view, flow};
    const bool others = ForEachIndexFlow(document, 0, SnapshotOtherIndexFlow, &otherFlows);
    UndoRecord* record = others ? SnapshotGeneratedRun(view, flow, kParaIndexResult, before) : nullptr;
    if (!record) {
        // The chain is not in a flow yet, so it has to be freed here.
        if (chain) FreeParagraphChain(document, chain);
        return 0;
    }
    ForEachIndexFlow(document, 0, RemoveOtherIndex, flow);
    if (!ReplaceGeneratedRun(view, flow, kParaIndexResult, before, chain)) {
        // What was removed comes back through the step.
        if (!CommitUndo(kUndoBuildIndex, record, 1)) FreeUndoRecord(kUndoBuildIndex, record);
        return 0;
    }
    InvalidateFlowLayout(flow, nullptr, kInvalidatePosition | kInvalidateNoReuse);
    // The index itself moves text: two pages of it placed at the front send a word from page 3 to
    // page 5. The flow is laid out with the index in it so that the next step reads the final
    // pages.
    FormatFlowCompletely(flow, view);
    int changed = 0;
    if (chain) FillIndexPageNumbers(document, chain, &changed);
    // Rewritten lines may differ in length from those just laid out, so the layout is given up
    // once more.
    InvalidateFlowLayout(flow, nullptr, kInvalidatePosition | kInvalidateNoReuse);
    if (!CommitUndo(kUndoBuildIndex, record, 1)) FreeUndoRecord(kUndoBuildIndex, record);
    MarkDocumentChanged(document);
    return 1;
}

}  // namespace

// Only the first byte counts: 0xE9 folds to 'e' and gives 'E', so accented and plain words share a
// group.
int IndexLetterKey(const char* text) { return CharToUpper(FoldAccent(static_cast<uint8_t>(text[0]))); }

// Renews the places on firstPage and after, and those whose page cannot be found; 0 renews them
// all. Old places are cleared first, then every index flow is scanned to set them again.
int ScanIndexPlaces(Document* document, int32_t firstPage) {
    const DocumentPool<IndexEntry*>& table = document->indexEntries;
    for (int32_t i = 0; i < table.count; ++i) {
        IndexEntry* entry = table.records[i];
        if (!IndexEntryInUse(entry)) continue;
        for (int k = 0; k < entry->subEntryCount; ++k) {
            IndexSubEntry& place = entry->subEntries[k];
            if (place.pageKey == kFreeSubEntry) continue;
            const int page = IndexPlacePage(document, place);
            // Places on earlier pages stay. The scan meets their words again, and the check in
            // AddAutomaticPlace keeps them from being added twice.
            if (page >= 0 && page < firstPage) continue;
            place.flow = 0;
            // An automatic place gives up its slot, since matching will make it anew. A place from
            // a field keeps its key and loses only its flow, which ScanFlow supplies when it meets
            // the field.
            if (static_cast<uint16_t>(place.pageKey) & kAutomaticPlace) place.pageKey = kFreeSubEntry;
        }
    }
    Scan scan{};
    scan.automatic = SortedEntries(document, true, &scan.automaticCount);
    if (scan.automaticCount) {
        scan.plain = static_cast<char*>(MemAlloc(kMaxParagraphLength + 1));
        scan.offsets = static_cast<uint16_t*>(MemAlloc((kMaxParagraphLength + 1) * sizeof(uint16_t)));
        // Without the buffers only word matching is dropped; the flows are still scanned for index
        // fields.
        if (!scan.plain || !scan.offsets) scan.automaticCount = 0;
    }
    ForEachIndexFlow(document, 0, ScanFlow, &scan);
    MemFree(scan.plain);
    MemFree(scan.offsets);
    MemFree(scan.automatic);
    return 1;
}

// Makes the index as a chain outside the document. NULL alone does not tell failure: with *failed
// at 0 it means that no entry has a page to list. The caller owns the chain.
Paragraph* BuildIndexParagraphs(Document* document, int* failed) {
    *failed = 1;
    const int entryFormat = GetBuiltinStyleFormat(document, kTextIndexStyleName);
    const int headingFormat = GetBuiltinStyleFormat(document, kTextIndexHeadingStyleName);
    if (entryFormat < 0 || headingFormat < 0) return nullptr;
    int count = 0;
    IndexEntry** sorted = SortedEntries(document, false, &count);
    // An empty table also gives NULL but is no failure, so the table's count tells the two apart.
    if (document->indexEntries.count && !sorted) return nullptr;
    const int grouping = document->indexOptions & kIndexGroupingMask;
    Paragraph* chain = nullptr;
    Paragraph* tail = nullptr;
    auto append = [&](Paragraph* p) {
        if (tail) {
            tail->next = p;
            p->previous = tail;
        } else {
            chain = p;
        }
        tail = p;
    };
    // No letter key is -1, so the first listed entry also opens a group.
    int letter = -1;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        char* line = nullptr;
        const int length = EntryLine(document, sorted[i], &line);
        if (length < 0) ok = false;
        // An entry without pages is skipped before its letter is looked at, so a letter with
        // nothing listed gets no heading.
        if (length <= 0) continue;
        const int key = IndexLetterKey(sorted[i]->text);
        if (grouping && key != letter) {
            const char heading = static_cast<char>(key);
            // Grouping 1 parts the letters with an empty paragraph, other nonzero values with a
            // heading. With headings, "Apple", "Avocado" and "Bean" make five paragraphs: A, two
            // entries, B, one entry.
            Paragraph* group = grouping == 1 ? NewIndexParagraph(document, "", 0, entryFormat)
                                             : NewIndexParagraph(document, &heading, 1, headingFormat);
            if (group) append(group);
            ok = group != nullptr;
        }
        letter = key;
        // After a failed group paragraph this step is passed over, but the round still runs on so
        // that the line is freed.
        Paragraph* p = ok ? NewIndexParagraph(document, line, length, entryFormat) : nullptr;
        MemFree(line);
        if (p) append(p);
        ok = ok && p;
    }
    MemFree(sorted);
    if (!ok) {
        if (chain) FreeParagraphChain(document, chain);
        return nullptr;
    }
    *failed = 0;
    return chain;
}

// Rewrites the lines of an index already in place, walking entries and paragraphs side by side.
// Sorting, skipping and grouping must stay the same as in BuildIndexParagraphs, or lines land in
// the wrong paragraphs.
int FillIndexPageNumbers(Document* document, Paragraph* first, int* changed) {
    *changed = 0;
    ScanIndexPlaces(document, 0);
    int count = 0;
    IndexEntry** sorted = SortedEntries(document, false, &count);
    if (count && !sorted) return 0;
    const int grouping = document->indexOptions & kIndexGroupingMask;
    Paragraph* p = first;
    int ok = 1;
    int letter = -1;
    for (int i = 0; i < count && p && (p->flags & kParaIndexResult); ++i) {
        char* line = nullptr;
        const int length = EntryLine(document, sorted[i], &line);
        if (length < 0) ok = 0;
        if (length <= 0) continue;
        // Each new letter has its group paragraph before its entries.
        const int key = IndexLetterKey(sorted[i]->text);
        // Steps over the blank or heading paragraph, which has no entry of its own.
        if (grouping && key != letter) p = p->next;
        letter = key;
        if (!p || !(p->flags & kParaIndexResult)) {
            MemFree(line);
            break;
        }
        // Lines that are already right are left alone, so *changed is set only when a text was
        // really replaced.
        if (p->length != length || std::memcmp(p->text, line, static_cast<size_t>(length)) != 0) {
            if (SetParagraphTextLength(p, static_cast<uint16_t>(length))) {
                std::memcpy(p->text, line, static_cast<size_t>(length));
                p->flags |= kChangeMarksText;
                *changed = 1;
            } else {
                // The paragraph could not be resized, so its text is not written; the remaining
                // lines are still tried.
                ok = 0;
            }
        }
        MemFree(line);
        p = p->next;
    }
    MemFree(sorted);
    return ok;
}

// Rebuilds the index where the old one stands, or at the cursor when atCursor is set or no old one
// was found.
int BuildIndexAt(DocumentView* view, int atCursor) {
    Document* document = view->document;
    OldIndex old{};
    ForEachIndexFlow(document, 0, FindOldIndex, &old);
    TextFlow* flow = view->currentFlow;
    Paragraph* before = view->cursor.position.paragraph;
    if (!atCursor && old.flow) {
        flow = old.flow;
        before = old.first;
    }
    if (!flow || !before) return 0;
    // The index goes before the paragraph that follows where it stood.
    while (before && (before->flags & kParaIndexResult)) before = before->next;
    // The old run reached the end of the flow, so the flow's last paragraph serves as the mark.
    if (!before) before = GetLastParagraph(flow->firstParagraph);
    ScanIndexPlaces(document, 0);
    return BuildWithUndo(view, flow, before);
}

int BuildIndex(DocumentView* view) {
    if (!view || !view->document || !view->currentFlow) return 0;
    Document* document = view->document;
    uint8_t options = document->indexOptions;
    int atCursor = 0;
    // The dialog works on a copy of the options, so cancelling leaves the document's own
    // untouched.
    if (!RunIndexOptionsDialog(view, &options, &atCursor)) return 0;
    document->indexOptions = options;
    SetBusyState(view->window, kTextBuildingIndex);
    const int built = BuildIndexAt(view, atCursor);
    // Reached whether or not the build succeeded, so the busy state does not outlast it.
    SetBusyState(nullptr, 0);
    if (built) ScrollCursorIntoView(view, 1);
    return built;
}
