// Tab stops and tab runs, hyphenation of the word that crosses the end of a
// row segment, and the x of characters in justified records.
#pragma once
#include <cstdint>

struct Document;
struct LineRecord;
struct Paragraph;

// Tab kinds
constexpr uint8_t kTabLeft = 0;
constexpr uint8_t kTabRight = 1;
constexpr uint8_t kTabCentred = 2;
constexpr uint8_t kTabDecimal = 3;

// Absolute x of the tab position after x (at most 0x7FFF).
int32_t FindTabStop(const Document* document, int tabSet, int32_t x, int32_t columnLeft, int32_t leftIndent,
                    uint8_t* kind, uint8_t* leader);
// Places the run of records from `first` by the tab's kind; x at its end.
int32_t AlignTabRun(Paragraph* paragraph, int first, int kind, int32_t tab, int32_t decimalX, int32_t runStart,
                    int32_t x);
// Hyphenates the word that crosses the segment end: `breakAt` is the text
// offset of the last break opportunity (moved to the hyphen), `end` the
// offset after the overflowing character. 1 when the row now ends in a hyphen.
int HyphenateLineEnd(Document* document, Paragraph* paragraph, uint16_t* breakAt, uint16_t end, int32_t overshoot,
                     int charFormat);
// Extra width per space of a justified record (16.16); the count of
// characters that take it.
uint32_t JustifySpaceExtra(const char* text, const LineRecord* record, bool lastOfParagraph, bool endsSegment,
                           int* count);
// x of the character `count` bytes into the record, from the record's x.
int32_t XOffsetInRecord(Document* document, const Paragraph* paragraph, int lineIndex, int count);
