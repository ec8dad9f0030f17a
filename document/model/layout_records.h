// The records the formatter fills and everyone else reads: one LineRecord per
// run of a paragraph's text on a row segment, one PageRecord per layout block
// of a text flow. Lengths in 1/1200 inch, positions relative to the block.
#pragma once
#include <cstdint>

#include "document/model/text_position.h"

struct LineRecord {
    uint16_t location;  // bits 0-12 PageRecord index, bits 13-15 column index
    int16_t x;
    int16_t textTop;
    uint16_t ascent;  // bits 0-13 ascent; 0x4000 spelling mark continues; 0x8000 does not fit
    int16_t textHeight;
    int16_t width;
    int16_t segmentLeft;
    int16_t segmentRight;
    int16_t charFormat;
    uint16_t flags;
    uint16_t textOffset;
    uint16_t textLength;  // 0xFFFF while the record is open
    int16_t rowTop;
    int16_t rowAdvance;
};

constexpr uint16_t kLinePageIndexMask = 0x1FFF;
constexpr int kLineColumnShift = 13;
constexpr uint16_t kLineOpen = 0xFFFF;
constexpr uint16_t kAscentMask = 0x3FFF;
constexpr uint16_t kAscentSpellContinues = 0x4000;
constexpr uint16_t kAscentNotFitting = 0x8000;

// LineRecord flags
constexpr uint16_t kLineSegmentStart = 0x0001;
constexpr uint16_t kLineRowStart = 0x0002;
constexpr uint16_t kLineEndsAtMark = 0x0004;  // tab, line break or paragraph end
constexpr uint16_t kLineLastRow = 0x0008;
constexpr uint16_t kLineTabLeader = 0x0010;
constexpr uint16_t kLineObject = 0x0020;
constexpr uint16_t kLineJustified = 0x0040;
constexpr uint16_t kLineNumbered = 0x0080;
constexpr uint16_t kLineTopBorder = 0x0100;
constexpr uint16_t kLineBottomBorder = 0x0200;
constexpr uint16_t kLineHyphenCounter = 0x0C00;
constexpr int kLineHyphenShift = 10;
constexpr uint16_t kLineHyphen = 0x1000;
constexpr uint16_t kLineNotText = 0x2000;   // object or field result
constexpr uint16_t kLineVariable = 0x4000;  // always laid out anew
constexpr uint16_t kLineAligned = 0x8000;

struct PageRecord {
    TextPosition firstPosition;  // paragraph NULL = no text reached the block
    int16_t pageIndex;           // negative = the block is no page
    int16_t balancedHeight;
    // A table cell's first block: the top of the blocks its text goes on in
    // on the pages after its row's own (down to this block's bottom); 0 none.
    int16_t continuedTop;
    int16_t balancedLayout;
    int16_t textWidth;
    int16_t columnLayout;
    int16_t rect[4];    // left, top, right, bottom
    int16_t insets[4];  // left, top, right, bottom
    // Main text: the y at which the text went on to the next page, which
    // sets that page's top in the continuous view; 0 while unknown.
    int16_t breakY;
};

inline int LinePage(const LineRecord& line) { return line.location & kLinePageIndexMask; }
inline int LineColumn(const LineRecord& line) { return line.location >> kLineColumnShift; }
