// The scroll-bar core: a track with an arrow box at each end and a thumb
// standing for a value in a range. Reports WM_HSCROLL / WM_VSCROLL to its
// host and repeats arrow and page actions on a timer while the pen is down.
#pragma once
#include <cstdint>

#include "controls/core/control_core.h"

constexpr uint32_t kScrollVertical = 0x0001;
constexpr uint32_t SCROLL_REPEAT_TIMER = 0x7001;
constexpr uint32_t kScrollFirstRepeatMs = 250;
constexpr uint32_t kScrollRepeatMs = 50;

// Parts under the pen.
enum ScrollPart : int32_t {
    kScrollNone = 0,
    kScrollFirstArrow = 1,
    kScrollPageBefore = 2,
    kScrollThumb = 3,
    kScrollPageAfter = 4,
    kScrollSecondArrow = 5,
};

struct ScrollBarCore {
    ControlCore head;
    int32_t pressedPart;
    int32_t active;
    int32_t repeating;
    int32_t highlightedPage;
    int32_t dragAnchor;
    int32_t dragStartOffset;
    int32_t arrowSize;
    int32_t thumbSize;
    int32_t thumbOffset;
    int32_t thumbTravel;
    int32_t minValue;
    int32_t maxValue;
    int32_t value;
};

ControlCore* CreateScrollBarCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                                 uint32_t style, ControlCore* ownerCore, HostCallback hostCallback);
int ScrollBarHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam);
int IsScrollCoreActive(const ControlCore* core);
// The arrow box length (and the square thumb) of the display look.
int32_t ScrollArrowSize();

// Drawing (scroll_bar_paint.cpp).
void PaintScrollBar(ControlHost* host, ScrollBarCore* bar, DrawingContext* context);
void RedrawScrollTrack(ControlHost* host, ScrollBarCore* bar);
void TogglePageHighlight(ControlHost* host, ScrollBarCore* bar, DrawingContext* context);
void DrawThumbOutline(ControlHost* host, ScrollBarCore* bar);
void DrawScrollBox(DrawingContext* context, const RECT* box, int pressed, int kind, int enabled);
void DrawScrollArrowGlyph(DrawingContext* context, const RECT* box, int pressed, int kind, int enabled);

LRESULT CALLBACK ScrollBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int RegisterScrollBarClass(HINSTANCE instance);
