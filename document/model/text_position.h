// A place in a text flow, as the editing engine, the formatter and the views
// pass it around. Positions are plain values and are copied whole.
#pragma once
#include <cstdint>

struct Paragraph;

struct TextPosition {
    Paragraph* paragraph;  // NULL = none, or from the flow's start
    uint16_t ordinal;      // the paragraph's ordinal; compared first when ordering
    uint16_t offset;       // byte offset in the paragraph text
    int16_t charFormat;    // CharFormat index in force at the offset
    uint16_t lineIndex;    // LineRecord of the paragraph
    int16_t column;        // column within that LineRecord
    uint16_t spare;        // not part of a position (the formatter's object counter)
};

// Negative, 0 or positive by paragraph ordinal, then byte offset.
int ComparePositions(const TextPosition* a, const TextPosition* b);
