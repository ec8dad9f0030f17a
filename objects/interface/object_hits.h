// Where the pen is on an object: which part of it a point lies on (its body,
// a handle of its content rectangle, a handle of its outer box that changes
// its margins), which object of a chain is under a point, the rectangle that
// holds a selection, and the cursor that shows what a drag would do there.
// Points are page coordinates (1/1200 inch).
#pragma once
#include <cstdint>

struct DocObject;
struct DocumentView;
struct LineObject;

// Hit parts. The handles are whole edge bands; a line's start point is the
// top-left handle and its end point the bottom-right one.
constexpr int kHitNoAction = -1;  // on the object, but nothing to drag there
constexpr int kHitNothing = 0;
constexpr int kHitBody = 1;
constexpr int kHitTopLeft = 2;
constexpr int kHitTop = 3;
constexpr int kHitTopRight = 4;
constexpr int kHitRight = 5;
constexpr int kHitBottomRight = 6;
constexpr int kHitBottom = 7;
constexpr int kHitBottomLeft = 8;
constexpr int kHitLeft = 9;
constexpr int kHitOuterHandles = 9;  // added to a handle: the same handle of the outer box (11-18)
constexpr int kHitLineStart = kHitTopLeft;
constexpr int kHitLineEnd = kHitBottomRight;

// Cursor numbers of the object tool.
constexpr int kCursorObjectArrow = 6;
constexpr int kCursorMoveObject = 24;

// How far from an edge the pen still hits it, and how near a line, in device pixels.
constexpr int32_t kHandleTolerance = 5;
constexpr int32_t kLineTolerance = 2;

// The zone pair of the point against the rectangle with the tolerances
// (whole units each way): 0 outside, 1 inside, 2-9 a handle band.
int HitTestRectangle(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t toleranceX,
                     int32_t toleranceY);
// Device pixels of the view in page units across (x) or down.
int32_t ViewPixelsX(const DocumentView* view, int32_t pixels);
int32_t ViewPixelsY(const DocumentView* view, int32_t pixels);
// The part of a framed object under the point (lines: their outer box).
int HitTestObjectPart(DocumentView* view, DocObject* object, int32_t x, int32_t y);
// 0 off the line, kHitBody on it, kHitLineStart or kHitLineEnd at its ends.
int HitTestLine(DocumentView* view, const LineObject* line, int32_t x, int32_t y);
// HitTestLine for lines, HitTestObjectPart for the other kinds.
int HitTestObject(DocumentView* view, DocObject* object, int32_t x, int32_t y);
// 1 when the object is hit at the point; a kind whose bit (1 << kind) is in
// borderOnlyKinds only near its frame, not inside it.
int IsPointOnObject(DocumentView* view, DocObject* object, int32_t x, int32_t y, uint32_t borderOnlyKinds);
// The object of the chain under the point of a kind (0 any) that passes
// kindMask (bits 1 << kind), visible and not hidden; of overlapping ones the
// one drawn last, on top. Only `limit` objects from the head count.
DocObject* FindObjectInChain(DocumentView* view, DocObject* head, int32_t limit, int32_t x, int32_t y,
                             uint32_t kindMask, uint32_t borderOnlyKinds);
// The smallest rectangle (left, top, right, bottom) that holds the content
// rectangles of the selected objects of the chain (every object with all);
// 0 when there is none.
int SelectionBounds(DocObject* head, int32_t limit, int all, int32_t rectangle[4]);
int SelectedObjectsBounds(DocumentView* view, int32_t rectangle[4]);
// The cursor of a hit part of the object, -1 for parts that have none.
int DragCursorForPart(const DocumentView* view, const DocObject* object, int part);
