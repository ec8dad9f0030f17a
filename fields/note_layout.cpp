// Interim service: footnote numbering and placement, until the fields are built.
#include "fields/note_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/pool.h"
#include "base/numbers/muldiv.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "fields/footnotes.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/page_breaking.h"
#include "layout/painter/border_drawing.h"
#include "objects/layout/frame_text_area.h"

namespace {

// The most notes numbered and placed; later references keep their stored
// marks. The list and its kept copy are arrays that may outgrow the largest
// pool block, each with room for this many entries.
constexpr int32_t kMaxNotes = 2331;
static_assert(kMaxNotes * sizeof(NoteEntry) <= kMaxPoolPointers * sizeof(void*), "note list beyond an array's room");
constexpr int32_t kNoteTextRoom = 1200;  // kept free of note text on a page, and the least note height limit

char* AfterCode(char* code) { return code + FieldDataLength(code) + kFieldOverhead; }

uint8_t* DataOf(char* code) { return reinterpret_cast<uint8_t*>(code) + 4; }

char* MarkOf(char* code) { return code + 4 + kFootnoteMarkOffset; }

const Section* SectionOf(const Document* d, int32_t index) {
    if (d->sections.count == 0) return nullptr;
    return &d->sections.records[index >= 0 && index < d->sections.count ? index : 0];
}

// The separator line with the space above and below it.
int32_t SeparatorSpace(const Document* d) {
    return BorderWidth(&d->noteSeparator) + d->noteStoredSetting + d->noteSeparatorDistance;
}

int32_t PageHeight(const Section* s) { return s->pageRect[3] - s->pageRect[1]; }

void WriteNumber(char* code, int32_t number) {
    PutU16LE(DataOf(code) + kFootnoteNumberOffset, static_cast<uint16_t>(number));
    char* mark = MarkOf(code);
    std::memset(mark, 0, kFootnoteMarkSize);
    std::snprintf(mark, kFootnoteMarkSize, "%d", static_cast<int>(number));
}

char* ShownMark(char* code, uint16_t* lineFlags) {
    char* mark = MarkOf(code);
    if (!mark[0]) return AfterCode(code);
    *lineFlags |= kLineNotText | kLineVariable;
    return mark;
}

// Lays a note's text out while the main text is being laid out: the
// formatter's one state is the main text's again afterwards.
int LayOutNoteText(DocumentView* view, TextFrameObject* frame, bool reformat) {
    const FormatterState kept = formatterState;
    int result = 1;
    if (frame->flow && frame->flow->formatState > 2) result = FormatFlowCompletely(frame->flow, view) ? 1 : 0;
    if (result && reformat) ReformatFrameText(frame, false);
    formatterState = kept;
    return result;
}

TextFrameObject* NoteFrame(const NoteEntry& note) {
    return note.frame && note.frame->kind == kObjectTextFrame ? static_cast<TextFrameObject*>(note.frame) : nullptr;
}

// The heights of the registered notes on a page, from the last one back.
int32_t NotesOnPage(const Document* d, int32_t page) {
    int32_t height = 0;
    for (int32_t i = d->notes.count - 1; i >= 0 && d->notes.records[i].page == page; --i)
        height += d->notes.records[i].height;
    return height;
}

// The bottom inner distance of a page with its notes at its foot: the
// bottom margin, the notes up to the tallest note area and the separator;
// -1 for no page. `any` tells whether the page has notes.
int32_t FootNoteArea(const Document* d, int32_t page, bool* any) {
    *any = false;
    if (!d->pages || page < 0 || page >= d->mainFlow->pageCount) return -1;
    const PageObjectList& entry = d->pages[page];
    const Section* s = SectionOf(d, entry.section);
    if (!s) return -1;
    int32_t heights = 0;
    for (int32_t i = std::max(entry.firstNote, 0); i < d->notes.count; ++i) {
        const NoteEntry& note = d->notes.records[i];
        if (note.page != page || !NoteFrame(note)) continue;
        heights += note.height;
        *any = true;
    }
    if (!*any) return s->margins[3];
    return s->margins[3] + std::min(heights, MaxNoteAreaHeight(s)) + SeparatorSpace(d);
}

// Room for count entries in the array at *records (NULL: none yet). It grows
// by half again, so that a list met note by note is not copied each time;
// 0 when the room cannot be had, the array then as it was.
int HoldNotes(Document* d, NoteEntry** records, int32_t count) {
    const auto need = static_cast<uint32_t>(count * sizeof(NoteEntry));
    if (*records && PoolBlockSize(*records) >= need) return 1;
    const uint32_t size = std::min(need + need / 2, static_cast<uint32_t>(kMaxNotes * sizeof(NoteEntry)));
    void* block = *records ? DocumentReallocArray(*records, size) : DocumentAllocArray(d, size);
    if (!block) return 0;
    *records = static_cast<NoteEntry*>(block);
    return 1;
}

// A relayout starts: the list as it stands is copied, so that the relayout
// may find where its notes stand as before and keep the rest.
void KeepNoteList(Document* d) {
    const DocumentPool<NoteEntry>& notes = d->notes;
    if (!HoldNotes(d, &d->keptNotes, notes.count)) {
        d->keptNoteCount = -1;
        return;
    }
    std::memcpy(d->keptNotes, notes.records, notes.count * sizeof(NoteEntry));
    d->keptNoteCount = notes.count;
}

void SetBottomLimits(int32_t pageHeight, int32_t area) {
    FormatterState& f = formatterState;
    f.pageTextBottom = pageHeight - area;
    f.columnBottom = pageHeight - area;
}

}  // namespace

int32_t MaxNoteAreaHeight(const Section* s) { return MulDivRound(PageHeight(s) - s->margins[1], 75, 100); }

char* EvaluateFootnoteField(TextFlow* flow, Paragraph* paragraph, char* code, uint16_t* lineFlags) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    f.paraFlagsToSet |= kParaHasAnchors;
    if (FieldDataLength(code) + kFieldOverhead < kFootnoteCodeLength) return AfterCode(code);
    // Only the main text numbers notes; other texts show the stored mark.
    if ((flow->flags & kFlowKindMask) != kFlowMain) return ShownMark(code, lineFlags);
    uint8_t* data = DataOf(code);
    const int32_t index = f.live.noteCounter;
    PutU16LE(data + kFootnoteRegistrationOffset, static_cast<uint16_t>(index + 1));
    if (data[kFootnoteValueOffset] != kFootnoteReference) return ShownMark(code, lineFlags);
    DocObject* object = FootnoteFrameOfCode(d, code);
    if (!object || object->kind != kObjectTextFrame) return ShownMark(code, lineFlags);
    auto* frame = static_cast<TextFrameObject*>(object);
    frame->page = f.pageIndex;
    frame->noteNumber = index + 1;
    frame->anchorParagraph = paragraph;
    const int32_t height = frame->height - frame->distances[1] - frame->distances[3];
    const int32_t number = RegisterNoteEntry(d, index, frame, paragraph, static_cast<int32_t>(code - paragraph->text),
                                             f.pageIndex, height);
    if (number == 0) return ShownMark(code, lineFlags);
    if (IsNumberedNoteMark(code) && GetU16LE(data + kFootnoteNumberOffset) != number) {
        WriteNumber(code, number);
        SetNoteBodyMark(frame, number);
    }
    f.live.noteCounter = index + 1;
    return ShownMark(code, lineFlags);
}

int32_t RegisterNoteEntry(Document* document, int32_t index, DocObject* frame, Paragraph* paragraph, int32_t offset,
                          int32_t page, int32_t height) {
    DocumentPool<NoteEntry>& notes = document->notes;
    if (index < 0 || index >= kMaxNotes || !HoldNotes(document, &notes.records, index + 1)) return 0;
    NoteEntry& entry = notes.records[index];
    entry.frame = frame;
    entry.paragraph = paragraph;
    entry.ordinal = paragraph->ordinal;
    entry.offset = offset;
    entry.page = document->notePlacement == 0 ? page : -1;
    entry.height = height;
    const bool restarts = document->notePlacement == 0 && document->noteRestartNumbering && index > 0 &&
                          notes.records[index - 1].page != entry.page;
    entry.number = index == 0 || restarts ? document->noteFirstNumber : notes.records[index - 1].number + 1;
    // A note listed over the entries kept from before, or beyond a list that
    // was empty, leaves nothing to keep.
    if (document->keptNoteCount == 0 || index >= document->keptNoteCount) document->keptNoteCount = -1;
    notes.count = index + 1;
    document->hasNotes = 1;
    return entry.number;
}

void SetNoteBodyMark(DocObject* noteFrame, int32_t number) {
    if (noteFrame->kind != kObjectTextFrame) return;
    TextFlow* flow = static_cast<TextFrameObject*>(noteFrame)->flow;
    if (!flow) return;
    bool changed = false;
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) {
        for (uint16_t at = 0; at < p->length && p->text[at];) {
            char* unit = p->text + at;
            const uint16_t next = NextUnitOffset(p->text, p->length, at);
            if (next <= at) break;
            if (static_cast<uint8_t>(unit[0]) == kCodeField && FieldKind(unit) == kFieldFootnote &&
                FieldDataLength(unit) + kFieldOverhead >= kFootnoteCodeLength) {
                WriteNumber(unit, number);
                p->flags |= kParaRelayout;
                changed = true;
            }
            at = next;
        }
    }
    if (changed) InvalidateFlowLayout(flow, nullptr, 0);
}

int NoteStateAtPosition(Document* document) {
    FormatterState& f = formatterState;
    DocumentPool<NoteEntry>& notes = document->notes;
    int32_t i = 0;
    // A page's first note is where its notes start; the first page's are the list's.
    if (document->pages && f.pageIndex > 0 && f.pageIndex < document->mainFlow->pageCount)
        i = std::clamp(document->pages[f.pageIndex].firstNote, 0, std::max(notes.count, 0));
    const TextPosition& at = f.live.position;
    while (i < notes.count && (notes.records[i].ordinal < at.ordinal ||
                               (notes.records[i].ordinal == at.ordinal && notes.records[i].offset < at.offset)))
        ++i;
    if (document->keptNoteCount == 0 && notes.count > 0) KeepNoteList(document);
    notes.count = i;
    f.live.noteCounter = i;
    // The page's note area holds the notes before the position, as when the
    // page was laid out from its start, not those that may move on. A page
    // restarted for its notes keeps the area it restarted for.
    if (document->hasNotes && document->notePlacement == 0 && !f.notePageRestarted && f.flow == document->mainFlow) {
        bool any;
        const int32_t area = FootNoteArea(document, f.pageIndex, &any);
        PageRecord& block = f.flow->pageRecords[f.pageIndex];
        if (area >= 0 && area != block.insets[3]) {
            const int32_t bottom = f.pageTextBottom;
            block.insets[3] = static_cast<int16_t>(area);
            f.pageTextBottom = block.rect[3] - block.rect[1] - area;
            f.columnBottom = f.columnBottom >= bottom ? f.pageTextBottom : std::min(f.columnBottom, f.pageTextBottom);
        }
    }
    return 1;
}

int KeepNotesFrom(Document* document, const Paragraph* p) {
    FormatterState& f = formatterState;
    DocumentPool<NoteEntry>& notes = document->notes;
    const int32_t kept = document->keptNoteCount;
    if (kept < 0 || f.live.noteCounter != notes.count || notes.count > kept) return 0;
    if (kept > 0) {
        const NoteEntry* former = document->keptNotes;
        for (int32_t i = 0; i < notes.count; ++i) {
            const NoteEntry& now = notes.records[i];
            if (now.frame != former[i].frame || now.page != former[i].page || now.height != former[i].height ||
                now.number != former[i].number)
                return 0;
        }
        // The first kept note must lie in the rows that stand; one in front
        // of them is a note the relayout no longer met.
        if (notes.count < kept && former[notes.count].ordinal < p->ordinal) return 0;
        std::memcpy(notes.records + notes.count, former + notes.count, (kept - notes.count) * sizeof(NoteEntry));
        notes.count = kept;
    }
    document->keptNoteCount = 0;
    if (document->notePlacement == 0 && f.flow && f.pageIndex < f.flow->pageCount) {
        bool any;
        const int32_t area = FootNoteArea(document, f.pageIndex, &any);
        if (any && area > 0) f.flow->pageRecords[f.pageIndex].insets[3] = static_cast<int16_t>(area);
    }
    return 1;
}

void FinishNoteList(Document* document) { document->keptNoteCount = 0; }

void UpdateFootnoteArea(Document* document) {
    FormatterState& f = formatterState;
    const DocumentPool<NoteEntry>& notes = document->notes;
    const Section* s = SectionOf(document, f.saved.section);
    if (!s || notes.count == 0 || !f.flow) return;
    PageRecord& block = f.flow->pageRecords[f.pageIndex];
    int32_t height =
        SeparatorSpace(document) + s->margins[3] + NotesOnPage(document, notes.records[notes.count - 1].page);
    if (block.insets[3] >= height) return;
    const int32_t pageHeight = block.rect[3] - block.rect[1];
    if (f.columnIndex == 0) height = std::min(height, pageHeight - (f.saved.y >> 16));
    block.insets[3] = static_cast<int16_t>(height);
    f.pageTextBottom = std::min(f.pageTextBottom, pageHeight - height);
}

int NotesOverflow(Document* document) {
    FormatterState& f = formatterState;
    DocumentPool<NoteEntry>& notes = document->notes;
    // References filled beyond the row's break belong to the next row.
    const TextPosition& end = f.live.position;
    while (notes.count > f.saved.noteCounter && notes.records[notes.count - 1].paragraph == end.paragraph &&
           notes.records[notes.count - 1].offset >= end.offset)
        --notes.count;
    f.live.noteCounter = notes.count;
    // Notes placed after the text take no room at the page's foot.
    if (notes.count <= f.saved.noteCounter || !f.flow || document->notePlacement != 0) return 0;
    const Section* s = SectionOf(document, f.saved.section);
    if (!s) return 0;
    PageRecord& block = f.flow->pageRecords[f.pageIndex];
    const int32_t fixed = SeparatorSpace(document) + s->margins[3];
    int32_t height = fixed + NotesOnPage(document, f.pageIndex);
    const int32_t limit = fixed + MaxNoteAreaHeight(s);
    if (height > limit) {
        if (block.insets[3] < height) f.forcedOverflow = 1;
        height = limit;
    }
    if (block.insets[3] >= height) return 0;
    block.insets[3] = static_cast<int16_t>(height);
    SetBottomLimits(block.rect[3] - block.rect[1], height);
    if (f.columnIndex == 0 && f.columnCount <= 1) return 0;
    // Columns already filled above the notes must be filled again.
    f.notePageRestarted = 1;
    const TextPosition first = block.firstPosition;
    InvalidateFlowLayout(f.flow, &first, kInvalidateKeepViews | kInvalidatePosition);
    return 1;
}

namespace {

// The page's bottom inner distance with its notes placed at its foot; -1 on
// failure. `any` tells whether the page has notes.
int32_t PlaceFootNotes(Document* document, DocumentView* view, int32_t page, bool* any) {
    *any = false;
    if (!document->pages || page < 0 || page >= document->mainFlow->pageCount) return -1;
    const PageObjectList& entry = document->pages[page];
    const Section* s = SectionOf(document, entry.section);
    if (!s) return -1;
    const int32_t gutter = (s->flags & kSectionOddEvenLists) ? s->gutter : 0;
    const int32_t width = s->pageRect[2] - s->pageRect[0];
    const int32_t bottom = s->margins[3];
    const int32_t textLimit = std::max(kNoteTextRoom, PageHeight(s) - s->margins[1] - bottom - kNoteTextRoom);
    const int32_t tallest = bottom + MaxNoteAreaHeight(s);
    int32_t running = bottom;
    for (int32_t i = document->notes.count - 1; i >= std::max(entry.firstNote, 0); --i) {
        const NoteEntry& note = document->notes.records[i];
        TextFrameObject* frame = NoteFrame(note);
        if (!frame || note.page != page) continue;
        if (!LayOutNoteText(view, frame, false)) return -1;
        running += note.height;
        if (running > tallest) {
            running = tallest;
            frame->flags |= kObjectNoteCut;
        } else {
            frame->flags &= ~kObjectNoteCut;
        }
        frame->x = s->margins[0] - frame->distances[0] + (page % 2 == 0 ? gutter : 0);
        const int32_t textWidth = width - s->margins[0] - s->margins[2] - gutter;
        frame->width += textWidth - frame->textArea[0];
        frame->textArea[0] = textWidth;
        frame->y = s->pageRect[3] - running - frame->distances[1];
        frame->maximumTextHeight = textLimit;
        LayOutNoteText(view, frame, true);
        *any = true;
    }
    return *any ? running + SeparatorSpace(document) : bottom;
}

}  // namespace

int32_t LayoutPageNotes(Document* document, DocumentView* view, int32_t page) {
    bool any;
    return PlaceFootNotes(document, view, page, &any);
}

int UpdatePageNoteHeight(Document* document, DocumentView* view, int32_t page) {
    FormatterState& f = formatterState;
    bool hasNotes;
    const int32_t area = PlaceFootNotes(document, view, page, &hasNotes);
    if (area < 0) return 0;
    PageRecord& block = document->mainFlow->pageRecords[page];
    // A page without notes keeps the bottom margin it was laid out with.
    if (!f.notePageRestarted && hasNotes && area != block.insets[3]) {
        block.insets[3] = static_cast<int16_t>(area);
        SetBottomLimits(block.rect[3] - block.rect[1], area);
    }
    f.notePageRestarted = 0;
    return 1;
}

int LayoutSectionEndNotes(Document* document, DocumentView* view, int32_t section) {
    FormatterState& f = formatterState;
    DocumentPool<NoteEntry>& notes = document->notes;
    const Section* s = SectionOf(document, section);
    TextFlow* flow = document->mainFlow;
    if (!s || notes.count == 0 || !document->pages) return 1;
    // The section's notes are the last ones registered in it; at the end of
    // the document all notes when they all follow the text there.
    int32_t first = document->notePlacement == 2 ? 0 : notes.count;
    while (first > 0 && notes.records[first - 1].paragraph && notes.records[first - 1].paragraph->section == section)
        --first;
    if (first == notes.count) return 1;
    // Pages the notes run onto belong to the ending section.
    const int32_t savedSection = f.saved.section, liveSection = f.live.section;
    f.saved.section = section;
    document->pages[f.pageIndex].firstNote = first;
    int32_t y = FormatterY() + SeparatorSpace(document);
    int result = 1;
    for (int32_t i = first; i < notes.count && result; ++i) {
        NoteEntry& note = notes.records[i];
        TextFrameObject* frame = NoteFrame(note);
        if (!frame) continue;
        if (!LayOutNoteText(view, frame, false)) {
            result = 0;
            break;
        }
        if (y + note.height > PageHeight(s) - s->margins[3] && y > s->margins[1]) {
            if (!AdvanceToNextPage(view, flow, kBreakPage)) {
                result = 0;
                break;
            }
            document->pages[f.pageIndex].firstNote = i;
            y = f.pageTextTop + SeparatorSpace(document);
        }
        frame->x = s->margins[0] - frame->distances[0];
        frame->y = y - frame->distances[1];
        frame->page = f.pageIndex;
        note.page = f.pageIndex;
        y += note.height;
        LayOutNoteText(view, frame, true);
    }
    f.saved.section = savedSection;
    f.live.section = liveSection;
    return result;
}
