// The painter's shared state: the pens and brushes made once for it and the
// height of the next band (the band buffer is the views' reference context).
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct BrushRecord;
struct DrawingContext;
struct PenRecord;

struct PaintResources {
    BrushRecord* lightGrey;  // grid lines, frame boundaries, missing pictures
    BrushRecord* darkRed;    // object outlines
    BrushRecord* red;        // text-area outlines, rows that do not fit, hidden note frames
    BrushRecord* teal;       // guide lines
    BrushRecord* black;
    BrushRecord* white;
    PenRecord* blackPen;  // one unit each
    PenRecord* redPen;    // selected line objects, class-1 spelling marks
    PenRecord* tealPen;
    PenRecord* bluePen;  // class-2 spelling marks
    HICON linkIn;        // a text frame that continues a chain
    HICON linkOut;       // a text frame that a chain goes on from
};

constexpr int32_t kBandBufferHeight = 250;
constexpr int32_t kBandHeightStep = 25;
constexpr int32_t kBandHeightMin = 50;

struct PainterState {
    int32_t bandHeight;
};

// Made at the first use; NULL members when a record could not be made.
PaintResources* ThePaintResources();
void FreePaintResources();
PainterState* ThePainterState();
