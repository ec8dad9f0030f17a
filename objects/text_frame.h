// Interim service: the text frame record and its chain links, until the objects are built.
// The kind part of a text frame: its flow and its place in a chain of linked
// frames that show one flow block by block.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"
#include "document/objects/doc_object.h"

// A link to another frame as a file stores it: its page + 1 (0 none) and
// its ordinal among that page's objects.
struct StoredFrameLink {
    uint16_t page;
    uint16_t ordinal;
};

struct TextFrameObject : DocObject {
    TextFlow* flow;
    int32_t blockIndex;              // the frame's block of the flow
    TextFrameObject* nextFrame;      // the value 1 marks a successor still being chosen
    TextFrameObject* previousFrame;  // NULL for the first frame of a chain
    int16_t distances[4];            // from the text around it: left, top, right, bottom
    uint16_t wrap;                   // bits 0-1: 1 no wrap, 2 wrap around
    int16_t margins[4];              // inner margins: left, top, right, bottom
    Border borders[4];               // top, bottom, left, right
    uint16_t borderFlags;
    Shading shading;
    uint16_t placement;  // high byte bits 0-2 vertical, 3-5 horizontal anchoring
    int16_t settings[2];
    int16_t anchorDistance;  // from the anchor line
    uint16_t rotation;       // 1/100 degree
    int16_t textOrigin[2];
    int16_t textArea[2];  // width and height before rotation
    int16_t moreSettings[3];
    int32_t noteNumber;  // of a note frame: its place in the note list + 1
    // Links read from a file until the page lists resolve them.
    StoredFrameLink storedNext;
    StoredFrameLink storedPrevious;
};

// A next-in-chain link that is a marker, not a frame.
inline bool IsChainLinkPending(const TextFrameObject* link) { return reinterpret_cast<uintptr_t>(link) == 1; }
