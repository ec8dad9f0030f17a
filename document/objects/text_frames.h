// Text frames: rectangles with borders, shading and inner margins that show
// a text flow, one block of it per frame of a chain. Frames are made here,
// their text area follows their rectangle, margins and rotation, and frames
// that fit their size to the text grow or shrink when the text is laid out.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"
#include "document/objects/doc_object.h"

struct DocumentView;
struct TextFlow;

// A link to another frame as a file stores it: its page + 1 (0 none) and
// its ordinal among that page's objects.
struct StoredFrameLink {
    uint16_t page;
    uint16_t ordinal;
};

// Fit modes, one for the width and one for the height: fixed, or fitted to
// the text with the left (top) edge, the centre or the right (bottom) edge
// staying in place.
constexpr int kFitFixed = 0;
constexpr int kFitKeepStart = 1;
constexpr int kFitKeepCentre = 2;
constexpr int kFitKeepEnd = 3;

// The fit-mode word: its high byte holds the height mode in bits 0-2, the
// width mode in bits 3-5 and the note-frame mark in bits 6-7; the low byte
// is a setting kept with the file.
constexpr int kHeightFitShift = 8;
constexpr int kWidthFitShift = 11;
constexpr uint16_t kFitModeBits = 7;
constexpr uint16_t kNoteFrameBits = 0xC000;

// Vertical alignment of frame text (the flow's bits 11-12).
constexpr int kAlignTop = 0;
constexpr int kAlignCentre = 1;
constexpr int kAlignBottom = 2;
constexpr int kAlignJustified = 3;

constexpr int32_t kQuarterTurnAngle = 9000;
constexpr int16_t kFrameInnerMargin = 120;  // frames drawn or made for headers and footers

struct TextFrameObject : DocObject {
    TextFlow* flow;
    int32_t blockIndex;              // the frame's block of the flow
    TextFrameObject* nextFrame;      // the value 1 marks a successor still being chosen
    TextFrameObject* previousFrame;  // NULL for the first frame of a chain
    // Text distances, left, top, right, bottom: the border's width plus the
    // space between border and text; the insets of the frame's block.
    int16_t distances[4];
    uint16_t wrap;         // bits 0-1: 1 no wrap, 2 wrap around
    int16_t margins[4];    // inner margins: left, top, right, bottom
    Border borders[4];     // top, bottom, left, right
    uint16_t borderFlags;  // copied with the borders
    Shading shading;
    uint16_t fitModes;          // see kHeightFitShift
    int32_t maximumTextHeight;  // 0 none; the layout height while the height is fitted
    int32_t minimumTextHeight;  // lower bound of a fitted height
    int32_t baselineOffset;     // inline frames: first baseline to bottom
    int32_t rotation;           // 1/100 degree; the text turns in quarter turns
    int32_t textOrigin[2];      // where the text area starts inside the rectangle
    int32_t textArea[2];        // text width and height, before rotation
    int16_t frameSetting;       // kept with the file
    int32_t minimumTextWidth;   // lower bound of a fitted width
    int32_t maximumTextWidth;   // 0 none; the layout width while the width is fitted
    int32_t noteNumber;         // of a note frame: its place in the note list + 1
    // Links read from a file until the page lists resolve them.
    StoredFrameLink storedNext;
    StoredFrameLink storedPrevious;
};

// A next-in-chain link that is a marker, not a frame.
inline bool IsChainLinkPending(const TextFrameObject* link) { return reinterpret_cast<uintptr_t>(link) == 1; }
// A frame that shares its flow with other frames of a chain.
inline bool IsLinkedFrame(const DocObject* object) {
    if (object->kind != kObjectTextFrame) return false;
    const auto* frame = static_cast<const TextFrameObject*>(object);
    return frame->previousFrame || frame->nextFrame;
}
inline int HeightFitMode(const TextFrameObject* frame) { return (frame->fitModes >> kHeightFitShift) & kFitModeBits; }
inline int WidthFitMode(const TextFrameObject* frame) { return (frame->fitModes >> kWidthFitShift) & kFitModeBits; }
void SetFitModes(TextFrameObject* frame, int widthMode, int heightMode);

// A text frame on the rectangle (left, top, right, bottom of its text area)
// with its own flow, laid out, linked to the page when page >= 0 (a page
// object of the other parity's list with otherParity) and entered in the
// object list; distances (or none) are added to the border widths. NULL when
// out of memory or too narrow for the paragraph format.
TextFrameObject* CreateFrameObject(Document* document, DocumentView* view, const int16_t rectangle[4],
                                   const int16_t distances[4], int32_t page, uint32_t flags, bool otherParity,
                                   int16_t paraFormat);
// A frame that fits its width and height to its text, for anchoring in text;
// not linked to a page. NULL on failure.
TextFrameObject* CreateInlineFrameObject(Document* document, DocumentView* view, const int16_t rectangle[4],
                                         int32_t page, uint32_t flags, int16_t paraFormat);
// A copy of the frame for the target document, not yet placed on a page:
// the first frame of a chain brings its whole text, a continuation frame an
// empty flow of its own. Colours are mapped to the target. NULL on failure.
TextFrameObject* CopyFrameObject(Document* target, Document* source, TextFrameObject* frame, bool withText);
// Recomputes the frame's block from its rectangle, margins, distances and
// rotation; the text is laid out again when the block changed (or forced).
int ReformatFrameText(TextFrameObject* frame, bool force);
// The rectangle and the four insets of the text area that holds the view's
// cursor; with useMaximum a fitted frame reports the room it may grow to.
void GetFlowTextRect(DocumentView* view, int16_t geometry[8], bool useMaximum);

// The width of the widest row and the bottom of the last row of block b,
// each within the block's text area; rawWidth (or NULL) the widest row as it is.
int MeasureFrameText(TextFlow* flow, int32_t block, int32_t* width, int32_t* height, int32_t* rawWidth);
// The paragraph gap (16.16) that spreads `extra` height over the gaps
// between the display rows of a justified frame; a small extra keeps the
// flow's current gap.
int32_t JustifiedParagraphGap(TextFlow* flow, int32_t extra);
// Fits the frame showing block b to its text, or aligns the text vertically
// in a frame of fixed height; endY is the formatter's y after the last row
// (negative: measure the block). 1, 0 when measuring fails.
int AutoFitFrame(DocumentView* view, TextFlow* flow, TextFrameObject* frame, int32_t block, int32_t endY);
// The end of a frame flow's layout: blocks no text reached are emptied and
// every frame of the chain is fitted. 1, 0 on failure.
int FinishFrameTextLayout(TextFlow* flow, DocumentView* view);

// The rectangle (left, top, right, bottom) dragged with the frame tool and
// its page, kept by the view's mouse handling for InsertDrawnFrame.
struct DraggedFrame {
    int16_t rect[4];
    int32_t page;
};
DraggedFrame* TheDraggedFrame();
// CreateFrameObject for a frame the user makes; with enter the view moves
// into the new frame's text (the insertion can be undone); pixelDistances
// keeps one screen pixel between border and text. 1, 0 on failure.
int CreateFrameWithView(Document* document, DocumentView* view, const int16_t rectangle[4], int32_t page,
                        uint32_t flags, bool enter, bool otherParity, int16_t paraFormat, bool pixelDistances);
// The frame tool's end: a frame from the dragged rectangle (a click makes
// one 1890 units square); 1 or 0.
int InsertDrawnFrame(Document* document, DocumentView* view);
// Command 6017: an inline frame (the given one, or a new one that fits its
// text within the text area around it) anchored at the cursor and entered;
// 0 leaves the text unchanged.
int InsertInlineFrame(DocumentView* view, TextFrameObject* frame);
