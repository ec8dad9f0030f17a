// The vertical ruler left of a view: a scale along every page, page after
// page; in object mode the pen drags a vertical guide out of it onto a page.
#pragma once
#include <cstdint>

#include "views/rulers/ruler_windows.h"
#include "wince/api/types.h"

struct DocumentView;

extern const char kVerticalRulerClass[];

constexpr int32_t kVerticalRulerWidth = 18;

struct VerticalRuler : RulerCommon {
    int32_t firstPageTop;  // document units from the view's top
    int32_t pageHeight;
    int32_t pageGap;
    int32_t topClip;  // pixels left free at the top
};

int RegisterVerticalRulerClass();
HWND CreateVerticalRuler(HWND frame, HWND owner, DocumentView* view);
VerticalRuler* VerticalRulerOfWindow(HWND window);
// Properties 7, 9-14 and 18 of the rulers; the queried value, else 0.
int32_t SetVerticalRulerProperty(HWND window, int property, int32_t value, intptr_t extra);
