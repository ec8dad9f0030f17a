// Interim service: the object tools' presses, drags and rubber band, until the objects are built.
// What the object and insert tools do with the pen: points are in the page
// coordinates of the main text on `page`.
#pragma once
#include <cstdint>

struct Border;
struct Document;
struct DocObject;
struct Shading;
struct DocumentView;
struct DrawingContext;

// PointerState drag state while the object drags follow the pen (above the plain press, 1).
constexpr int32_t kDragObjectMove = 2;

// FindObjectAtPoint kind mask: bit (1 << kind); every kind.
constexpr uint32_t kAllObjectKinds = 0xFFFFFFFE;
// How far (page units) the nearest object may lie from the pen.
constexpr int32_t kNearObjectReach = 6;

// What new lines, rectangles and ellipses look like: a single line of the
// default width and no fill; the shading dialog starts from the shading
// when no object is selected.
Border* TheDefaultObjectBorder();
Shading* TheDefaultObjectShading();

// The object under the point of a kind in kindMask, or NULL: the current
// object at its handles, else the topmost hit of the page's chain (not in
// the header view), else of its section's page objects (groups count whole).
DocObject* FindObjectAtPoint(DocumentView* view, int32_t x, int32_t y, int page, uint32_t kindMask);
// The object whose rectangle lies within reach of the point, or NULL.
DocObject* FindNearestObject(DocumentView* view, int32_t x, int32_t y, int page, int32_t reach);
// 1 when the point lies on the object's rectangle.
int ObjectContainsPoint(const DocObject* object, int32_t x, int32_t y);

// The cursor number over the point: that of the current object's part under
// it (its handles, the move cursor on its body), the move cursor over one of
// several selected objects, else the object tool's arrow.
int ObjectHoverCursor(DocumentView* view, int32_t x, int32_t y, int page, uint32_t keyFlags);
// The rubber band of the insert tools: window and page point of the press.
void StartRubberBand(Document* document, DocumentView* view, int32_t windowX, int32_t windowY, int32_t pageX,
                     int32_t pageY, int page);
void RubberBandStep(DocumentView* view, int32_t x, int32_t y, int page, uint32_t keyFlags, int tool);
// Draws the rubber band so that drawing it twice erases it (a line for tool 12).
void DrawTrackingShape(DrawingContext* context, int tool);
// A line that a second drawing erases.
void DrawTrackingLine(DrawingContext* context, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// 1 while the rubber band or the dragged outlines are on the screen.
int TrackingOutlineShown();
// A line, rectangle, rounded rectangle or ellipse (tools 12-15) on the rubber
// band; the line runs from its start to its end. 1, or 0 when it cannot be made.
int CreateShapeObject(Document* document, DocumentView* view, int tool, int flipX, int flipY);
// A new object on its page becomes the only selected one and is drawn.
void SelectNewObject(Document* document, DocumentView* view, DocObject* object, int page);
// A picture chosen by the user in the rubber band of the picture tool (its
// proportions kept; a click shows a picture that fits at its own size); 1,
// or 0 when cancelled or when it cannot be made.
int InsertPictureByTool(Document* document, DocumentView* view);
// Opens the entries of a drop-down field and takes the one picked; 1 when one was.
int OpenDropDownList(DocumentView* view, DocObject* dropDown);
