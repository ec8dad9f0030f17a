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
};

// A next-in-chain link that is a marker, not a frame.
inline bool IsChainLinkPending(const TextFrameObject* link) { return reinterpret_cast<uintptr_t>(link) == 1; }
