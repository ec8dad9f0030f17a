// What every object kind shares: the outer margins that the text around an
// object keeps free, the geometry a creator gives a new object and the end
// points of lines.
#pragma once
#include <cstdint>

struct DocObject;
struct LineObject;

// Line flags: the line runs from right to left (mirrored) or from the bottom
// to the top (flipped) of its box; the box itself stays normalised.
constexpr uint32_t kLineMirrored = 0x8000;
constexpr uint32_t kLineFlipped = 0x2000;
// A text frame whose text is laid out again whenever an object the text flows
// around changes on its page.
constexpr uint32_t kFrameFollowsObjects = 0x8000;

// The four outer margins (left, top, right, bottom) of every kind but the
// line, which has none: NULL then.
int16_t* ObjectMargins(DocObject* object);
// Sets the kind, text-flow mode 2, the page and the four margins (all
// `defaultMargin`, or the four given) and the outer box around the content
// rectangle (left, top, right, bottom). A line keeps no margins: its box is
// the rectangle.
void InitObjectGeometry(int kind, DocObject* object, const int16_t rectangle[4], int32_t page, int16_t defaultMargin,
                        const int16_t* margins);
// The start and end point of a line (left, top = start; right, bottom = end),
// each inset by half the line width, as drawn.
void LineObjectEndpoints(const LineObject* line, int32_t points[4]);
// Gives a line the box of the two end points as dragged (start x, start y,
// end x, end y), grown by the line width, with its direction in the flags.
void NormaliseLineObject(LineObject* line, const int32_t points[4]);
