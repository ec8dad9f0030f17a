/*
 * Gives the records of one row segment their final x and width. AlignLineSegment stretches records
 * ended by a tab to the next record, measures the text after the last tab with RowContentRight,
 * and then shifts it right, centres it or hands it to JustifyRow. A right-aligned or centred
 * segment with a tab stays put, and a justified one is spread only after its last tab. Each record
 * is flagged kLineAligned, which the border drawing tests before it asks for alignment.
 */
#include "layout/formatter/segment_alignment.h"

#include "base/files/little_endian.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/formatter_state.h"

namespace {

constexpr int kParagraphMark = 182;
constexpr int kLineBreakMark = 172;

// An open record stores no length: its text runs to the end of the paragraph.
uint16_t RecordLength(const Paragraph* p, const LineRecord& r) {
    return r.textLength == kLineOpen ? static_cast<uint16_t>(p->length - r.textOffset) : r.textLength;
}

// 0 leaves the row where it was set. The main flow of an outline document gets it whatever its
// format says, and so does a paragraph whose format index is invalid.
int Alignment(const TextFlow* flow, const Paragraph* p) {
    const Document* d = flow->document;
    if (d->kind == kDocumentOutline && (flow->flags & kFlowKindMask) == kFlowMain) return 0;
    if (!ValidParaFormat(d, p->paraFormat)) return 0;
    return d->paraFormats.records[p->paraFormat].flags & kParaAlignMask;
}

}  // namespace

int32_t RowContentRight(TextFlow* flow, Paragraph* p, int index, int* contentLength) {
    const LineRecord& r = p->lines[index];
    int32_t right = r.x + r.width;
    int length = r.textLength;
    const bool lastOfSegment = index == p->lineCount - 1 || (p->lines[index + 1].flags & kLineSegmentStart);
    Document* d = flow->document;
    // Blanks and marks are taken off only at a segment's end and with the record's font selected,
    // since they are measured in it. When the font cannot be selected, the full width counts.
    if (lastOfSegment && SelectCharFormatFont(d, r.charFormat, d->fontContext)) {
        const bool open = r.textLength == kLineOpen;
        const bool atEnd = open ? index == p->lineCount - 1 : r.textOffset + r.textLength == p->length;
        length = RecordLength(p, r);
        if (!open || atEnd) {
            int end = r.textOffset + length;
            if (atEnd && end >= 3 && static_cast<uint8_t>(p->text[end - 1]) == kCodeField) {
                // The content ends inside a field's result text.
                const int dataLength = GetU16LE(p->text + end - 3);
                // Goes back over the blanks that end the field's data, at most dataLength - 1 of
                // them; the content length stays as it is.
                for (int i = end - 4, n = 0; i >= 0 && n < dataLength - 1 && p->text[i] == ' '; --i, ++n)
                    right -= MeasuredWidth(' ');
            } else {
                while (length > 0 && p->text[end - 1] == ' ') {
                    right -= MeasuredWidth(' ');
                    --length;
                    --end;
                }
            }
        }
        // A line-break record ends right before its 0x0A, as the run drawing sees it.
        const int after = r.textOffset + RecordLength(p, r);
        if (atEnd)
            right -= MarkWidth(kParagraphMark);
        else if (Alignment(flow, p) != 3 && after < p->length && p->text[after] == kCharLineBreak)
            right -= MarkWidth(kLineBreakMark);
    }
    if (contentLength) *contentLength = length == kLineOpen ? RecordLength(p, r) : length;
    return right;
}

// Shares the free width among the blanks in 16.16 fixed point. With 10 units over 3 blanks the
// step is 218453, about 3.33 units; three steps add up to 655359, just short of 10, and kHalfFixed
// in the start position lifts the sum to 10. Blanks past lastLength in the last record take no
// share.
void JustifyRow(Paragraph* p, int first, int lastRelative, int32_t contentWidth, int lastLength) {
    LineRecord* lines = p->lines + first;
    const int32_t extra = lines[0].segmentRight - lines[0].x - contentWidth;
    if (extra <= 0) return;
    uint32_t blanks = 0;
    for (int i = 0; i <= lastRelative; ++i) {
        const int n = i == lastRelative ? lastLength : RecordLength(p, lines[i]);
        for (int k = 0; k < n; ++k) blanks += p->text[lines[i].textOffset + k] == ' ';
    }
    if (blanks == 0) return;
    const uint32_t step = (static_cast<uint32_t>(extra) << 16) / blanks;
    int64_t position = (int64_t{lines[0].x} << 16) + kHalfFixed;
    for (int i = 0; i <= lastRelative; ++i) {
        LineRecord& r = lines[i];
        const int32_t oldWidth = r.width;
        r.x = static_cast<int16_t>(position >> 16);
        int64_t running = position;
        const int n = i == lastRelative ? lastLength : RecordLength(p, r);
        for (int k = 0; k < n; ++k) {
            if (p->text[r.textOffset + k] == ' ') running += step;
        }
        // x plus width gives exactly the next record's x, because both are cut from the same
        // running position; rounding each width by itself could open gaps.
        r.width = static_cast<int16_t>((running >> 16) + oldWidth - (position >> 16));
        r.flags |= kLineJustified;
        position = running + (int64_t{oldWidth} << 16);
    }
}

void AlignLineSegment(TextFlow* flow, Paragraph* p, int index) {
    int end = index + 1;
    while (end < p->lineCount && !(p->lines[end].flags & kLineSegmentStart)) ++end;
    int first = index;
    for (int i = index; i < end; ++i) {
        LineRecord& r = p->lines[i];
        // Records ended by a tab reach to the next record; the segment's own
        // end (a line break or the paragraph end) is no tab.
        if ((r.flags & kLineEndsAtMark) && i + 1 < end) {
            r.width = static_cast<int16_t>(p->lines[i + 1].x - r.x);
            first = i + 1;
        }
        r.flags |= kLineAligned;
    }
    const bool hasTab = first != index;
    const int last = end - 1;
    int lastLength = 0;
    int32_t contentWidth = RowContentRight(flow, p, last, &lastLength) - p->lines[last].x;
    for (int i = first; i < last; ++i) contentWidth += p->lines[i].width;
    int32_t x;
    switch (Alignment(flow, p)) {
        case 1:
            if (hasTab) return;
            x = p->lines[first].segmentRight - contentWidth;
            break;
        case 2:
            if (hasTab) return;
            x = (p->lines[first].segmentLeft + p->lines[first].segmentRight - contentWidth) / 2;
            break;
        case 3:
            // The paragraph's last row keeps its natural spacing.
            if ((p->lines[first].flags & kLineLastRow) && end == p->lineCount) return;
            JustifyRow(p, first, last - first, contentWidth, lastLength);
            return;
        default:
            return;
    }
    for (int i = first; i < end; ++i) {
        p->lines[i].x = static_cast<int16_t>(x);
        x += p->lines[i].width;
    }
}
