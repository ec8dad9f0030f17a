// Text wrap around objects: the pieces of a row that objects on the page
// leave free, and the rows beside a drop initial.
#pragma once
#include <cstdint>

struct DocObject;
struct TextFlow;

constexpr uint32_t kObjectOnPage = 0x8000;

// Fills the wrap lists for the formatter's current page; 1.
int SetupWrapLists(TextFlow* flow);
// The segments of a row of `height` at *y (moved down past obstacles when no
// piece is usable): their count; 0 when nothing is left; -1 when no obstacle
// can be passed (the caller uses one segment).
int ComputeRowSegments(int16_t segments[][2], int32_t* y, int32_t height, bool tableParagraph, int32_t* nearest,
                       int32_t leftIndent, int32_t rightIndent);
// Clips [left, right) out of segment i; the new count. A row holds at most
// 32 segments: a split that would make more keeps the left piece only.
int ClipSegments(int16_t segments[][2], int i, int count, int32_t* nearest, int32_t left, int32_t right,
                 int32_t bottom);
int ClipByObject(int16_t segments[][2], const DocObject* object, int i, int count, int32_t columnLeft,
                 int32_t columnRight, int32_t top, int32_t bottom, int32_t originX, int32_t originY,
                 bool tableParagraph, int32_t* nearest);
