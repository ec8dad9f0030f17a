// Interim service: the guide-line tool's drag feedback, until the objects are built.
#pragma once
#include <cstdint>

struct DocumentView;
struct DrawingContext;

// A guide being dragged with the guide-line tool: on a page of the main
// text, horizontal (a y) or vertical (an x), in document units of the page.
struct GuideDrag {
    int32_t page;  // -1 while no guide is dragged
    int32_t vertical;
    int32_t position;
};

extern GuideDrag TheGuideDrag;

// Draws the guide being dragged when it lies on this page.
void DrawGuideToolOverlay(DocumentView* view, int page, DrawingContext* context);
