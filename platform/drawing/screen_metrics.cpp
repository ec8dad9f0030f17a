#include "platform/drawing/screen_metrics.h"

DrawingContext* ReferenceContext;
ScreenMetrics TheScreenMetrics = {96, 96, 0, kReferenceContextHeight};
