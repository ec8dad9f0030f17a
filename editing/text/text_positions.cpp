/*
 * Moves a text position through a flow by character, word, row and paragraph, and converts between
 * positions, offsets, formats and window points. A position names its place twice, as an offset
 * into the paragraph's text and as a line record with a column, so moves by record need a laid-out
 * paragraph. The word and row moves build on the character and paragraph moves and act on their
 * combined result flags. The functions that skip codes change the offset but not the record, which
 * ResolvePositionLine can find again. PositionFromPoint formats as far as it must, picks a record
 * and leaves the column to MoveToRowX.
 */
#include "editing/text/text_positions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "layout/formatter/attribute_codes.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/tabs_hyphenation.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/codepage.h"

namespace {

// MoveCharRight crosses records with this flag in one step, from the current record through all
// that go on the same run.
constexpr uint16_t kContinuation = kLineNotText;
constexpr uint16_t kRunStart = kLineVariable;
// The end of a record with this flag is a stop of its own. Without it, the end is the same stop as
// the start of the next record, and the moves and ResolvePositionLine choose the next record.
constexpr uint16_t kOwnStop = kLineEndsAtMark;
constexpr uint16_t kHiddenParagraph = 0x0020;  // second flag word
constexpr uint16_t kLetterOrDigit = C1_ALPHA | C1_UPPER | C1_LOWER | C1_DIGIT;
// The two word steps count this byte as part of a word, whatever IsWordCharacter says of it.
// MoveToWordStart and MoveToWordEnd do not make this exception.
constexpr uint8_t kWordStepLetter = 0x80;

// An open record stores no length of its own and runs to the end of the paragraph: with textOffset
// 30 in a paragraph of 40 bytes it counts 10.
int RecordLength(const Paragraph* p, const LineRecord& r) {
    return r.textLength == kLineOpen ? p->length - r.textOffset : r.textLength;
}

// The line index must name an existing record, so callers have to deal with a paragraph without
// records first.
LineRecord& RecordOf(const TextPosition* position) { return position->paragraph->lines[position->lineIndex]; }

bool Continues(const LineRecord& r) { return (r.flags & kContinuation) != 0; }
// A continuation record that goes on a run started earlier.
bool RunGoesOn(const LineRecord& r) { return (r.flags & (kContinuation | kRunStart)) == kContinuation; }

int LastLine(const Paragraph* p) { return p->lineCount - 1; }

void PlaceAtStart(TextPosition* position, int index) {
    const LineRecord& r = position->paragraph->lines[index];
    position->lineIndex = static_cast<uint16_t>(index);
    position->column = 0;
    position->offset = r.textOffset;
    position->charFormat = r.charFormat;
}

// Takes the format of the record it ends, even where the same offset also starts the next record
// with another format.
void PlaceAtEnd(TextPosition* position, int index) {
    const LineRecord& r = position->paragraph->lines[index];
    const int length = RecordLength(position->paragraph, r);
    position->lineIndex = static_cast<uint16_t>(index);
    position->column = static_cast<int16_t>(length);
    position->offset = static_cast<uint16_t>(r.textOffset + length);
    position->charFormat = r.charFormat;
}

// The position at the start of a paragraph: its first record's offset and
// format, or 0 and 0 while it has no line records.
void EnterParagraph(TextPosition* position, Paragraph* paragraph) {
    position->paragraph = paragraph;
    position->ordinal = paragraph->ordinal;
    position->lineIndex = 0;
    position->column = 0;
    const bool laidOut = paragraph->lineCount > 0;
    position->offset = laidOut ? paragraph->lines[0].textOffset : 0;
    position->charFormat = laidOut ? paragraph->lines[0].charFormat : 0;
}

bool InOutlineView(const TextFlow* flow) { return flow->document->kind == kDocumentOutline; }
bool Hidden(const Paragraph* p) { return (p->flags2 & kHiddenParagraph) != 0; }

bool IsBlank(uint8_t c) { return c == ' ' || (c >= 9 && c <= 13); }

// An object anchor of a text frame or of a check box or drop-down list,
// before which the word steps stop.
bool StopsWordStep(Document* document, const Paragraph* p, uint16_t offset) {
    if (offset >= p->length || static_cast<uint8_t>(p->text[offset]) != kCodeAnchor) return false;
    const DocObject* object = ReadObjectAnchor(document, p->text + offset, p->length - offset);
    return object &&
           (object->kind == kObjectTextFrame || object->kind == kObjectCheckBox || object->kind == kObjectDropDown);
}

// Reading at or past the end gives 0, which is no word character, so the word loops need no length
// test of their own to stop at the paragraph end.
uint8_t ByteAt(const Paragraph* p, uint16_t offset) {
    return offset < p->length ? static_cast<uint8_t>(p->text[offset]) : 0;
}

// The unit length is tested before the kind, so FieldKind looks only at a field that
// InlineUnitLength accepts within the text.
bool IsSpellingMarkAt(const char* text, uint16_t length, uint16_t at) {
    return static_cast<uint8_t>(text[at]) == kCodeField && InlineUnitLength(text + at, length - at) != 0 &&
           FieldKind(text + at) == kFieldSpellingMark;
}

// Applies the attribute codes of text[from, to) to a copy of the paragraph
// default format and interns the result; -1 on failure.
int FormatAfterCodes(Document* document, const Paragraph* p, uint16_t to, uint16_t* stoppedAt, bool leadingOnly) {
    // A damaged paragraph format index reads as the first format.
    const int paraFormat = ValidParaFormat(document, p->paraFormat) ? p->paraFormat : 0;
    const int base = BaseCharFormatOf(document, -1, paraFormat);
    int hint = base;
    // Works on a copy, because the record in the table may be shared by other text and must not
    // change while codes are applied.
    CharFormat running = document->charFormats.records[base];
    bool applied = false;
    uint16_t at = 0;
    // Only the start of a unit is compared with the limit, so a code that begins before it is
    // applied even if it ends beyond it.
    while (at < to && at < p->length) {
        // The length is tested along with the code byte, so a code cut short by the end of the
        // paragraph is passed over and not applied.
        const bool whole = static_cast<uint8_t>(p->text[at]) == kCodeAttribute &&
                           InlineUnitLength(p->text + at, p->length - at) == kAttributeCodeLength;
        if (whole) {
            hint = ApplyAttributeCode(document, p, p->text + at, &running);
            applied = true;
        } else if (leadingOnly) {
            break;
        }
        at = NextUnitOffset(p->text, p->length, at);
    }
    if (stoppedAt) *stoppedAt = at;
    // Without any code the default format is already in the table, so nothing is interned and this
    // path cannot fail.
    if (!applied) return base;
    running.mixed = 0;
    return InternCharFormat(document, &running, hint);
}

}  // namespace

bool IsWordCharacter(uint8_t byte) { return byte != 0 && WideCharIsType(byte, kLetterOrDigit); }

// Steps to the next stop and reports what it crossed as flags. The end of the last record is a
// stop too, so leaving a paragraph takes one step to its end and another into the next paragraph.
// At the end of the flow the position stays where it is.
int MoveCharRight(TextFlow* flow, TextPosition* position, int allowLast) {
    Paragraph* p = position->paragraph;
    if (p->lineCount == 0) return kMoveFailed;
    const int last = LastLine(p);
    const LineRecord& r = RecordOf(position);
    if (Continues(r)) {
        int i = position->lineIndex + 1;
        while (i <= last && RunGoesOn(p->lines[i])) ++i;
        if (i <= last) {
            PlaceAtStart(position, i);
            return kMoveSameLine;
        }
        // From the start of the run the first step goes only to the end of the paragraph. A
        // position already past column 0 has made that step, so it goes on to the next paragraph.
        const int columnBefore = position->column;
        PlaceAtEnd(position, last);
        if (columnBefore != 0) return kMoveSameLine | NextParagraph(flow, position, allowLast);
        return kMoveSameLine;
    }
    const int length = RecordLength(p, r);
    // Column and offset advance together before the limits are tested. In a last record of length
    // 5, column 4 becomes 5 and stays there as the paragraph end, while column 5 becomes 6 and
    // asks for the next paragraph.
    ++position->column;
    ++position->offset;
    if (position->column < length) return kMoveSameLine;
    if (position->lineIndex == last) {
        if (position->column == length) return kMoveSameLine;
        const int moved = NextParagraph(flow, position, allowLast);
        // NextParagraph leaves the position alone at a boundary, so the step made above has to be
        // taken back, or the column would lie beyond the record.
        if (moved & kMoveBoundary) {
            --position->column;
            --position->offset;
        }
        return kMoveSameLine | moved;
    }
    // Reaching the end of an inner record normally means the start of the next one, which is the
    // same offset. A record with its own stop holds the position here for one more step.
    if ((r.flags & kOwnStop) && position->column == length) return kMoveSameLine;
    PlaceAtStart(position, position->lineIndex + 1);
    return kMoveSameLine | kMoveOtherLine;
}

// The counterpart of MoveCharRight. At the first column of a paragraph it goes to the end of the
// previous visible one, and at the start of the flow it leaves the position unchanged and reports
// the boundary.
int MoveCharLeft(TextFlow* flow, TextPosition* position) {
    Paragraph* p = position->paragraph;
    if (p->lineCount == 0) return kMoveFailed;
    const LineRecord& r = RecordOf(position);
    if (position->column != 0) {
        // An object counts as one step, so its whole length is taken off the column and the offset
        // at once.
        if (r.flags & kLineObject) {
            const int length = RecordLength(p, r);
            position->column = static_cast<int16_t>(position->column - length);
            position->offset = static_cast<uint16_t>(position->offset - length);
        } else {
            --position->column;
            // A column beyond the record's length has no byte of its own. With length 5, going
            // from column 6 to 5 leaves the offset alone, and going from 5 to 4 moves it.
            if (position->column < RecordLength(p, r)) --position->offset;
        }
        return kMoveSameLine;
    }
    if (position->lineIndex == 0) {
        int moved = PreviousParagraph(flow, position);
        if (moved == kMoveOtherParagraph) moved |= ParagraphEnd(flow, position);
        return kMoveSameLine | kMoveOtherLine | moved;
    }
    int line = position->lineIndex - 1;
    const LineRecord& previous = p->lines[line];
    int column;
    // A run is entered from behind at its first record, so the whole of it is crossed in one step.
    if (Continues(previous)) {
        while (line > 0 && !(p->lines[line].flags & kRunStart)) --line;
        column = 0;
    } else {
        const int length = RecordLength(p, previous);
        // The end of the previous record is the stop the position already holds, so the step must
        // go one byte further. With length 10 it lands on column 9, or on 10 if that end is a stop
        // of its own.
        column = (previous.flags & kOwnStop) ? length : length - 1;
    }
    const LineRecord& target = p->lines[line];
    position->lineIndex = static_cast<uint16_t>(line);
    position->column = static_cast<int16_t>(column);
    position->offset = static_cast<uint16_t>(target.textOffset + column);
    position->charFormat = target.charFormat;
    return kMoveSameLine | kMoveOtherLine;
}

namespace {

// Moves back while the byte stepped over is accepted and stays within the paragraph. Each step is
// tried on a copy first, so the step that fails or is refused leaves no trace. Returns 1 if the
// position moved.
template <typename Accept>
int StepBackWhile(TextFlow* flow, TextPosition* position, Accept accept) {
    const Paragraph* start = position->paragraph;
    int moved = 0;
    for (;;) {
        TextPosition copy = *position;
        if (MoveCharLeft(flow, &copy) & (kMoveBoundary | kMoveOtherParagraph)) break;
        // Records that are not plain text are passed without asking, as their bytes are not
        // characters to be judged.
        if (!Continues(RecordOf(&copy)) && !accept(ByteAt(start, copy.offset))) break;
        *position = copy;
        moved = 1;
    }
    return moved;
}

}  // namespace

int MoveToWordStart(TextFlow* flow, TextPosition* position) {
    return StepBackWhile(flow, position, [](uint8_t c) { return IsWordCharacter(c); });
}

// Stops after the nearest blank, so unlike MoveToWordStart it also passes punctuation.
int MoveToRunStart(TextFlow* flow, TextPosition* position) {
    return StepBackWhile(flow, position, [](uint8_t c) { return !IsBlank(c); });
}

int MoveToWordEnd(TextFlow* flow, TextPosition* position) {
    int moved = 0;
    while (IsWordCharacter(ByteAt(position->paragraph, position->offset)) || Continues(RecordOf(position))) {
        const int result = MoveCharRight(flow, position, 0);
        moved = 1;
        if (result & (kMoveBoundary | kMoveOtherParagraph)) break;
    }
    return moved;
}

// Passes the rest of the current word, then everything up to the next word, and stops on its first
// character. In "ab  cd" it goes from offset 0 to 4. It also stops on entering another paragraph,
// at the flow's end and before the objects named by StopsWordStep.
int MoveWordRight(TextFlow* flow, TextPosition* position) {
    Document* document = flow->document;
    TextPosition copy = *position;
    bool inWord = true;
    int passed = 0;
    int result = 0;
    auto wordChar = [](uint8_t c) { return c == kWordStepLetter || IsWordCharacter(c); };
    for (;;) {
        // Bytes below 4, among them the 0 read at the paragraph end, are stepped over before the
        // test, so from the end of a paragraph the move goes straight into the next one.
        if (ByteAt(copy.paragraph, copy.offset) < 4) {
            result = MoveCharRight(flow, &copy, 0);
            if (result & (kMoveBoundary | kMoveOtherParagraph)) break;
        }
        const uint8_t c = ByteAt(copy.paragraph, copy.offset);
        if (wordChar(c)) {
            // A word character counts as the next word only after something else has been seen.
            // Before that it still belongs to the word the move began in.
            if (!inWord) break;
        } else {
            inWord = false;
        }
        result = MoveCharRight(flow, &copy, 0);
        if (result & (kMoveBoundary | kMoveOtherParagraph)) break;
        if (StopsWordStep(document, copy.paragraph, copy.offset)) break;
        passed = 1;
    }
    *position = copy;
    return result | passed;
}

// Moves back to the start of the nearest word, across paragraphs if needed. The start shows only
// once the step goes one too far, so the position before that step is kept: in "ab  cd" from
// offset 6 it reads the blank at 3 and places at 4.
int MoveWordLeft(TextFlow* flow, TextPosition* position) {
    Document* document = flow->document;
    TextPosition copy = *position;
    bool seenWord = false;
    int steps = 0;
    for (;;) {
        const TextPosition previous = copy;
        const int result = MoveCharLeft(flow, &copy);
        if (result & kMoveBoundary) {
            // If the very first step meets the boundary, the position stays as it was and the
            // caller gets the flag. After at least one good step the flow start itself counts as
            // the word start.
            if (result == kMoveFailed || steps == 0) return result;
            *position = previous;
            return kMovePlaced;
        }
        // The end of a previous paragraph reads as 0, so a word that begins a paragraph ends the
        // search there and does not join with the text before it.
        const uint8_t c = ByteAt(copy.paragraph, copy.offset);
        if (c == kWordStepLetter || IsWordCharacter(c)) {
            seenWord = true;
        } else if (seenWord) {
            *position = previous;
            return kMovePlaced;
        }
        if (StopsWordStep(document, copy.paragraph, copy.offset)) {
            *position = copy;
            return kMovePlaced;
        }
        ++steps;
    }
}

int MoveRowUp(TextFlow* flow, TextPosition* position, int skipUnits, int stayAtFlowStart) {
    Paragraph* p = position->paragraph;
    int line = position->lineIndex;
    while (line > 0 && !(p->lines[line].flags & kLineRowStart)) --line;
    position->lineIndex = static_cast<uint16_t>(line);
    if (line > 0) {
        --line;
        // If the row above consists only of records that go on a run, MoveToRowStart would skip
        // forward over them and come back to the row just left. Going back to where the run began
        // prevents that.
        if (skipUnits) {
            while (line > 0 && RunGoesOn(p->lines[line])) --line;
        }
        position->lineIndex = static_cast<uint16_t>(line);
        return MoveToRowStart(flow, position, skipUnits);
    }
    const TextPosition before = *position;
    int result = PreviousParagraph(flow, position);
    if (result == kMoveOtherParagraph) {
        // The last row of the previous paragraph is the one above, so the position goes to its end
        // before the row start is sought.
        result |= ParagraphEnd(flow, position);
    } else if (!stayAtFlowStart) {
        *position = before;
        return kMoveBoundary;
    }
    return result | MoveToRowStart(flow, position, skipUnits);
}

// Goes to the first record of the next row, in this paragraph or the next. If there is no further
// paragraph and allowLast is set, the position goes to the end of its own row and the result still
// carries the boundary flag.
int MoveRowDown(TextFlow* flow, TextPosition* position, int allowLast) {
    Paragraph* p = position->paragraph;
    for (int i = position->lineIndex + 1; i < p->lineCount; ++i) {
        if (!(p->lines[i].flags & kLineRowStart)) continue;
        PlaceAtStart(position, i);
        return kMoveNextRow;
    }
    const int result = NextParagraph(flow, position, allowLast);
    if ((result & kMoveBoundary) && allowLast) return result | MoveToRowEnd(flow, position);
    return result;
}

// With skipUnits, records at the start of the row that go on a run from an earlier row are passed
// over, which may lead into a later row, or to the paragraph end if nothing else follows.
int MoveToRowStart(TextFlow*, TextPosition* position, int skipUnits) {
    Paragraph* p = position->paragraph;
    if (p->lineCount == 0) {
        position->lineIndex = 0;
        position->column = 0;
        position->offset = 0;
        position->charFormat = 0;
        return kMovePlaced;
    }
    int line = position->lineIndex;
    while (line > 0 && !(p->lines[line].flags & kLineRowStart)) --line;
    if (skipUnits) {
        while (line < p->lineCount && RunGoesOn(p->lines[line])) ++line;
        if (line >= p->lineCount) {
            PlaceAtEnd(position, LastLine(p));
            return kMovePlaced;
        }
    }
    PlaceAtStart(position, line);
    return kMovePlaced;
}

int MoveToRowEnd(TextFlow*, TextPosition* position) {
    Paragraph* p = position->paragraph;
    if (p->lineCount == 0) return kMovePlaced;
    int line = position->lineIndex;
    while (line < LastLine(p) && !(p->lines[line + 1].flags & kLineRowStart)) ++line;
    const LineRecord& r = p->lines[line];
    // The row breaks inside a run that continues below, so its end is not used. The position goes
    // to the start of the run instead, which may lie in an earlier row.
    if (Continues(r) && line < LastLine(p) && RunGoesOn(p->lines[line + 1])) {
        while (line > 0 && !(p->lines[line].flags & kRunStart)) --line;
        PlaceAtStart(position, line);
        return kMovePlaced;
    }
    PlaceAtEnd(position, line);
    return kMovePlaced;
}

// Chooses the last record of the row whose left edge is not to the right of x, or the first one if
// x lies before them all. Returns the object of that record even when the position is then placed
// behind it.
DocObject* MoveToRowX(TextFlow* flow, TextPosition* position, int32_t x) {
    MoveToRowStart(flow, position, 1);
    Paragraph* p = position->paragraph;
    if (p->lineCount == 0) return nullptr;
    int next = position->lineIndex + 1;
    while (next <= LastLine(p) && !(p->lines[next].flags & kLineRowStart) && x >= p->lines[next].x) ++next;
    const int target = next - 1;
    const LineRecord& r = p->lines[target];
    DocObject* object = nullptr;
    if (x >= r.x && (r.flags & kLineObject))
        object = ReadObjectAnchor(flow->document, p->text + r.textOffset, p->length - r.textOffset);
    PlaceAtLineX(flow, position, target, x);
    return object;
}

// Puts the position at the character boundary nearest to x within one record. If the font cannot
// be selected, a text record is taken at its end.
void PlaceAtLineX(TextFlow* flow, TextPosition* position, int lineIndex, int32_t x) {
    Document* document = flow->document;
    Paragraph* p = position->paragraph;
    const LineRecord& r = p->lines[lineIndex];
    const int length = RecordLength(p, r);
    const bool fontReady = SelectCharFormatFont(document, r.charFormat, document->fontContext) != 0;
    int column = length;
    if (Continues(r)) {
        // A run offers only its two sides: the left half of the record gives its start, the right
        // half the place after the object or the run.
        if (x < r.x + r.width / 2) {
            column = 0;
        } else if (r.flags & kLineObject) {
            column = kAnchorCodeLength;
        } else {
            int i = lineIndex + 1;
            while (i <= LastLine(p) && RunGoesOn(p->lines[i])) ++i;
            if (i <= LastLine(p))
                PlaceAtStart(position, i);
            else
                PlaceAtEnd(position, LastLine(p));
            return;
        }
    } else if (fontReady) {
        const char* text = p->text + r.textOffset;
        const bool justified = (r.flags & kLineJustified) != 0;
        int extraCount = 0;
        uint32_t extra = 0;
        if (justified) {
            const bool last = lineIndex == LastLine(p);
            const bool endsSegment = last || (p->lines[lineIndex + 1].flags & kLineSegmentStart);
            extra = JustifySpaceExtra(p->text, &r, last, endsSegment, &extraCount);
        }
        // Works in units of 1/65536 so that the fractions of the justification space add up across
        // the record. The added 0x8000 rounds to the nearest whole unit when shifted back.
        int64_t running = (int64_t{r.x} << 16) + 0x8000;
        for (int i = 0; i < length; ++i) {
            const auto c = static_cast<uint8_t>(text[i]);
            // Only spaces before extraCount are widened. The extra is added before the start is
            // taken, so it lies in front of the space.
            if (justified && c == ' ' && i < extraCount) running += extra;
            const int32_t start = static_cast<int32_t>(running >> 16);
            const int32_t width = MeasuredWidth(c);
            // The middle of each character decides. With the record at 100 and characters 10 wide,
            // x 104 gives column 0, and x 106 gives column 1.
            if (x < start + width / 2) {
                column = i;
                break;
            }
            running += int64_t{width} << 16;
        }
    }
    position->lineIndex = static_cast<uint16_t>(lineIndex);
    position->column = static_cast<int16_t>(column);
    position->offset = static_cast<uint16_t>(r.textOffset + column);
    position->charFormat = r.charFormat;
}

// Outside the outline view the paragraph comes back as it is. In it the search includes the given
// paragraph and gives NULL if it and all before it are hidden.
Paragraph* PreviousVisibleParagraph(const Document* document, Paragraph* paragraph) {
    if (document->kind != kDocumentOutline) return paragraph;
    while (paragraph && Hidden(paragraph)) paragraph = paragraph->previous;
    return paragraph;
}

int PreviousParagraph(TextFlow* flow, TextPosition* position) {
    Paragraph* previous = position->paragraph->previous;
    if (previous) previous = PreviousVisibleParagraph(flow->document, previous);
    if (!previous) return kMoveBoundary;
    EnterParagraph(position, previous);
    return kMoveOtherParagraph;
}

int NextParagraph(TextFlow* flow, TextPosition* position, int allowLast) {
    Paragraph* next = position->paragraph->next;
    if (InOutlineView(flow)) {
        while (next && Hidden(next)) next = next->next;
    }
    // Without allowLast the final paragraph of the flow counts as out of reach, so the move
    // reports the boundary one paragraph earlier.
    if (!next || (!allowLast && !next->next)) return kMoveBoundary;
    EnterParagraph(position, next);
    return kMoveOtherParagraph;
}

int ParagraphStart(TextFlow*, TextPosition* position) {
    EnterParagraph(position, position->paragraph);
    return kMovePlaced;
}

// Fails without changing the position when the paragraph has no line records.
int ParagraphEnd(TextFlow*, TextPosition* position) {
    Paragraph* p = position->paragraph;
    if (p->lineCount == 0) return kMoveFailed;
    position->ordinal = p->ordinal;
    PlaceAtEnd(position, LastLine(p));
    return kMovePlaced;
}

// Success is reported as kMoveBoundary, since the start of the flow is one; only kMoveFailed means
// that out was not set.
int FlowStartPosition(TextFlow* flow, DocumentView* view, TextPosition* out) {
    Paragraph* first = flow->firstParagraph;
    if (!first) return kMoveFailed;
    // Laying out needs the document's measuring context; without one the
    // paragraph is entered unlaid (offset and format 0).
    const bool canLayOut = flow->document->fontContext != nullptr;
    if (first->lineCount == 0 && canLayOut && flow->formatState > 2 && FormatStep(flow, view) == 0) return kMoveFailed;
    *out = TextPosition{};
    EnterParagraph(out, first);
    return kMoveBoundary;
}

int FlowEndPosition(TextFlow* flow, DocumentView* view, TextPosition* out, int allowLast) {
    if (!flow->firstParagraph) return kMoveFailed;
    if (flow->formatState > 2 && flow->document->fontContext) {
        HWND frame = TheProgramFacts()->frameWindow;
        if (frame) SetBusyState(frame, kTextFormatting);
        FormatFlowCompletely(flow, view);
        if (frame) SetBusyState(nullptr, 0);
    }
    Paragraph* start = nullptr;
    // The last page record that names a paragraph is a start close to the end, which spares the
    // walk through the whole flow from its first paragraph.
    for (int i = flow->pageCount - 1; i >= 0 && !start; --i) start = flow->pageRecords[i].firstPosition.paragraph;
    if (!start) start = flow->firstParagraph;
    *out = TextPosition{};
    EnterParagraph(out, start);
    while (!(NextParagraph(flow, out, allowLast) & kMoveBoundary)) {}
    return kMoveBoundary | ParagraphEnd(flow, out);
}

int IsParagraphStartPosition(const TextPosition* position) { return position->lineIndex == 0 && position->column == 0; }

// Finds the record, column and format again from the offset alone. An offset shared by two records
// goes to the later one: with records 0 to 10 and 10 to 20, offset 10 gives column 0 of the
// second, or column 10 of the first if that has its own stop. Returns 0 if there are no records.
int ResolvePositionLine(TextPosition* position) {
    const Paragraph* p = position->paragraph;
    // An offset that no record claims, such as the end of the paragraph, falls to the last record.
    int line = LastLine(p);
    for (int i = 0; i < p->lineCount; ++i) {
        const LineRecord& r = p->lines[i];
        const int end = r.textOffset + RecordLength(p, r);
        if (position->offset < end || (position->offset == end && (r.flags & kOwnStop))) {
            line = i;
            break;
        }
    }
    if (line < 0) return 0;
    const LineRecord& r = p->lines[line];
    position->lineIndex = static_cast<uint16_t>(line);
    position->column = static_cast<int16_t>(position->offset > r.textOffset ? position->offset - r.textOffset : 0);
    position->charFormat = r.charFormat;
    return 1;
}

int PositionAtLineColumn(TextPosition* out, Paragraph* paragraph, int lineIndex, int column) {
    const LineRecord& r = paragraph->lines[lineIndex];
    out->paragraph = paragraph;
    out->ordinal = paragraph->ordinal;
    out->offset = static_cast<uint16_t>(r.textOffset + column);
    out->charFormat = r.charFormat;
    out->lineIndex = static_cast<uint16_t>(lineIndex);
    out->column = static_cast<int16_t>(column);
    return 1;
}

// Applies the codes from the paragraph start on each call, so the cost grows with the offset. It
// needs no line records.
int CharFormatAtOffset(Document* document, const Paragraph* paragraph, uint16_t offset) {
    return FormatAfterCodes(document, paragraph, offset, nullptr, false);
}

int CharFormatAfterLeadingCodes(Document* document, const Paragraph* paragraph, uint16_t* codeBytes) {
    uint16_t end = 0;
    const int format = FormatAfterCodes(document, paragraph, paragraph->length, &end, true);
    if (codeBytes) *codeBytes = end;
    return format;
}

// Applies the codes at the position to its own format and moves the offset behind them. Returns 0
// if there is no code and -1 if the format cannot be interned, both with the position unchanged.
// Record and column are not updated.
int AdvancePastAttributeCodes(Document* document, TextPosition* position) {
    const Paragraph* p = position->paragraph;
    uint16_t at = position->offset;
    if (ByteAt(p, at) != kCodeAttribute) return 0;
    CharFormat running = document->charFormats.records[position->charFormat];
    int hint = position->charFormat;
    while (ByteAt(p, at) == kCodeAttribute && at + kAttributeCodeLength <= p->length) {
        hint = ApplyAttributeCode(document, p, p->text + at, &running);
        at = static_cast<uint16_t>(at + kAttributeCodeLength);
    }
    const int format = InternCharFormat(document, &running, hint);
    if (format < 0) return -1;
    position->charFormat = static_cast<int16_t>(format);
    position->offset = at;
    return 1;
}

// Passes attribute codes and spelling marks without applying them, so the position's format stays
// that of the old offset. Returns 2 if it moved, otherwise 0.
int SkipCodesForward(TextPosition* position) {
    const Paragraph* p = position->paragraph;
    int passed = 0;
    for (;;) {
        const uint16_t at = position->offset;
        if (at >= p->length) break;
        uint16_t step = 0;
        if (static_cast<uint8_t>(p->text[at]) == kCodeAttribute)
            step = kAttributeCodeLength;
        else if (IsSpellingMarkAt(p->text, p->length, at))
            step = static_cast<uint16_t>(InlineUnitLength(p->text + at, p->length - at));
        if (step == 0 || at + step > p->length) break;
        position->offset = static_cast<uint16_t>(at + step);
        passed = 2;
    }
    return passed;
}

int SkipCodesBackward(TextFlow*, TextPosition* position) {
    const Paragraph* p = position->paragraph;
    int passed = 0;
    while (position->offset > 0) {
        const uint16_t at = position->offset;
        const uint16_t before = PreviousUnitOffset(p->text, at);
        const uint8_t code = static_cast<uint8_t>(p->text[before]);
        // The length of the unit has to fit as well as its first byte, so a shorter unit that
        // begins with the same byte is not taken for a whole code.
        const bool attribute = code == kCodeAttribute && at - before == kAttributeCodeLength;
        const bool mark = code == kCodeField && at - before > 1 && IsSpellingMarkAt(p->text, p->length, before);
        if (!attribute && !mark) break;
        position->offset = before;
        passed = 2;
    }
    return passed;
}

// Passes one unit that takes up width, along with any zero-width units before it. If only such
// units are left, it goes to the next paragraph behind its leading codes. Unlike NextParagraph it
// also enters hidden paragraphs, and it updates neither record nor column.
int StepOverNextUnit(TextFlow*, TextPosition* position) {
    Paragraph* p = position->paragraph;
    uint16_t at = position->offset;
    while (at < p->length && p->text[at] != 0) {
        const uint8_t code = static_cast<uint8_t>(p->text[at]);
        const uint16_t next = NextUnitOffset(p->text, p->length, at);
        const bool zeroWidth =
            code == kCodeAttribute || code == kCodeOptionalHyphen || IsSpellingMarkAt(p->text, p->length, at);
        at = next;
        if (zeroWidth) continue;
        position->offset = at;
        return kMoveSameLine;
    }
    if (!p->next) return kMoveBoundary;
    position->paragraph = p->next;
    position->ordinal = p->next->ordinal;
    position->offset = 0;
    SkipCodesForward(position);
    return kMoveOtherParagraph;
}

// Turns the selection into a half-open range of paragraphs: end->paragraph is the first one not
// included, or NULL at the end of the flow. A selection ending inside the third paragraph gives
// the fourth, one ending at the start of the third gives the third, and a caret gives the
// paragraph after its own. The other fields of end keep their old values.
int GetSelectedParagraphs(DocumentView* view, TextPosition* start, TextPosition* end) {
    GetSelectionRange(view, start, end);
    if (!(end->paragraph != start->paragraph && IsParagraphStartPosition(end))) {
        end->paragraph = end->paragraph ? end->paragraph->next : nullptr;
    }
    return 1;
}

namespace {

// The line record of a scan of PositionFromPoint.
constexpr int32_t kOvershootReach = 120;

struct ScannedLine {
    Paragraph* paragraph;
    int line;
};

// The record before where a scan stopped without examining any.
ScannedLine RecordBefore(Paragraph* p, int line) {
    if (line > 0) return {p, line - 1};
    if (p->previous && p->previous->lineCount > 0) return {p->previous, LastLine(p->previous)};
    return {p, 0};
}

}  // namespace

// Finds the position for a window point, and the object there if any. NULL does not mean that no
// position was found: out is also set when the point hits plain text. Overshoot and side are
// written only when a record was chosen.
DocObject* PositionFromPoint(TextFlow* flow, DocumentView* view, TextPosition* out, int32_t x, int32_t y,
                             int32_t* overshoot, int32_t* side, int allowLast) {
    DrawingContext* context = AcquireViewContext(view);
    if (!context) return nullptr;
    POINT window = {x, y};
    TransformPoints(context, &window, 1);
    const int block = WindowPointToBlock(flow, view, &window.x, &window.y);
    ReleaseViewContext(view);
    x = window.x;
    y = window.y;
    // Records below the point may not exist yet, so formatting runs up to this height on the page
    // before they are read.
    if (flow->formatState > 2) FormatUntilPageLine(flow, view, block, 0, y);
    const TextPosition first = block < flow->pageCount ? flow->pageRecords[block].firstPosition : TextPosition{};
    // The page has no text, so the point counts as lying behind the end of the flow.
    if (!first.paragraph) {
        FlowEndPosition(flow, view, out, allowLast);
        return nullptr;
    }
    const bool outline = InOutlineView(flow);
    ScannedLine nearest = {nullptr, 0};
    int32_t best = INT32_MAX;
    Paragraph* p = first.paragraph;
    int line = first.lineIndex;
    bool hit = false;
    for (; p && !hit; p = p->next, line = 0) {
        if (!allowLast && !p->next) break;
        if (outline && Hidden(p)) continue;
        if (p->lineCount == 0) return nullptr;
        for (; line < p->lineCount; ++line) {
            const LineRecord& r = p->lines[line];
            if (LinePage(r) != block) break;
            // The record whose middle is closest is remembered in case the point lies below or
            // beside all the text of the page.
            const int32_t distance =
                std::abs(r.textTop + r.textHeight / 2 - y) + std::abs((r.segmentLeft + r.segmentRight) / 2 - x);
            if (distance < best) {
                best = distance;
                nearest = {p, line};
            }
            // Records come in text order, so the first one that reaches below y and to the right
            // of x is the hit, even if the point lies above or to the left of it.
            if (y < r.textTop + r.textHeight && x < r.segmentRight) {
                nearest = {p, line};
                hit = true;
                break;
            }
        }
        if (!hit && line < p->lineCount) break;  // the block ended inside this paragraph
    }
    if (!nearest.paragraph) {
        Paragraph* stop = p ? p : first.paragraph;
        // No record was examined, so the one before the stop is used, possibly the last of the
        // previous paragraph.
        nearest = RecordBefore(stop, p ? line : 0);
        if (nearest.paragraph->lineCount == 0) return nullptr;
    }
    out->paragraph = nearest.paragraph;
    out->ordinal = nearest.paragraph->ordinal;
    out->lineIndex = static_cast<uint16_t>(nearest.line);
    DocObject* object = MoveToRowX(flow, out, x);
    // MoveToRowX may have chosen another record of the row, so the record is read anew.
    const LineRecord& r = out->paragraph->lines[out->lineIndex];
    int32_t horizontal = 0, vertical = 0;
    if (y >= r.textTop && y < r.textTop + r.textHeight) {
        // Left of the segment the overshoot is a negative distance: with segmentLeft 50 and x 40
        // it is -10. The reach goes down to 0, or to 120 units before the segment if that lies
        // further left.
        if (x < r.segmentLeft && x > std::min<int32_t>(0, r.segmentLeft - kOvershootReach))
            horizontal = x - r.segmentLeft;
    } else {
        vertical = y < r.textTop ? -1 : 1;
    }
    if (x > r.x + r.width) horizontal = r.x + r.width;
    if (overshoot) *overshoot = horizontal;
    if (side) *side = vertical;
    // Text frames and tables are returned for the record alone. Other objects must contain the
    // point; if they do not, the position stays set but no object is reported.
    if (object && object->kind != kObjectTextFrame && object->kind != kObjectTable &&
        (x < object->x || x > object->x + object->width || y < object->y || y > object->y + object->height))
        return nullptr;
    return object;
}
