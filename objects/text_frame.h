// Interim service: the text frame record and its chain links, until the objects are built.
// The kind part of a text frame: its flow and its place in a chain of linked
// frames that show one flow block by block.
#pragma once
#include <cstdint>

#include "document/objects/doc_object.h"

struct TextFrameObject : DocObject {
    TextFlow* flow;
    int32_t blockIndex;              // the frame's block of the flow
    TextFrameObject* nextFrame;      // the value 1 marks a successor still being chosen
    TextFrameObject* previousFrame;  // NULL for the first frame of a chain
    int16_t distances[4];            // from the text around it: left, top, right, bottom
    uint16_t wrap;                   // bits 0-1: 1 no wrap, 2 wrap around
};

// A next-in-chain link that is a marker, not a frame.
inline bool IsChainLinkPending(const TextFrameObject* link) { return reinterpret_cast<uintptr_t>(link) == 1; }
