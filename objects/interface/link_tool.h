// The link tool of a view: a tap on a text frame chooses the frame whose text
// goes on (tool 16), a line follows the pen to the frame that takes it up,
// and a second tap there links the two (tool 17).
#pragma once
#include <cstdint>

struct DocumentView;
struct DrawingContext;
struct TextFrameObject;

// Hover cursors over a frame that can be chosen.
constexpr int kCursorLinkSource = 33;
constexpr int kCursorLinkTarget = 34;

// The link line: from the press on the source's page to the pen's point on
// its page, in page coordinates of the main text.
struct LinkLine {
    int32_t startX, startY, startPage;
    int32_t endX, endY, endPage;
    bool shown;
};
LinkLine* TheLinkLine();

// The text frame under the point and, in message, why it cannot be chosen
// now (0 when it can); NULL without a frame.
TextFrameObject* FrameForLink(DocumentView* view, int32_t x, int32_t y, int page, int* message);
// 1 when the frame is the source or lies before it in its chain (or the
// chain holds something that is no text frame).
int IsBeforeInChain(const TextFrameObject* source, const TextFrameObject* frame);
// A press with tool 16 or 17; 1, or 0 when the link could not be made.
int LinkToolPress(DocumentView* view, int32_t x, int32_t y, int page);
// The cursor number over the point; with tool 17 the line follows the pen.
int LinkToolMove(DocumentView* view, int32_t x, int32_t y, int page);
// The view leaves the tool: a link being chosen is given up.
void LeaveLinkTool(DocumentView* view, int tool);
// Takes the line away and the source's mark of a link being chosen. 1.
int CancelPendingLink(DocumentView* view);
// Draws the line on every page it crosses; drawing it again erases it.
void DrawLinkLine(DocumentView* view);
// The part of the line on one page, in a context set to that page.
void DrawLinkLineOnPage(DocumentView* view, int page, DrawingContext* context);
// Schedules the redraw of the small link mark above (atTop) or below a frame.
void InvalidateLinkMark(DocumentView* view, const TextFrameObject* frame, bool atTop);
// Command 5953: the frame under the pen becomes the source of a link (the
// tool comes back to the object tool when the link is made or given up).
int StartLinkCommand(DocumentView* view);
