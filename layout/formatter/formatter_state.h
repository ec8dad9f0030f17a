// The formatter's one global state: only one flow is laid out at a time. The
// live row state is copied whole into the saved row state when a row begins,
// so that a row that does not fit can be laid out again elsewhere.
#pragma once
#include <cstdint>

#include "document/formats/para_formats.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_position.h"

struct DocObject;
struct MemoryPool;
struct Paragraph;
struct TextFlow;

// Numbering labels in the text: the levels reached so far and their
// counters (wide: a long document has more than 255 labels of a level). It
// goes with the row state, so that a row laid out again counts again.
constexpr int kNumberingLevels = 9;
constexpr int32_t kNumberingUnknown = -1;  // rebuild from the labels before the paragraph
struct NumberingState {
    int32_t depth;
    int32_t previousLevel;  // the outline level of the last label's paragraph
    int32_t counters[kNumberingLevels];
};

struct RowState {
    TextPosition position;  // its spare word is the object-number counter
    int32_t y;              // 16.16: next row's top in the high half
    uint16_t lineFlags;     // what the next LineRecord receives
    int32_t rowCounter;     // rows of the current paragraph so far
    int32_t columnLayout;
    int32_t section;
    int32_t noteCounter;
    uint8_t firstRow;
    uint8_t topBorder;
    NumberingState numbering;
};

// A paragraph whose rows no longer match its text or format: it is broken
// into rows anew, never reused (edits set it with the change marks).
constexpr uint16_t kParaRelayout = 0x8000;
constexpr uint16_t kParaLaidOut = 0x2000;
// What the rows of a paragraph collect into its flags when it ends.
constexpr uint16_t kParaCollectedFlags = kParaHasAnchors | kParaHeadingNumbers | kParaHasMarks;

// Break flags
constexpr int32_t kBreakColumn = 0x01;
constexpr int32_t kBreakPage = 0x02;
constexpr int32_t kBreakRegion = 0x04;
constexpr int32_t kBreakSection = 0x08;
constexpr int32_t kBreakOverflow = 0x10;
constexpr int32_t kBreakKeep = 0x20;
constexpr int32_t kBreakEndsRegion = kBreakPage | kBreakRegion | kBreakSection;

// A paragraph's keep word (Paragraph::rowCount): the row, counted from 1, at
// which a keep rule last broke it; it moves whole; it is short (one row, or
// at most three with widow control) and stays whole.
constexpr uint16_t kRowCountRowMask = 0x0FFF;
constexpr uint16_t kRowCountMovesWhole = 0x4000;
constexpr uint16_t kRowCountShort = 0x8000;
// The paragraph-format bits of the keep rules.
constexpr uint16_t kKeepBits = kParaKeepWithNext | kParaKeepTogether | kParaWidowControl;

// Page visibility
constexpr int32_t kPageNotShown = 0;
constexpr int32_t kPageAbove = 1;
constexpr int32_t kPageVisible = 2;
constexpr int32_t kPageBelow = 3;

constexpr int kMaxRowSegments = 32;
// Paragraphs that hidden paragraph marks may join into one row; a further
// hidden mark ends its paragraph as a visible one would.
constexpr int kMaxJoinedParagraphs = 32;
constexpr int16_t kNoBound = 0x7FFF;
constexpr int32_t kHalfFixed = 0x8000;  // 16.16 rounding start

struct FormatterState {
    RowState live;
    RowState saved;
    TextFlow* flow;
    int16_t pageIndex;
    uint16_t rowBottom;
    uint16_t tableExtra;
    int32_t breakFlags;
    uint16_t hyphenCounter;
    uint16_t hyphenLevel;
    uint16_t paraFlagsToSet;
    ParaFormat paraFormat;
    int32_t pageVisibility;
    int32_t visibilityPage;
    // Column geometry.
    int32_t columnCount, columnIndex, columnSpacing, columnWidth;
    int32_t regionTop, regionBottom;  // column top and bottom y of the region
    int32_t pageTextLeft, pageTextTop, pageTextRight, pageTextBottom;
    int32_t columnLeft, columnTop, columnRight, columnBottom;
    int32_t rowRightLimit;
    // A table row breaking over pages goes on over this many pages after
    // its line; the text after it starts continuedBottom below the last one's
    // column top. continuedRow is the row's line, continuedParagraph its paragraph.
    int32_t continuedPages;
    int32_t continuedBottom;
    const Paragraph* continuedParagraph;
    int32_t continuedRow;
    int32_t keepTarget;
    uint8_t cursorLocated;
    // Text wrap.
    DocObject* wrapList1;
    DocObject* wrapList2;
    DocObject* wrapOwner;
    int32_t wrapOriginX, wrapOriginY;
    uint8_t wrapReplaced;
    uint8_t wrapActive;
    int32_t busyCount;
    // Paragraphs joined into the current row by hidden paragraph marks, in
    // order; the next filling continues the last of them at its joinX.
    int32_t paragraphsJoined;
    Paragraph* joined[kMaxJoinedParagraphs];
    uint8_t joinPending;
    // The paragraph whose format paraFormat holds.
    const Paragraph* formatParagraph;
    uint16_t lastBreakLine, lastBreakOffset;
    // Drop initial.
    int32_t dropCharFormat;  // -1 none
    int32_t dropAscent;
    int16_t dropDistances[4];  // before, vertical offset, after, extra depth
    int32_t dropRight;
    int32_t dropBottom;
    uint8_t dropPlaced;
    int32_t dropLine;  // the drop initial's record in its paragraph
    int32_t paragraphGap;
    // Row results.
    uint8_t rowHasObject;
    int32_t rowAdvance;
    uint8_t paragraphEnded;
    // Row segments, read by the painter.
    int32_t segmentCount;
    int16_t segments[kMaxRowSegments][2];
    int32_t segmentColumnLeft, segmentColumnRight;
    uint8_t keepCheckPending;
    uint8_t overflow;
    uint8_t forcedOverflow;     // the notes need the rest of the column
    uint8_t notePageRestarted;  // the page is laid out again for its grown note area
    DocObject* currentTable;
    uint8_t paragraphRemoved;
    uint8_t editScroll;
    int32_t lastRowPage;  // the page on which a row was last finished
    // Convergence of a relayout: the paragraph entered keeps its ordinal
    // and number; nothing passed since the restart moves later layout
    // (anchored objects, tables); the last paragraph behind the formatter
    // still to be laid out anew, once searched for.
    uint8_t startUnchanged;
    uint8_t convergeBlocked;
    uint8_t pendingKnown;
    Paragraph* lastPending;
    // Continuous view: the last page after which the next page's top cannot
    // be found again without laying out its text (-1 none); found with
    // lastPending.
    int32_t lastUnknownBreak;
};

extern FormatterState formatterState;

// The formatter's y as a whole unit (the high half of the 16.16 value).
inline int32_t FormatterY() { return formatterState.live.y >> 16; }
inline void SetFormatterY(int32_t y) { formatterState.live.y = (y << 16) | kHalfFixed; }

// Appends a record at x for the text from `textOffset`, open, placed on the
// state's page and column; 1, 0 when memory is exhausted.
int AddLineRecord(MemoryPool* pool, Paragraph* paragraph, int32_t x, uint16_t textOffset, int16_t charFormat,
                  uint16_t flags);
// Closes the last record at endX and endOffset; an empty record without
// kLineEndsAtMark is removed again.
void CloseLineRecord(Paragraph* paragraph, int32_t endX, uint16_t endOffset, uint16_t flags);
// The width of a formatting mark (182 paragraph, 172 line break) in the
// measuring font; 0 when no width table is loaded.
int32_t MarkWidth(int code);
// Forgets the flow if the formatter holds it (the flow is going away).
void ReleaseFormatterFlow(TextFlow* flow);
