// The drawing and insert tools: the pen pulls a rectangle on a page, snapped
// and held on it, square (or a line at 45 degrees) with Shift; at the
// release the line, rectangle, rounded rectangle or ellipse is made with the
// program's default outline and fill, selected alone, with undo. Points are
// page coordinates (1/1200 inch) of the page of the press.
#pragma once
#include <cstdint>

struct Border;
struct Document;
struct DocObject;
struct DocumentView;
struct DrawingContext;
struct Shading;

// The outline and fill of new shapes: a single line about a point wide and
// no pattern at start-up; the line and shading commands edit them while no
// object is selected.
Border* DefaultObjectLine();
Shading* DefaultObjectShading();

// The press of an insert or drawing tool: on the page the band starts there,
// snapped, held inside the page, square with Shift for rectangles and
// ellipses; beside the page (or outside the window) the tool falls back to
// the object tool it came from, or to the text tool.
void StartInsertDrag(Document* document, DocumentView* view, int32_t windowX, int32_t windowY, int32_t pageX,
                     int32_t pageY, int page);
// Each move with the pen down: the band's corner follows, snapped,
// constrained with Shift and held on the page; the band is drawn again when
// the corner changed.
void TrackInsertDrag(Document* document, DocumentView* view, int32_t x, int32_t y, int page, uint32_t keyFlags,
                     int tool);
// Draws the band so that drawing it twice erases it (a line for the line tool).
void DrawTrackingShape(DrawingContext* context, int tool);
// A line that a second drawing erases.
void DrawTrackingLine(DrawingContext* context, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// 1 while the band or the dragged outlines are on the screen.
int TrackingOutlineShown();
// The shape of a drawing tool on the normalised band; the line runs from the
// press to the release (mirrored and flipped say where they lay). 1, or 0
// for a band under 12 units both ways or when it cannot be made.
int CreateShapeByTool(Document* document, DocumentView* view, int tool, int mirrored, int flipped);
// A new object on its page becomes the only selected one and is drawn.
void SelectNewObject(Document* document, DocumentView* view, DocObject* object, int page);
// Links a made object on top of the page's chain; 1, or 0 when it cannot be.
int LinkOnTopOfPage(Document* document, DocObject* object, int page);
