// Text frames: rectangles with borders, shading and inner margins that show
// a text flow, one block of it per frame of a chain.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"
#include "document/objects/doc_object.h"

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
// Sets the width and height fit modes (kFitFixed ... kFitKeepEnd) in the fit-mode word.
inline void SetFitModes(TextFrameObject* frame, int widthMode, int heightMode) {
    const uint16_t both = static_cast<uint16_t>((kFitModeBits << kHeightFitShift) | (kFitModeBits << kWidthFitShift));
    frame->fitModes =
        static_cast<uint16_t>((frame->fitModes & ~both) | ((heightMode & kFitModeBits) << kHeightFitShift) |
                              ((widthMode & kFitModeBits) << kWidthFitShift));
}
