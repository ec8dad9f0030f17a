/*
 * Carries a character-format change into document text. Cell blocks break down into flows, and
 * flows into ranges, while RewriteCodesInRange leads from anchors in the text back to cells and
 * flows, so the work recurses through nested objects. In a range, paragraphs covered whole store
 * the change in their paragraph format, and partly covered ones get codes at the range's ends.
 * Format records are shared through the document's tables, so a copy is altered and interned and
 * the new index stored. Formats in force at the ends must be read before codes are rewritten, and
 * offsets are corrected after each rewrite or insertion.
 */
#include "editing/formatting/char_apply.h"

#include <cstring>
#include <utility>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/editing.h"
#include "layout/layout.h"
#include "tables/model/table.h"

namespace {

// The longest run of codes one transition writes: every attribute kind once
// and a style code.
constexpr int kTransitionBufferSize = (kAttributeKindCount + 1) * kAttributeCodeLength;

// The pointer leads into the document's own table, so callers here copy the record before they
// edit text or intern formats.
const CharFormat* Chars(const Document* document, int index) { return &document->charFormats.records[index]; }

// An index that fails validation becomes 0, so the result can be used directly as an index into
// paraFormats.
int ParaFormatOf(const Document* document, const Paragraph* paragraph) {
    return ValidParaFormat(document, paragraph->paraFormat) ? paragraph->paraFormat : 0;
}

// Read from the text rather than from the position's cache, which an edit
// before it may have left behind.
int FormatInForce(Document* document, const TextPosition* position) {
    return CharFormatAtOffset(document, position->paragraph, position->offset);
}

// The tail moves before the length shrinks, and the extra byte is the terminator. With length 20,
// offset 5 and count 4, 12 bytes move from 9 to 5 and the length becomes 16. Offset plus count
// must not exceed the length, or the size would wrap.
void DeleteBytes(Paragraph* paragraph, uint16_t offset, uint16_t count) {
    std::memmove(paragraph->text + offset, paragraph->text + offset + count,
                 static_cast<size_t>(paragraph->length - offset - count) + 1);
    SetParagraphTextLength(paragraph, static_cast<uint16_t>(paragraph->length - count));
}

// The format a style code switches to: the style's format, or for "back to
// the base" (and a value naming no format) the paragraph's base format.
const CharFormat* StyleCodeFormat(const Document* document, const Paragraph* paragraph, const char* code) {
    // The index is stored low byte first: bytes 0x34 0x12 give 0x1234. The casts keep a byte above
    // 0x7F from being sign-extended into the upper bits.
    const int value = static_cast<uint8_t>(code[2]) | static_cast<uint8_t>(code[3]) << 8;
    if (value == kValueToBase || !ValidCharFormat(document, value))
        return Chars(document, BaseCharFormatOf(document, -1, ParaFormatOf(document, paragraph)));
    return Chars(document, value);
}

void ApplyToAnchoredObject(Document* document, DocObject* object, CharFormat* change) {
    if (object->kind == kObjectTable) {
        Table* table = static_cast<TableObject*>(object)->table;
        // The far corner 0x7FFF means the whole table, because ApplyCharFormatToCells clamps it to
        // the real rows and cells. The mode is a plain change, as any reset has already been
        // resolved into the change by the paragraph that holds the anchor.
        if (table) ApplyCharFormatToCells(document, nullptr, table, 0, 0, 0x7FFF, 0x7FFF, change, kCharApplyChange);
    } else if (object->kind == kObjectTextFrame) {
        auto* frame = static_cast<TextFrameObject*>(object);
        // A continuation frame shows the flow of the first frame of its chain.
        if (frame->flow && frame->blockIndex == 0) ApplyCharFormatToFlow(nullptr, frame->flow, change, 0);
    }
}

}  // namespace

namespace {

// The default character format of a paragraph format, or in mode 2 that of
// its paragraph style when the style has a valid one.
void LoadFormatReset(const Document* document, int paraFormat, int mode, CharFormat* change) {
    const ParaFormat& format = document->paraFormats.records[paraFormat];
    // This choice stands unless mode 2 finds a style whose paragraph format and character format
    // are both valid, so a broken style falls back to the paragraph's own default.
    int index = ValidCharFormat(document, format.charFormat) ? format.charFormat : 0;
    if (mode == kCharApplyStyleDefault) {
        const int style = format.paraStyle;
        if (style >= 0 && style < document->paraStyles.count) {
            const int styleFormat = document->paraStyles.records[style].paraFormat;
            if (ValidParaFormat(document, styleFormat) &&
                ValidCharFormat(document, document->paraFormats.records[styleFormat].charFormat))
                index = document->paraFormats.records[styleFormat].charFormat;
        }
    }
    *change = *Chars(document, index);
    change->mixed = 0;
}

// An empty cell keeps its character format in its paragraph format; its
// height follows the font.
int ApplyCharFormatToEmptyCell(Document* document, Table* table, int row, TableCell* cell, const CharFormat* change,
                               int mode) {
    // An empty cell holds no codes that could depart from its default, so a reset to that default
    // has nothing to do.
    if (mode == kCharApplyParagraphDefault) return 1;
    const int paraFormat = ValidParaFormat(document, cell->paraFormat) ? cell->paraFormat : 0;
    // The caller uses one change for the whole block, so the style default of this cell is loaded
    // into a copy.
    CharFormat wanted = *change;
    if (mode == kCharApplyStyleDefault) LoadFormatReset(document, paraFormat, mode, &wanted);
    ParaFormat format = document->paraFormats.records[paraFormat];
    const int chars = MergeCharFormatChange(document, &wanted, format.charFormat);
    if (chars < 0) return 0;
    format.charFormat = static_cast<int16_t>(chars);
    const int index = InternParagraphFormat(document, &format, paraFormat);
    if (index < 0) return 0;
    // Stored only after both interns have succeeded; a failure before this leaves the cell as it
    // was.
    cell->paraFormat = static_cast<int16_t>(index);
    return UpdateCellMinHeight(document, table, cell, row);
}

}  // namespace

void LoadResetFormat(const Document* document, const Paragraph* paragraph, int mode, CharFormat* change) {
    LoadFormatReset(document, ParaFormatOf(document, paragraph), mode, change);
}

// Offset 0 and a paragraph without text both give true. So does the end of a paragraph that holds
// nothing but codes, which is why ApplyCharFormatToRange tests for the paragraph's end separately.
bool OnlyCodesBefore(const Paragraph* paragraph, uint16_t offset) {
    uint16_t at = 0;
    while (at < offset && at < paragraph->length) {
        if (static_cast<uint8_t>(paragraph->text[at]) != kCodeAttribute) return false;
        at = NextUnitOffset(paragraph->text, paragraph->length, at);
    }
    return true;
}

int DefaultCharFormatOf(const Document* document, const Paragraph* paragraph) {
    const int index = document->paraFormats.records[ParaFormatOf(document, paragraph)].charFormat;
    return ValidCharFormat(document, index) ? index : 0;
}

int InsertFormatTransition(Document* document, Paragraph* paragraph, uint16_t offset, const CharFormat* from,
                           const CharFormat* to) {
    char codes[kTransitionBufferSize];
    const int count = WriteFormatTransition(document, paragraph, from, to, codes);
    if (count <= 0) return 0;
    const uint16_t length = paragraph->length;
    // The sum is taken in 32 bits because 16 would wrap: 65530 + 12 would come out as 6 and pass
    // the test.
    if (uint32_t{length} + static_cast<uint32_t>(count) > kMaxParagraphLength) return -1;
    // The text must grow before its tail is moved up, and paragraph->text is read again afterwards
    // because resizing may replace the buffer. The move takes the terminator along.
    if (!SetParagraphTextLength(paragraph, static_cast<uint16_t>(length + count))) return -1;
    std::memmove(paragraph->text + offset + count, paragraph->text + offset, static_cast<size_t>(length - offset) + 1);
    std::memcpy(paragraph->text + offset, codes, static_cast<size_t>(count));
    return count;
}

// Walks the range by whole units while at and stop follow the edits, so both keep pointing at the
// same text. On failure *removed is not written and earlier edits remain.
int RewriteCodesInRange(Document* document, Paragraph* paragraph, uint16_t from, uint16_t to, const CharFormat* change,
                        int32_t* removed) {
    int32_t values[kAttributeKindCount];
    // kValueToBase doubles as the mark for a kind the change leaves alone; unpacking then
    // overwrites the entries it does set.
    for (int32_t& v : values) v = kValueToBase;  // kinds no change sets
    UnpackCharFormatChange(change, values);
    // Cells and flows take a change they may write to, so anchored objects get this copy and the
    // caller's request stays constant.
    CharFormat carried = *change;
    int32_t net = 0;
    uint32_t stop = to;
    uint16_t at = from;
    while (at < stop && at < paragraph->length) {
        char* unit = paragraph->text + at;
        const size_t step = InlineUnitLength(unit, paragraph->length - at);
        const auto first = static_cast<uint8_t>(unit[0]);
        if (first == kCodeAttribute && step == kAttributeCodeLength) {
            const auto kind = static_cast<uint8_t>(unit[1]);
            // The bound check comes first because the kind is a raw byte from the text and serves
            // as an array index.
            if (kind < kAttributeKindCount && values[kind] != kValueToBase) {
                DeleteBytes(paragraph, at, kAttributeCodeLength);
                stop -= kAttributeCodeLength;
                net += kAttributeCodeLength;
                // The position stays put, since the deletion has moved the next unit to this same
                // offset.
                continue;
            }
            at = static_cast<uint16_t>(at + kAttributeCodeLength);
            // Reached only when the change sets no style itself, otherwise the code would have
            // been deleted above.
            if (kind == kKindStyle) {
                // The style switch would undo the change: switch back to it.
                const CharFormat styled = *StyleCodeFormat(document, paragraph, unit);
                const int added = InsertFormatTransition(document, paragraph, at, &styled, change);
                if (added < 0) return 0;
                // Stepping past the new codes is essential: they are of kinds the change sets, so
                // the loop would delete them again on its next pass.
                at = static_cast<uint16_t>(at + added);
                stop += static_cast<uint32_t>(added);
                net -= added;
            }
            continue;
        }
        if (first == kCodeAnchor && step == kAnchorCodeLength) {
            DocObject* object = ReadObjectAnchor(document, unit, step);
            if (object) ApplyToAnchoredObject(document, object, &carried);
        }
        at = NextUnitOffset(paragraph->text, paragraph->length, at);
    }
    paragraph->flags |= kChangeMarksText;
    *removed = net;
    return 1;
}

int ApplyCharFormatToRange(Document* document, TextPosition* start, TextPosition* end, CharFormat* change, int mode) {
    Paragraph* startParagraph = start->paragraph;
    Paragraph* endParagraph = end->paragraph;
    if (!startParagraph) return 0;
    // Reported as success, with both positions left as they are. Order is checked only within one
    // paragraph; across paragraphs the start must already lie earlier in the chain.
    if (startParagraph == endParagraph && end->offset <= start->offset) return 1;  // an empty range
    // A reset overwrites the caller's change, and it is loaded again for each paragraph because
    // defaults differ between them.
    if (mode) LoadResetFormat(document, startParagraph, mode, change);

    const int startFormat = FormatInForce(document, start);
    if (startFormat < 0) return 0;
    const int newFormat = MergeCharFormatChange(document, change, startFormat);
    if (newFormat < 0) return 0;
    // Taken now because the rewriting below may delete the very codes that produce this format; it
    // is what the text after the range is switched back to. The 0 for a missing end is not used
    // later.
    const int endFormat = endParagraph ? FormatInForce(document, end) : 0;
    if (endFormat < 0) return 0;

    const bool startAtStart = OnlyCodesBefore(startParagraph, start->offset);
    // Moving back to offset 0 brings the leading codes into the range, so they are rewritten too.
    // No code acts at offset 0, hence the default format.
    if (startAtStart) {
        start->offset = 0;
        start->charFormat = static_cast<int16_t>(DefaultCharFormatOf(document, startParagraph));
    }
    // True when the range covers none of this paragraph's text; the paragraph is then left alone,
    // unless its end is reached as well and it counts as whole.
    const bool endAtStart = endParagraph && OnlyCodesBefore(endParagraph, end->offset);
    const bool endAtEnd = !endParagraph || end->offset >= endParagraph->length;

    // Whole paragraphs take the change into their default character format.
    bool startDone = false;
    // Skipped when the range ends inside its only paragraph. From the middle of A to the middle of
    // C the loop handles B alone; if the range reaches the end of C, it handles B and C.
    if (startParagraph != endParagraph || endAtEnd) {
        Paragraph* stop = endParagraph ? (endAtEnd ? endParagraph->next : endParagraph) : nullptr;
        int hint = 0;
        for (Paragraph* p = startAtStart ? startParagraph : startParagraph->next; p && p != stop; p = p->next) {
            if (mode) LoadResetFormat(document, p, mode, change);
            const int merged = MergeCharFormatChange(document, change, DefaultCharFormatOf(document, p));
            if (merged < 0) return 0;
            ParaFormat format = document->paraFormats.records[ParaFormatOf(document, p)];
            format.charFormat = static_cast<int16_t>(merged);
            hint = InternParagraphFormat(document, &format, hint);
            if (hint < 0) return 0;
            // Set before the codes are rewritten, because a style code that returns to the base is
            // resolved through this paragraph format.
            p->paraFormat = static_cast<uint16_t>(hint);
            int32_t removed = 0;
            if (!RewriteCodesInRange(document, p, 0, p->length, change, &removed)) return 0;
            p->flags |= kChangeMarksCharFormat;
            // The net count may be negative: an end at 40 becomes 32 after 8 bytes removed, and 48
            // after 8 bytes added.
            if (p == endParagraph) end->offset = static_cast<uint16_t>(end->offset - removed);
            if (p == startParagraph) startDone = true;
        }
    }

    // The loop may have left the reset of a later paragraph in the change.
    if (mode) LoadResetFormat(document, startParagraph, mode, change);
    // The default cached earlier was the one from before the loop changed the paragraph's format.
    if (startDone) start->charFormat = static_cast<int16_t>(DefaultCharFormatOf(document, startParagraph));
    if (!startDone) {
        const bool sameParagraph = startParagraph == endParagraph;
        int32_t removed = 0;
        const uint16_t to = sameParagraph ? end->offset : startParagraph->length;
        // Old codes go before the new ones are inserted at the start; in the other order this pass
        // would delete the new codes.
        if (!RewriteCodesInRange(document, startParagraph, start->offset, to, change, &removed)) return 0;
        if (sameParagraph) end->offset = static_cast<uint16_t>(end->offset - removed);
        // Paragraphs flagged as table have their existing codes rewritten but get no transition
        // codes, here or at the range's end.
        if (!(startParagraph->flags & kParaTable)) {
            const CharFormat from = *Chars(document, startAtStart ? start->charFormat : startFormat);
            const int added = InsertFormatTransition(document, startParagraph, start->offset, &from, change);
            if (added < 0) return 0;
            // Both offsets move behind the inserted codes. With start 10, end 30, 8 bytes removed
            // and 16 added, start becomes 26 and end 38.
            start->offset = static_cast<uint16_t>(start->offset + added);
            if (sameParagraph) end->offset = static_cast<uint16_t>(end->offset + added);
        }
        start->charFormat = static_cast<int16_t>(newFormat);
        startParagraph->flags |= kChangeMarksText;
    }

    // A range that stops before any text of this paragraph has nothing to change here, and one
    // that reaches its end leaves no text to switch back for.
    if (endParagraph && !endAtStart && !endAtEnd) {
        if (mode) LoadResetFormat(document, endParagraph, mode, change);
        const bool table = endParagraph->flags & kParaTable;
        // When both ends share a paragraph, the start branch has already rewritten these codes and
        // written the opening transition.
        if (endParagraph != startParagraph) {
            int32_t removed = 0;
            if (!RewriteCodesInRange(document, endParagraph, 0, end->offset, change, &removed)) return 0;
            end->offset = static_cast<uint16_t>(end->offset - removed);
            if (!table) {
                const CharFormat from = *Chars(document, DefaultCharFormatOf(document, endParagraph));
                const int added = InsertFormatTransition(document, endParagraph, 0, &from, change);
                if (added < 0) return 0;
                end->offset = static_cast<uint16_t>(end->offset + added);
            }
        }
        if (!table) {
            // Restores the format read before any edit. The end offset is not advanced, so the
            // returned range stops in front of these closing codes.
            const CharFormat back = *Chars(document, endFormat);
            if (InsertFormatTransition(document, endParagraph, end->offset, change, &back) < 0) return 0;
        }
    }
    formatterState.editScroll = 1;
    return 1;
}

int ApplyCharFormatToFlow(DocumentView* view, TextFlow* flow, CharFormat* change, int mode) {
    if (!flow->firstParagraph) return 0;
    // Offset 0 and an end without a paragraph make every paragraph count as whole, so the change
    // goes into the defaults and no transition codes are written at the ends.
    TextPosition start{};
    start.paragraph = flow->firstParagraph;
    start.ordinal = flow->firstParagraph->ordinal;
    start.charFormat = static_cast<int16_t>(DefaultCharFormatOf(flow->document, flow->firstParagraph));
    TextPosition end{};
    const int applied = ApplyCharFormatToRange(flow->document, &start, &end, change, mode);
    // Done even after a failure, because paragraphs changed before it keep their new format.
    InvalidateFlowLayout(flow, nullptr, 0);
    if ((flow->flags & kFlowKindMask) != kFlowMain) FormatFlowCompletely(flow, view);
    return applied;
}

int ApplyCharFormatToCells(Document* document, DocumentView* view, Table* table, int firstRow, int firstColumn,
                           int lastRow, int lastColumn, CharFormat* change, int mode) {
    if (firstRow > lastRow) std::swap(firstRow, lastRow);
    if (firstColumn > lastColumn) std::swap(firstColumn, lastColumn);
    if (firstRow < 0) firstRow = 0;
    if (firstColumn < 0) firstColumn = 0;
    // A table without rows gives -1 here, so the loop does not run and the result is 1.
    if (lastRow >= table->rowCount) lastRow = table->rowCount - 1;
    // A cell that fails turns the result to 0, but the remaining cells are still processed.
    int result = 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        const TableRow& record = table->rows[row];
        // Rows can differ in length, so the clamp is made for each: columns 2 to 5 in a row of
        // four cells become 2 to 3.
        const int last = lastColumn < record.cellCount ? lastColumn : record.cellCount - 1;
        for (int column = firstColumn; column <= last; ++column) {
            TableCell* cell = &record.firstCell[column];
            switch (cell->flags & kCellKindMask) {
                case kCellText:
                    if (cell->flow && !ApplyCharFormatToFlow(view, cell->flow, change, mode)) result = 0;
                    break;
                case kCellNestedTable:
                    if (cell->nested &&
                        !ApplyCharFormatToCells(document, view, cell->nested, 0, 0, 0x7FFF, 0x7FFF, change, mode))
                        result = 0;
                    break;
                default:
                    if (!ApplyCharFormatToEmptyCell(document, table, row, cell, change, mode)) result = 0;
                    break;
            }
        }
    }
    return result;
}

// The change passes through three levels: the initial's character format, the initial's record,
// then the paragraph format that refers to it. The paragraph is touched only when all three have
// been interned.
int ApplyCharFormatToDropInitial(Document* document, Paragraph* paragraph, const CharFormat* change) {
    ParaFormat format = document->paraFormats.records[ParaFormatOf(document, paragraph)];
    if (format.dropInitial < 0 || format.dropInitial >= document->dropCaps.count) return 0;
    ParagraphBaseFormat initial = document->dropCaps.records[format.dropInitial];
    const int chars = MergeCharFormatChange(document, change, initial.charFormat);
    if (chars < 0) return 0;
    initial.charFormat = static_cast<int16_t>(chars);
    const int index = InternDropInitial(document, &initial);
    if (index < 0) return 0;
    format.dropInitial = static_cast<int16_t>(index);
    const int paraFormat = InternParagraphFormat(document, &format, paragraph->paraFormat);
    if (paraFormat < 0) return 0;
    paragraph->paraFormat = static_cast<uint16_t>(paraFormat);
    paragraph->flags |= kChangeMarksParaFormat;
    return 1;
}

// Only the default changes. Codes in the text stay and still override it, unlike in
// ApplyCharFormatToRange, which removes the codes that conflict.
int UpdateParagraphCharFormat(Document* document, Paragraph* paragraph, const CharFormat* change) {
    const int chars = MergeCharFormatChange(document, change, DefaultCharFormatOf(document, paragraph));
    if (chars < 0) return 0;
    ParaFormat format = document->paraFormats.records[ParaFormatOf(document, paragraph)];
    format.charFormat = static_cast<int16_t>(chars);
    const int index = InternParagraphFormat(document, &format, paragraph->paraFormat);
    if (index < 0) return 0;
    paragraph->paraFormat = static_cast<uint16_t>(index);
    paragraph->flags |= kChangeMarksCharFormat;
    return 1;
}
