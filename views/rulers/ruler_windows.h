// What the horizontal and the vertical ruler share: the head of their
// records, the making of their windows and the properties both answer alike.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocumentView;

struct RulerCommon {
    HWND window;
    HWND owner;
    DocumentView* view;
    int32_t zoom;
    int32_t objectMode;
    int32_t shown;
    int32_t subdivisions;
    int32_t labelInterval;
};

// A ruler's own properties (those the shared ones leave): 1 when the ruler
// must be drawn again.
using RulerPropertyRoutine = int (*)(RulerCommon* ruler, int property, int32_t value, intptr_t extra);

// A zeroed record of `size` bytes that starts with RulerCommon, with its
// child window of the class in the frame, at actual size and scaled for
// pixelsPerInch; NULL on failure.
RulerCommon* CreateRulerRecord(const char* windowClass, uint32_t size, HWND frame, HWND owner, DocumentView* view,
                               int32_t pixelsPerInch);
// Shows the ruler when the display option bit is set; its window.
HWND ShowRulerByOption(RulerCommon* ruler, uint32_t viewOption);
// The property of a ruler window: zoom (rescaled for pixelsPerInch), object
// mode, showing, the extent (thickness when shown) and redrawing here, the
// rest by the ruler's own routine. The queried value, else 0; nothing on a
// NULL window.
int32_t SetAnyRulerProperty(HWND window, int property, int32_t value, intptr_t extra, int32_t pixelsPerInch,
                            int32_t thickness, RulerPropertyRoutine own);
// 1 when the field took a new value.
int AssignRulerValue(int32_t* field, int32_t value);
// Shows or hides a ruler window and has its frame lay out again.
void ShowRulerWindow(HWND window, HWND owner, int32_t* shown, int32_t value);
