// The kind record of an embedded object of another program.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"
#include "document/objects/doc_object.h"

// An embedded object of another program: its data is kept as read and
// written back unchanged; this program neither shows nor edits it.
struct OleObject : DocObject {
    int16_t margins[4];    // inner margins: left, top, right, bottom
    int16_t distances[4];  // from the text around it
    Border borders[4];     // top, bottom, left, right
    uint16_t borderFlags;
    Shading shading;
    int16_t extent[2];  // of the object's data
    int16_t setting;
    int32_t innerWidth;  // the rectangle less margins and distances
    int32_t innerHeight;
    uint8_t* data;  // a zero-initialised block of the process heap
    uint32_t dataSize;
};
