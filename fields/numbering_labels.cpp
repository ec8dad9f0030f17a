/*
 * Computes the text of numbering fields and keeps the count in two places: the formatter's live
 * NumberingState and the field's own bytes. NumberingFieldResult picks a level from the
 * paragraph's outline level, advances the counters, stores them in the field and shows the label.
 * The stored counters let FindPreviousNumberingField rebuild a lost state from the nearest label
 * before a position, so labels must be evaluated in text order. Flagging the paragraphs that hold
 * labels lets that search pass over the others.
 */
#include "fields/numbering_labels.h"

#include <cstdio>
#include <cstring>

#include "document/formats/column_layout.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/numbering/number_text.h"
#include "fields/field_results.h"
#include "fields/kinds/field_kinds.h"
#include "fields/kinds/field_name_texts.h"
#include "layout/formatter/formatter_state.h"

namespace {

constexpr uint16_t kParaHiddenInOutline = 0x20;  // second flag word
constexpr uint16_t kParaStartsRegion = kParaColumnRegion | kParaSectionStart;
constexpr int32_t kLargestStoredCounter = 0xFFFF;

char* AfterCode(char* code) { return code + FieldDataLength(code) + kFieldOverhead; }

int OutlineLevelOf(const Document* d, const Paragraph* p) {
    if (!p || !p->next || (p->flags & kParaTable) || !ValidParaFormat(d, p->paraFormat)) return 0;
    const int level = d->paraFormats.records[p->paraFormat].outlineLevel;
    return level > kNumberingLevels ? 0 : level;
}

// The byte that holds the high byte of a level's counter (level from 0).
int HighByteOf(int level) {
    return level < kNumberingHighBytesFirst ? kNumberingFieldHighBytes + level
                                            : kNumberingFieldHighBytesRest + level - kNumberingHighBytesFirst;
}

// The casts to uint8_t keep a byte above 127 from spreading its sign into the upper bits; bytes
// 0x2C and 0x01 give 300.
int32_t StoredCounter(const char* data, int level) {
    return static_cast<uint8_t>(data[kNumberingFieldCounters + level]) |
           static_cast<int32_t>(static_cast<uint8_t>(data[HighByteOf(level)])) << 8;
}

// Clamps to 0..65535, as two bytes hold no more: 70000 is stored as 65535, and a later search
// counts on from there.
void StoreCounter(char* data, int level, int32_t counter) {
    if (counter < 0) counter = 0;
    if (counter > kLargestStoredCounter) counter = kLargestStoredCounter;
    data[kNumberingFieldCounters + level] = static_cast<char>(counter & 0xFF);
    data[HighByteOf(level)] = static_cast<char>(counter >> 8);
}

bool IsLabel(const char* code) {
    return FieldKind(code) == kFieldKindNumbering && FieldDataLength(code) >= kNumberingFieldLength;
}

// The last label of the text before end; NULL when there is none.
const char* LastLabelBefore(const char* text, uint16_t end) {
    // Steps back by whole units, because a byte inside a code could look like the start of a
    // field.
    for (uint16_t at = end; at > 0;) {
        const uint16_t start = PreviousUnitOffset(text, at);
        if (static_cast<uint8_t>(text[start]) == kCodeField && IsLabel(text + start)) return text + start;
        at = start;
    }
    return nullptr;
}

void TakeLabel(const char* code, NumberingState* state) {
    const char* data = FieldData(code);
    int levels = static_cast<uint8_t>(data[kNumberingFieldLevels]);
    if (levels > kNumberingLevels) levels = kNumberingLevels;
    state->depth = levels;
    for (int i = 0; i < kNumberingLevels; ++i) state->counters[i] = i < levels ? StoredCounter(data, i) : 0;
}

bool RestartsNumbering(const Document* d, const Paragraph* p) {
    if (!(p->flags & kParaStartsRegion) || p->columnLayout >= d->columnLayouts.count) return false;
    return (d->columnLayouts.records[p->columnLayout].flags & kColumnsRestartHeadings) != 0;
}

// "1.2.1." for style 0, else the deepest counter as its level's list label.
void WriteLabel(int style, const NumberingState& s, char* text, size_t size) {
    text[0] = 0;
    // A list label needs a depth of at least 1, or the index falls to -1; NumberingFieldResult
    // sets the depth first.
    if (style) {
        FormatListLabel(s.depth, s.counters[s.depth - 1], text, static_cast<int32_t>(size));
        return;
    }
    size_t length = 0;
    for (int i = 0; i < s.depth && length + 1 < size; ++i) {
        const int written = std::snprintf(text + length, size - length, "%ld.", static_cast<long>(s.counters[i]));
        if (written < 0) break;
        // snprintf returns the length it needed, so after a cut length can pass size; the loop
        // condition stops before size - length wraps.
        length += static_cast<size_t>(written);
    }
}

}  // namespace

int FindPreviousNumberingField(const TextFlow* flow, const Paragraph* paragraph, uint16_t offset,
                               NumberingState* state) {
    const Document* d = flow->document;
    // The starting paragraph is searched whatever its flags, but just up to offset; earlier ones
    // need kParaHeadingNumbers.
    for (const Paragraph* p = paragraph; p; p = p->previous) {
        const bool first = p == paragraph;
        const bool searched = first || ((p->flags & kParaHeadingNumbers) &&
                                        !(d->kind == kDocumentOutline && (p->flags2 & kParaHiddenInOutline)));
        if (const char* label = searched ? LastLabelBefore(p->text, first ? offset : p->length) : nullptr) {
            TakeLabel(label, state);
            state->previousLevel = OutlineLevelOf(d, p);
            return 1;
        }
        // Tested after the paragraph's own text, so a label inside the region's first paragraph is
        // still found, but none before it.
        if (RestartsNumbering(d, p)) return 0;
    }
    return 0;
}

char* NumberingFieldResult(TextFlow* flow, Paragraph* paragraph, char* code, uint16_t* lineFlags) {
    if (FieldDataLength(code) < kNumberingFieldLength) return AfterCode(code);
    Document* d = flow->document;
    char* data = code + 4;
    const int style = data[kNumberingFieldStyle];
    NumberingState& s = formatterState.live.numbering;
    if (paragraph) paragraph->flags |= kParaHeadingNumbers;
    formatterState.paraFlagsToSet |= kParaHeadingNumbers;
    char text[kNumberingFieldResultSize] = {};
    if (d->flags & kDocShowFieldNames) {
        s.depth = kNumberingUnknown;
        GetFieldNameText(text, sizeof text, style ? kNameListNumber : kNameNumbering);
        return ShowResultAt(code, kNumberingFieldResult, kNumberingFieldResultSize, text, lineFlags);
    }
    if (s.depth < 0) {
        s.depth = 0;
        // This code's offset ends the search, so the field's own old counters are not taken for a
        // predecessor's. With nothing found the depth stays 0 and counting begins at 1.
        if (paragraph) FindPreviousNumberingField(flow, paragraph, static_cast<uint16_t>(code - paragraph->text), &s);
    }
    const int outline = OutlineLevelOf(d, paragraph);
    int level = outline;
    // Outside the outline, the first label after an outline label goes one level deeper and later
    // ones stay there: after "1.2." come "1.2.1." and "1.2.2.".
    if (level == 0) level = s.previousLevel ? s.depth + 1 : s.depth;
    if (level < 1) level = 1;
    if (level > kNumberingLevels) level = kNumberingLevels;
    s.previousLevel = outline;
    // Newly opened levels start at 1: going from "2." to level 3 gives "2.1.1.". Otherwise the
    // level's counter goes up and deeper ones drop out with the depth, so level 1 after that gives
    // "3.".
    if (s.depth < level) {
        for (int i = s.depth; i < level; ++i) s.counters[i] = 1;
    } else {
        ++s.counters[level - 1];
    }
    s.depth = level;
    data[kNumberingFieldLevels] = static_cast<char>(level);
    for (int i = 0; i < kNumberingLevels; ++i) StoreCounter(data, i, i < level ? s.counters[i] : 0);
    WriteLabel(style, s, text, sizeof text);
    return ShowResultAt(code, kNumberingFieldResult, kNumberingFieldResultSize, text, lineFlags);
}
