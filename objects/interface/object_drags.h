// What a drag of the pen does to objects with the object tool: a press picks
// the object and its part, each move shows the result as an inverted outline
// (snapped and kept on the page), and the release moves the selection,
// resizes the current object or its margins, selects by a rubber band or
// moves a guide line, with undo. Points are page coordinates of `page`.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct DrawingContext;

// PointerState drag state while the object drags follow the pen (above the plain press, 1).
constexpr int32_t kDragObjectMove = 2;
// The undo step of a resize.
constexpr int32_t kUndoTypeResizeObject = 32;
// A frame's text keeps at least this much room when a handle is dragged.
constexpr int32_t kFrameMinimumRoom = 24;
// The smallest content an object is resized to.
constexpr int32_t kSmallestObject = 12;

// The object tool's press: on an object PressObject; on empty space the
// selection goes (not with Shift), a guide line may be taken, else a rubber band starts.
void HandleObjectMouseDown(DocumentView* view, int32_t x, int32_t y, int page, uint32_t keyFlags);
// A press on an object: it is selected (with Shift toggled) and the drag of
// its part under the pen is prepared.
void PressObject(DocumentView* view, DocObject* object, int32_t x, int32_t y, int page, uint32_t keyFlags);
// Each move with the pen down; the feedback follows once the pen has gone 4 pixels.
void DragObjectMove(DocumentView* view, int32_t x, int32_t y, int page, uint32_t keyFlags);
// The release: the change of the drag is made.
void FinishObjectDrag(DocumentView* view, int32_t x, int32_t y, int page, uint32_t keyFlags);
// Esc during a drag: the feedback goes and nothing changes.
void CancelObjectDrag(DocumentView* view);
// The kind of the drag that ended last (0 none yet).
int32_t LastObjectDragKind();
// The rectangle (left, top, right, bottom) the drag would give now: snapped,
// kept within its limits, proportions kept, lines at 45 degrees with Shift.
// 0 for a locked object.
int ComputeDragRectangle(DocumentView* view, int32_t rectangle[4], const DocObject* object);
// Draws the feedback as it was drawn last, which erases it (scrolling while
// dragging draws it away and back); nothing while none is shown.
void DrawDraggedObjectOutlines(DrawingContext* context, DocumentView* view, DocObject* object);
// 1 while the feedback of an object drag is on the screen.
int DragFeedbackShown();
// A drag within about 31 degrees of an axis becomes that axis, any other exactly diagonal.
void ConstrainTo45Degrees(int32_t* x, int32_t* y);
// Moves the selected objects of the view that are neither locked nor inline;
// with an undo type the move is one undo step. 1, or 0 when nothing moved or
// the undo step cannot be made.
int MoveSelectedObjects(DocumentView* view, int32_t dx, int32_t dy, int32_t undoType);
// Selects exactly the objects of the drag page whose content touches the rectangle; 1.
int RubberBandSelect(DocumentView* view, const int32_t rectangle[4]);
// The object takes the rectangle: its outer box for a margin handle (the
// content stays), else its content. One undo step; 0 when it cannot be made.
int ResizeObject(DocumentView* view, DocObject* object, const int32_t rectangle[4], uint32_t keyFlags);
