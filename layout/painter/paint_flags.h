// Flags and results shared by the painter's routines.
#pragma once
#include <cstdint>

// Drawing flags.
constexpr int kDrawInterruptible = 1;  // stop when a key message waits
constexpr int kDrawPrinting = 2;
constexpr int kDrawSelections = 4;
constexpr int kDrawEraseFirst = 8;     // objects: fill the document background first
constexpr int kDrawRepeatedRows = 16;  // a table's header rows again above a later row: no highlight

// Results.
constexpr int kPaintDone = 0;
constexpr int kPaintStopped = 1;       // a key message waits
constexpr int kPaintLayerStopped = 2;  // a layer stopped for a key message
constexpr int kPaintNothing = 3;       // nothing drawn, or a failure
