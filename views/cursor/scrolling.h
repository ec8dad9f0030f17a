// Scrolling a view: scroll requests of the bars and commands, bringing a
// rectangle (usually the cursor) into sight, auto-scrolling while the pen
// drags beyond the window, and the scaling of the frame's two scroll bars.
#pragma once
#include <cstdint>

#include "document/model/view_hooks.h"

struct Document;
struct DocumentView;
struct TextFlow;

// Scroll kinds: those of the device's scroll messages, and a distance.
constexpr int kScrollLineUp = 0;
constexpr int kScrollLineDown = 1;
constexpr int kScrollPageUp = 2;
constexpr int kScrollPageDown = 3;
constexpr int kScrollThumbPosition = 4;
constexpr int kScrollThumbTrack = 5;
constexpr int kScrollBy = 9;

// ScrollViewTo takes the modes of ScrollViewToArea.
constexpr int32_t kScrollMargin = 120;

// The vertical bar counts thousandths of the scrollable height.
constexpr int32_t kVerticalThumbRange = 1000;

void ScrollViewToOrigin(DocumentView* view, int32_t x, int32_t y, int repaint);
// Brings a rectangle in the coordinates of a block of the flow into sight;
// height limit 0 means the window height.
void ScrollViewTo(TextFlow* flow, DocumentView* view, int32_t block, int32_t x, int32_t y, int32_t width,
                  int32_t height, int32_t heightLimit, int mode, int repaint);
void ScrollCursorIntoView(DocumentView* view, int repaint);
void ScrollCursorIntoViewAt(DocumentView* view, int repaint, int mode);
void ScrollVertically(Document* document, DocumentView* view, int kind, int32_t value, int repaint);
void ScrollHorizontally(Document* document, DocumentView* view, int kind, int32_t value);
void UpdateScrollBars(DocumentView* view);
void SetVerticalScrollPos(DocumentView* view, int32_t y);
int32_t ThumbToDocumentY(const DocumentView* view, int32_t thumb);
void ScrollToTop(DocumentView* view);
void ScrollToBottom(DocumentView* view);
// 1 when it scrolled.
int AutoScrollWhileDragging(Document* document, DocumentView* view, int32_t x, int32_t y);
// Draws the rubber band or the outlines of the objects being dragged again
// on the press page: the first call erases them, the second shows them.
void RedrawTrackingOutline(DocumentView* view);
// The document y of the top of the page holding the flow's block.
int32_t BlockPageTop(const TextFlow* flow, int32_t block);
int FirstVisiblePage(const DocumentView* view);
int32_t PageTopNear(const DocumentView* view, int32_t y);
// The widest page of the document's sections (document units).
int32_t WidestPageWidth(const Document* document);
