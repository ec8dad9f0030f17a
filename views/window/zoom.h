// The zoom of a view (document units per inch of screen: 1200 = 100 %), the
// fitted zooms (whole page, page width), the zoom list of the format strip,
// and the view modes of a document.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct TextFlow;

// DocumentView::zoomMode
constexpr uint8_t kZoomFree = 0;
constexpr uint8_t kZoomWholePageMode = 1;
constexpr uint8_t kZoomPageWidthMode = 2;

constexpr int32_t kZoomListCommand = 7753;
constexpr int kZoomListLowest = 30;  // percent
constexpr int kZoomListHighest = 1000;

// Zoom 0 applies the current zoom again; the flow is not consulted.
int SetZoom(TextFlow* flow, DocumentView* view, int32_t zoom, int scrollToCursor);
int FitZoom(DocumentView* view, int32_t width, int32_t height, int snap, int scrollToCursor, int halve);
int ZoomWholePage(DocumentView* view, int flag);
int ZoomPageWidth(TextFlow* flow, DocumentView* view, int setOrigin);
int ToggleZoom(TextFlow* flow, DocumentView* view);
// The rectangle (page units of the page of the press) dragged with the zoom tool.
int ZoomToRectangle(Document* document, DocumentView* view, int page, const int32_t* rect, int halve);
void RefitZoom(DocumentView* view);
// The zoom and zoom mode a loaded document stored, set on the view's zoom
// fields, are applied to its window and rulers.
void ApplyStoredZoom(DocumentView* view);
void SyncZoomList(DocumentView* view, int fill);
// The percentage (or 1 for a named entry) when accepted, 0 when refused.
int ZoomListEntered(TextFlow* flow, DocumentView* view, const char* text);
int SetViewMode(DocumentView* view, int mode);
// The rulers the document's view mode shows, as the view options allow.
void ShowRulersForViewMode(DocumentView* view);
// The percentage of a zoom, rounded half up.
int ZoomPercent(int32_t zoom);
