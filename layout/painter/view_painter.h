// Painting the laid-out pages of a document into a view: in bands from idle
// steps through the band buffer, or for a paint message straight into the
// paint context; one page routine lays the page's layers in a fixed order
// (also when printing). The mapping of page blocks to the device and their
// visibility in the view live here too.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct BrushRecord;
struct Document;
struct DocumentView;
struct DrawingContext;
struct PageObjectList;
struct TextFlow;

// A view's repaint state: what the painter still owes its window.
constexpr int32_t kRepaintNone = 0;
constexpr int32_t kRepaintRequested = 2;
constexpr int32_t kRepaintBanded = 3;

// Bands, one per idle step, until the window is painted.
void PaintView(Document* document, DocumentView* view);
// The paint message of the view's window.
void PaintViewWindow(Document* document, DocumentView* view);
int PaintViewRegion(Document* document, DocumentView* view, DrawingContext* context, int interruptible);
// Flags of the paint flags header; exclude removes the page from the clip afterwards.
int PaintPage(Document* document, DocumentView* view, int page, DrawingContext* context, int flags, int exclude);
int DrawPageSheet(DrawingContext* context, Document* document, DocumentView* view, int page);
void DrawGuideLines(DrawingContext* context, Document* document, DocumentView* view, int page);
// A guide across the page at `at` (y of a horizontal guide, x of a vertical
// one), one device pixel thick.
void DrawGuideLine(DrawingContext* context, int32_t at, bool horizontal, const RECT& page, BrushRecord* brush);
int DrawSectionPageObjects(Document* document, DocumentView* view, int page, DrawingContext* context, int flags);
int DrawPageObjectChain(Document* document, DocumentView* view, PageObjectList* entry, int page,
                        DrawingContext* context, int flags);
void PageBlockRect(const TextFlow* flow, int index, RECT* out);
void PageRecordTextRect(const TextFlow* flow, int index, RECT* out);
// kPageNotShown, kPageAbove, kPageVisible or kPageBelow of the formatter state.
int PageVisibility(TextFlow* flow, const DocumentView* view, int index);
// Invalidates the band of the view window that the main text's page covers.
void InvalidatePageBand(const DocumentView* view, int page);
// 1, or 0 when the block lies beyond 16-bit device coordinates.
int SetFrameTransform(TextFlow* flow, const DocumentView* view, int index, DrawingContext* context);
void FlowBlockClipRect(const TextFlow* flow, RECT* out, int index, int fullWidth);
void FillDocumentBackground(DrawingContext* context, const RECT* rect, Document* document);
BrushRecord* ViewBackgroundBrush(const Document* document);
// The document's background colour brush, or the window colour's.
BrushRecord* DocumentBackgroundBrush(const Document* document);

// What the painter draws for the object tools above it. The object tools
// register it at start-up; unset, no link line is drawn.
struct LinkLineHooks {
    // The part of the line the link tool pulls from a text frame that lies on
    // the page, in a context set to that page.
    void (*drawOnPage)(DocumentView* view, int page, DrawingContext* context);
};
void SetLinkLineHooks(const LinkLineHooks& hooks);
