/*
 * Finds tab positions, places the text that follows a tab, breaks a word with a hyphen and turns a
 * byte count in a record into an x. HyphenateLineEnd works on the last records of the paragraph
 * and asks XOffsetInRecord where the new break lies. XOffsetInRecord in turn gets the share of
 * each blank in a justified record from JustifySpaceExtra, which works it out again from the
 * record's width and text.
 */
#include "layout/formatter/tabs_hyphenation.h"

#include <array>
#include <cwctype>

#include "base/text/strings.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "language/language.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/formatter_state.h"

namespace {

constexpr int kMaxHyphenatedLetters = 127;
constexpr uint8_t kOpeningMarks[] = {'(', '[', '{', 130, 132, 139, 145, 147, 155, 171, 187};

bool IsOpeningMark(uint8_t c) {
    for (uint8_t m : kOpeningMarks) {
        if (m == c) return true;
    }
    return false;
}

// std::iswalpha answers by the C locale in force; IsLetter keeps the first answers, so a later
// change of locale has no effect on it.
bool ConvertedIsLetter(uint8_t c) {
    char ch = static_cast<char>(c);
    WCHAR wide = 0;
    NarrowToWide(0, &ch, 1, &wide, 1);
    return std::iswalpha(static_cast<wint_t>(wide)) != 0;
}

// Asked for every letter of every word that crosses a row's end: the answers
// of the code page are kept in a table.
bool IsLetter(uint8_t c) {
    static const auto letters = [] {
        std::array<bool, 256> table{};
        for (int i = 0; i < 256; ++i) table[i] = ConvertedIsLetter(static_cast<uint8_t>(i));
        return table;
    }();
    return letters[c];
}

void MoveRecords(Paragraph* p, int first, int32_t shift) {
    for (int i = first; i < p->lineCount; ++i) p->lines[i].x = static_cast<int16_t>(p->lines[i].x + shift);
}

uint16_t RecordLength(const Paragraph* p, const LineRecord& r) {
    return r.textLength == kLineOpen ? static_cast<uint16_t>(p->length - r.textOffset) : r.textLength;
}

}  // namespace

// The first stop beyond x wins, so the set's stops have to stand in ascending order. An index
// outside the table takes set 0.
int32_t FindTabStop(const Document* document, int tabSet, int32_t x, int32_t left, int32_t indent, uint8_t* kind,
                    uint8_t* leader) {
    const TabStopSet& set = document->tabSets.records[(tabSet >= 0 && tabSet < document->tabSets.count) ? tabSet : 0];
    const int32_t d = x - left;
    *kind = kTabLeft;
    *leader = 0;
    for (int i = 0; i < set.count && set.stops; ++i) {
        const TabStop& stop = set.stops[i];
        if (stop.position <= d) continue;
        // The left indent acts as a left tab without leader when it comes before the next stop:
        // 100 into the column, with an indent of 300 and a stop at 500, the result is 300 into the
        // column.
        if (d < indent && indent < stop.position) return left + indent;
        *kind = stop.kind;
        *leader = stop.leader;
        const int32_t at = left + stop.position;
        return at > kNoBound ? kNoBound : at;
    }
    if (d < indent) return left + indent;
    const int32_t interval = set.defaultDistance;
    if (interval <= 0) return x;
    // The result lies past d even when d is on a multiple: with an interval of 100, 200 gives 300
    // and -50 gives 0. Negative d needs its own form because integer division rounds towards zero.
    const int32_t next = d >= 0 ? (d / interval + 1) * interval : (d + 1) / interval * interval;
    const int32_t at = next + left;
    return at > kNoBound ? kNoBound : at;
}

// Shifts the records from first to the paragraph's end, so the run has to be the last one laid
// out. A run too wide for its tab stays where it is, since placing it would push it left over the
// text before.
int32_t AlignTabRun(Paragraph* p, int first, int kind, int32_t tab, int32_t decimalX, int32_t, int32_t x) {
    if (first >= p->lineCount) return x;
    switch (kind) {
        case kTabRight:
            if (x >= tab) return x;
            MoveRecords(p, first, tab - x);
            return tab;
        case kTabCentred: {
            // With the tab at 500 and a run from 400 to 460, half the width is 30, so the run
            // moves by 70 to 470 and ends at 530.
            const int32_t e = p->lines[first].x;
            if (x >= 2 * tab - e) return x;
            const int32_t half = (x - e) / 2;
            MoveRecords(p, first, tab - half - e);
            return tab + half;
        }
        case kTabDecimal:
            if (decimalX != 0 || x >= tab) return x;
            MoveRecords(p, first, tab - x);
            return tab;
        default:
            return x;
    }
}

int HyphenateLineEnd(Document* document, Paragraph* p, uint16_t* breakAt, uint16_t end, int32_t overshoot, int cf) {
    const auto* text = reinterpret_cast<const uint8_t*>(p->text);
    if (end >= p->length || text[end] == 0) return 0;
    // Take the overshoot and the hyphen back from the overflowing character.
    int32_t remaining = overshoot + MeasuredWidth('-');
    int reach = end;  // letters before `reach` may stay on the row
    // An overshoot of 30 and a hyphen of 40 need 70 units back, so with letters 50 wide two are
    // given up. A code byte on the way ends the attempt.
    while (remaining > 0 && reach - 1 > *breakAt) {
        const uint8_t c = text[reach - 1];
        if (c < 5) return 0;
        remaining -= MeasuredWidth(c);
        --reach;
    }
    // Scan the word: codes inside it or other interruptions give up.
    int at = *breakAt;
    if (at < p->length && text[at] == kCodeField && FieldKind(p->text + at) == kFieldSpellingMark)
        at += FieldDataLength(p->text + at) + kFieldOverhead;
    while (at < p->length && IsOpeningMark(text[at])) ++at;
    const int wordStart = at;
    char word[kMaxHyphenatedLetters + 1];
    int letters = 0;
    bool afterCode = false;
    while (at < p->length) {
        const uint8_t c = text[at];
        if (c == kCodeAttribute) {
            at += kAttributeCodeLength;
            afterCode = letters > 0;
            continue;
        }
        if (c == kCodeField && FieldKind(p->text + at) == kFieldSpellingMark) {
            at += FieldDataLength(p->text + at) + kFieldOverhead;
            continue;
        }
        if (c < 5) return 0;
        if (!IsLetter(c)) {
            if (letters == 0 || (afterCode && c != ' ')) return 0;
            break;
        }
        if (afterCode || letters == kMaxHyphenatedLetters) return 0;
        word[letters++] = static_cast<char>(c);
        ++at;
    }
    word[letters] = 0;
    int limit = reach - wordStart;
    // At least one letter moves to the next row, and at least one stays.
    if (limit >= letters) limit = letters - 1;
    if (limit < 1) return 0;
    const int before = Hyphenate(word, limit, GetCharFormatLanguage(document, cf));
    if (before <= 0 || before > limit) return 0;
    const auto newBreak = static_cast<uint16_t>(wordStart + before);
    while (p->lineCount > 1 && p->lines[p->lineCount - 1].textOffset > newBreak) --p->lineCount;
    LineRecord& last = p->lines[p->lineCount - 1];
    // Only the paragraph's first record can still begin after the new break here, as the loop
    // above never drops it.
    if (newBreak < last.textOffset) return 0;
    const int32_t x = last.x + XOffsetInRecord(document, p, p->lineCount - 1, newBreak - last.textOffset);
    // Reopened for CloseLineRecord, which gets the new end offset and an x that includes the
    // hyphen.
    last.textLength = kLineOpen;
    CloseLineRecord(p, x + MeasuredWidth('-'), newBreak, kLineHyphen);
    *breakAt = newBreak;
    return 1;
}

// The reverse of JustifyRow: the width beyond the text and the hyphen is divided among the blanks,
// so 20 units over 4 blanks give 5 << 16. The record's font has to be selected first, as
// XOffsetInRecord does. Blanks at the end of a segment are left out, as they took no share when it
// was spread.
uint32_t JustifySpaceExtra(const char* text, const LineRecord* r, bool lastOfParagraph, bool endsSegment, int* count) {
    int n = r->textLength == kLineOpen ? 0 : r->textLength;
    int32_t w = r->width;
    const char* t = text + r->textOffset;
    if (lastOfParagraph || endsSegment) {
        while (n > 0 && t[n - 1] == ' ') {
            --n;
            w -= MeasuredWidth(' ');
        }
    }
    int32_t natural = (r->flags & kLineHyphen) ? MeasuredWidth('-') : 0;
    uint32_t spaces = 0;
    for (int i = 0; i < n; ++i) {
        natural += MeasuredWidth(static_cast<uint8_t>(t[i]));
        spaces += t[i] == ' ';
    }
    if (count) *count = n;
    if (spaces == 0 || w <= natural) return 0;
    return (static_cast<uint32_t>(w - natural) << 16) / spaces;
}

int32_t XOffsetInRecord(Document* document, const Paragraph* p, int lineIndex, int k) {
    const LineRecord& r = p->lines[lineIndex];
    if (r.flags & kLineObject) return k > 0 ? r.width : 0;
    if (r.textOffset + RecordLength(p, r) > p->length) return r.width;
    if (!SelectCharFormatFont(document, r.charFormat, document->fontContext)) return 0;
    uint32_t extra = 0;
    int n = k;
    if (r.flags & kLineJustified) {
        const bool last = lineIndex == p->lineCount - 1;
        const bool endsSegment = last || (p->lines[lineIndex + 1].flags & kLineSegmentStart);
        extra = JustifySpaceExtra(p->text, &r, last, endsSegment, &n);
    }
    int32_t x = 0;
    uint32_t spaces = 0;
    const char* t = p->text + r.textOffset;
    for (int i = 0; i < k; ++i) {
        const auto c = static_cast<uint8_t>(t[i]);
        if (c == kCodeAttribute) {
            // An attribute code takes bytes but no width; the loop's own increment makes up the
            // last byte.
            i += kAttributeCodeLength - 1;
            continue;
        }
        x += MeasuredWidth(c);
        if (c == ' ' && i < n) ++spaces;
    }
    return x + static_cast<int32_t>((kHalfFixed + uint64_t{extra} * spaces) >> 16);
}
