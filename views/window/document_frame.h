// The document frame window ("WP"), which holds the view window and the two
// rulers and forwards what concerns the document to the view, and the view
// window ("DUZIROR"), which binds each message to its view and routes it to
// the view's input.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;

extern const char kDocumentFrameClass[];
extern const char kViewWindowClass[];

// Frame window words (byte offsets).
constexpr int kFrameViewWindow = 0;
constexpr int kFrameRuler = 4;
constexpr int kFrameVerticalRuler = 8;
// Private messages of the frame.
constexpr UINT kClearStatusMessage = 1149;
constexpr UINT kCloseDropDownMessage = 1151;
constexpr UINT kRepaintViewMessage = 1281;
// Owner-drawn lists of the strips: draw and measure an item.
constexpr UINT kDrawStripItemMessage = 1142;
constexpr UINT kMeasureStripItemMessage = 1143;

int32_t& DocumentFrameCount();
HWND& LastViewWindow();
int32_t& FontChangePending();

// Registers both window classes; 1, or 0 when either cannot be registered.
int RegisterDocumentWindowClasses();
LRESULT CALLBACK DocumentFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the frame's view window and view; 1, or 0 (the frame stays without a view).
int BuildDocumentFrame(HWND frame, Document* document, const char* viewClass);
// A result of the view input convention (handled in the high half).
uint32_t RouteViewInput(Document* document, DocumentView* view, UINT message, WPARAM wParam, LPARAM lParam);
// After a document frame went while others stay: the view of the frame now in
// front (the newest) becomes the active one, unless a view is active.
void ActivateFrontView();
// The view of a view window, or NULL.
DocumentView* ViewOfWindow(HWND viewWindow);
// Sends a control message to the command's items on the strips, or for the
// document of a rich-text control to the command's item of the dialog whose
// format controls follow it (0 without that dialog). The answer.
LRESULT SetCommandState(Document* document, int command, UINT message, WPARAM wParam, LPARAM lParam);
