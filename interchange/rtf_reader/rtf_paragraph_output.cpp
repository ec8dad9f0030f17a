// Paragraph output: the collected text of a destination becomes one
// paragraph of the right flow (main text, cell, frame, header, footer, note)
// with its interned paragraph format and its section references.
#include <algorithm>
#include <cstring>

#include "base/numbers/muldiv.h"
#include "document/formats/column_layout.h"
#include "document/formats/numbering.h"
#include "document/formats/sections.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/flow_page_records.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/text/text_positions.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "tables/model/table.h"

namespace {

constexpr uint16_t kSingleLineSpacing = 100;
constexpr uint16_t kNumbered = 10;
constexpr uint32_t kFromStart = 1;

int16_t ValidFont(RtfReaderState* state, int16_t font) {
    return font < 0 ? static_cast<int16_t>(RtfDefaultFontIndex(state)) : font;
}

// Whether a paragraph now made goes into the main text's own paragraphs, where
// outline levels are counted; a table's paragraph ends the lists before it.
bool CountedInOutline(const RtfReaderState* state) {
    return !state->frame.defined && RtfIsBodyDestination(state->group->destination);
}

// The numbering of the group interned; -1 on failure.
int InternGroupNumbering(RtfReaderState* state, ParaFormat* format, const CharFormat& base, int styleDefinition) {
    RtfNumbering n = state->group->numbering;
    if (n.kind == 0) n.kind = 1;
    if (state->readingFlags == kRtfFromConverter && format->firstIndent == -n.indent && format->leftIndent == 0) {
        n.kind = 1;
        format->firstIndent = 0;
    }
    if (!styleDefinition) RtfTakeSectionLevel(state, &n);
    // A bullet has no number style, and a number no bullet: the text before it, which took the bullet's place
    // where it came before the level word (or for a continued paragraph), is its text before. What the label
    // has not would not be written with it again.
    if (n.kind != kNumbered && n.kind != kNumberingContinued) {
        n.style = 0;
    } else if (n.bullet) {
        if (!n.before[0]) {
            n.before[0] = static_cast<char>(n.bullet);
            n.before[1] = 0;
        }
        n.bullet = 0;
    }
    // A new number style starts counting again, at the number the file gives or else at 1.
    if (n.kind == kNumbered && n.style != state->lastNumberStyle) {
        if (!(n.given & kRtfGivenStart)) n.start = 1;
        state->lastNumberStyle = n.style;
    }
    const RtfNumbering asRead = n;
    bool labelKept = false;
    if (!styleDefinition && CountedInOutline(state)) {
        if (state->inTable) {
            RtfNumbering none = {};
            RtfCountOutline(state, &none);
        } else {
            labelKept = RtfCountOutline(state, &n);
        }
    }
    if (n.kind == kNumberingNone) {
        NumberingFormat none = {};
        none.kind = kNumberingNone;
        return InternNumbering(state->document, &none);
    }
    NumberingFormat record = {};
    record.kind = static_cast<uint16_t>(n.kind);
    CharFormat chars = base;
    if (n.size) chars.size = static_cast<int16_t>(MulDivRound(n.size, 1200, 1440));
    if (n.kind == kNumbered) {
        if (n.numberFont >= 0) chars.font = n.numberFont;
        const int index = InternCharFormat(state->document, &chars, 0);
        if (index < 0) return -1;
        record.numberFormat = static_cast<int16_t>(index);
    } else {
        if (n.bulletFont >= 0) chars.font = n.bulletFont;
        chars.attributes = static_cast<uint16_t>((chars.attributes & ~kAttrWeight) | kAttrWeightNormal);
        chars.scale = chars.width = 50;
        chars.offset = 0;
        chars.raisedSize = 0;
        const int index = InternCharFormat(state->document, &chars, 0);
        if (index < 0) return -1;
        record.bulletFormat = static_cast<int16_t>(index);
    }
    record.bullet = n.bullet;
    record.start = n.start;
    record.numberStyle = n.style;
    record.indent = n.indent ? n.indent : format->leftIndent;
    std::memcpy(record.prefix, n.before, sizeof n.before);
    std::memcpy(record.suffix, n.after, sizeof n.after);
    int index = InternNumbering(state->document, &record);
    // With no room left for more labels the document counts the rest itself where it holds the numbering read,
    // else the rest goes without numbers: the text is kept.
    if (index < 0 && labelKept) {
        record.numberStyle = asRead.style;
        std::memcpy(record.prefix, asRead.before, sizeof asRead.before);
        std::memcpy(record.suffix, asRead.after, sizeof asRead.after);
        index = InternNumbering(state->document, &record);
        if (index < 0) {
            NumberingFormat none = {};
            none.kind = kNumberingNone;
            index = InternNumbering(state->document, &none);
            if (index >= 0) return index;
        }
    }
    format->firstIndent = static_cast<int16_t>(format->firstIndent + record.indent);
    return index;
}

int InternTabs(RtfReaderState* state) {
    const RtfGroupState* group = state->group;
    TabStop stops[kRtfTabLimit];
    const int count = std::min<int>(group->tabCount, kRtfTabLimit);
    for (int i = 0; i < count; ++i) stops[i] = {group->tabKinds[i], group->tabLeaders[i], group->tabPositions[i]};
    std::sort(stops, stops + count, [](const TabStop& a, const TabStop& b) { return a.position < b.position; });
    TabStopSet set = {static_cast<int16_t>(count), static_cast<int16_t>(state->defaultTabDistance),
                      count ? stops : nullptr};
    return FindOrAddTabSet(state->document, &set);
}

bool BordersPresent(const BorderSet& set) {
    return set.between.kind || set.top.kind || set.bottom.kind || set.left.kind || set.right.kind ||
           set.shading.pattern;
}

// Links p before the flow's final paragraph, or in chain-tail mode after the
// last paragraph inserted that way.
void Link(RtfReaderState* state, TextFlow* flow, Paragraph* p, int tailMode) {
    Paragraph* before = flow->firstParagraph;
    if (tailMode) {
        before = state->chainTail ? state->chainTail->next : flow->firstParagraph;
        state->chainTail = p;
    } else {
        // The final paragraph of a flow stays while it is filled: it is found
        // once, the main flow's apart from the flows of cells, notes and frames
        // that interrupt it.
        const bool main = flow == state->document->mainFlow;
        if (!main && state->linkedFlow != flow) {
            state->linkedFlow = flow;
            state->linkedFinal = nullptr;
        }
        Paragraph*& final = main ? state->mainFinal : state->linkedFinal;
        if (!final) {
            while (before && before->next) before = before->next;
            final = before;
        }
        before = final;
    }
    p->next = before;
    p->previous = before ? before->previous : nullptr;
    if (p->previous)
        p->previous->next = p;
    else
        flow->firstParagraph = p;
    if (before) before->previous = p;
}

void AppendDetached(RtfReaderState* state, Paragraph* p) {
    p->previous = state->detachedTail;
    p->next = nullptr;
    if (state->detachedTail)
        state->detachedTail->next = p;
    else
        state->detachedHead = p;
    state->detachedTail = p;
}

}  // namespace

int RtfMakeFresh(Document* document, TextFlow* flow) {
    Paragraph* final = AllocParagraph(document, 0, 1);
    if (!final) return 0;
    if (flow->firstParagraph) FreeParagraphChain(document, flow->firstParagraph);
    flow->firstParagraph = final;
    flow->restartPosition = TextPosition{};
    return 1;
}

namespace {

Paragraph* InsertParagraph(RtfReaderState* state, TextFlow* flow, int fresh, const char* text, uint32_t length,
                           int tailMode, int destination) {
    Document* document = state->document;
    if (flow && fresh) {
        if (!RtfMakeFresh(document, flow)) return nullptr;
        state->linkedFlow = nullptr;
        if (flow == document->mainFlow) state->mainFinal = state->laidOut = nullptr;
    }
    if (length > 0 && text[length - 1] == 0) --length;
    if (length > kMaxParagraphLength) length = kMaxParagraphLength;
    int base = 0;
    const int format = RtfBuildParaFormat(state, 0, &base);
    if (format < 0) return nullptr;
    Paragraph* p = AllocParagraph(document, static_cast<uint16_t>(length), 1);
    if (!p) return nullptr;
    std::memcpy(p->text, text, length);
    p->text[length] = 0;
    p->paraFormat = static_cast<uint16_t>(format);
    p->flags |= 0x8000;
    p->flags2 = static_cast<uint16_t>((p->flags2 & ~0xF) | (state->group->paraFormat.outlineLevel & 0xF));
    if (destination == kRtfIndexResult) p->flags |= 0x100;
    if (destination == kRtfContentsResult) p->flags |= 0x80;
    if (flow)
        Link(state, flow, p, tailMode);
    else
        AppendDetached(state, p);
    return p;
}

// The page record of a page of the section: where its text stands inside the margins.
void SetSectionPageGeometry(TextFlow* main, int index, const Section& section) {
    int16_t insets[4];
    std::memcpy(insets, section.margins, sizeof insets);
    if (section.flags & kSectionOddEvenLists) insets[0] = static_cast<int16_t>(insets[0] + section.gutter);
    const int32_t width = section.pageRect[2] - section.pageRect[0];
    SetPageRecordGeometry(main, index, index, section.pageRect[0], section.pageRect[1], width,
                          section.pageRect[3] - section.pageRect[1], width, insets);
}

// Text read without a measuring context is not laid out while it is read, and would have no page but its
// first: a section that starts on a new page gets its first page's record at its first paragraph, as the
// layout makes it, so that what is read for that page (its title page's header and footer) stands there and
// not on a page of the section before. Where no record can be made, that stays on the last page.
void BeginSectionPage(RtfReaderState* state, Paragraph* p) {
    Document* d = state->document;
    TextFlow* main = d->mainFlow;
    if (d->fontContext || !main->pageRecords || !d->pages || !(state->columnLayout.flags & kColumnsNewPage)) return;
    const int index = main->pageCount;
    if (!EnsurePageRecords(main, index + 1)) return;
    Section& section = d->sections.records[state->sectionIndex];
    main->pageRecords[index].firstPosition.paragraph = p;
    main->pageRecords[index].columnLayout = static_cast<int16_t>(state->columnLayoutIndex);
    SetSectionPageGeometry(main, index, section);
    d->pages[index].section = state->sectionIndex;
    section.firstPageIndex = index;
}

// Section and page breaks of a body paragraph, and the current records.
int ApplySection(RtfReaderState* state, Paragraph* p) {
    Document* d = state->document;
    bool sectionBegun = false;
    const bool lateWords = !(state->sectionFlags & kRtfSectionBreakPending);
    if (state->sectionFlags & kRtfSectionBreakPending) {
        // A header or footer word whose group brought nothing to hold (another destination took it), or that
        // of a title page the section does not have, gives the section nothing of its own.
        RtfDropTitlePageHeldWithoutTitlePage(state);
        if (!RtfHoldsHeadersOrFooters(state)) state->pendingSectionHeaders = 0;
        const bool geometry = RtfNewSectionPending(state);
        state->sectionFlags &= ~kRtfSectionBreakPending;
        state->pendingSectionHeaders = 0;
        const bool sectionStarts = geometry && SectionPoolHasRoom(d);
        // A section starts on a new page, as the layout starts it and as its break is written: only a region of
        // columns goes on without one.
        if (sectionStarts) state->columnLayout.flags |= kColumnsNewPage;
        // Past as many sections (or column regions) as a document holds, the text goes on in the last one.
        if (ColumnLayoutPoolHasRoom(d)) {
            const int layout = AddColumnLayout(d, &state->columnLayout);
            if (layout < 0) return 0;
            p->flags |= kParaColumnRegion;
            state->columnLayoutIndex = layout;
        }
        if (sectionStarts) {
            const int section = AddSection(d, &state->section);
            if (section < 0) return 0;
            p->flags |= kParaSectionStart;
            state->sectionIndex = section;
            sectionBegun = true;
            state->sectionFlags &= ~kRtfFirstColumnLayout;
            state->regionStart = nullptr;
        } else {
            if (p->flags & kParaColumnRegion) state->regionStart = p;
            if (geometry) RtfDropHeldHeadersAndFooters(state);
            RtfKeepSectionPage(state);
        }
        state->sectionFlags &= ~(kRtfSectionChanged | kRtfGeometryChanged);
    }
    if (state->sectionFlags & kRtfPageBreakPending) {
        p->flags |= kParaPageBreakBefore;
        state->sectionFlags &= ~kRtfPageBreakPending;
    }
    if (state->columnLayoutIndex >= 0 && state->columnLayoutIndex < d->columnLayouts.count) {
        ColumnLayout& layout = d->columnLayouts.records[state->columnLayoutIndex];
        layout.flags = state->columnLayout.flags;
        layout.columnCount = state->columnLayout.columnCount;
        layout.spacing = state->columnLayout.spacing;
        layout.separator = state->columnLayout.separator;
    }
    if (state->sectionIndex >= 0 && state->sectionIndex < d->sections.count) {
        Section& section = d->sections.records[state->sectionIndex];
        const Section was = section;
        std::memcpy(section.pageRect, state->section.pageRect, sizeof section.pageRect);
        std::memcpy(section.margins, state->section.margins, sizeof section.margins);
        section.gutter = state->section.gutter;
        section.orientation = state->section.orientation;
        section.headerlessPages = state->section.headerlessPages;
        // Numbering that continues from the section before starts the first section at the document's first number.
        section.firstPageNumber = static_cast<int16_t>(state->section.firstPageNumber < 0 && state->sectionIndex == 0
                                                           ? state->firstPageNumber
                                                           : state->section.firstPageNumber);
        section.flags = (section.flags & ~(kSectionStartMask | kSectionOddEvenLists)) |
                        (state->section.flags & (kSectionStartMask | kSectionOddEvenLists));
        // The first section's page is the main text's first page: the
        // formatter starts the text there, and makes later pages from the section.
        if (state->sectionFlags & kRtfFirstColumnLayout) SetSectionPageGeometry(d->mainFlow, 0, section);
        if (sectionBegun) BeginSectionPage(state, p);
        if (lateWords) RtfSectionGoesOnAsRegion(state, was);
        // A section after the first starts on a new page, as its break is written: a word for no break read
        // within its text leaves that to the regions of columns that follow.
        if (state->sectionIndex > 0 && !state->regionStart && state->columnLayoutIndex >= 0 &&
            state->columnLayoutIndex < d->columnLayouts.count)
            d->columnLayouts.records[state->columnLayoutIndex].flags |= kColumnsNewPage;
    }
    state->sectionFlags &= ~(kRtfSectionChanged | kRtfGeometryChanged);
    // A region begun at a table's anchor that went begins here.
    if (state->carriedParaFlags & (kParaColumnRegion | kParaSectionStart))
        state->regionStart = state->carriedParaFlags & kParaSectionStart ? nullptr : p;
    p->flags |= state->carriedParaFlags;
    state->carriedParaFlags = 0;
    p->columnLayout = static_cast<uint16_t>(state->columnLayoutIndex);
    p->section = static_cast<uint16_t>(state->sectionIndex);
    state->sectionHasText = 1;
    // The frames read before this paragraph go on its page first: a first-page header's frame made for that
    // page now stacks in front of them, as it is listed after them.
    return RtfPlaceFramesAwaitingPage(state) && RtfAttachHeldChains(state);
}

}  // namespace

int RtfTitlePageStartsSection(RtfReaderState* state) {
    Document* d = state->document;
    Paragraph* start = state->regionStart;
    const bool carried =
        (state->carriedParaFlags & kParaColumnRegion) && !(state->carriedParaFlags & kParaSectionStart);
    // A pending break decides on its section with the title page in view.
    if ((!start && !carried) || (state->sectionFlags & kRtfSectionBreakPending)) return 1;
    if (state->sectionIndex < 0 || state->sectionIndex >= d->sections.count ||
        d->sections.records[state->sectionIndex].headerlessPages == state->section.headerlessPages)
        return 1;
    state->regionStart = nullptr;
    if (!SectionPoolHasRoom(d)) return 1;
    const int section = AddSection(d, &state->section);
    if (section < 0) return 0;
    state->sectionIndex = section;
    state->sectionFlags &= ~kRtfFirstColumnLayout;
    // The paragraph that takes the anchor's breaks begins the section.
    if (carried) {
        state->carriedParaFlags |= kParaSectionStart;
        return 1;
    }
    start->flags |= kParaSectionStart;
    bool laidOut = false;
    for (Paragraph* p = start; p->next; p = p->next) {
        p->section = static_cast<uint16_t>(section);
        laidOut = laidOut || p == state->laidOut;
    }
    // Pages laid out from the region on belong to the section before.
    if (laidOut) state->laidOut = start->previous;
    BeginSectionPage(state, start);
    return 1;
}

namespace {

// Lays the flow out again from the last row of `last`, a paragraph laid out
// before: the text after it is what was read since. The formatter resumes
// only at a row it laid out; a position in a paragraph without rows sends it
// back to the flow's start, and each paragraph read would walk all the rows
// before it again.
void InvalidateAfter(TextFlow* flow, Paragraph* last) {
    if (!last || last->lineCount == 0 || !last->lines) {
        InvalidateFlowLayout(flow, nullptr, kFromStart);
        return;
    }
    int row = last->lineCount - 1;
    while (row > 0 && !(last->lines[row].flags & kLineRowStart)) --row;
    TextPosition from{};
    PositionAtLineColumn(&from, last, row, 0);
    InvalidateFlowLayout(flow, &from, kFromStart);
}

// The open cell's flow, made when the cell has none yet (fresh then set).
TextFlow* OpenCellFlow(RtfReaderState* state, int* fresh) {
    TableCell* cell = state->open.cell;
    if (!cell->flow) {
        // Until the row is placed its text may reach as far as a block
        // can; the row's layout bounds it by the page.
        const int16_t geometry[8] = {
            0, 0, cell->width, kNoBound, cell->margins[0], cell->margins[1], cell->margins[2], cell->margins[3]};
        cell->flow = CreateTextFlow(state->document, 0, geometry, kFlowCell, state->open.table, 0);
        if (!cell->flow) return nullptr;
        cell->flags = static_cast<uint16_t>((cell->flags & ~kCellKindMask) | kCellText);
        *fresh = 1;
    }
    state->open.cellFlow = cell->flow;
    return cell->flow;
}

}  // namespace

Paragraph* RtfInsertCellAnchor(RtfReaderState* state) {
    int fresh = 0;
    TextFlow* flow = OpenCellFlow(state, &fresh);
    if (!flow) return nullptr;
    // The table stands at the cell's left edge: the alignment, indents, numbering and borders given so far
    // are those of its first cell's text.
    RtfGroupState* group = state->group;
    const ParaFormat savedFormat = group->paraFormat;
    const int32_t savedAlignment = state->pendingAlignment;
    const RtfNumbering savedNumbering = group->numbering;
    const BorderSet savedBorders = group->borders;
    group->paraFormat.firstIndent = group->paraFormat.leftIndent = group->paraFormat.rightIndent = 0;
    group->paraFormat.flags &= static_cast<uint16_t>(~kParaAlignMask);
    state->pendingAlignment = -1;
    group->numbering = RtfNumbering{};
    group->borders = BorderSet{};
    // It is the cell's, not that of an index or contents result the cell's first paragraph ends in: a result
    // is written as a field in each cell, inside the rows, and a table begun there would take the result again.
    Paragraph* anchor = InsertParagraph(state, flow, fresh, "", 0, 0, kRtfBody);
    group->paraFormat = savedFormat;
    state->pendingAlignment = savedAlignment;
    group->numbering = savedNumbering;
    group->borders = savedBorders;
    return anchor;
}

int RtfIsBodyDestination(int destination) {
    return destination == kRtfBody || destination == kRtfIndexResult || destination == kRtfContentsResult;
}

int RtfBuildParaFormat(RtfReaderState* state, int styleDefinition, int* baseCharFormat) {
    RtfGroupState* group = state->group;
    BorderSet borders = group->borders;
    // Without a pattern the paragraph has no fill: colours its words gave show nothing and are not written.
    if (borders.shading.pattern == 0) InitShading(&borders.shading);
    CharFormat base = (styleDefinition || state->newParagraph) ? group->charFormat : state->paragraphStart;
    const bool defaultFont = base.font < 0;
    base.font = ValidFont(state, base.font);
    ParaFormat format = group->paraFormat;
    const int tabs = InternTabs(state);
    if (tabs < 0) return -1;
    format.tabSet = static_cast<int16_t>(tabs);
    if (state->pendingAlignment >= 0 && !styleDefinition) {
        format.flags = static_cast<uint16_t>((format.flags & ~kParaAlignMask) | state->pendingAlignment);
        state->pendingAlignment = -1;
    }
    format.borders = 0;
    if (BordersPresent(borders)) {
        const int index = InternBorderSet(state->document, &borders);
        if (index < 0) return -1;
        format.borders = static_cast<int16_t>(index);
    }
    const int numbering = InternGroupNumbering(state, &format, base, styleDefinition);
    if (numbering < 0) return -1;
    format.numbering = static_cast<int16_t>(numbering);
    if (format.lineSpacing == 0) format.lineSpacing = kSingleLineSpacing;
    const int chars = InternCharFormat(state->document, &base, 0);
    if (chars < 0) return -1;
    if (defaultFont && !state->defaultFontSeen && RtfAddPendingDefaultFont(state, chars)) return -1;
    *baseCharFormat = chars;
    format.charFormat = static_cast<int16_t>(chars);
    return InternParagraphFormat(state->document, &format, 0);
}

Paragraph* RtfInsertBodyParagraph(RtfReaderState* state, const char* text, uint32_t length) {
    TextFlow* flow = state->document->mainFlow;
    const int fresh = state->freshMainFlow;
    state->freshMainFlow = 0;
    Paragraph* p = InsertParagraph(state, flow, fresh, text, length, 0, state->group->destination);
    return p && ApplySection(state, p) ? p : nullptr;
}

void RtfEndLastFrame(RtfReaderState* state) {
    if (TextFlow* frame = state->lastFrame.flow) {
        // A frame kept in the text is the cell of a table: its text ends as a cell's does.
        const bool cell = (frame->flags & kFlowKindMask) == kFlowCell;
        if (cell) RtfEndCellAtItsTable(state->document, frame);
        RtfLayOutFlow(state, frame, nullptr, cell);
    }
    state->lastFrame = RtfFrameProperties{};
}

Paragraph* RtfFlushParagraph(RtfReaderState* state) {
    RtfGroupState* group = state->group;
    // A paragraph mark inside a field whose text stays in the text ends the paragraph the field stands
    // in, from that paragraph's start: the text before the field would otherwise follow the field's. In a
    // note, that paragraph is the note's.
    const RtfGroupState* owner = RtfGroupAroundFields(group);
    if (owner->destination == kRtfFieldGroup) owner = group;
    const int destination = owner->destination;
    // A note's paragraphs go to the note: the frame, table and cell the note stands in stay open.
    const bool note = destination == kRtfFootnoteText;
    // A frame ends when its properties change or stop.
    if (!note && state->lastFrame.defined &&
        (!state->frame.defined || !RtfFramesEqual(&state->frame, &state->lastFrame)))
        RtfEndLastFrame(state);
    // A frame placed by its paragraph is a table of one cell where the paragraph stands, and a header's or
    // footer's tables are its text: such a paragraph of theirs is their own, not the main text's.
    const bool headerText = destination == kRtfHeaderText || destination == kRtfFooterText;
    if (!note && (!state->frame.defined || (headerText && RtfFrameInText(&state->frame)))) RtfClearFrame(&state->frame);
    if (!note && state->inTable && state->frame.defined && RtfMoveTableToPage(state) < 0) return nullptr;
    if (!note && state->inTable && RtfLeaveFramedTable(state) < 0) return nullptr;
    if (!note && state->open.table && RtfMatchTableDepth(state)) return nullptr;
    if (!note && state->inTable && state->open.rowState && RtfPlacePendingCell(state)) return nullptr;
    if (!note && !state->inTable && state->open.table && !RtfCloseTable(state)) return nullptr;

    TextFlow* flow = nullptr;
    int fresh = 0;
    int tailMode = 0;
    bool detached = false;
    bool cell = false;
    // Cells, notes, headers and footers are laid out paragraph by paragraph, frames where they end.
    bool layOut = true;
    if (note) {
        fresh = RtfPlaceNoteCode(state, owner, &flow);
        if (fresh < 0 || !flow) return nullptr;
    } else if (state->inTable && state->open.table && state->open.cell) {
        flow = OpenCellFlow(state, &fresh);
        if (!flow) return nullptr;
        cell = true;
    } else if (state->frame.defined) {
        layOut = false;
        if (headerText)
            if (auto* around = static_cast<RtfHeaderAround*>(owner->destinationRecord)) around->framedParagraphs = 1;
        if (state->lastFrame.defined && state->lastFrame.flow) {
            flow = state->lastFrame.flow;
        } else {
            // A frame's text after a picture keeps the frame's size: the frame began before it. That size is
            // the frame's, not the file's words: the paragraphs after it that give the same words go on in it.
            const RtfFrameProperties given = state->frame;
            const uint32_t from = std::min(owner->textStart, state->textLength);
            RtfSizeFrameToPictures(state, state->text ? state->text + from : "", state->textLength - from);
            flow = RtfCreateFrame(state);
            state->frame = given;
            if (!flow) return nullptr;
            fresh = 1;
        }
    } else if (destination == kRtfHeaderText || destination == kRtfFooterText) {
        if (auto* around = static_cast<RtfHeaderAround*>(owner->destinationRecord)) around->ownParagraphs = 1;
        tailMode = state->firstPageHeader;
        const bool pending = RtfNewSectionPending(state);
        const bool titlePage = state->firstPageHeader && state->section.headerlessPages;
        if (titlePage && !pending) {
            tailMode = 0;
            flow = RtfTitlePageFlow(state, destination == kRtfHeaderText, &fresh);
            if (!flow) return nullptr;
        } else if (pending) {
            detached = true;
            Paragraph*& held = RtfHeldChain(state, destination == kRtfHeaderText, titlePage, state->headerFooterList);
            state->detachedHead = held;
            state->detachedTail = held;
            while (state->detachedTail && state->detachedTail->next) state->detachedTail = state->detachedTail->next;
        } else {
            flow = RtfHeaderFooterFlow(state, destination == kRtfHeaderText, -1, state->headerFooterList);
            if (!flow) return nullptr;
        }
    } else {
        layOut = false;
        flow = state->document->mainFlow;
        fresh = state->freshMainFlow;
        state->freshMainFlow = 0;
    }

    const uint32_t start = owner->textStart <= state->textLength ? owner->textStart : state->textLength;
    Paragraph* p = InsertParagraph(state, flow, fresh, state->text ? state->text + start : "",
                                   state->textLength - start, tailMode && !detached, destination);
    if (!p) return nullptr;
    // Every paragraph of the main text takes the section and column region it stands in, also one ended
    // inside another destination's group (an index entry's) and one said to be in a table that was closed.
    if (flow == state->document->mainFlow) {
        if (!ApplySection(state, p)) return nullptr;
    }
    if (detached) {
        RtfHeldChain(state, destination == kRtfHeaderText, state->firstPageHeader && state->section.headerlessPages,
                     state->headerFooterList) = state->detachedHead;
        state->detachedHead = state->detachedTail = nullptr;
    } else if (layOut) {
        // An open row is anchored in the main text only when it ends: a cell
        // is laid out at its own width, and the row's layout places it.
        RtfLayOutFlow(state, flow, p, 0);
    }
    if (!note && state->inTable && state->open.table) {
        // A nested table stands in a cell: the main text changes from its outermost table on.
        RtfObjectPlaced(state,
                        state->outerTableCount > 0 ? state->outerTables[0].tableObject : state->open.tableObject);
        Table* table = state->open.table;
        const TableRow& row = table->rows[table->rowCount - 1];
        const int16_t height = row.height;
        UpdateRowHeight(state->document, table, table->rowCount - 1);
        // A table in the text is as tall as its rows: only a row that grew
        // changes it, and a long table would add up its rows each paragraph.
        DocObject* object = state->open.tableObject;
        if (object && (row.height != height || !(object->flags & kObjectInline)))
            FitTableObject(state->document, object, 0);
    }
    // The text of a table's cell is not the frame's: the frame stays where the table's anchor went, and a
    // table moved to the page leaves none.
    if (!note && !cell && state->frame.defined) {
        state->lastFrame = state->frame;
        state->lastFrame.flow = flow;
    }
    state->textLength = start;
    for (RtfGroupState* g = group; g != owner; g = g->enclosing) g->textStart = std::min(g->textStart, start);
    state->newParagraph = 1;
    return p;
}

int RtfFormatMainFlow(RtfReaderState* state) {
    TextFlow* flow = state->document->mainFlow;
    // Before its first paragraph the main text has nothing to lay out.
    if (!flow->firstParagraph) return 1;
    if (!flow->pageRecords) return 0;
    Paragraph* final = state->mainFinal;
    if (!final) {
        final = flow->firstParagraph;
        while (final && final->next) final = final->next;
    }
    Paragraph* last = final ? final->previous : nullptr;
    if (last && last == state->laidOut && flow->formatState <= kFlowLaidOutState) return 1;
    if (state->view) AttachViewToFlow(flow, state->view);
    if (state->laidOut && state->laidOut->next) {
        // Only the text read since the last layout is laid out anew.
        InvalidateAfter(flow, state->laidOut);
    } else {
        // The first time from the start: the paragraphs the flow held before
        // the read are gone, and the formatter must not resume among them.
        InvalidateFlowLayout(flow, nullptr, kFromStart);
    }
    if (!FormatFlowCompletely(flow, state->view)) return 0;
    state->laidOut = last;
    return 1;
}

// Text read into a cell, note, header, footer or frame is laid out as it
// comes, so that its rows, and the height they give a cell, are known at
// once; when the flow is up to date but for the new paragraph, only the last
// row before it and what follows are laid out, so that reading stays linear
// in the length of the flow. A frame read as a table of one
// cell takes its place from the layout of its anchor, so the main text is
// laid out up to date first. Without a measuring context nothing can be laid
// out, and a failed layout would leave the flow marked as laid out without
// rows: it stays queued for the first layout that can measure.
void RtfLayOutFlow(RtfReaderState* state, TextFlow* flow, Paragraph* added, int placeFirst) {
    InvalidateAfter(flow, added && flow->formatState <= kFlowLaidOutState ? added->previous : nullptr);
    if (!state->document->fontContext) return;
    if (placeFirst) RtfFormatMainFlow(state);
    FormatFlowCompletely(flow, state->view);
}

int32_t RtfLastPageIndex(const RtfReaderState* state) {
    const TextFlow* flow = state->document->mainFlow;
    if (!flow->pageRecords || flow->pageCount == 0) return 0;
    const int32_t page = flow->pageRecords[flow->pageCount - 1].pageIndex;
    return page >= 0 ? page : 0;
}

// What an object changes is the text from its anchor on, or the last page
// laid out for one on a page: the main text before stays laid out, so that
// reading a long table or a header lays out only what it adds. An open
// table's anchor is the last paragraph of the main text read so far.
void RtfObjectPlaced(RtfReaderState* state, DocObject* object) {
    const TextFlow* flow = state->document->mainFlow;
    // Nothing laid out yet: the first layout takes everything in.
    if (!state->laidOut) return;
    Paragraph* from = nullptr;
    if (object && object->anchorFlow == flow && object->anchorParagraph) {
        from = object->anchorParagraph;
        if (from != state->laidOut) return;
    } else if (flow->pageRecords && flow->pageCount > 0) {
        from = flow->pageRecords[flow->pageCount - 1].firstPosition.paragraph;
    }
    state->laidOut = from ? from->previous : nullptr;
}
