#include "layout/formatter/page_breaking.h"

#include <algorithm>
#include <cstring>

#include "base/files/file_stream.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/flow_page_records.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "fields/fields.h"
#include "layout/formatter/field_layout.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/keep_rules.h"
#include "layout/formatter/line_breaking.h"
#include "layout/formatter/text_wrap.h"
#include "layout/formatter/view_layout_hooks.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/screen_metrics.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/table.h"

namespace {

constexpr int32_t kMinimumColumnWidth = 150;
constexpr uint16_t kParaLayoutChanged = 0x8800;
constexpr uint16_t kParaRegionMarks = kParaColumnRegion | kParaSectionStart;
constexpr uint16_t kParaHiddenInOutline = 0x20;

LazyTextHooks lazyTextHooks = {};

// The numbering of the formatter's paragraph format; NULL when it has none.
const NumberingFormat* FormatNumbering(const Document* d) {
    return NumberingAt(d, formatterState.paraFormat.numbering);
}

// The record that starts the row holding a record, -1 when that row began
// in an earlier paragraph (one joined by a hidden mark).
int JoinedRowStart(const Paragraph* p, int line) {
    for (int i = line; i >= 0; --i) {
        if (p->lines[i].flags & kLineRowStart) return i;
    }
    return -1;
}

const ColumnLayout& LayoutAt(const Document* d, int index) {
    return d->columnLayouts.records[(index >= 0 && index < d->columnLayouts.count) ? index : 0];
}

Section& SectionAt(Document* d, int index) {
    return d->sections.records[(index >= 0 && index < d->sections.count) ? index : 0];
}

void LoadPageTextRectangle(const PageRecord& block) {
    FormatterState& f = formatterState;
    const int32_t width = block.rect[2] - block.rect[0], height = block.rect[3] - block.rect[1];
    f.pageTextLeft = block.insets[0];
    f.pageTextRight = width - block.insets[2];
    f.rowRightLimit = block.textWidth - block.insets[2];
    f.pageTextTop = block.insets[1];
    f.pageTextBottom = height - block.insets[3];
}

bool HoldsObjectAnchor(const Paragraph* p) {
    // Plain text is passed over in runs: a paragraph with note references is
    // looked at each time the layout leaves it.
    for (uint16_t at = PlainRunEnd(p->text, p->length, 0); at < p->length;) {
        if (static_cast<uint8_t>(p->text[at]) == kCodeAnchor) return true;
        const uint16_t next = NextUnitOffset(p->text, p->length, at);
        if (next <= at) break;
        at = PlainRunEnd(p->text, p->length, next);
    }
    return false;
}

bool OutlineMode(const TextFlow* flow) { return flow->document->kind == kDocumentOutline && IsMainFlowKind(flow); }

void FinishLoading(TextFlow* flow) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    f.hyphenLevel = (f.paraFormat.flags & kParaHyphenMask) >> 2;
    f.keepCheckPending = OutlineMode(flow) ? 0 : 1;
    f.paragraphGap = flow->paragraphGap;
    f.breakFlags = 0;
    f.overflow = 0;
    LoadPageTextRectangle(flow->pageRecords[f.pageIndex]);
    SetupWrapLists(flow);
    ComputeColumnGeometry(flow);
    ComputeColumnBounds();
    // Whether the rows laid out from here are drawn at once: not while they
    // lie below the document's first view.
    DocumentView* view = d->firstView;
    f.visibilityPage = view ? f.pageIndex : -1;
    f.pageVisibility = view ? PageVisibility(flow, view, f.pageIndex) : kPageNotShown;
    if (d->queueState != 0 && f.pageVisibility != kPageBelow) d->queueState = 2;
    flow->formatState = kFlowFormatting;
}

int BeginFromStart(TextFlow* flow) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    Paragraph* p = flow->firstParagraph;
    if (OutlineMode(flow)) {
        while (p->next && (p->flags2 & kParaHiddenInOutline)) p = p->next;
    }
    f.live = RowState{};
    f.live.position.paragraph = p;
    f.live.columnLayout = p->columnLayout;
    f.live.section = p->section;
    if (p->columnLayout < d->columnLayouts.count) d->columnLayouts.records[p->columnLayout].regionNumber = 1;
    LoadParagraphFormat(flow);
    f.pageIndex = 0;
    f.columnIndex = 0;
    f.live.position.charFormat = f.paraFormat.charFormat;
    SetFormatterY(flow->pageRecords[0].insets[1]);
    f.live.firstRow = 1;
    f.live.topBorder = 1;
    f.hyphenCounter = 3;
    BeginFieldPass(0);
    f.dropBottom = 0;
    f.columnTop = flow->pageRecords[0].insets[1];
    if (flow->layoutExtent == 0) {
        p->lineCount = 0;
        p->ordinal = 0;
        p->numberValue = 0;
    }
    if (IsMainFlowKind(flow)) NoteStateAtPosition(d);
    PageRecord& block = flow->pageRecords[0];
    block.firstPosition = f.live.position;
    block.columnLayout = static_cast<int16_t>(p->columnLayout);
    if (IsMainFlowKind(flow) && d->pages) d->pages[0].pageTop = d->firstPageTop;
    return 1;
}

// The text reached a page of the main text for the first time: the status
// line counts it, the scroll bars take it in, and a visible page is painted.
void RefreshNewPage(TextFlow* flow, DocumentView* view, int page) {
    ShowViewPageStatus(flow->document, page + 1, flow->pageCount, 0);
    UpdateViewScrollBars(view);
    if (PageVisibility(flow, view, page) == kPageVisible) InvalidatePageBand(view, page);
}

// After a page or column break: the text goes on below the rest of a table
// row that breaks over pages, unless the break moved that row too.
void ContinueBelowSplitRow() {
    FormatterState& f = formatterState;
    if (f.continuedPages <= 0) return;
    const TextPosition& at = f.saved.position;
    const Paragraph* row = f.continuedParagraph;
    const bool after =
        at.paragraph && row && (at.paragraph == row ? at.lineIndex > f.continuedRow : at.ordinal > row->ordinal);
    if (!after) {
        f.continuedPages = 0;
        return;
    }
    --f.continuedPages;
    SetFormatterY(f.continuedPages > 0 ? f.columnBottom : f.columnTop + f.continuedBottom);
}

}  // namespace

int FlowAllowsColumns(const TextFlow* flow) {
    switch (flow->flags & kFlowKindMask) {
        case kFlowMain:
            return 1;
        case kFlowFrame: {
            const DocObject* frame = static_cast<const DocObject*>(flow->owner);
            return frame && !(frame->flags & kObjectInline);
        }
        default:
            return 0;
    }
}

int BeginFlowFormatting(TextFlow* flow) {
    FormatterState& f = formatterState;
    if (!flow->firstParagraph || !flow->pageRecords) return 0;
    f.flow = flow;
    f.dropCharFormat = -1;
    f.paraFlagsToSet = 0;
    f.cursorLocated = 0;
    f.startUnchanged = 0;
    f.convergeBlocked = 0;
    f.pendingKnown = 0;
    f.continuedPages = 0;
    TextPosition restart = flow->restartPosition;
    Paragraph* p = restart.paragraph;
    // A paragraph joined into a row by a hidden mark is laid out again with
    // the row from its first paragraph.
    while (p && restart.lineIndex < p->lineCount && !(p->lines[0].flags & kLineRowStart) && p->previous &&
           p->previous->lineCount > 0 && JoinedRowStart(p, restart.lineIndex) < 0) {
        p = p->previous;
        int row = p->lineCount - 1;
        while (row > 0 && !(p->lines[row].flags & kLineRowStart)) --row;
        restart = TextPosition{
            p, p->ordinal,   p->lines[row].textOffset, p->lines[row].charFormat, static_cast<uint16_t>(row),
            0, restart.spare};
    }
    if (!p || restart.lineIndex >= p->lineCount || LinePage(p->lines[restart.lineIndex]) >= flow->pageCount) {
        flow->flags &= static_cast<uint16_t>(~kFlowFormatterFlag);
        BeginFromStart(flow);
        FinishLoading(flow);
        return 1;
    }
    const LineRecord& line = p->lines[restart.lineIndex];
    f.live = RowState{};
    f.live.position = restart;
    f.live.position.ordinal = p->ordinal;
    f.live.position.column = 0;
    f.live.columnLayout = p->columnLayout;
    f.live.section = p->section;
    LoadParagraphFormat(flow);
    // At the paragraph's start nothing but its format can be in force.
    if (restart.offset == 0 || !ValidCharFormat(flow->document, restart.charFormat))
        f.live.position.charFormat = f.paraFormat.charFormat;
    SetFormatterY(line.rowTop);
    f.pageIndex = static_cast<int16_t>(LinePage(line));
    f.columnIndex = LineColumn(line);
    f.live.lineFlags = line.flags & static_cast<uint16_t>(~kLineObject);
    f.live.topBorder = (line.flags & kLineTopBorder) ? 1 : 0;
    f.hyphenCounter = (line.flags & kLineHyphenCounter) >> kLineHyphenShift;
    if (flow->layoutExtent == 0) p->lineCount = restart.lineIndex;
    // Whether the paragraph is short is found again at its end; the old
    // answer must not hold the rows together meanwhile.
    p->rowCount &= static_cast<uint16_t>(~kRowCountShort);
    f.live.firstRow = restart.lineIndex == 0;
    BeginFieldPass(kNumberingUnknown);
    f.paraFlagsToSet = p->flags & (kParaHasAnchors | kParaHeadingNumbers | kParaHasMarks);
    const PageRecord& block = flow->pageRecords[f.pageIndex];
    f.columnTop =
        p->columnLayout == block.columnLayout ? block.insets[1] : LayoutAt(flow->document, p->columnLayout).regionTop;
    for (int i = 0; i < restart.lineIndex; ++i) f.live.rowCounter += (p->lines[i].flags & kLineRowStart) != 0;
    f.dropBottom = 0;
    if ((p->flags & kParaNarrowed) || f.dropCharFormat >= 0) RestoreDropInitial(flow->document);
    FinishLoading(flow);
    if (IsMainFlowKind(flow)) NoteStateAtPosition(flow->document);
    return 1;
}

void SetLazyTextHooks(const LazyTextHooks& hooks) { lazyTextHooks = hooks; }

Paragraph* FetchNextParagraph(TextFlow* flow, Paragraph* p) {
    if (p->next || !IsMainFlowKind(flow)) return p->next;
    Document* d = flow->document;
    if (!d->stillReading || !d->openFile) return nullptr;
    const uint32_t index = uint32_t{p->fileIndex} + 1;
    const uint32_t block = index / kOffsetsPerBlock;
    if (index >= d->fileParagraphCount) return nullptr;
    // The file's paragraph count is untrusted: an index past the offset
    // blocks ends the reading instead of indexing beyond them.
    Paragraph* read = nullptr;
    if (block < kOffsetBlockCount && d->offsetBlocks[block]) {
        const uint32_t offset = d->offsetBlocks[block][index % kOffsetsPerBlock];
        if (lazyTextHooks.readFileParagraph && FileSeek(d->openFile, static_cast<int32_t>(offset), 0) == 0)
            read = lazyTextHooks.readFileParagraph(flow, p, index);
    }
    if (!read) {
        // The rest stays in the file (a list of positions that ends early
        // leaves it there too): a save must not put the shortened text over it.
        d->stillReading = 0;
        d->fileSettings.fetchFailed = 1;
    }
    return read;
}

int NextParagraphStep(TextFlow* flow, bool keepCheck) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    Paragraph* done = f.live.position.paragraph;
    const uint16_t previousLayout = done->columnLayout;
    const uint16_t previousSection = done->section;
    const auto ordinal = static_cast<uint16_t>(done->ordinal + 1);
    // A keep rule of the paragraph done may still move the next one.
    const bool doneKeeps = (f.paraFormat.flags & kKeepBits) != 0;
    const NumberingFormat* doneNumbering = FormatNumbering(d);
    if (doneNumbering && (!IsMainFlowKind(flow) || d->hasNotes)) d->flags |= kDocNumberingOutsideMain;
    const NumberingCarry carry = CarryNumbering(doneNumbering, &done->numberValue);
    Paragraph* next = FetchNextParagraph(flow, done);
    uint16_t layout = previousLayout, section = previousSection;
    while (next && OutlineMode(flow) && (next->flags2 & kParaHiddenInOutline) && next->next) {
        if (next->flags & kParaColumnRegion) layout = next->columnLayout;
        if (next->flags & kParaSectionStart) section = next->section;
        next = FetchNextParagraph(flow, next);
    }
    if (!next) {
        f.live.position.paragraph = nullptr;
        return 1;
    }
    // Only the flow's final paragraph mark has no next paragraph: one still in
    // the file is read now, so that the paragraph is not taken for the last.
    if (d->stillReading) FetchNextParagraph(flow, next);
    const uint16_t spare = f.live.position.spare;
    const uint16_t numberBefore = next->numberValue;
    // Anchored objects and table rows may move the layout of later pages;
    // note references are checked with the note list.
    if ((done->flags & kParaTable) || ((done->flags & kParaHasAnchors) && HoldsObjectAnchor(done)))
        f.convergeBlocked = 1;
    if (done == f.lastPending) f.lastPending = nullptr;
    f.live.position = TextPosition{next, ordinal, 0, 0, 0, 0, spare};
    f.live.rowCounter = 0;
    f.live.lineFlags = 0;
    LoadParagraphFormat(flow);
    if (f.dropCharFormat >= 0 && f.dropBottom > FormatterY()) SetFormatterY(f.dropBottom);
    if (const NumberingFormat* numbering = FormatNumbering(d)) next->numberValue = CarriedNumber(carry, numbering);
    f.wrapActive = f.wrapList1 != nullptr || (next->flags & kParaNarrowed);
    next->flags &= static_cast<uint16_t>(~kParaNarrowed);
    next->rowCount &= static_cast<uint16_t>(~kRowCountShort);
    if (!next->next) f.breakFlags |= kBreakRegion;
    if (keepCheck) {
        const bool keeps = (f.paraFormat.flags & kKeepBits) != 0;
        if ((next->rowCount & kRowCountMovesWhole) && keeps)
            f.breakFlags |= kBreakKeep | kBreakColumn;
        else if (!keeps)
            next->rowCount = 0;
    }
    const bool marksRegion = (next->flags & kParaRegionMarks) != 0 && FlowAllowsColumns(flow);
    const int layoutInForce = marksRegion ? next->columnLayout : layout;
    if (((f.paraFormat.flags & kParaColumnBreak) || (next->flags & kParaColumnBreakBefore)) &&
        !(LayoutAt(d, layoutInForce).flags & kColumnsBalanced))
        f.breakFlags |= kBreakColumn;
    if ((f.paraFormat.flags & kParaPageBreak) || (next->flags & kParaPageBreakBefore)) {
        if (IsMainFlowKind(flow) || (flow->pageCount > 1 && f.pageIndex < flow->pageCount - 1))
            f.breakFlags |= kBreakPage;
    }
    if (marksRegion) {
        f.breakFlags |= kBreakRegion;
        f.live.columnLayout = next->columnLayout;
        if (next->columnLayout < d->columnLayouts.count) {
            ColumnLayout& region = d->columnLayouts.records[next->columnLayout];
            region.regionNumber = static_cast<uint16_t>(LayoutAt(d, layout).regionNumber + 1);
            if (region.flags & kColumnsNewPage) f.breakFlags |= kBreakPage;
            if (region.flags & kColumnsRestartHeadings) f.live.numbering.depth = 0;
        }
    } else {
        if (next->columnLayout != layout && !(next->flags & kParaRegionMarks)) next->flags |= kParaLayoutChanged;
        if (!(next->flags & kParaRegionMarks)) next->columnLayout = layout;
        f.live.columnLayout = next->columnLayout;
    }
    if (next->flags & kParaSectionStart) {
        f.breakFlags |= kBreakSection;
        f.live.section = next->section;
        Section& s = SectionAt(d, next->section);
        s.previousSection = section;
        if (!(s.flags & kSectionOwnNumber))
            s.sectionNumber = static_cast<int16_t>(SectionAt(d, section).sectionNumber + 1);
    } else {
        if (next->section != section) next->flags |= kParaLayoutChanged;
        next->section = section;
        f.live.section = section;
    }
    f.startUnchanged = next->ordinal == ordinal && next->numberValue == numberBefore && !doneKeeps &&
                       !(f.paraFormat.flags & kKeepBits) && (next->rowCount & kRowCountRowMask) == 0 &&
                       !(next->rowCount & kRowCountMovesWhole);
    next->ordinal = ordinal;
    if (flow->layoutExtent != 0xFFFF && ordinal >= flow->layoutExtent) {
        next->flags |= kParaRelayout;
        flow->layoutExtent = ordinal;
    }
    f.live.firstRow = 1;
    f.live.position.charFormat = f.paraFormat.charFormat;
    f.hyphenLevel = (f.paraFormat.flags & kParaHyphenMask) >> 2;
    return 1;
}

int JoinNextParagraph(TextFlow* flow) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    Paragraph* done = f.live.position.paragraph;
    Paragraph* next = done->next;
    if (!next || !next->next || f.paragraphsJoined >= kMaxJoinedParagraphs) return 0;
    // The paragraph ends here as at a visible mark, but its number goes on
    // in the paragraph it joins: both show as one.
    SettleEndedParagraph(done);
    if (const NumberingFormat* numbering = FormatNumbering(d); numbering && numbering->kind == kNumberingNumbered) {
        if (done->numberValue == 0) done->numberValue = static_cast<uint16_t>(numbering->start);
        next->numberValue = done->numberValue;
    }
    if (done == f.lastPending) f.lastPending = nullptr;
    const auto ordinal = static_cast<uint16_t>(done->ordinal + 1);
    if (!(next->flags & kParaRegionMarks)) {
        next->columnLayout = done->columnLayout;
        next->section = done->section;
    }
    if (next->section < d->sections.count) d->sections.records[next->section].flags |= kSectionInUse;
    next->ordinal = ordinal;
    next->lineCount = 0;
    next->flags = static_cast<uint16_t>((next->flags | kParaLaidOut) & ~kParaRelayout);
    next->rowCount &= static_cast<uint16_t>(~kRowCountShort);
    f.joined[f.paragraphsJoined++] = next;
    f.live.position = TextPosition{next, ordinal, 0, 0, 0, 0, f.live.position.spare};
    LoadParagraphFormat(flow);
    f.live.position.charFormat = f.paraFormat.charFormat;
    f.hyphenLevel = (f.paraFormat.flags & kParaHyphenMask) >> 2;
    f.live.firstRow = 0;
    f.live.rowCounter = 0;
    f.joinPending = 1;
    return 1;
}

void StartColumnRegion(TextFlow* flow) {
    FormatterState& f = formatterState;
    f.columnTop = FormatterY();
    f.columnIndex = 0;
    ComputeColumnGeometry(flow);
    ComputeColumnBounds();
    if (f.columnCount >= 2 && f.live.columnLayout < flow->document->columnLayouts.count)
        flow->document->columnLayouts.records[f.live.columnLayout].regionTop = static_cast<uint16_t>(f.columnTop);
}

int ApplyParagraphBreaks(TextFlow* flow, DocumentView* view) {
    FormatterState& f = formatterState;
    if ((f.breakFlags & kBreakEndsRegion) && f.columnCount > 1) {
        const bool balanced = (LayoutAt(flow->document, f.saved.columnLayout).flags & kColumnsBalanced) != 0;
        // A balanced region that cannot be balanced fills its columns.
        if (!balanced || BalanceColumns(view, flow) != 0) SetFormatterY(f.columnBottom);
    }
    if (f.breakFlags == kBreakRegion || !f.live.position.paragraph) {
        StartColumnRegion(flow);
        f.breakFlags = 0;
        return 1;
    }
    f.saved = f.live;
    f.keepCheckPending = (f.breakFlags & kBreakKeep) ? 1 : 0;
    const int32_t flags = f.breakFlags;
    f.breakFlags = 0;
    Document* d = flow->document;
    // The notes of the ending section follow its text.
    if ((flags & kBreakSection) && IsMainFlowKind(flow) && d->hasNotes && d->notePlacement == 1 &&
        !LayoutSectionEndNotes(d, view, SectionAt(d, f.live.section).previousSection))
        return 0;
    return BreakColumnOrPage(view, flow, f.live.position.paragraph, flags) != 0;
}

int BreakColumnOrPage(DocumentView* view, TextFlow* flow, Paragraph*, int32_t flags) {
    FormatterState& f = formatterState;
    f.dropBottom = 0;
    if (!(flags & (kBreakPage | kBreakSection)) && AdvanceToNextColumn(flow, flags)) return -1;
    if (!(flags & (kBreakPage | kBreakSection)) && f.columnCount > 1 &&
        (LayoutAt(flow->document, f.saved.columnLayout).flags & kColumnsBalanced) && BalanceAtPageEnd(view, flow))
        return 1;
    return AdvanceToNextPage(view, flow, flags & (kBreakPage | kBreakSection)) ? 1 : 0;
}

int AdvanceToNextColumn(TextFlow* flow, int32_t flags) {
    FormatterState& f = formatterState;
    if (!(flags & (kBreakColumn | kBreakPage | kBreakKeep))) AdjustBreakForKeepRules(flow);
    if (f.columnIndex + 1 >= f.columnCount) return 0;
    f.columnIndex++;
    RestoreRowStart(flow);
    SetFormatterY(f.columnTop);
    ComputeColumnBounds();
    ContinueBelowSplitRow();
    return 1;
}

int32_t BlockGeometry(int index, TextFlow* flow, int16_t geometry[8], int32_t limit, int32_t* width) {
    Document* d = flow->document;
    const PageRecord* records = flow->pageRecords;
    switch (flow->flags & kFlowKindMask) {
        case kFlowMain: {
            if (index + 1 >= kMaxMainPages) return -1;
            const Section& s = SectionAt(d, formatterState.saved.section);
            std::memcpy(geometry, s.pageRect, sizeof s.pageRect);
            std::memcpy(geometry + 4, s.margins, sizeof s.margins);
            if (s.flags & kSectionOddEvenLists) {
                const int32_t left = GutterLeft(s, index + 1);
                geometry[4] = static_cast<int16_t>(geometry[4] + left);
                geometry[6] = static_cast<int16_t>(geometry[6] + s.gutter - left);
            }
            *width = geometry[2] - geometry[0];
            return NextPageTop(flow, index, d->pages[index].pageTop, FormatterY());
        }
        case kFlowFrame: {
            const int at = index + 1 < flow->pageCount ? index + 1 : flow->pageCount - 1;
            std::memcpy(geometry, records[at].rect, sizeof records[at].rect);
            std::memcpy(geometry + 4, records[at].insets, sizeof records[at].insets);
            *width = records[at].textWidth;
            return index + 1 < flow->pageCount ? 0 : -1;
        }
        default: {
            std::memcpy(geometry, records[0].rect, sizeof records[0].rect);
            // A table row breaking over columns and pages or linked frames: its
            // cells go on from the top of their part down to the text bottom of
            // its block, as far right as their part stands from the row.
            RowPart room{};
            if (records[0].continuedTop > 0 && CellPartRoom(flow, index + 1, &room)) {
                geometry[0] = static_cast<int16_t>(geometry[0] + room.shift);
                geometry[2] = static_cast<int16_t>(geometry[2] + room.shift);
                geometry[1] = static_cast<int16_t>(room.top);
                geometry[3] = static_cast<int16_t>(room.top + room.height);
                std::memcpy(geometry + 4, records[0].insets, sizeof records[0].insets);
                *width = records[0].textWidth;
                return 0;
            }
            std::memcpy(geometry + 4, records[0].insets, sizeof records[0].insets);
            // A page's room: that of the page the cell stands on, which may be of another size than the first.
            const int page =
                records[0].pageIndex > 0 && records[0].pageIndex < d->mainFlow->pageCount ? records[0].pageIndex : 0;
            const PageRecord& own = d->mainFlow->pageRecords[page];
            const int32_t pageRoom = own.rect[3] - own.rect[1] - own.insets[1] - own.insets[3] - geometry[7];
            geometry[3] = static_cast<int16_t>(geometry[1] + geometry[5] + std::min(limit, pageRoom));
            *width = records[0].textWidth;
            return 0;
        }
    }
}

int AdvanceToNextPage(DocumentView* view, TextFlow* flow, int32_t pageFlags) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    const bool main = IsMainFlowKind(flow);
    int16_t geometry[8];
    int32_t width = 0;
    if (main) flow->pageRecords[f.pageIndex].breakY = static_cast<int16_t>(FormatterY());
    const int32_t top = BlockGeometry(f.pageIndex, flow, geometry, kNoBound, &width);
    if (top < 0) return 0;
    int step = 1;
    if (main && (pageFlags & kBreakSection)) {
        const uint32_t start = SectionAt(d, f.saved.section).flags & kSectionStartMask;
        if ((start == 0 && f.pageIndex % 2 == 0) || (start == 1 && f.pageIndex % 2 == 1)) step = 2;
    }
    const int index = f.pageIndex + step;
    if (main && index >= kMaxMainPages) return 0;
    if (main && d->hasNotes && d->notePlacement == 0 && f.flow == flow) {
        // The notes of the rows that move on leave the page, whose notes are placed.
        if (d->notes.count > f.saved.noteCounter) d->notes.count = f.saved.noteCounter;
        f.live.noteCounter = f.saved.noteCounter;
        if (!UpdatePageNoteHeight(d, view, f.pageIndex)) return 0;
    }
    const bool newPage = index >= flow->pageCount;
    if (index >= flow->pageCount && !EnsurePageRecords(flow, index + 1)) return 0;
    auto fill = [&](int at, int32_t pageTop) {
        PageRecord& block = flow->pageRecords[at];
        block.firstPosition = f.saved.position;
        block.columnLayout = static_cast<int16_t>(f.saved.columnLayout);
        std::memcpy(block.rect, geometry, sizeof block.rect);
        std::memcpy(block.insets, geometry + 4, sizeof block.insets);
        block.textWidth = static_cast<int16_t>(width);
        block.balancedHeight = 0;
        block.balancedLayout = 0;
        // The later blocks of a table row breaking over columns and pages stand
        // on the pages of their parts.
        RowPart room{};
        if ((flow->flags & kFlowKindMask) == kFlowCell && flow->pageRecords[0].continuedTop > 0 &&
            CellPartRoom(flow, at, &room))
            block.pageIndex = static_cast<int16_t>(room.page);
        if (!main) return;
        block.pageIndex = static_cast<int16_t>(at);
        PageObjectList& entry = d->pages[at];
        entry.pageTop = pageTop;
        entry.section = f.saved.section;
        entry.firstNote = f.saved.noteCounter;
    };
    if (step == 2) {
        fill(index - 1, top);
        f.pageIndex = static_cast<int16_t>(index - 1);
        flow->pageRecords[index - 1].breakY = static_cast<int16_t>(FormatterY());
        const int32_t following = BlockGeometry(index - 1, flow, geometry, kNoBound, &width);
        fill(index, following);
    } else {
        fill(index, top);
    }
    // The next page of the old layout moves below the whole of this page
    // until the text leaves this page and places it.
    if (main && d->kind >= kDocumentContinuous && index + 1 < flow->pageCount)
        d->pages[index + 1].pageTop = d->pages[index].pageTop + flow->pageRecords[index].rect[3];
    if (main && (pageFlags & kBreakSection)) {
        Section& s = SectionAt(d, f.saved.section);
        const Section& previous = SectionAt(d, s.previousSection);
        s.firstPageIndex = index;
        if (!(s.flags & kSectionOwnFirstPageNumber) && &s != &previous)
            s.firstPageNumber = static_cast<int16_t>(previous.firstPageNumber + index - previous.firstPageIndex);
        s.layoutPageIndex = -1;
    }
    f.pageIndex = static_cast<int16_t>(index);
    if (main && newPage && view) RefreshNewPage(flow, view, index);
    LoadPageTextRectangle(flow->pageRecords[index]);
    f.columnIndex = 0;
    f.columnTop = f.pageTextTop;
    RestoreRowStart(flow);
    f.live.topBorder = f.paraFormat.borders > 0 ? 1 : f.live.topBorder;
    SetupWrapLists(flow);
    ComputeColumnGeometry(flow);
    ComputeColumnBounds();
    SetFormatterY(f.columnTop);
    ContinueBelowSplitRow();
    return 1;
}

int32_t GutterLeft(const Section& section, int page) {
    return (section.flags & kSectionOddEvenLists) && page % 2 == 0 ? section.gutter : 0;
}

int32_t NextPageTop(const TextFlow* flow, int index, int32_t top, int32_t y) {
    const Document* d = flow->document;
    const PageRecord& block = flow->pageRecords[index];
    const int32_t below =
        d->kind >= kDocumentContinuous ? y + top - block.insets[1] : block.rect[3] - block.rect[1] + top;
    // Each page starts on a whole screen pixel, however the view scrolls.
    const int32_t next = below + 2 * d->pageGap;
    if (next <= 0) return next;
    return static_cast<int32_t>(RoundToDevicePixels(
        static_cast<uint32_t>(next), static_cast<uint32_t>(TheScreenMetrics().pixelsPerInchY), kReferenceResolution));
}

int RestackFollowingPages(TextFlow* flow, int page) {
    PageObjectList* pages = flow->document->pages;
    if (!IsMainFlowKind(flow) || !pages) return 0;
    int changed = 0;
    for (int i = page; i + 1 < flow->pageCount && flow->pageRecords[i + 1].firstPosition.paragraph; ++i) {
        const int32_t top = NextPageTop(flow, i, pages[i].pageTop, flow->pageRecords[i].breakY);
        if (pages[i + 1].pageTop == top) continue;
        pages[i + 1].pageTop = top;
        changed = 1;
    }
    return changed;
}

int LastUnknownPageBreak(const TextFlow* flow) {
    for (int i = flow->pageCount - 2; i >= 0; --i) {
        if (flow->pageRecords[i + 1].firstPosition.paragraph && flow->pageRecords[i].breakY == 0) return i;
    }
    return -1;
}

void RestoreRowStart(TextFlow* flow) {
    formatterState.live = formatterState.saved;
    // The row may have ended its paragraph and loaded the next one's format.
    TakeLiveParagraphFormat(flow);
}

void ComputeColumnGeometry(TextFlow* flow) {
    FormatterState& f = formatterState;
    const Document* d = flow->document;
    const Paragraph* p = f.live.position.paragraph;
    int index = 0;
    if (p && p->next && FlowAllowsColumns(flow) && !OutlineMode(flow)) index = p->columnLayout;
    if (index >= d->columnLayouts.count) index = 0;
    const ColumnLayout& layout = d->columnLayouts.records[index];
    f.columnCount = std::max<int32_t>(1, layout.columnCount);
    f.columnSpacing = 0;
    f.columnBottom = f.pageTextBottom;
    if (f.columnCount >= 2) {
        f.columnSpacing = layout.spacing;
        const PageRecord& block = flow->pageRecords[f.pageIndex];
        int32_t height = layout.height;
        if (block.balancedLayout == index && block.balancedHeight > 0) height = block.balancedHeight;
        f.columnBottom = std::min(f.pageTextBottom, f.columnTop + height);
    }
}

void ComputeColumnBounds() {
    FormatterState& f = formatterState;
    f.columnLeft = f.pageTextLeft;
    f.columnRight = f.pageTextRight;
    f.columnWidth = f.pageTextRight - f.pageTextLeft;
    if (f.columnCount <= 1) return;
    int32_t spacing = f.columnSpacing;
    f.columnWidth = ColumnWidth(f.pageTextRight - f.pageTextLeft, f.columnCount, &spacing);
    f.columnSpacing = spacing;
    f.columnLeft = f.pageTextLeft + (f.columnWidth + spacing) * f.columnIndex;
    f.columnRight = f.columnLeft + f.columnWidth;
    f.rowRightLimit = f.columnRight;
}

int32_t ColumnWidth(int32_t available, int32_t n, int32_t* spacing) {
    if (n <= 1) return available;
    int32_t w = (available - (n - 1) * *spacing) / n;
    if (w < kMinimumColumnWidth) {
        *spacing = (available - kMinimumColumnWidth * n) / (n - 1);
        w = kMinimumColumnWidth;
    }
    return w;
}
