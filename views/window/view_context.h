// The drawing context of a view: taken once per window message and shared by
// nested acquisitions; window-less views draw and measure through the one
// shared reference context. Also the screen metrics all view scaling uses.
#pragma once
#include <cstdint>

#include "platform/drawing/screen_metrics.h"
#include "wince/api/types.h"

struct DrawingContext;
struct DocumentView;

constexpr int32_t kBaselineAlign = 128;
constexpr uint32_t kTransparentBack = 0xFFFFFFFFu;

DrawingContext* AcquireViewDC(DocumentView* view);
void ReleaseViewDC(DocumentView* view);
DocumentView* AcquireWindowViewDC(HWND window);
void PrepareViewDC(DrawingContext* context, const DocumentView* view);
// Makes the reference context compatible with `context`; the one it replaces is released.
int CreateReferenceDC(DrawingContext* context, int32_t width, int32_t height);
int InitScreenMetrics();
void ReleaseReferenceDC();
DocumentView* AcquireActiveView();
// 1 while memory suffices; 0 (warning once) while the emergency reserve is spent and cannot be renewed.
int CheckLowMemory(HWND owner);
