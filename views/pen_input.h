// Interim service: the pen presses, drags and releases of the text tools, until pen input is built.
// What the pen does in a view, and the state shared with the selection and
// scrolling while the button is held.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct TextFlow;

// PointerState::dragState
constexpr int32_t kDragNone = 0;
constexpr int32_t kDragText = 1;
// Key flags of a press, as in the device's mouse messages.
constexpr uint32_t kPenShift = 0x0004;
constexpr uint32_t kPenCtrl = 0x0008;

struct PointerState {
    int32_t dragState;
    int32_t lastX, lastY;  // window pixels
    uint32_t keyFlags;
    int32_t pressPage;
};

extern PointerState ThePointerState;
// From a press on the selected text until its release.
extern uint8_t SelectionDragActive;

// Sets the page transformation of the view's context for the flow's block and
// converts a window point to that block's coordinates.
void WindowToPagePoint(TextFlow* flow, DocumentView* view, int page, int32_t* x, int32_t* y);
// The pen messages of a text tool; the point is the message's lParam.
void PenDown(Document* document, TextFlow* flow, DocumentView* view, uint32_t keyFlags, LPARAM point);
void PenUp(DocumentView* view, uint32_t keyFlags, LPARAM point);
// A press or move (mode 1) or the idle repetition while held (mode 0): auto-scrolls and extends.
void TrackPointer(Document* document, TextFlow* flow, DocumentView* view, int32_t x, int32_t y, uint32_t keyFlags,
                  int mode);
