/*
 * Lays text out one row at a time. FormatParagraph takes the row at the live position and either
 * moves its old records with ReuseRow or builds new ones with FormatRow, which has FillRowSegment
 * fill each free stretch of the row and starts over when the row grows taller than the stretches
 * were computed for. The functions share formatterState: live is where layout stands, saved is
 * where the current row began and what a retry goes back to, and breakFlags tells the caller that
 * the row did not fit. A row step returns 0 when done, 1 to lay out again and 2 on failure.
 */
#include "layout/formatter/line_breaking.h"

#include <algorithm>

#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "fields/fields.h"
#include "language/language.h"
#include "layout/formatter/attribute_codes.h"
#include "layout/formatter/field_layout.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/object_layout.h"
#include "layout/formatter/page_breaking.h"
#include "layout/formatter/paragraph_settings.h"
#include "layout/formatter/segment_alignment.h"
#include "layout/formatter/tabs_hyphenation.h"
#include "layout/formatter/text_wrap.h"
#include "objects/layout/inline_objects.h"

namespace {

// Bounds the wrap retries of FormatRow; after the last one the row is kept as it came out.
constexpr int kMaxRowRetries = 100;
constexpr int kParagraphMark = 182;
constexpr int kLineBreakMark = 172;
constexpr uint16_t kRowSegmentFlags = kLineRowStart | kLineNumbered;
// Flags that belong to one record only. Whoever adds a record clears them from the live flags
// afterwards, so the next record of the row does not claim to start the row or the segment too.
// kLineNotText is not among them, since a field's result may span several records.
constexpr uint16_t kOpenedRecordClears = kLineSegmentStart | kLineRowStart | kLineNumbered | kLineVariable;

// The two options have opposite senses: in print, hidden text disappears unless its option is set,
// while on screen it shows unless its option is set.
bool TextIsHidden(const Document* d, const CharFormat& format) {
    if (!(format.attributes & kAttrHidden)) return false;
    if (d->printing) return !(d->options & kDocPrintHiddenText);
    return (d->options & kDocHideHiddenText) != 0;
}

// The last break opportunity of a segment and what was in force there.
struct BreakPoint {
    int32_t offset = -1;  // text offset after the opportunity; -1 none
    int32_t x = 0;
    int16_t charFormat = 0;
    // Number of records at the opportunity; going back to it drops the ones added later.
    uint16_t lineCount = 0;
    uint16_t lineFlags = 0;
    int32_t ascent = 0, descent = 0;
    bool hyphen = false;
    // True when the last record ran on through the opportunity and must be reopened before it can
    // end there. It is false where the record was already closed, as at a field's end or an
    // optional hyphen.
    bool recordOpen = false;
};

// A pending tab run of the segment.
struct TabRun {
    // Index of the first record after the tab, or -1 when no run waits for alignment.
    int first = -1;
    uint8_t kind = 0;
    int32_t tab = 0;
    int32_t start = 0;
    // Right edge of the first decimal character in the run, 0 until one is met.
    int32_t decimalX = 0;
};

// The width of a run set on a centred, right or decimal tab is known only when the run ends, so it
// is aligned at the next tab or mark. Clearing first keeps a later call from shifting the same
// records twice.
int32_t AlignPendingRun(Paragraph* p, TabRun* run, int32_t x) {
    if (run->first < 0) return x;
    x = AlignTabRun(p, run->first, run->kind, run->tab, run->decimalX, run->start, x);
    run->first = -1;
    return x;
}

// The end-of-paragraph bookkeeping shared by new and reused rows; the extra
// space below the row.
int32_t EndParagraphRow(TextFlow* flow, Paragraph* p) {
    FormatterState& f = formatterState;
    const Document* d = flow->document;
    SettleEndedParagraph(p);
    f.paragraphEnded = 1;
    StartsNewBorderBox(flow, p);
    int32_t below = f.paraFormat.spaceAfter;
    if (const BorderSet* set = ParagraphBorders(d, f.paraFormat.borders)) {
        // Read only after the StartsNewBorderBox call above. When it is set, this row closes the
        // box and takes the bottom border's extent; otherwise the paragraph shares its box with
        // the next and only the border between them counts.
        if (f.live.topBorder) {
            f.live.lineFlags |= kLineBottomBorder;
            below += BorderExtent(&set->bottom, set->distances[3]);
        } else {
            below += BorderExtent(&set->between, set->distances[3]);
        }
    }
    return below;
}

// Prepares the live state for another row of the same paragraph: the first line indent, the space
// before and the top border belong to its first row. It also advances rowCounter, so a caller that
// needs the number of the row just made has to read it beforehand.
void ContinueParagraphRow() {
    FormatterState& f = formatterState;
    f.live.firstRow = 0;
    f.live.topBorder = 0;
    f.live.position.column = 0;
    f.live.rowCounter++;
}

// Break flags of the keep check: this row is where an earlier keep decision broke.
void CheckKeepTarget(TextFlow* flow, Paragraph* p, int32_t rowCounter, int32_t y) {
    FormatterState& f = formatterState;
    // A row at the top of the page text is left alone, because breaking before it would gain
    // nothing and could repeat without end.
    if (rowCounter != f.keepTarget || y == f.pageTextTop) return;
    // The break counts only if something stands above the row in the same place. With several
    // columns that is the paragraph's previous record in this column, so a paragraph's first row
    // does not qualify; with one column it is the last placed row on this page.
    const int firstLine = f.saved.position.lineIndex;
    bool samePlace;
    if (f.columnCount > 1)
        samePlace = firstLine > 0 && LineColumn(p->lines[firstLine - 1]) == f.columnIndex;
    else
        samePlace = f.lastRowPage == f.pageIndex;
    (void)flow;
    if (!samePlace) return;
    f.breakFlags |= kBreakOverflow | kBreakKeep;
    f.keepCheckPending = 1;
}

// The end of the field whose result text holds the offset, 0 when none does:
// a row may begin inside a field's result.
uint16_t FieldAround(const Paragraph* p, uint16_t offset) {
    if (!(formatterState.live.lineFlags & kLineNotText)) return 0;
    // Inline codes differ in length, so the walk has to begin at the start of the paragraph. With
    // a field at 10 that is 30 long, offset 25 gives 40, as 10 + 30 lies beyond 25, while offset
    // 40 is already past the field and gives 0. A unit of length zero ends the walk, which could
    // not advance otherwise.
    for (uint16_t at = 0; at < offset;) {
        const size_t unit = InlineUnitLength(p->text + at, p->length - at);
        if (!unit) return 0;
        if (static_cast<uint8_t>(p->text[at]) == kCodeField && at + unit > offset)
            return static_cast<uint16_t>(at + unit);
        at = static_cast<uint16_t>(at + unit);
    }
    return 0;
}

// The table rows that must follow a table row of the records onto the page.
void SetTableExtra(TextFlow* flow, const Paragraph* p, int from, int to) {
    FormatterState& f = formatterState;
    int32_t extra = 0;
    if (p->flags & kParaTable) {
        for (int i = from; i < to; ++i) extra = std::max(extra, TableAnchorExtra(flow->document, p, p->lines[i]));
    }
    f.tableExtra = static_cast<uint16_t>(extra);
}

// The row just placed may be a table row that goes on over the pages after
// it: the text after it starts below its rest there.
void NoteRowContinuation(TextFlow* flow, const Paragraph* p, int line) {
    FormatterState& f = formatterState;
    int32_t pages = 0, bottom = 0;
    // Cleared first, so that the count of an earlier table row does not stay in force.
    // RowOverflows still needs that earlier count, which is why callers test the overflow before
    // they come here.
    f.continuedPages = 0;
    if (!(p->flags & kParaTable) || line >= p->lineCount ||
        !TableRowContinuation(flow->document, p, p->lines[line], f.columnBottom - f.columnTop, &pages, &bottom))
        return;
    f.continuedPages = pages;
    f.continuedBottom = bottom;
    f.continuedParagraph = p;
    f.continuedRow = line;
}

bool RowOverflows(const TextFlow* flow, const Paragraph* p, int32_t y) {
    const FormatterState& f = formatterState;
    // A page the rest of a table row fills holds nothing else, not even the final mark.
    if (f.continuedPages > 0) return true;
    // Neither the flow's last paragraph nor a row at the top of the page text can overflow; moving
    // the latter to a new page would leave it just as it is, and layout would not advance.
    if (!p->next || y == f.pageTextTop) return false;
    // forcedOverflow overrules the measurement. Otherwise the row must end above the column bottom
    // less the height of the table rows that have to follow it.
    if (!f.forcedOverflow && f.rowBottom <= f.columnBottom - f.tableExtra) return false;
    // With wrapReplaced set, a row of a main flow that began at the top of the page text stays
    // even though it is too low now. The start is taken from saved because wrapping may have moved
    // the live y since; y keeps its whole part in the upper 16 bits.
    return !(f.wrapReplaced && f.saved.y >> 16 == f.pageTextTop && IsMainFlowKind(flow));
}

// A field removed the paragraph being laid out: the flow is laid out again
// from its start, with the view's cursor at its first paragraph.
int RestartAfterRemoval(TextFlow* flow, DocumentView* view) {
    // The cursor, the anchor and the first page record may still point to the removed paragraph,
    // so all three go back to the first one. The queued state makes the next FormatParagraph begin
    // the flow anew, and the result 1 travels up through FormatRow as the request to do so.
    FormatterState& f = formatterState;
    f.paragraphRemoved = 0;
    TextPosition start{};
    start.paragraph = flow->firstParagraph;
    if (view && view->currentFlow == flow) {
        view->cursor.position = start;
        view->cursor.state = 0;
        view->anchor = view->cursor;
    }
    flow->pageRecords[0].firstPosition = start;
    flow->formatState = kFlowQueued;
    return 1;
}

// A row laid out again forgets the paragraphs joined into it the last time:
// the live position is back in its first paragraph.
void UndoJoins(Paragraph* first) {
    FormatterState& f = formatterState;
    for (int j = 0; j < f.paragraphsJoined; ++j) {
        // The row's own first paragraph is skipped because FormatRow cuts its records back to the
        // row's start itself; its earlier rows must survive.
        if (f.joined[j] != first) f.joined[j]->lineCount = 0;
    }
    f.paragraphsJoined = 0;
    f.joinPending = 0;
}

}  // namespace

// Fills one stretch from left to right with records and returns why it stopped. Text of one format
// grows an open record, and codes close it. Each break opportunity is remembered in brk, and the
// first character that does not fit sends everything back to it. The heights come in as minimums
// and go out raised by what was placed. On the way out the live position holds the offset and
// format at which the next segment or row begins. narrowed means that the row has other stretches,
// so taking nothing here is allowed.
int FillRowSegment(TextFlow* flow, int32_t left, int32_t right, int32_t, int32_t* ascent, int32_t* descent,
                   bool narrowed) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    Paragraph* p = f.live.position.paragraph;
    char* text = p->text;
    uint16_t length = p->length;
    uint16_t off = f.live.position.offset;
    const uint16_t segmentStart = off;
    const uint16_t firstLine = p->lineCount;
    int32_t x = left;
    // A paragraph joined by a hidden mark continues the row where the one
    // before it ended; when its first word does not fit there, it starts
    // the next row instead.
    const bool continuesJoin = f.joinPending && off == 0;
    f.joinPending = 0;
    if (continuesJoin) x = p->joinX;
    int16_t cf = f.live.position.charFormat;
    // Attribute codes change this copy, and it becomes a stored format only when text or a mark
    // needs it.
    CharFormat working = d->charFormats.records[cf];
    int32_t pendingCode = -1;  // offset of the last attribute code not yet interned
    bool dropPending = f.live.firstRow && f.dropCharFormat >= 0 && !f.dropPlaced;
    uint16_t fieldEnd = FieldAround(p, off);  // the end of the field whose result is being filled, or 0
    // Outside a field's result no record is a field result.
    if (!fieldEnd) f.live.lineFlags &= static_cast<uint16_t>(~kLineNotText);
    bool open = false;
    bool hidden = TextIsHidden(d, working);
    int32_t segAscent = *ascent, segDescent = *descent;
    BreakPoint brk;
    TabRun run;
    if (!SelectCharFormatFont(d, cf, d->fontContext)) return kSegmentFailed;

    // The record takes the live flags as they are now, then the flags meant for a single record
    // are dropped.
    auto openRecord = [&](uint16_t at) -> bool {
        if (!AddLineRecord(d->textPool, p, x, at, cf, f.live.lineFlags)) return false;
        f.live.lineFlags &= static_cast<uint16_t>(~kOpenedRecordClears);
        open = true;
        return true;
    };
    auto close = [&](uint16_t at, uint16_t flags) {
        if (open) CloseLineRecord(p, x, at, flags);
        open = false;
    };
    // Pending attribute codes become an interned format before visible text.
    auto resolve = [&]() -> bool {
        // Codes in a row collect in working and cost one lookup, whose index is kept inside the
        // last of them as a hint for the next layout. The hint may no longer name a valid format,
        // hence the check. The font is selected here as well, because measuring uses whatever font
        // is current.
        if (pendingCode < 0) return true;
        int hint = CachedCodeFormat(text + pendingCode);
        if (!ValidCharFormat(d, hint)) hint = 0;
        const int index = InternCharFormat(d, &working, hint);
        if (index < 0) return false;
        StoreCachedCodeFormat(text + pendingCode, index);
        pendingCode = -1;
        cf = static_cast<int16_t>(index);
        hidden = TextIsHidden(d, working);
        return SelectCharFormatFont(d, cf, d->fontContext) != 0;
    };
    // Called where visible text or a mark takes up the font, not where a format merely changes, so
    // that a large format without visible text does not make the row higher.
    auto growToFont = [&]() {
        segAscent = std::max(segAscent, measuringFont.ascent);
        segDescent = std::max(segDescent, measuringFont.descent);
    };
    auto finish = [&](uint16_t at, int result) {
        f.live.position.offset = at;
        f.live.position.charFormat = cf;
        f.lastBreakLine = p->lineCount;
        f.lastBreakOffset = at;
        *ascent = segAscent;
        *descent = segDescent;
        return result;
    };

    for (;;) {
        const auto c = off < length ? static_cast<uint8_t>(text[off]) : 0;
        if (c == kCodeEnd && fieldEnd > off) {
            // The end of a field's result: the rest of its area is skipped,
            // and the row may break after the field.
            close(off, 0);
            off = fieldEnd;
            fieldEnd = 0;
            f.live.lineFlags &= static_cast<uint16_t>(~kLineNotText);
            brk = BreakPoint{off, x, cf, p->lineCount, f.live.lineFlags, segAscent, segDescent, false, false};
            continue;
        }
        if (c == kCodeEnd || c == kCharLineBreak) {
            if (!resolve()) return kSegmentFailed;
            // The join needs a following paragraph that is not the flow's last one, and room in
            // the joined list. If either is lacking, the hidden mark ends the row like a visible
            // one.
            if (c == kCodeEnd && hidden && p->next && FetchNextParagraph(flow, p) && p->next->next &&
                f.paragraphsJoined < kMaxJoinedParagraphs) {
                // A hidden mark: a zero-width record ends the paragraph, and
                // the rows holding the join are always laid out anew.
                if (!open && !openRecord(off)) return kSegmentFailed;
                close(off, kLineEndsAtMark);
                p->lines[p->lineCount - 1].flags |= kLineVariable;
                // The next call, after JoinNextParagraph, takes this as its starting x, so the
                // text continues where the hidden mark stood.
                p->next->joinX = static_cast<int16_t>(x);
                return finish(off, kSegmentJoined);
            }
            if (!open && !openRecord(off)) return kSegmentFailed;
            // A paragraph mark gives the segment its height only when nothing else has, so a large
            // mark does not raise a row of small text. A line break counts in either case.
            if (segAscent == 0 || c != kCodeEnd) growToFont();
            x = AlignPendingRun(p, &run, x);
            x += MarkWidth(c == kCodeEnd ? kParagraphMark : kLineBreakMark);
            close(off, kLineEndsAtMark);
            if (c == kCodeEnd) return finish(off, kSegmentParagraphEnd);
            // A line break is consumed, so the next row starts behind it; the paragraph end above
            // leaves the offset on the mark.
            return finish(static_cast<uint16_t>(off + 1), kSegmentLineBreak);
        }
        if (c == kCharTab) {
            if (!resolve()) return kSegmentFailed;
            if (!open && !openRecord(off)) return kSegmentFailed;
            // Aligning the previous run can move x, and the next stop is searched from x, so this
            // comes first.
            x = AlignPendingRun(p, &run, x);
            uint8_t kind = 0, leader = 0;
            const int32_t tab =
                FindTabStop(d, f.paraFormat.tabSet, x, f.columnLeft, f.paraFormat.leftIndent, &kind, &leader);
            close(off, static_cast<uint16_t>(kLineEndsAtMark | (leader ? kLineTabLeader : 0)));
            // A left tab moves x at once, and so does a stop beyond the right edge. For the other
            // kinds the text is first set from the current x and shifted when the run ends. A
            // centred tab with less room on its right starts further along: with x 1000, tab 3000
            // and right 4000 the text begins at 2 * 3000 - 4000 = 2000, so it can fill the row and
            // still be centred on 3000.
            if (kind == kTabLeft || tab > right) {
                x = std::max(x, tab);
            } else if (kind == kTabCentred && right - tab < tab - x) {
                x = 2 * tab - right;
            }
            // lineCount is the index of the record opened just below, the first one the alignment
            // will move.
            if (kind != kTabLeft && tab <= right) run = TabRun{p->lineCount, kind, tab, x, 0};
            ++off;
            if (!openRecord(off)) return kSegmentFailed;
            continue;
        }
        if (c == kCodeAttribute) {
            close(off, 0);
            // A code cut off by the end of the text is treated as the end of the paragraph, so its
            // missing bytes are not read.
            if (off + kAttributeCodeLength > length) return finish(off, kSegmentParagraphEnd);
            // Only the first code of a series starts from the format in force; the later ones
            // build on the result so far.
            if (pendingCode < 0) working = d->charFormats.records[cf];
            ApplyAttributeCode(d, p, text + off, &working);
            pendingCode = off;
            // A paragraph that starts with hidden text gets no drop initial. Resetting
            // dropCharFormat withdraws it for the later rows as well.
            if (dropPending && TextIsHidden(d, working)) {
                dropPending = false;
                f.dropCharFormat = -1;
            }
            off = static_cast<uint16_t>(off + kAttributeCodeLength);
            continue;
        }
        if (c == kCodeField) {
            close(off, 0);
            const size_t unit = InlineUnitLength(text + off, length - off);
            // A field inside another field's result is passed over whole. When its length cannot
            // be told, the rest of the text is skipped, which keeps the loop moving.
            if (!unit || fieldEnd) {
                off = static_cast<uint16_t>(off + (unit ? unit : length - off));
                continue;
            }
            if (!resolve()) return kSegmentFailed;
            const int language = GetCharFormatLanguage(d, cf);
            char* next = EvaluateFieldInFlow(flow, p, text + off, &segAscent, language, &f.live.lineFlags);
            if (!next) {
                // The paragraph no longer exists here, so nothing of it may be touched; FormatRow
                // tests paragraphRemoved before it looks at this result.
                if (f.paragraphRemoved) return kSegmentParagraphEnd;
                return kSegmentFailed;
            }
            // Replacing or growing a field moves the text.
            text = p->text;
            length = p->length;
            const auto resumed = static_cast<uint16_t>(next - text);
            const size_t evaluated = InlineUnitLength(text + off, length - off);
            // Computed before off moves on, because the field's length counts from its start. A
            // field at 40 whose unit is now 50 long and whose result begins at 62 gives fieldEnd
            // 90: layout resumes at 62 and jumps to 90 at the result's end.
            if (f.live.lineFlags & kLineNotText) fieldEnd = static_cast<uint16_t>(off + (evaluated ? evaluated : unit));
            off = resumed;
            continue;
        }
        if (c == kCodeOptionalHyphen) {
            close(off, 0);
            ++off;
            // The hyphen is seen only if the row breaks here, so its width goes into the break
            // point and not into x. With x 2000, a hyphen of 40 and right at 2030, the hyphen
            // would not fit and this is no opportunity.
            if (!hidden && x + MeasuredWidth('-') <= right) {
                brk = BreakPoint{
                    off,  x + MeasuredWidth('-'), cf, p->lineCount, f.live.lineFlags, segAscent, segDescent, true,
                    false};
            }
            continue;
        }
        if (c == kCodeAnchor) {
            close(off, 0);
            if (!resolve()) return kSegmentFailed;
            DocObject* object = ReadObjectAnchor(d, text + off, length - off);
            // What is left of the row, for an object that spans it.
            int32_t w = object ? right - x : 0, h = 0;
            const int kind = object ? MeasureInlineObject(d, object, AnchorOrdinal(text + off), cf, &w, &h) : 0;
            if (kind < 0) return kSegmentFailed;
            // An object too wide for the rest goes to the next segment or row if something
            // precedes it here or the row has other stretches. Alone in a full row it is placed
            // anyway and x stops at the right edge, since otherwise no row could take it.
            if (x + w > right && (p->lineCount > firstLine || narrowed)) return finish(off, kSegmentFull);
            f.paraFlagsToSet |= kParaHasAnchors;
            f.rowHasObject = 1;
            // The variable flag keeps ReuseRow from moving this record: the object has to be
            // measured again each time.
            f.live.lineFlags |= kLineObject | kLineNotText | kLineVariable;
            if (!openRecord(off)) return kSegmentFailed;
            f.live.lineFlags &= static_cast<uint16_t>(~(kLineObject | kLineNotText));
            // A raised object needs more ascent, a lowered one reaches below the baseline. A
            // height of 600 with a shift of -100 asks for 500 of ascent and 100 of descent.
            const int32_t shift = GetBaselineShift(d, cf);
            segAscent = std::max(segAscent, h + shift);
            if (shift < 0) segDescent = std::max(segDescent, -shift);
            x = std::min(x + w, right);
            off = static_cast<uint16_t>(off + kAnchorCodeLength);
            close(off, 0);
            // The paragraph's end after its last table row ends in that row.
            if (kind == kObjectTable && off < length && text[off]) return finish(off, kSegmentFull);
            continue;
        }
        // A visible character.
        if (!resolve()) return kSegmentFailed;
        if (hidden) {
            // Hidden characters stay inside a record so that offsets remain covered, but they add
            // neither width nor height.
            if (!open && !openRecord(off)) return kSegmentFailed;
            ++off;
            continue;
        }
        if (dropPending) {
            // The paragraph's first character, set in the drop initial's format
            // in a record of its own beside the rows it reaches down.
            dropPending = false;
            close(off, 0);
            // The drop font is current for this one character only, long enough to take its ascent
            // and width. The text's own font is selected again below, before any further
            // measuring.
            if (!SelectCharFormatFont(d, f.dropCharFormat, d->fontContext)) return kSegmentFailed;
            x += f.dropDistances[0];
            if (!AddLineRecord(d->textPool, p, x, off, static_cast<int16_t>(f.dropCharFormat), f.live.lineFlags))
                return kSegmentFailed;
            f.live.lineFlags &= static_cast<uint16_t>(~kOpenedRecordClears);
            f.dropAscent = measuringFont.ascent;
            x += MeasuredWidth(c) + f.dropDistances[2];
            ++off;
            CloseLineRecord(p, x, off, 0);
            // FormatRow finds the record by this index to give it its own height in place of the
            // row's.
            f.dropLine = p->lineCount - 1;
            f.dropRight = x;
            f.dropPlaced = 1;
            if (!SelectCharFormatFont(d, cf, d->fontContext)) return kSegmentFailed;
            continue;
        }
        if (!open) {
            if (!openRecord(off)) return kSegmentFailed;
            growToFont();
        }
        const int32_t w = MeasuredWidth(c);
        // Blanks may hang past the edge: they end the row without moving it.
        if (x + w > right && c != ' ') {
            uint16_t at = brk.offset < 0 ? segmentStart : static_cast<uint16_t>(brk.offset);
            // An optional hyphen already found wins over automatic hyphenation. The counter is 0
            // after a hyphenated row and goes up by one as each new row starts: the next row has
            // 1, the one after it 2. Level 1 therefore allows a hyphen in every row, level 2 in
            // every other row, and level 0 in none.
            const bool mayHyphenate = !brk.hyphen && f.hyphenLevel != 0 && f.hyphenCounter >= f.hyphenLevel;
            if (mayHyphenate && HyphenateLineEnd(d, p, &at, static_cast<uint16_t>(off + 1), x + w - right, cf)) {
                f.hyphenCounter = 0;
                return finish(at, kSegmentFull);
            }
            if (brk.offset < 0) {
                // The first word does not fit and another place can take it, so the segment gives
                // back all its records and its start position unchanged.
                if (narrowed || continuesJoin) {
                    p->lineCount = firstLine;
                    return finish(segmentStart, kSegmentFull);
                }
                // There is no other place for the word, so it is cut before this character. If the
                // character is the first one, it is placed although it is too wide; a row that
                // took nothing would be repeated forever.
                if (off == segmentStart || p->lines[firstLine].textOffset == off) {
                    x += w;  // at least one character per row
                    ++off;
                }
                close(off, 0);
                return finish(off, kSegmentFull);
            }
            // All that changed after the break is undone, the heights too: a tall word that moves
            // to the next row must not leave this one higher.
            p->lineCount = brk.lineCount;
            x = brk.x;
            cf = brk.charFormat;
            segAscent = brk.ascent;
            segDescent = brk.descent;
            f.live.lineFlags = brk.lineFlags;
            if (p->lineCount > 0) {
                // The record went on past the break. Marked open again, it can be closed at the
                // break's offset and x.
                if (brk.recordOpen) p->lines[p->lineCount - 1].textLength = kLineOpen;
                CloseLineRecord(p, x, static_cast<uint16_t>(brk.offset), brk.hyphen ? kLineHyphen : 0);
            }
            if (brk.hyphen) f.hyphenCounter = 0;
            return finish(static_cast<uint16_t>(brk.offset), kSegmentFull);
        }
        x += w;
        ++off;
        // Besides blanks, a hyphen or slash inside a word allows a break, as in and/or. After a
        // blank, a tab or another such sign it does not, so the minus of a number stays with its
        // digits. off has already moved on, so the sign before is at off - 2.
        const bool breakAfter = c == ' ' || ((c == '-' || c == '/') && off >= 2 &&
                                             !(text[off - 2] == ' ' || text[off - 2] == '-' || text[off - 2] == '/' ||
                                               text[off - 2] == kCharTab || text[off - 2] == 0));
        if (breakAfter)
            brk = BreakPoint{off, x, cf, p->lineCount, f.live.lineFlags, segAscent, segDescent, false, true};
        if (run.first >= 0 && run.kind == kTabDecimal && c == static_cast<uint8_t>(d->decimalChar) &&
            run.decimalX == 0) {
            // The decimal character's right edge is moved to the stop: with the stop at 3000 and x
            // at 2600, the current record shifts right by 400. The nonzero decimalX then keeps
            // later decimal characters of the run from counting.
            if (x < run.tab) {
                p->lines[p->lineCount - 1].x = static_cast<int16_t>(p->lines[p->lineCount - 1].x + run.tab - x);
                x = run.tab;
            }
            run.decimalX = x;
        }
    }
}

// Builds the row at the live position anew, in two halves. The loop settles its horizontal
// stretches and repeats until they suit the row's height; the part after it derives the vertical
// measures and writes them into the records, for joined paragraphs too. saved must hold the state
// at the row's start, because every retry returns to it.
int FormatRow(TextFlow* flow, DocumentView* view, bool keepCheck) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    Paragraph* p = f.live.position.paragraph;
    TakeLiveParagraphFormat(flow);
    const bool table = (p->flags & kParaTable) != 0;
    const uint16_t spacing = table ? 100 : f.paraFormat.lineSpacing;
    const bool exact = (spacing & kLineSpacingExact) != 0;
    // The low 14 bits are a length for exact and at-least spacing, and otherwise a percentage of
    // the text height. Table rows use a plain 100.
    const int32_t value = spacing & 0x3FFF;
    int32_t estimate = 0;
    int32_t rowAscent = 0, rowDescent = 0, spaceAbove = 0;
    int result = kSegmentFull;
    for (int retry = 0;; ++retry) {
        if (retry > 0) {
            UndoJoins(p);
            // A join may have left another paragraph's format loaded, while the row's indents and
            // spacing come from its first paragraph.
            if (f.formatParagraph != p) LoadParagraphFormat(flow);
        }
        f.dropPlaced = 0;
        if (!SelectCharFormatFont(d, f.live.position.charFormat, d->fontContext)) return 2;
        // A table row's line is as high as the row, so that the rows touch.
        int32_t ascent = table ? 0 : measuringFont.ascent, descent = table ? 0 : measuringFont.descent;
        p->flags = static_cast<uint16_t>((p->flags | kParaLaidOut) & ~kParaRelayout);
        // Drops the old records from this row to the paragraph's end; the ones before it stay.
        p->lineCount = f.live.position.lineIndex;
        if (exact) {
            // An exact spacing is split 8 to 2 around the baseline, so 240 gives 192 above and 48
            // below, and larger text does not change it.
            ascent = value * 8 / 10;
            descent = value * 2 / 10;
        }
        int32_t indent = f.paraFormat.leftIndent + ((f.live.firstRow && !table) ? f.paraFormat.firstIndent : 0);
        const int32_t rightIndent = f.paraFormat.rightIndent;
        // Rows end at the row right limit: the column's right edge, or the
        // layout width of a frame that fits its width to the text.
        if (f.columnLeft + indent >= f.rowRightLimit) indent = f.rowRightLimit - f.columnLeft - 1;
        spaceAbove = 0;
        if (const BorderSet* set = ParagraphBorders(d, f.paraFormat.borders)) {
            if (f.live.topBorder) {
                f.live.lineFlags |= kLineTopBorder;
                spaceAbove = BorderExtent(&set->top, set->distances[1]);
            } else if (f.live.firstRow && set->between.kind != kBorderNone) {
                // Only the distance is added here, since the extent of the border between was
                // counted below the paragraph above, in EndParagraphRow.
                spaceAbove = set->distances[1];
            }
        }
        if (f.live.firstRow) {
            spaceAbove += f.paraFormat.spaceBefore;
            const int n = f.paraFormat.numbering;
            if (n > 0 && n < d->numberings.count && d->numberings.records[n].kind != kNumberingNone)
                f.live.lineFlags |= kLineNumbered;
        }
        int16_t seg[kMaxRowSegments][2];
        int count = 1;
        int32_t nearest = kNoBound;
        const bool wrap = f.wrapActive || FormatterY() < f.dropBottom;
        if (wrap) {
            seg[0][0] = static_cast<int16_t>(f.columnLeft);
            seg[0][1] = static_cast<int16_t>(f.rowRightLimit);
            int32_t y = FormatterY();
            // The free stretches depend on how tall the row is, which is known only after it is
            // filled. The first guess is the height of the starting font, and a retry brings the
            // height actually reached.
            if (estimate < ascent + descent) estimate = ascent + descent;
            count = ComputeRowSegments(seg, &y, estimate, table, &nearest, indent, rightIndent);
            if (count == 0) return 2;
            // A negative count stands for one stretch across the column. The left indent is added
            // when the segment is filled, so only the right edge is adjusted here.
            if (count < 0) {
                count = 1;
                seg[0][1] =
                    static_cast<int16_t>(std::max<int32_t>(f.rowRightLimit - rightIndent, f.columnLeft + indent + 1));
            }
            if (y != FormatterY()) SetFormatterY(y);
            p->flags |= kParaNarrowed;
        } else {
            seg[0][0] = static_cast<int16_t>(std::max<int32_t>(0, f.columnLeft + indent));
            seg[0][1] = static_cast<int16_t>(std::max<int32_t>(seg[0][0] + 1, f.rowRightLimit - rightIndent));
        }
        f.live.lineFlags |= static_cast<uint16_t>(kLineRowStart | (f.hyphenCounter << kLineHyphenShift));
        if (f.hyphenCounter < 3) f.hyphenCounter++;
        rowAscent = ascent;
        rowDescent = descent;
        // Without wrapping the indent is already part of the segment's left edge. With wrapping it
        // is added to each segment tried until one takes text, and the segments after that start
        // at their own edge.
        bool placed = false, indentUsed = !wrap;
        result = kSegmentFull;
        for (int s = 0; s < count; ++s) {
            // Kept so that a segment which takes nothing hands its flags on. The row start and
            // numbering flags then land on the first record that really exists.
            const uint16_t flagsBefore = f.live.lineFlags | kLineSegmentStart;
            Paragraph* segmentParagraph = f.live.position.paragraph;
            const uint16_t linesBefore = segmentParagraph->lineCount;
            const int32_t joinsBefore = f.paragraphsJoined;
            f.live.lineFlags = flagsBefore;
            int32_t left = seg[s][0] + (indentUsed ? 0 : indent);
            const int32_t right = seg[s][1];
            // The starting height counts for the first segment only; the others report what they
            // add, and the row takes the largest.
            int32_t segAscent = s == 0 ? ascent : 0, segDescent = s == 0 ? descent : 0;
            if (right > left) {
                const bool narrowed = wrap && count > 1;
                result = FillRowSegment(flow, left, right, f.columnLeft, &segAscent, &segDescent, narrowed);
                while (result == kSegmentJoined) {
                    if (!JoinNextParagraph(flow)) return 2;
                    result = FillRowSegment(flow, left, right, f.columnLeft, &segAscent, &segDescent, narrowed);
                }
                if (f.paragraphRemoved) return RestartAfterRemoval(flow, view);
                if (result == kSegmentFailed) return 2;
            }
            if (!exact) {
                rowAscent = std::max(rowAscent, segAscent);
                rowDescent = std::max(rowDescent, segDescent);
            }
            bool segmentPlaced = segmentParagraph->lineCount != linesBefore;
            auto setEdges = [&](Paragraph* para, int from) {
                for (int i = from; i < para->lineCount; ++i) {
                    para->lines[i].segmentLeft = static_cast<int16_t>(left);
                    para->lines[i].segmentRight = static_cast<int16_t>(right);
                }
            };
            setEdges(segmentParagraph, linesBefore);
            for (int j = joinsBefore; j < f.paragraphsJoined; ++j) {
                segmentPlaced = segmentPlaced || f.joined[j]->lineCount > 0;
                setEdges(f.joined[j], 0);
            }
            if (!segmentPlaced) {
                seg[s][1] = static_cast<int16_t>(left);
                f.live.lineFlags = flagsBefore;
            } else {
                placed = true;
                indentUsed = true;
                f.live.lineFlags &= static_cast<uint16_t>(~kRowSegmentFlags);
            }
            // After a paragraph end or a line break the remaining stretches stay empty.
            if (result != kSegmentFull) break;
        }
        if (retry < kMaxRowRetries && wrap) {
            // No stretch took even one word, so the row is tried again from its start at the next
            // height where the free space changes.
            if (!placed && nearest != kNoBound) {
                f.live = f.saved;
                SetFormatterY(nearest);
                continue;
            }
            // The row came out taller than the stretches were computed for and might run into an
            // object. It is filled again for the real height: a guess of 240 becomes 400 when a
            // word that tall appears. y is kept, as wrapping may already have moved the row down.
            // The estimate only grows, and the retry limit ends the loop in any case.
            if (rowAscent + rowDescent > estimate) {
                const int32_t y = f.live.y;
                f.live = f.saved;
                f.live.y = y;
                estimate = rowAscent + rowDescent;
                continue;
            }
        }
        break;
    }

    const int32_t y = FormatterY();
    if (table && p->lineCount > f.saved.position.lineIndex) {
        // A row that starts a column below the table's header rows shows them above it.
        const LineRecord& anchor = p->lines[f.saved.position.lineIndex];
        const int32_t headers = RepeatedHeaderSpace(d, p, anchor, y == f.columnTop, f.columnBottom - f.columnTop);
        MarkRepeatedHeader(d, p, anchor, headers > 0);
        spaceAbove += headers;
    }
    const int32_t dropOffset = f.dropDistances[1];
    // A negative offset lifts the initial above the row, and the row's ascent grows by the same
    // amount to make room for it.
    if (f.dropPlaced && dropOffset < 0) rowAscent -= dropOffset;
    const int32_t textHeight = rowAscent + rowDescent;
    // The percentage is rounded to the nearest unit: a height of 275 at 150 gives (41250 + 50) /
    // 100 = 413. An exact spacing ignores the text height and at-least spacing uses it as soon as
    // it is larger.
    int32_t advance;
    if (exact)
        advance = value;
    else if (spacing & kLineSpacingAtLeast)
        advance = std::max(textHeight, value);
    else
        advance = (textHeight * value + 50) / 100;
    // The space below is left out on purpose: a row fits when its text does, even if the space
    // after it would cross the column bottom.
    f.rowBottom = static_cast<uint16_t>(std::min<int32_t>(kNoBound, y + textHeight + spaceAbove));
    // The flow's last paragraph takes no height, so it cannot cause a new page by itself.
    if (!p->next) f.rowBottom = static_cast<uint16_t>(y);
    // The drop initial rises a quarter of its excess over the row and reaches
    // down into the rows below.
    int32_t dropAscent = 0, dropHeight = 0;
    if (f.dropPlaced) {
        // With an initial of ascent 900 beside a row of ascent 300 and no offset, the excess is
        // 600, a quarter of it is 150, and the initial reaches 750 down from the row's text top.
        // rowBottom is extended to match, so that the initial is not cut off at the column bottom.
        const int32_t excess = f.dropAscent - rowAscent;
        dropAscent = dropOffset + f.dropAscent - (excess * 25 + (excess >= 0 ? 50 : -50)) / 100;
        dropHeight = dropAscent + f.dropDistances[3];
        f.dropBottom = y + spaceAbove + dropHeight;
        f.rowBottom = static_cast<uint16_t>(std::min<int32_t>(kNoBound, std::max<int32_t>(f.rowBottom, f.dropBottom)));
    }
    const int32_t rowsBefore = f.live.rowCounter;
    int32_t spaceBelow = 0;
    uint16_t rowFlags = 0;
    Paragraph* last = f.live.position.paragraph;  // differs from p when paragraphs joined the row
    if (result == kSegmentParagraphEnd) {
        rowFlags |= kLineLastRow;
        spaceBelow = EndParagraphRow(flow, last);
        rowFlags |= f.live.lineFlags & kLineBottomBorder;
        f.live.lineFlags &= static_cast<uint16_t>(~kLineBottomBorder);
    } else {
        ContinueParagraphRow();
    }
    if (keepCheck) CheckKeepTarget(flow, p, rowsBefore, y);
    // The notes of the row may need the page laid out again above them.
    if (d->hasNotes && IsMainFlowKind(flow) && NotesOverflow(d)) return 1;
    // These steps depend on their order: RowOverflows reads the table extra set here and the
    // continuation left by the row before, and only then may NoteRowContinuation replace that with
    // this row's own.
    SetTableExtra(flow, p, f.saved.position.lineIndex, p->lineCount);
    const bool overflow = RowOverflows(flow, p, y);
    if (overflow) f.breakFlags |= kBreakOverflow;
    if (!overflow) NoteRowContinuation(flow, p, f.saved.position.lineIndex);
    f.rowAdvance = advance + spaceAbove + spaceBelow;
    // Page and column share one word: page 5 in column 1 gives 0x2005.
    const auto location =
        static_cast<uint16_t>((f.pageIndex & kLinePageIndexMask) | (f.columnIndex << kLineColumnShift));
    auto finishRecords = [&](Paragraph* para, int from) {
        // The paragraphs before the last one of a joined row end in it.
        const uint16_t flags = para == last ? rowFlags : static_cast<uint16_t>(rowFlags | kLineLastRow);
        for (int i = from; i < para->lineCount; ++i) {
            LineRecord& r = para->lines[i];
            r.location = location;
            r.rowTop = static_cast<int16_t>(y);
            r.textTop = static_cast<int16_t>(y + spaceAbove);
            r.flags |= flags;
            r.rowAdvance = static_cast<int16_t>(f.rowAdvance);
            // The spelling bit belongs to the text and survives; the ascent and the overflow bit
            // are written new.
            r.ascent = static_cast<uint16_t>((r.ascent & kAscentSpellContinues) | (rowAscent & kAscentMask) |
                                             (overflow ? kAscentNotFitting : 0));
            r.textHeight = static_cast<int16_t>(textHeight);
        }
    };
    finishRecords(p, f.saved.position.lineIndex);
    // Its height depends on where it stands: never reused elsewhere.
    if (!overflow && f.continuedPages > 0) p->lines[f.saved.position.lineIndex].flags |= kLineVariable;
    for (int j = 0; j < f.paragraphsJoined; ++j) {
        Paragraph* joined = f.joined[j];
        finishRecords(joined, 0);
        // A joined paragraph's first row is never moved alone.
        if (joined->lineCount > 0) joined->lines[0].flags |= kLineVariable;
    }
    // Done after finishRecords, which has just given this record the height of an ordinary one.
    if (f.dropPlaced && f.dropLine < p->lineCount) {
        LineRecord& drop = p->lines[f.dropLine];
        drop.ascent = static_cast<uint16_t>((drop.ascent & ~kAscentMask) | (dropAscent & kAscentMask));
        drop.textHeight = static_cast<int16_t>(dropHeight);
    }
    // Taken from the last joined paragraph, where the next row begins, and not from p.
    f.live.position.lineIndex = last->lineCount;
    f.lastRowPage = f.pageIndex;
    return 0;
}

// Keeps the row's line breaks and only moves its records to the present page, column and y,
// correcting the borders. Anything that could change the breaks or the height sends the row to
// FormatRow instead, after cutting the records back to its start.
int ReuseRow(TextFlow* flow, DocumentView* view, bool keepCheck) {
    FormatterState& f = formatterState;
    Paragraph* p = f.live.position.paragraph;
    TakeLiveParagraphFormat(flow);
    const int first = f.live.position.lineIndex;
    int end = first + 1;
    while (end < p->lineCount && !(p->lines[end].flags & kLineRowStart)) ++end;
    // A row whose successor is not laid out (it was rolled back at a page
    // end) does not tell where its next row starts: it is laid out anew.
    const bool successorMissing = end == p->lineCount && !(p->lines[end - 1].flags & kLineLastRow);
    for (int i = first; i < end; ++i) {
        if ((p->lines[i].flags & kLineVariable) || successorMissing) {
            p->lineCount = static_cast<uint16_t>(first);
            return FormatRow(flow, view, keepCheck);
        }
    }
    const LineRecord& r = p->lines[first];
    int32_t textTopDistance = r.textTop - r.rowTop;
    int32_t advance = r.rowAdvance;
    uint16_t borderFlags = r.flags & (kLineTopBorder | kLineBottomBorder);
    // The paragraph's box may open or close at another row than when the row
    // was made (a page break before it, a neighbour's borders changed).
    const BorderSet* set = ParagraphBorders(flow->document, f.paraFormat.borders);
    if (set && f.live.topBorder != ((borderFlags & kLineTopBorder) != 0)) {
        // Height and text top change by the same amount. If the box now opens here with a top
        // extent of 100 where the row had none before, both grow by 100; in the opposite case they
        // shrink again.
        const int32_t withTop = BorderExtent(&set->top, set->distances[1]);
        const int32_t without = f.live.firstRow && set->between.kind != kBorderNone ? set->distances[1] : 0;
        const int32_t change = f.live.topBorder ? withTop - without : without - withTop;
        textTopDistance += change;
        advance += change;
        borderFlags ^= kLineTopBorder;
    }
    const int32_t y = FormatterY();
    f.rowBottom = static_cast<uint16_t>(std::min<int32_t>(kNoBound, y + r.textHeight + textTopDistance));
    if (!p->next) f.rowBottom = static_cast<uint16_t>(y);
    const bool lastRow = (p->lines[end - 1].flags & kLineLastRow) != 0;
    const int32_t rowsBefore = f.live.rowCounter;
    if (lastRow) {
        // The returned space is not used, because the old advance already contains it; only a
        // change between bottom border and border between has to be made up for below.
        EndParagraphRow(flow, p);
        const bool bottom = (f.live.lineFlags & kLineBottomBorder) != 0;
        if (set && bottom != ((borderFlags & kLineBottomBorder) != 0)) {
            const int32_t change =
                BorderExtent(&set->bottom, set->distances[3]) - BorderExtent(&set->between, set->distances[3]);
            advance += bottom ? change : -change;
            borderFlags ^= kLineBottomBorder;
        }
        f.live.lineFlags &= static_cast<uint16_t>(~kLineBottomBorder);
        f.live.position.offset = p->length;
    } else {
        // The next row's first record tells where it starts, which is why a row without a laid out
        // successor was refused above.
        f.live.position.offset = p->lines[end].textOffset;
        f.live.position.charFormat = p->lines[end].charFormat;
        ContinueParagraphRow();
    }
    f.live.position.lineIndex = static_cast<uint16_t>(end);
    if (keepCheck) CheckKeepTarget(flow, p, rowsBefore, y);
    SetTableExtra(flow, p, first, end);
    const bool overflow = RowOverflows(flow, p, f.saved.y >> 16);
    if (overflow) f.breakFlags |= kBreakOverflow;
    if (!overflow) NoteRowContinuation(flow, p, first);
    f.rowAdvance = advance;
    f.lastRowPage = f.pageIndex;
    const auto location =
        static_cast<uint16_t>((f.pageIndex & kLinePageIndexMask) | (f.columnIndex << kLineColumnShift));
    const bool wasOverflow = (r.ascent & kAscentNotFitting) != 0;
    // Nothing moved and nothing changed, so the records stay untouched.
    if (r.rowTop == y && r.location == location && wasOverflow == overflow && r.rowAdvance == advance &&
        (r.flags & (kLineTopBorder | kLineBottomBorder)) == borderFlags)
        return 0;
    // Line positions include the column's offset and the page's left inset. From column 0 to
    // column 1, with a width of 3000 and a spacing of 300, the shift is (0 - 1) * -3300 = 3300.
    // The insets are compared only if both pages still have a record, since the old page may be
    // gone.
    int32_t dx = 0;
    if (r.location != location) {
        const PageRecord* records = flow->pageRecords;
        const int oldPage = LinePage(r);
        dx = (LineColumn(r) - f.columnIndex) * -(f.columnWidth + f.columnSpacing);
        if (oldPage < flow->pageCount && f.pageIndex < flow->pageCount)
            dx += records[f.pageIndex].insets[0] - records[oldPage].insets[0];
    }
    for (int i = first; i < end; ++i) {
        LineRecord& line = p->lines[i];
        line.location = location;
        line.rowTop = static_cast<int16_t>(y);
        line.textTop = static_cast<int16_t>(y + textTopDistance);
        line.rowAdvance = static_cast<int16_t>(advance);
        line.flags = static_cast<uint16_t>((line.flags & ~(kLineTopBorder | kLineBottomBorder)) | borderFlags);
        line.ascent = static_cast<uint16_t>((line.ascent & ~kAscentNotFitting) | (overflow ? kAscentNotFitting : 0));
        line.x = static_cast<int16_t>(line.x + dx);
        line.segmentLeft = static_cast<int16_t>(line.segmentLeft + dx);
        line.segmentRight = static_cast<int16_t>(line.segmentRight + dx);
    }
    return 0;
}

// Finds out whether a drop initial further up reaches down to the live row, after layout resumes
// in the middle of a page. It walks back through paragraphs that began on this page and column,
// stops at the nearest one with an initial and takes its extent from its first record. The result
// is 1 on every path; dropBottom stays 0 when none was found.
int RestoreDropInitial(Document* document) {
    FormatterState& f = formatterState;
    Paragraph* live = f.live.position.paragraph;
    f.dropBottom = 0;
    for (Paragraph* p = live; p; p = p->previous) {
        // When the live row is the paragraph's first, the records still there come from an earlier
        // layout, so their place and size are not used.
        const bool liveFirstRow = p == live && f.live.position.lineIndex == 0;
        if (!liveFirstRow && p->lineCount > 0 &&
            (LinePage(p->lines[0]) != f.pageIndex || LineColumn(p->lines[0]) != f.columnIndex))
            return 1;
        if (!p->next || !ValidParaFormat(document, p->paraFormat) ||
            !DropInitialOf(document, document->paraFormats.records[p->paraFormat]))
            continue;
        if (liveFirstRow || p->lineCount == 0) return 1;
        const LineRecord& first = p->lines[0];
        f.dropRight = first.x + first.width;
        f.dropBottom = first.textTop + first.textHeight;
        return 1;
    }
    return 1;
}

// Looks for the record that holds the cursor's offset among the given ones of p, and derives the
// cursor's place on the page from it. Returns 0 and leaves the cursor as it was when none does, so
// that a later row can claim it.
int LocateCursorInRows(CursorState* cursor, TextFlow* flow, Paragraph* p, int first, int count) {
    const TextPosition& at = cursor->position;
    if (at.paragraph != p) return 0;
    const FormatterState& f = formatterState;
    if (cursor->state != 0 && at.offset < p->lines[first].textOffset && first > 0) return 0;
    for (int i = first; i < first + count; ++i) {
        const LineRecord& r = p->lines[i];
        const int end = r.textOffset + (r.textLength == kLineOpen ? p->length - r.textOffset : r.textLength);
        const bool nextLater = i + 1 >= p->lineCount || p->lines[i + 1].textOffset > at.offset;
        // An offset right at a record's end goes to the next record if that one starts there,
        // otherwise to this one. For a record ending at 10, offset 10 stays here when the next
        // begins at 12 behind a code, and moves on when it begins at 10. Before a line break it
        // stays as well.
        const bool inside = at.offset < end || end >= p->length ||
                            (at.offset == end && (nextLater || (end < p->length && p->text[end] == kCharLineBreak)));
        if (!inside || at.offset < r.textOffset) continue;
        // The x values are final only after alignment, and the cursor's x is taken from them.
        if (!(r.flags & kLineAligned)) AlignLineSegment(flow, p, i);
        cursor->state = 1;
        cursor->position.ordinal = p->ordinal;
        cursor->position.lineIndex = static_cast<uint16_t>(i);
        cursor->position.column = static_cast<int16_t>(at.offset - r.textOffset);
        cursor->position.charFormat = r.charFormat;
        cursor->lineTop = r.textTop;
        cursor->lineHeight = r.textHeight;
        cursor->pageRecord = LinePage(r);
        int32_t x = r.x + XOffsetInRecord(flow->document, p, i, at.offset - r.textOffset);
        const int32_t width = flow->pageRecords[LinePage(r) < flow->pageCount ? LinePage(r) : 0].textWidth;
        if (x > width) x = width;
        if (x < 0) x = kNoBound;
        cursor->x = static_cast<int16_t>(x);
        cursor->rememberedX = cursor->x;
        cursor->spare = kNoBound;
        (void)f;
        return 1;
    }
    return 0;
}

// Does one step: lays out the row at the live position, places its objects and the cursor, and
// moves the live position behind it, into the next paragraph when this one ended. When the row
// overflows, y is not advanced and breakFlags says so; the caller then breaks and lays the row out
// again.
int FormatParagraph(TextFlow* flow, DocumentView* view, bool visible) {
    FormatterState& f = formatterState;
    (void)visible;
    f.saved = f.live;
    // Only these two flags carry over from the row before, because a row can begin inside a
    // field's result.
    f.live.lineFlags &= kLineNotText | kLineVariable;
    f.breakFlags = 0;
    f.paragraphEnded = 0;
    f.rowHasObject = 0;
    if ((f.flow != flow || flow->formatState == kFlowQueued) && !BeginFlowFormatting(flow)) return 2;
    // Taken again because the flags were masked and the flow may have begun anew; a retry must
    // return to exactly this state.
    f.saved = f.live;
    Document* d = flow->document;
    Paragraph* p = f.live.position.paragraph;
    if (p->section < d->sections.count) d->sections.records[p->section].flags |= kSectionInUse;
    const bool otherBlock = !IsMainFlowKind(flow) && f.live.position.lineIndex < p->lineCount &&
                            LinePage(p->lines[f.live.position.lineIndex]) != f.pageIndex;
    // Old records are worth keeping only if nothing around the row can alter its breaks. Cutting
    // them here makes the choice below fall to FormatRow.
    if ((p->flags & (kParaRelayout | kParaHasMarks)) || f.wrapActive || f.dropCharFormat >= 0 || otherBlock) {
        if (p->lineCount > f.live.position.lineIndex) p->lineCount = f.live.position.lineIndex;
        p->flags &= static_cast<uint16_t>(~kParaRelayout);
    }
    f.segmentCount = 1;
    f.segments[0][0] = static_cast<int16_t>(f.columnLeft);
    f.segments[0][1] = static_cast<int16_t>(f.rowRightLimit);
    const int first = f.live.position.lineIndex;
    f.paragraphsJoined = 0;
    f.joinPending = 0;
    f.forcedOverflow = 0;
    const int result = first >= p->lineCount ? FormatRow(flow, view, true) : ReuseRow(flow, view, true);
    if (result != 0) return result;
    // The row's records: from `first` in p, and from the start in each
    // paragraph joined into it, up to the live position in the last one.
    auto rowPart = [&](int k, Paragraph** para, int* from, int* count) {
        // With joins the live line index belongs to the last joined paragraph, so p's share runs
        // to its last record.
        if (k == 0) {
            *para = p;
            *from = first;
            *count = p->lineCount > first ? (f.paragraphsJoined ? p->lineCount : f.live.position.lineIndex) - first : 0;
        } else {
            *para = f.joined[k - 1];
            *from = 0;
            *count = (*para)->lineCount;
        }
    };
    for (int k = 0; k <= f.paragraphsJoined; ++k) {
        Paragraph* para;
        int from, count;
        rowPart(k, &para, &from, &count);
        // Set only while a row is built: records with objects are variable, so a reused row has
        // none. Alignment comes first because the object is placed at the record's final x.
        if (f.rowHasObject) {
            for (int i = from; i < from + count; ++i) {
                LineRecord& r = para->lines[i];
                if (!(r.flags & kLineAligned)) AlignLineSegment(flow, para, i);
                if (!(r.flags & kLineObject)) continue;
                DocObject* object = ReadObjectAnchor(d, para->text + r.textOffset, para->length - r.textOffset);
                if (object && !PlaceInlineObject(flow, object, para, &r)) return 2;
            }
        }
        if (view && view->currentFlow == flow && count > 0) {
            if (LocateCursorInRows(&view->cursor, flow, para, from, count)) f.cursorLocated = 1;
            if (view->selectionKind == kSelectionText) LocateCursorInRows(&view->anchor, flow, para, from, count);
        }
    }
    // y holds whole units in its upper 16 bits, hence the shift. A row that overflowed does not
    // move it, since its place is not settled yet.
    if (!(f.breakFlags & kBreakOverflow) && p->next) f.live.y += (f.rowAdvance << 16) + f.paragraphGap;
    // Layout can be taken up again at the start of this row.
    flow->restartPosition = f.saved.position;
    const int32_t rowFlags = f.breakFlags;
    if (f.paragraphEnded && !NextParagraphStep(flow, true)) return 2;
    // The note counter rises only when the row brought in notes, so other rows leave the footnote
    // area as it is.
    if (f.live.noteCounter > f.saved.noteCounter && d->notePlacement == 0) UpdateFootnoteArea(d);
    // A row that does not fit is laid out again in its new place, and the
    // next paragraph's step with it; that step's breaks, above all a paragraph
    // moving whole, must not pass for a keep decision of this row.
    if (rowFlags & kBreakOverflow) f.breakFlags = rowFlags;
    // Once the rows are below the initial it is forgotten, and the next rows use the full width
    // again.
    if (FormatterY() >= f.dropBottom) f.dropBottom = 0;
    return 0;
}
