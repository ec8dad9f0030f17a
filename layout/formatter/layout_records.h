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

struct PageRecord {
    TextPosition firstPosition;  // paragraph NULL = no text reached the block
    int16_t pageIndex;           // negative = the block is no page
    int16_t balancedHeight;
    int16_t spare;
    int16_t balancedLayout;
    int16_t textWidth;
    int16_t columnLayout;
    int16_t rect[4];    // left, top, right, bottom
    int16_t insets[4];  // left, top, right, bottom
};
