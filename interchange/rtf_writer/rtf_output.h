// The RTF writer's state for one write and its output layer: control words
// by their index in the word list, groups that save and restore the formats
// written, separating blanks, escapes and line breaking after column 220.
#pragma once
#include <cstdint>

#include "interchange/rtf_writer/rtf_writer.h"
#include "interchange/stream_buffers.h"

struct Document;
struct TextFlow;

constexpr int32_t kRtfLineWidth = 220;
constexpr int32_t kRtfNoneWritten = -1;
constexpr int32_t kRtfSectionsSuppressed = -2;  // inside headers, footers, notes and positioned objects
constexpr int kRtfLinkNesting = 8;
constexpr int kRtfLinkedPathSize = 264;

struct RtfGroupEntry {
    int32_t paraFormat;
    int32_t charFormat;
    int32_t columnLayout;
    int32_t section;
    int32_t tableDepthWritten;
};

// The words that place a positioned paragraph. Readers take paragraphs that follow one another with the
// same words as one frame: a frame written right after another at the same place gives its place from
// another edge, and a frame that holds a table gives its left from the margin, as a table placed from the
// page's corner is read as a table on the page and not as a frame's.
constexpr uint8_t kRtfFrameLeftFromMargin = 1;
constexpr uint8_t kRtfFrameTopFromMargin = 2;
struct RtfFrameWords {
    int32_t x, y, width, height;  // twips, the place from the page's corner
    uint8_t fromMargin;           // kRtfFrameLeftFromMargin, kRtfFrameTopFromMargin
};

struct RtfWriteState {
    Document* document;
    int32_t mode;  // 0 ordinary RTF, 1 the converter form
    int32_t groupCount;
    int32_t groupCapacity;
    RtfGroupEntry* groups;
    int32_t paragraphResetPending;
    int32_t inFrame;
    RtfFrameWords frame;
    RtfFrameWords lastFramed;  // of the last paragraph written, where lastWasFramed
    int32_t lastWasFramed;
    int32_t nextPage;       // the first page whose objects are still to be written
    int32_t paragraphOpen;  // the paragraph last written has no end mark: what follows would join it
    int32_t mirrorMargins;
    int32_t facingPages;  // left pages have headers and footers of their own
    int32_t currentColumnLayout;
    int32_t currentSection;
    int32_t currentParaFormat;
    int32_t currentCharFormat;
    int32_t pendingCharFormat;
    int32_t tableDepth;         // nesting depth of the table cells being written
    int32_t tableDepthWritten;  // the depth the last paragraph words declared
    int32_t tableAnchorFormat;  // format of the paragraph whose table is being written, the row's left edge
    char** words;
    int32_t wordCount;
    char** styleNamePairs;
    int32_t styleNamePairCount;
    char** fieldNames;
    int32_t fieldNameCount;
    char** tagTexts;  // the converter form's markup names
    int32_t tagTextCount;
    // Group depths of the open hyperlink fields of the converter form, innermost last.
    int32_t linkDepths[kRtfLinkNesting];
    int32_t linkCount;
    char linkedPicturePath[kRtfLinkedPathSize];
    int32_t separatorNotNeeded;
    int32_t column;
    int32_t inHeaderFooter;
    TextFlow* currentFlow;
    uint16_t paragraphNumber;  // the number of the paragraph being written, as its numbering gives it
    uint32_t indexRegion;
    uint32_t contentsRegion;
    int32_t wingdingsFont;     // font number of the bullet symbols, -1 none
    int32_t extraFontWritten;  // Wingdings is in the font table without being in the document
    StreamOutput output;
};

int PutRtfByte(RtfWriteState* state, uint8_t byte);
int WriteRtfSeparator(RtfWriteState* state);
int PutRtfChar(RtfWriteState* state, uint8_t byte, bool separate);
int WriteRtfRaw(RtfWriteState* state, const char* text);
// CR LF; no separator is needed after it.
int WriteRtfLineEnd(RtfWriteState* state);
// CR LF when the column has passed the line width.
int BreakRtfLineIfLong(RtfWriteState* state);
// A text taken from the document (names, instructions, labels, entries):
// after the separator, "\", "{" and "}" escaped by a backslash and control
// bytes, bytes above 0x7F and ";" (which ends table entries) as hex escapes.
int WriteRtfTextItem(RtfWriteState* state, const char* text);
int WriteRtfTextItemN(RtfWriteState* state, const char* text, uint32_t length);
int RtfWriteKeyword(RtfWriteState* state, int word, bool hasParameter = false, int32_t parameter = 0);
inline int RtfWriteKeyword(RtfWriteState* state, int word, int32_t parameter) {
    return RtfWriteKeyword(state, word, true, parameter);
}
int OpenRtfGroup(RtfWriteState* state);
int CloseRtfGroup(RtfWriteState* state);
// An ignorable destination: "{\*\word".
int OpenRtfDestination(RtfWriteState* state, int word);

// Lengths of the document (1/1200 inch) in twips, sizes in half-points.
int32_t TwipsOfUnits(int32_t units);
int32_t HalfPointsOfSize(int32_t size);
