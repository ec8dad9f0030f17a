// What the pen does in a view: presses, moves, releases and double taps,
// dispatched by the view's tool, the pointer tracking step that runs while
// the pen is held, and the state shared with selection and scrolling.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct TextFlow;

// PointerState::dragState; the object code sets further values for its drags.
constexpr int32_t kDragNone = 0;
constexpr int32_t kDragText = 1;  // the pen is held after a press in a view
// Key flags of a press, as in the device's mouse messages.
constexpr uint32_t kPenShift = 0x0004;
constexpr uint32_t kPenCtrl = 0x0008;
constexpr uint32_t kPenSuspendsBackground = 0x0040;
// PointerState::flags
constexpr uint32_t kContextPress = 0x0001;  // the context menu moves the cursor and builds its menu
// A link started by command: background work waits, and the view goes back
// to the object tool, once the link is made or given up.
constexpr uint32_t kLinkFromCommand = 0x0002;

// Cursor numbers beyond the tools: dropping a dragged text selection.
constexpr int kCursorDropMove = 18;
constexpr int kCursorDropCopy = 19;

struct PointerState {
    int32_t dragState;
    int32_t lastX, lastY;  // window pixels
    uint32_t keyFlags;
    int32_t pressX, pressY;  // page coordinates of the press
    int32_t pressPage;
    uint8_t dragAborted;
    uint32_t flags;            // kContextPress
    uint32_t lastContextTick;  // 0 before the first context tap
    int32_t lastContextX, lastContextY;
    uint32_t doubleTapTime;  // milliseconds, read on first use
};

PointerState& ThePointerState();
// From a press on the selected text until its release.
uint8_t& SelectionDragActive();

// The cursor resource of a cursor number (a tool or a hover result).
int PenCursorId(int cursorNumber);

// Sets the page transformation of the view's context for the flow's block and
// converts a window point to that block's coordinates.
void WindowToPagePoint(TextFlow* flow, DocumentView* view, int page, int32_t* x, int32_t* y);
// A press or move (mode 1) or the idle repetition while held (mode 0):
// auto-scrolls, carries the drag on and shows the cursor for the point.
void TrackPointer(Document* document, TextFlow* flow, DocumentView* view, int32_t x, int32_t y, uint32_t keyFlags,
                  int mode);
// The pen messages; the point is the message's lParam.
void PenDown(Document* document, TextFlow* flow, DocumentView* view, uint32_t keyFlags, LPARAM point);
void PenUp(DocumentView* view, uint32_t keyFlags, LPARAM point);
void PenDoubleClick(DocumentView* view, uint32_t keyFlags, LPARAM point);
// Ends a drag of the pen without its release, as if given up: a menu, a
// message box or a dialog took the pen over (the view lost its capture), or
// Esc. The release goes elsewhere, so nothing may stay tracking.
void EndPenTracking(DocumentView* view);
// The end of a drawing or insert tool's drag: the object of the rubber band;
// tool -1 (a cancelled drag) makes nothing.
void FinishInsertTool(Document* document, DocumentView* view, int tool);
