// Page and section words, page breaks, the header and footer destinations
// with the frames they fill, and positioned frames.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "layout/formatter/text_wrap.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/model/object_placement.h"

namespace {

constexpr int16_t kSeparatorWidth = 25;
constexpr uint16_t kColumnSpacing = 300;
constexpr int32_t kMinimumHeaderHeight = 300;
constexpr int32_t kDefaultFrameDistance = 120;
constexpr uint8_t kFrameRelativeToParagraph = 4;
constexpr uint16_t kColumnsNewPageFlag = 4;
// A header or footer placed at the distance the file gives keeps that place:
// its wrap mode gains bit 0 and its placement setting bit 1, which moving the
// section's page objects leaves alone.
constexpr uint32_t kObjectPlacedWrapBit = 0x0001;
constexpr uint16_t kFrameKeepsPlace = 0x0002;
// The flags of a section that say where its pages start and how they alternate.
constexpr uint32_t kPageFlags = kSectionStartMask | kSectionOddEvenLists;

// Page words are 16-bit: larger lengths are held at the largest value.
int16_t PageWord(int32_t twips) {
    const int32_t value = RtfTwips(std::abs(twips));
    return static_cast<int16_t>(std::min(value, 32767));
}

// The ten page words of the section record from the document page.
void CopyPageWords(const int16_t page[10], Section* section) {
    std::memcpy(section->pageRect, page, 4 * sizeof(int16_t));
    std::memcpy(section->margins, page + kPageWordMarginLeft, 4 * sizeof(int16_t));
    section->gutter = page[kPageWordGutter];
    section->orientation = static_cast<uint16_t>(page[kPageWordFlags]);
}

// A page number the section record holds: from 0 to the largest 16-bit value.
int32_t PageNumber(int32_t n) { return std::clamp(n, 0, 32767); }

void SetSectionWord(RtfReaderState* state, int16_t* word, int16_t value) {
    if (*word == value) return;
    *word = value;
    state->sectionFlags |= kRtfSectionChanged | kRtfGeometryChanged;
}

void SetBreakKind(RtfReaderState* state, uint32_t kind) {
    state->section.flags = (state->section.flags & ~kSectionStartMask) | kind;
}

int32_t FrameDistance(int32_t value) { return value >= 0 ? value : kDefaultFrameDistance; }

// The section of the main text's last page record, once the text read so far
// is laid out: headers, footers and their frames belong to it. Text that
// could not be laid out names its section itself.
int LastPageSection(RtfReaderState* state) {
    const Document* d = state->document;
    if (!RtfFormatMainFlow(state) || !d->pages) return state->sectionIndex;
    const int32_t page = RtfLastPageIndex(state);
    if (page < d->mainFlow->pageCount) {
        const int section = d->pages[page].section;
        if (section >= 0 && section < d->sections.count) return section;
    }
    return state->sectionIndex;
}

// The page of a held frame of a title page's header or footer, beside the lists 0 and 1 of the others.
constexpr int32_t kRtfHeldForTitlePage = 2;

// Hangs a frame on a page-object list of the section (1: that of its left
// pages); its page is one the list shows on. 0 when the list cannot be made.
int AddToSectionList(Document* d, DocObject* frame, int section, int list) {
    if (!AddSectionPageObject(d, section, frame, list)) return 0;
    frame->page = list;
    return 1;
}

// Hangs a frame of a header or footer on a page-object list of the section,
// through the last page when that page shows it; 0 when the list cannot be made.
int HangOnSection(RtfReaderState* state, DocObject* frame, int section, int list) {
    Document* d = state->document;
    const int32_t page = RtfLastPageIndex(state);
    if (list == 0 && !state->facingPages && d->pages && page < d->mainFlow->pageCount &&
        d->pages[page].section == section) {
        // Without facing pages the section has one list for all its pages: linked through the page of a section
        // with mirrored margins, its first frame would make it a list of each side, and its left pages would
        // show neither this frame nor the header it stands in.
        if (!GrowSectionPageObjectLists(d, &d->sections.records[section], 1)) return 0;
        return LinkObjectToPage(d, frame, nullptr, page, 1);
    }
    return AddToSectionList(d, frame, section, list);
}

bool PageDiffers(const Section& a, const Section& b) {
    return std::memcmp(a.pageRect, b.pageRect, sizeof a.pageRect) != 0 || a.orientation != b.orientation;
}

// Whether two sections differ in what their records hold for the page: size,
// margins, orientation, first page number, the page they start on.
bool SectionDiffers(const Section& a, const Section& b) {
    return PageDiffers(a, b) || std::memcmp(a.margins, b.margins, sizeof a.margins) != 0 || a.gutter != b.gutter ||
           a.firstPageNumber != b.firstPageNumber || (a.flags & kPageFlags) != (b.flags & kPageFlags);
}

// Whether the section read holds a paragraph of text. Its tables are none, those placed by frame words in
// the text neither: a section of tables alone ends with an empty paragraph at its break.
bool SectionHoldsText(const RtfReaderState* state) {
    if (!state->sectionHasText) return false;
    const Paragraph* p = state->mainFinal;
    if (!p) p = state->document->mainFlow->firstParagraph;
    while (p && p->next) p = p->next;
    for (p = p ? p->previous : nullptr; p && p->section == state->sectionIndex; p = p->previous)
        if (!(p->flags & kParaTable)) return true;
    return false;
}

// Whether the open table's paragraph stands among nothing but tables from where its section began: a section
// of tables alone, which its break ends with an empty paragraph as it does one of a single table. Text read
// while the table was open and outside it stands after its paragraph.
bool TablesAloneFromSectionStart(const Paragraph* anchor) {
    if (anchor->flags & kParaSectionStart) return true;
    for (const Paragraph* p = anchor->next; p && p->next; p = p->next)
        if (!(p->flags & kParaTable)) return false;
    for (const Paragraph* p = anchor->previous; p && (p->flags & kParaTable); p = p->previous)
        if (p->flags & kParaSectionStart) return true;
    return false;
}

}  // namespace

bool RtfNewSectionPending(const RtfReaderState* state) {
    if (!(state->sectionFlags & kRtfSectionBreakPending)) return false;
    const Document* d = state->document;
    if (state->sectionIndex < 0 || state->sectionIndex >= d->sections.count)
        return (state->sectionFlags & kRtfGeometryChanged) != 0;
    // The title page belongs to the section record: a section that differs in it needs its own.
    const Section& current = d->sections.records[state->sectionIndex];
    if (current.headerlessPages != state->section.headerlessPages) return true;
    // Where notes stand at the end of each section, every break ends the notes of the text before it, so it
    // stays a section: also one that starts no new page.
    if (d->notePlacement == 1) return true;
    if (!(state->sectionFlags & kRtfGeometryChanged)) return false;
    // Text that goes on without a break stays on its page, whose margins were set when the page began; only
    // a page of another size or orientation cannot go on and starts a page of its own.
    const bool continuous = !(state->columnLayout.flags & kColumnsNewPageFlag);
    if (continuous && !state->pendingSectionHeaders) return PageDiffers(current, state->section);
    // A break to a new page that changes nothing of the page and brings no header or footer of its own starts
    // a region of columns on a new page within the section, as such a region is written; one with a title
    // page, whose first page shows no header or footer, stays a section.
    return state->pendingSectionHeaders || state->section.headerlessPages || SectionDiffers(current, state->section);
}

namespace {

// Whether objects (headers, footers, their frames) hang on the section's own page-object lists.
bool HoldsPageObjects(const Document* d, const Section& section) {
    const PageObjectList* lists = SectionPageObjectLists(d, &section);
    for (int32_t i = 0; lists && i < section.listCount; ++i)
        if (lists[i].objects) return true;
    return false;
}

}  // namespace

void RtfSectionGoesOnAsRegion(RtfReaderState* state, const Section& was) {
    Document* d = state->document;
    const int index = state->sectionIndex;
    // Only the last record can go; the section of the text before the break is the one it goes on in.
    if (index <= 0 || index != d->sections.count - 1 || d->notePlacement == 1) return;
    // Words that left the record as it was (any word read after the text: a page number, the defaults that take
    // back a title page, a break kind) cannot have made it the same as the one before.
    const Section& current = d->sections.records[index];
    if (!SectionDiffers(was, current) && was.headerlessPages == current.headerlessPages) return;
    Paragraph* start = d->mainFlow->firstParagraph;
    while (start && start->section != index) start = start->next;
    if (!start || !start->previous || !(start->flags & kParaColumnRegion) || !(start->flags & kParaSectionStart))
        return;
    const int before = start->previous->section;
    if (before < 0 || before >= index) return;
    const Section& previous = d->sections.records[before];
    if (current.headerlessPages || previous.headerlessPages || SectionDiffers(previous, current) ||
        HoldsPageObjects(d, current))
        return;
    start->flags &= ~kParaSectionStart;
    for (Paragraph* p = start; p; p = p->next)
        if (p->section == index) p->section = static_cast<uint16_t>(before);
    for (int32_t page = 0; d->pages && page < d->mainFlow->pageCount; ++page)
        if (d->pages[page].section == index) d->pages[page].section = before;
    ReleaseSection(d, index);
    --d->sections.count;
    state->sectionIndex = before;
    state->regionStart = start;
    // The pages laid out from the region on were made for the section that went.
    for (const Paragraph* p = start; p; p = p->next)
        if (p == state->laidOut) {
            state->laidOut = start->previous;
            break;
        }
}

void RtfKeepSectionPage(RtfReaderState* state) {
    const Document* d = state->document;
    if (state->sectionIndex < 0 || state->sectionIndex >= d->sections.count) return;
    const Section& current = d->sections.records[state->sectionIndex];
    Section& read = state->section;
    std::memcpy(read.pageRect, current.pageRect, sizeof read.pageRect);
    std::memcpy(read.margins, current.margins, sizeof read.margins);
    read.gutter = current.gutter;
    read.orientation = current.orientation;
    read.firstPageNumber = current.firstPageNumber;
    read.flags = (read.flags & ~kPageFlags) | (current.flags & kPageFlags);
}

void RtfResetSection(RtfReaderState* state) {
    ColumnLayout& layout = state->columnLayout;
    const uint16_t height = layout.height;
    layout = ColumnLayout{};
    layout.height = height;
    layout.separator.kind = 0;
    layout.separator.width = layout.separator.gap = layout.separator.outerWidth = kSeparatorWidth;
    layout.flags = 0x14;
    layout.regionNumber = 1;
    layout.columnCount = 1;
    layout.spacing = kColumnSpacing;
    state->section = Section{};
    CopyPageWords(state->documentPage, &state->section);
    state->section.headerlessPages = 0;
    state->section.firstPageNumber = 1;
    state->section.sectionNumber = 1;
    state->section.flags = state->mirrorMargins ? 0x82 : 2;
    state->sectionFlags |= kRtfSectionChanged;
    state->outline.sectionLevelsDefined = 0;
}

int RtfDocumentPageHandler(RtfReaderState* state, int index) {
    const int32_t n = RtfParameter(state);
    int16_t* page = state->documentPage;
    Section& section = state->section;
    switch (index) {
        case kRtfPaperw:
            page[kPageWordWidth] = section.pageRect[2] = PageWord(n);
            break;
        case kRtfPaperh:
            page[kPageWordHeight] = section.pageRect[3] = PageWord(n);
            break;
        case kRtfMargl:
            page[kPageWordMarginLeft] = section.margins[0] = PageWord(n);
            break;
        case kRtfMargt:
            page[kPageWordMarginTop] = section.margins[1] = PageWord(n);
            break;
        case kRtfMargr:
            page[kPageWordMarginRight] = section.margins[2] = PageWord(n);
            break;
        case kRtfMargb:
            page[kPageWordMarginBottom] = section.margins[3] = PageWord(n);
            break;
        case kRtfLandscape:
            page[kPageWordFlags] |= 1;
            section.orientation |= 1;
            break;
        default:
            return 0;
    }
    state->sectionFlags |= kRtfSectionChanged | kRtfGeometryChanged;
    return 0;
}

int RtfSectionHandler(RtfReaderState* state, int index) {
    if (state->group->destination != kRtfBody) return 0;
    const int32_t n = RtfParameter(state);
    Section& s = state->section;
    ColumnLayout& layout = state->columnLayout;
    switch (index) {
        case kRtfCols:
            layout.columnCount = static_cast<uint16_t>(std::clamp(n, 1, 99));
            state->sectionFlags |= kRtfSectionChanged;
            break;
        case kRtfColsx:
            layout.spacing = static_cast<uint16_t>(PageWord(n));
            state->sectionFlags |= kRtfSectionChanged;
            break;
        case kRtfGutter: {
            // The document's gutter, as margins are: the section being read and those begun before the word
            // take it too, or a break that changes nothing else would start a section that is not written.
            const int16_t gutter = PageWord(n);
            state->documentPage[kPageWordGutter] = s.gutter = gutter;
            Document* d = state->document;
            for (int i = 0; i < d->sections.count; ++i) d->sections.records[i].gutter = gutter;
            break;
        }
        case kRtfGuttersxn:
            s.gutter = PageWord(n);
            state->sectionFlags |= kRtfSectionChanged | kRtfGeometryChanged;
            break;
        case kRtfLinebetcol:
            layout.separator.kind = 1;
            state->sectionFlags |= kRtfSectionChanged;
            break;
        case kRtfLndscpsxn:
            s.orientation |= 1;
            state->sectionFlags |= kRtfSectionChanged | kRtfGeometryChanged;
            break;
        case kRtfMarglsxn:
            SetSectionWord(state, &s.margins[0], PageWord(n));
            break;
        case kRtfMargtsxn:
            SetSectionWord(state, &s.margins[1], PageWord(n));
            break;
        case kRtfMargrsxn:
            SetSectionWord(state, &s.margins[2], PageWord(n));
            break;
        case kRtfMargbsxn:
            SetSectionWord(state, &s.margins[3], PageWord(n));
            break;
        case kRtfMargmirror: {
            // Mirrored margins are the whole document's, as they are written: the section being read and those
            // begun before the word take them too.
            state->mirrorMargins = 1;
            s.flags |= kSectionOddEvenLists;
            Document* d = state->document;
            for (int i = 0; i < d->sections.count; ++i) d->sections.records[i].flags |= kSectionOddEvenLists;
            break;
        }
        case kRtfFacingp: {
            // Left and right pages have page-object lists of their own, from the section read on. Facing
            // pages are the whole document's: sections begun before the word take them too, as they are
            // written, and a header or footer read before it is one of the right pages, as one read after.
            state->facingPages = state->mirrorMargins = 1;
            s.flags |= kSectionOddEvenLists;
            Document* d = state->document;
            for (int i = 0; i < d->sections.count; ++i) {
                Section& section = d->sections.records[i];
                section.flags |= kSectionOddEvenLists;
                if (SectionPageObjectLists(d, &section) && !GrowSectionPageObjectLists(d, &section, 2)) return 1;
            }
            break;
        }
        case kRtfPghsxn:
            SetSectionWord(state, &s.pageRect[3], PageWord(n));
            break;
        case kRtfPgwsxn:
            SetSectionWord(state, &s.pageRect[2], PageWord(n));
            break;
        case kRtfPgncont:
            s.firstPageNumber = -1;
            state->sectionFlags |= kRtfSectionChanged;
            break;
        case kRtfPgnstart:
            state->firstPageNumber = state->controlWord->noParameter ? 1 : PageNumber(n);
            break;
        case kRtfPgnstarts:
            // No page is numbered below 0: a negative start is taken as numbering that continues.
            s.firstPageNumber = static_cast<int16_t>(state->controlWord->noParameter ? state->firstPageNumber
                                                     : n < 0                         ? -1
                                                                                     : PageNumber(n));
            state->sectionFlags |= kRtfSectionChanged;
            break;
        case kRtfTitlepg:
            s.headerlessPages = 1;
            if (!RtfTitlePageStartsSection(state)) return 1;
            break;
        case kRtfSbkcol:
            layout.flags |= kColumnsNewPageFlag;
            state->sectionFlags = static_cast<uint16_t>((state->sectionFlags & ~0x18) | kRtfSectionChanged);
            break;
        case kRtfSbkeven:
            SetBreakKind(state, 1);
            state->sectionFlags |= 0x18;
            break;
        case kRtfSbknone:
            // Only the columns go on without a break; the section keeps its page start (the next
            // page), as kind 0 would start it on an odd page and pass that on to sections copied from it.
            layout.flags &= ~kColumnsNewPageFlag;
            state->sectionFlags = static_cast<uint16_t>((state->sectionFlags & ~0x18) | kRtfSectionChanged);
            break;
        case kRtfSbkodd:
            SetBreakKind(state, 0);
            state->sectionFlags |= 0x18;
            break;
        case kRtfSbkpage:
            layout.flags |= kColumnsNewPageFlag;
            SetBreakKind(state, 2);
            state->sectionFlags |= 0x18;
            break;
        case kRtfSect: {
            if (state->textLength > state->group->textStart && !RtfFlushParagraph(state)) return 1;
            // A section whose text is tables alone ends with them and an empty paragraph, before which its break is
            // written: a table holds no section words. The break ends the tables nested in it too.
            const Paragraph* anchor =
                (state->outerTableCount > 0 ? state->outerTables[0] : state->open).anchorParagraph;
            if (anchor && TablesAloneFromSectionStart(anchor)) {
                if (!RtfCloseTable(state)) return 1;
                state->sectionHasText = 0;
            }
            // The break ends a paragraph: a section without text of its own keeps an empty one, and with
            // it the headers and footers read for it. A table on the page or in a frame is no text of it.
            if (!SectionHoldsText(state) && !RtfTableInMainText(state)) {
                // It stands in the main text, between the frame before it and any framed text after it: that
                // text begins a frame of its own, as it does where the paragraph is written.
                if (state->lastFrame.defined) RtfEndLastFrame(state);
                const char empty = 0;
                if (!RtfInsertBodyParagraph(state, &empty, 0)) return 1;
            }
            state->sectionHasText = 0;
            state->sectionBreakRead = 1;
            state->sectionFlags |= kRtfSectionBreakPending | 0x18;
            SetBreakKind(state, 2);
            layout.flags |= kColumnsNewPageFlag;
            break;
        }
        case kRtfSectd:
            RtfResetSection(state);
            break;
        default:
            break;
    }
    return 0;
}

int RtfPageBreakHandler(RtfReaderState* state, int) {
    // The break goes before the next paragraph. Text read since the last
    // paragraph end ends its paragraph first; right after an end (as the
    // break is written) no empty paragraph is made, or every save and read
    // would add one before each break.
    if (state->textLength > state->group->textStart && !RtfFlushParagraph(state)) return 1;
    // Headers, footers and notes have no pages of their own: a break there goes.
    const RtfGroupState* owner = RtfGroupAroundFields(state->group);
    if (owner->destination == kRtfHeaderText || owner->destination == kRtfFooterText ||
        owner->destination == kRtfFootnoteText)
        return 0;
    const int split = RtfBreakTableBeforeRow(state);
    if (split < 0) return 1;
    if (!split) state->sectionFlags |= kRtfPageBreakPending;
    return 0;
}

int RtfHeaderFooterHandler(RtfReaderState* state, int index) {
    const int32_t n = RtfParameter(state);
    if (index == kRtfFootery) {
        state->footerDistance = RtfTwips(n);
        state->footerDistanceGiven = 1;
        return 0;
    }
    if (index == kRtfHeadery) {
        state->headerDistance = RtfTwips(n);
        state->headerDistanceGiven = 1;
        return 0;
    }
    const bool footer = index >= kRtfFooter && index <= kRtfFooterr;
    // In a table neither is read: its text stays in the cell, and the section it would start gets none.
    if (state->inTable) return 0;
    // Among the entries of a table at the document's start, which is read ahead, neither has a place, nor in
    // a group passed over (a footnote's where notes have no place) or another where no text of the document
    // stands (a picture's properties, a drawn shape, whose text is not read, an index entry a field stands
    // in): what such a group holds goes with it, notes' references too.
    const int destination = RtfGroupAroundFields(state->group)->destination;
    if (RtfCollectsEntries(destination) || RtfHoldsNoDocumentText(destination) || RtfIsShapeDestination(destination))
        return RtfSetDestination(state, kRtfIgnored);
    // In the group a footnote word began it would take the group from the note, which would never end: the
    // group stays the note's.
    const RtfGroupState* group = state->group;
    if (group->destination == kRtfFootnoteText && group->enclosing &&
        group->destinationRecord != group->enclosing->destinationRecord)
        return 0;
    // A second word in the group ends the first's header or footer, as the group's end would: its text stays
    // its own, and the paragraph the group interrupted goes on in its own formats. So in the document's own
    // group, where a header that holds nothing but frames is still the header they are shown with.
    if ((group->destination == kRtfHeaderText || group->destination == kRtfFooterText) &&
        (!group->enclosing || group->destinationRecord != group->enclosing->destinationRecord) &&
        RtfHeaderFooterEnd(state, state->group))
        return 1;
    // Without facing pages every page is a right page: a left page's header or footer shows nowhere.
    const bool left = index == kRtfHeaderl || index == kRtfFooterl;
    if (left && !state->facingPages) return RtfSetDestination(state, kRtfIgnored);
    const int32_t aroundList = state->headerFooterList, aroundFirstPage = state->firstPageHeader;
    Paragraph* const aroundTail = state->chainTail;
    state->headerFooterList = left ? 1 : 0;
    if (state->sectionFlags & kRtfSectionBreakPending) state->pendingSectionHeaders = 1;
    RtfSetDestination(state, footer ? kRtfFooterText : kRtfHeaderText);
    // Its paragraphs begin anew, not in the format of the paragraph it was read in.
    if (RtfNewDestinationRecord(state, sizeof(RtfHeaderAround))) return 1;
    auto* around = static_cast<RtfHeaderAround*>(state->group->destinationRecord);
    *around = RtfHeaderAround{{state->emitted, state->paragraphStart, state->newParagraph, state->textLength},
                              state->frame,
                              state->lastFrame,
                              0,
                              0,
                              aroundList,
                              aroundFirstPage,
                              aroundTail};
    // Nor framed by the frame of that paragraph, which goes on after it.
    RtfClearFrame(&state->frame);
    state->lastFrame = RtfFrameProperties{};
    state->newParagraph = 1;
    state->firstPageHeader = index == kRtfFooterf || index == kRtfHeaderf;
    state->chainTail = nullptr;
    return 0;
}

int RtfHeaderFooterEnd(RtfReaderState* state, RtfGroupState* inner) {
    const auto* around = static_cast<const RtfHeaderAround*>(inner->destinationRecord);
    if (inner->textHandling == kRtfTextParagraphs) {
        if (!RtfFlushParagraph(state)) return 1;
        // A group whose every paragraph went to frames, or that gave none, is still the header or footer of its
        // section, empty: the section it starts has it to come back with when written and read again.
        if (around && !around->ownParagraphs && RtfKeepHeaderOfFrames(state, state->textLength)) return 1;
    }
    if (around) {
        state->emitted = around->paragraph.emitted;
        state->paragraphStart = around->paragraph.paragraphStart;
        state->newParagraph = around->paragraph.newParagraph;
        RtfLeaveHeaderFrames(state, around);
        state->headerFooterList = around->list;
        state->firstPageHeader = around->firstPage;
        state->chainTail = around->chainTail;
    }
    return 0;
}

int RtfKeepHeaderOfFrames(RtfReaderState* state, uint32_t from) {
    // The text from `from` on stays collected, its paragraph not ended.
    const uint32_t end = state->textLength;
    const int32_t newParagraph = state->newParagraph;
    state->textLength = std::min(from, end);
    RtfClearFrame(&state->frame);
    const bool made = RtfFlushParagraph(state) != nullptr;
    state->textLength = end;
    state->newParagraph = newParagraph;
    return made ? 0 : 1;
}

void RtfLeaveHeaderFrames(RtfReaderState* state, const RtfHeaderAround* around) {
    // A frame of the header's own ends with it.
    if (state->lastFrame.defined) RtfEndLastFrame(state);
    state->frame = around->frame;
    state->lastFrame = around->lastFrame;
}

void RtfForgetFrameAroundHeaders(RtfReaderState* state, const TextFlow* flow) {
    for (RtfGroupState* group = state->group; group; group = group->enclosing) {
        const bool header = group->destination == kRtfHeaderText || group->destination == kRtfFooterText;
        if (!header || !(group->flags & kRtfOwnsRecord)) continue;
        auto* around = static_cast<RtfHeaderAround*>(group->destinationRecord);
        if (around->lastFrame.flow == flow) around->lastFrame = RtfFrameProperties{};
    }
}

namespace {

// Where a header or footer frame stands on the page of the section read (a
// section of its own size or orientation has its footer at its own foot);
// placed when the file gave its distance from the page edge.
void HeaderFooterRect(const RtfReaderState* state, int header, int16_t rect[4], bool* placed) {
    const Section& page = state->section;
    const int32_t pageHeight = page.pageRect[3] - page.pageRect[1];
    int32_t top = 0;
    int32_t height = 0;
    *placed = false;
    if (header) {
        // From the page top to below the header's distance (or the top margin);
        // at a distance the file gives, the text starts at that distance.
        height =
            std::max<int32_t>(std::max<int32_t>(page.margins[1], state->headerDistance + 180), kMinimumHeaderHeight);
        if (state->headerDistanceGiven && state->headerDistance > 0) {
            top = state->headerDistance - kDefaultFrameDistance;
            *placed = true;
        }
    } else {
        const int32_t b = std::min<int32_t>(page.margins[3], pageHeight - state->footerDistance - 120);
        height = std::max(b, kMinimumHeaderHeight);
        top = pageHeight - height;
        if (state->footerDistanceGiven && state->footerDistance > 0) {
            // The text ends at the distance above the page's bottom edge (below
            // the text the frame keeps its vertical distance), and the frame
            // reaches up to the text of the page, at least 300 tall.
            const int32_t bottom = pageHeight - state->footerDistance + kDefaultFrameDistance;
            top = std::min<int32_t>(pageHeight - page.margins[3], bottom - kMinimumHeaderHeight);
            height = bottom - top;
            *placed = true;
        }
    }
    rect[0] = page.margins[0];
    rect[1] = static_cast<int16_t>(top);
    rect[2] = static_cast<int16_t>(page.pageRect[2] - page.margins[2]);
    rect[3] = static_cast<int16_t>(top + height);
}

const int16_t kHeaderFooterDistances[4] = {0, kDefaultFrameDistance, 0, kDefaultFrameDistance};

}  // namespace

TextFlow* RtfHeaderFooterFlow(RtfReaderState* state, int header, int section, int list) {
    Document* d = state->document;
    if (section < 0) section = LastPageSection(state);
    const uint32_t which = header ? kObjectHeaderFrame : kObjectFooterFrame;
    if (TextFrameObject* existing = FindSectionHeaderFooter(d, section, which, list)) return existing->flow;
    int16_t rect[4];
    bool placed = false;
    HeaderFooterRect(state, header, rect, &placed);
    // Linked to its section's list below, not to a page of the text read so far.
    TextFrameObject* frame =
        CreateFrameObject(d, state->view, rect, kHeaderFooterDistances, -1, which | kObjectPageObject, false, 0);
    if (!frame) return nullptr;
    // With facing pages a left page without a header or footer of its own shows none.
    if (state->facingPages && section >= 0 && section < d->sections.count &&
        !GrowSectionPageObjectLists(d, &d->sections.records[section], 2))
        return nullptr;
    if (!AddToSectionList(d, frame, section, list)) return nullptr;
    if (placed) {
        frame->flags |= kObjectPlacedWrapBit;
        frame->fitModes |= kFrameKeepsPlace;
    }
    RtfObjectPlaced(state, frame);
    return frame->flow;
}

TextFlow* RtfTitlePageFlow(RtfReaderState* state, int header, int* fresh) {
    *fresh = 0;
    TextFlow*& made = state->titlePageFlows[header ? 1 : 0];
    if (state->titlePageSection != state->sectionIndex) {
        state->titlePageFlows[0] = state->titlePageFlows[1] = nullptr;
        state->titlePageSection = state->sectionIndex;
    }
    if (made) return made;
    RtfFormatMainFlow(state);
    int16_t rect[4];
    bool placed = false;
    HeaderFooterRect(state, header, rect, &placed);
    TextFrameObject* frame = CreateFrameObject(state->document, state->view, rect, kHeaderFooterDistances,
                                               RtfLastPageIndex(state), 0, false, 0);
    if (!frame) return nullptr;
    // It stands in the page margin, beside the text, and grows from its edge as the header or footer would.
    frame->flags = (frame->flags & ~kObjectWrapMask) | kWrapAround;
    SetFitModes(frame, kFitFixed, header ? kFitKeepStart : kFitKeepEnd);
    RtfObjectPlaced(state, frame);
    made = frame->flow;
    *fresh = 1;
    return frame->flow;
}

namespace {

// Where a frame placed late goes on its page (one held for its section, one waiting for the page its text
// reaches), whose chain runs from the front to the back: in front of what the page holds that was made before
// it, behind what was made after it, as a reader stacks what it makes in the order read. The object it goes
// behind; NULL for the front.
DocObject* MadeOrderPredecessor(Document* d, int32_t page, const DocObject* frame) {
    if (!d->pages || page < 0 || page >= d->mainFlow->pageCount) return nullptr;
    DocObject* back = d->pages[page].objects;
    while (back && back->next) back = back->next;
    const int32_t made = ObjectListIndex(d, frame);
    DocObject* older = nullptr;
    for (DocObject* o = back; o && ObjectListIndex(d, o) < made; o = o->previous) older = o;
    return older ? older->previous : back;
}

}  // namespace

namespace {

// Header (odd kinds) and footer of the right (or all) pages, the left pages and the title page.
Paragraph*& HeldChainOfKind(RtfReaderState* state, int kind) {
    return RtfHeldChain(state, kind % 2, kind >= 4, kind / 2 == 1 ? 1 : 0);
}

}  // namespace

int RtfAttachHeldChains(RtfReaderState* state) {
    // The section just made is the current one: what was held belongs to it (for
    // its left or right pages), and its title page's own header and footer to
    // the page its first paragraph begins.
    for (int kind = 0; kind < 6; ++kind) {
        const int header = kind % 2;
        const bool title = kind >= 4;
        const int list = kind / 2 == 1 ? 1 : 0;
        Paragraph*& held = HeldChainOfKind(state, kind);
        if (!held) continue;
        int fresh = title ? 0
                          : !FindSectionHeaderFooter(state->document, state->sectionIndex,
                                                     header ? kObjectHeaderFrame : kObjectFooterFrame, list);
        TextFlow* flow = title ? RtfTitlePageFlow(state, header, &fresh)
                               : RtfHeaderFooterFlow(state, header, state->sectionIndex, list);
        // A frame just made holds what was read for it, as one made while its text is read: not its empty paragraph.
        if (!flow || (fresh && !RtfMakeFresh(state->document, flow))) return 0;
        Paragraph* last = held;
        while (last->next) last = last->next;
        last->next = flow->firstParagraph;
        if (flow->firstParagraph) flow->firstParagraph->previous = last;
        held->previous = nullptr;
        flow->firstParagraph = held;
        held = nullptr;
        RtfLayOutFlow(state, flow, nullptr, 0);
    }
    if (!state->heldFrames) return 1;
    bool titlePageFound = false;
    int32_t titlePage = 0;
    while (DocObject* frame = state->heldFrames) {
        state->heldFrames = frame->next;
        frame->next = nullptr;
        // A held frame's page names the list it goes to, or the title page, which is the page reached.
        if (frame->page == kRtfHeldForTitlePage) {
            if (!titlePageFound) {
                RtfFormatMainFlow(state);
                titlePage = RtfLastPageIndex(state);
                titlePageFound = true;
            }
            if (!LinkObjectToPage(state->document, frame, MadeOrderPredecessor(state->document, titlePage, frame),
                                  titlePage, 0))
                return 0;
        } else if (!HangOnSection(state, frame, state->sectionIndex, frame->page == 1 ? 1 : 0)) {
            return 0;
        }
    }
    RtfObjectPlaced(state, nullptr);
    return 1;
}

void RtfDropTitlePageHeldWithoutTitlePage(RtfReaderState* state) {
    if (state->section.headerlessPages) return;
    for (int kind = 4; kind < 6; ++kind) {
        Paragraph*& held = HeldChainOfKind(state, kind);
        if (held) FreeParagraphChain(state->document, held);
        held = nullptr;
    }
    for (DocObject** link = &state->heldFrames; DocObject* frame = *link;) {
        if (frame->page != kRtfHeldForTitlePage) {
            link = &frame->next;
            continue;
        }
        *link = frame->next;
        frame->next = nullptr;
        DestroyObject(state->document, frame);
    }
}

bool RtfHoldsHeadersOrFooters(RtfReaderState* state) {
    for (int kind = 0; kind < 6; ++kind)
        if (HeldChainOfKind(state, kind)) return true;
    return state->heldFrames != nullptr;
}

void RtfDropHeldHeadersAndFooters(RtfReaderState* state) {
    for (int kind = 0; kind < 6; ++kind) {
        Paragraph*& held = HeldChainOfKind(state, kind);
        if (held) FreeParagraphChain(state->document, held);
        held = nullptr;
    }
    RtfDropHeldFrames(state);
}

void RtfDropHeldFrames(RtfReaderState* state) {
    while (DocObject* frame = state->heldFrames) {
        state->heldFrames = frame->next;
        frame->next = nullptr;
        DestroyObject(state->document, frame);
    }
}

int RtfFrameHandler(RtfReaderState* state, int index) {
    RtfFrameProperties& f = state->frame;
    const int32_t n = RtfParameter(state);
    const int32_t value = RtfTwips(n);
    switch (index) {
        case kRtfAbsw:
            f.width = value;
            break;
        case kRtfAbsh:
            f.height = std::abs(value);
            break;
        case kRtfPosx:
            f.x = value;
            f.horizontalKind = 0;
            break;
        case kRtfPosxc:
            f.horizontalKind = 1;
            break;
        case kRtfPosxi:
            f.horizontalKind = 2;
            break;
        case kRtfPosxl:
            f.horizontalKind = 5;
            break;
        case kRtfPosxo:
            f.horizontalKind = 3;
            break;
        case kRtfPosxr:
            f.horizontalKind = 4;
            break;
        case kRtfPosy:
            f.y = value;
            f.verticalKind = 0;
            break;
        case kRtfPosyb:
            f.verticalKind = 4;
            break;
        case kRtfPosyc:
            f.verticalKind = 1;
            break;
        case kRtfPosyil:
            f.verticalKind = 2;
            break;
        case kRtfPosyin:
            f.verticalKind = 5;
            break;
        case kRtfPhmrg:
            f.horizontalReference = 1;
            break;
        case kRtfPhpg:
            f.horizontalReference = 2;
            break;
        case kRtfPhcol:
            f.horizontalReference = 3;
            break;
        case kRtfPvmrg:
            f.verticalReference = 1;
            break;
        case kRtfPvpg:
            f.verticalReference = 2;
            break;
        case kRtfPvpara:
            f.verticalReference = 4;
            break;
        case kRtfDfrmtxtx:
            f.horizontalDistance = value;
            f.wrap = 1;
            return 0;
        case kRtfDfrmtxty:
            f.verticalDistance = value;
            f.wrap = 1;
            return 0;
        case kRtfDxfrtext:
            f.horizontalDistance = f.verticalDistance = value;
            f.wrap = 1;
            return 0;
        case kRtfNowrap:
            f.wrap = 0;
            return 0;
        default:
            return 0;
    }
    f.defined = 1;
    return 0;
}

int RtfFramesEqual(const RtfFrameProperties* a, const RtfFrameProperties* b) {
    return a->width == b->width && a->height == b->height && a->x == b->x && a->y == b->y &&
           a->horizontalReference == b->horizontalReference && a->verticalReference == b->verticalReference &&
           a->horizontalKind == b->horizontalKind && a->verticalKind == b->verticalKind;
}

int RtfFrameInText(const RtfFrameProperties* f) {
    return f->verticalReference == kFrameRelativeToParagraph || f->horizontalReference == kFrameRelativeToParagraph;
}

TextFlow* RtfCreateFrame(RtfReaderState* state) {
    RtfFormatMainFlow(state);
    const RtfFrameProperties& f = state->frame;
    if (RtfFrameInText(&f)) return RtfCreateFrameTable(state);
    const int16_t* page = state->documentPage;
    const int32_t hDistance = FrameDistance(f.horizontalDistance);
    const int32_t vDistance = FrameDistance(f.verticalDistance);
    int32_t width = f.width ? f.width : std::max(2 * hDistance + 300, 1200);
    int32_t height = f.height ? f.height : std::max(2 * vDistance + 300, 600);
    int32_t left = page[kPageWordMarginLeft];
    int32_t right = page[kPageWordWidth] - page[kPageWordMarginRight];
    if (f.horizontalReference == 2) {
        left = 0;
        right = page[kPageWordWidth];
    }
    if (f.horizontalKind == 0) {
        left += f.x;
    } else if (f.horizontalKind == 1) {
        left += (right - left - width) / 2;
    } else if (f.horizontalKind == 3 || f.horizontalKind == 4) {
        left = right - width;
    }
    int32_t top = page[kPageWordMarginTop];
    int32_t bottom = page[kPageWordHeight] - page[kPageWordMarginBottom];
    if (f.verticalReference == 2) {
        top = 0;
        bottom = page[kPageWordHeight];
    }
    if (f.verticalKind == 0) {
        top += f.y;
    } else if (f.verticalKind == 1) {
        top += (bottom - top - height) / 2;
    } else if (f.verticalKind == 4) {
        top = bottom - height;
    }
    const int destination = state->group->destination;
    const bool inHeader = destination == kRtfHeaderText || destination == kRtfFooterText;
    // A title page's header or footer is a frame of the section's first page: so is each frame it holds, which
    // hung on the section would show on every page but that one.
    const bool titlePage = inHeader && state->firstPageHeader && state->section.headerlessPages;
    const bool pageObject = inHeader && !titlePage;
    // A frame of the body goes on the page the text has reached; one of a
    // header or footer hangs on that page's section, or waits for the section
    // a pending break makes.
    const bool held = inHeader && RtfNewSectionPending(state);
    // The edges hold sixteen bits: a frame reaching past them ends where they end, where a cut number would
    // give it another place and size.
    left = std::clamp(left, int32_t{-32767}, int32_t{32767});
    top = std::clamp(top, int32_t{-32767}, int32_t{32767});
    width = std::min(width, 32767 - left);
    height = std::min(height, 32767 - top);
    const int16_t rect[4] = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width),
                             static_cast<int16_t>(top + height)};
    const int16_t distances[4] = {static_cast<int16_t>(hDistance), static_cast<int16_t>(vDistance),
                                  static_cast<int16_t>(hDistance), static_cast<int16_t>(vDistance)};
    const int32_t listed = state->document->objectCount;
    TextFrameObject* frame = CreateFrameObject(state->document, state->view, rect, distances,
                                               pageObject || held ? -1 : RtfLastPageIndex(state),
                                               pageObject ? kObjectPageObject : 0, false, 0);
    if (!frame) return nullptr;
    if (!inHeader && (state->sectionFlags & (kRtfSectionBreakPending | kRtfPageBreakPending)) &&
        state->framesAwaitingPage < 0)
        state->framesAwaitingPage = listed;
    frame->flags = (frame->flags & ~kObjectWrapMask) | (f.wrap ? kWrapAround : kWrapAboveAndBelow);
    if (held) {
        // In the order read, as frames placed at once would be.
        DocObject** tail = &state->heldFrames;
        while (*tail) tail = &(*tail)->next;
        *tail = frame;
        frame->page = titlePage ? kRtfHeldForTitlePage : state->headerFooterList;
    } else if (pageObject && !HangOnSection(state, frame, LastPageSection(state), state->headerFooterList)) {
        DestroyObject(state->document, frame);
        return nullptr;
    }
    RtfObjectPlaced(state, frame);
    return frame->flow;
}

namespace {

// Whether the frame waits for its section among those of headers and footers; its page names a list, not a page.
bool HeldFrame(const RtfReaderState* state, const DocObject* frame) {
    for (const DocObject* held = state->heldFrames; held; held = held->next)
        if (held == frame) return true;
    return false;
}

}  // namespace

int RtfPlaceFramesAwaitingPage(RtfReaderState* state) {
    const int32_t from = state->framesAwaitingPage;
    state->framesAwaitingPage = -1;
    if (from < 0) return 1;
    Document* d = state->document;
    RtfFormatMainFlow(state);
    const int32_t page = RtfLastPageIndex(state);
    for (int32_t i = from; i < d->objectCount; ++i) {
        DocObject* object = d->objectList[i];
        if (!object || (object->kind != kObjectTextFrame && object->kind != kObjectTable) || object->anchorFlow ||
            object->page >= page ||
            (object->flags & (kObjectPageObject | kObjectInline | kObjectHeaderFrame | kObjectFooterFrame)) ||
            HeldFrame(state, object))
            continue;
        if (object->page >= -1 && !DetachObject(d, object)) return 0;
        if (!LinkObjectToPage(d, object, MadeOrderPredecessor(d, page, object), page, 0)) return 0;
    }
    return 1;
}

void RtfTrimHeadersAndFooters(RtfReaderState* state) {
    Document* d = state->document;
    for (int s = 0; s < d->sections.count; ++s) {
        for (int kind = 0; kind < 4; ++kind) {
            TextFrameObject* frame =
                FindSectionHeaderFooter(d, s, kind % 2 ? kObjectFooterFrame : kObjectHeaderFrame, kind / 2);
            if (!frame || !frame->flow) continue;
            TextFlow* flow = frame->flow;
            // Empty paragraphs (no text, or only the closing zero byte) before the first and after
            // the last paragraph with text go; the final paragraph stays, and
            // one paragraph before it, as a new header or footer has: a header
            // whose only paragraph held what is not written (a picture whose
            // bytes do not decode) would otherwise vanish when read back.
            auto empty = [](const Paragraph* p) { return p->length == 0 || (p->length == 1 && p->text[0] == 0); };
            bool trimmed = false;
            while (flow->firstParagraph && flow->firstParagraph->next && flow->firstParagraph->next->next &&
                   empty(flow->firstParagraph)) {
                Paragraph* gone = flow->firstParagraph;
                flow->firstParagraph = gone->next;
                flow->firstParagraph->previous = nullptr;
                gone->next = nullptr;
                FreeParagraph(d, gone, 0);
                trimmed = true;
            }
            Paragraph* final = flow->firstParagraph;
            while (final && final->next) final = final->next;
            while (final && final->previous && final->previous->previous && empty(final->previous)) {
                Paragraph* gone = final->previous;
                final->previous = gone->previous;
                if (gone->previous)
                    gone->previous->next = final;
                else
                    flow->firstParagraph = final;
                FreeParagraph(d, gone, 0);
                trimmed = true;
            }
            // The rows of what is left were laid out among the paragraphs gone.
            if (trimmed) RtfLayOutFlow(state, flow, nullptr, 0);
        }
    }
}
