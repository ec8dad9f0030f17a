// Interim service: setting a view's selection and its cursor geometry, until the document views are built.
// A view's selection: setting it, the cursor's geometry, scrolling to a
// place and keeping the selection kind in step with the current object.
#pragma once
#include <cstdint>

struct DocumentView;
struct CursorState;
struct TextFlow;
struct TextPosition;

constexpr int kScrollWithMargin = 3;
constexpr int32_t kScrollMargin = 120;

// Attaches the view to the flow and sets cursor and anchor (equal positions:
// a caret); 1.
int SetSelection(TextFlow* flow, DocumentView* view, const TextPosition* cursor, const TextPosition* anchor);
// The cursor's geometry from its position and the paragraph's line records;
// returns its x.
int ComputeCursorCoordinates(TextFlow* flow, DocumentView* view, CursorState* cursor);
// Scrolls so that the rectangle on that page is in sight (mode 3 keeps a margin).
void ScrollViewTo(TextFlow* flow, DocumentView* view, int32_t page, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t heightLimit, int mode, int redraw);
// For a text-tool view: selection kind 3 while an object is current, else 0.
void SyncObjectSelection(DocumentView* view);
// Tools 1 to 5 edit text.
bool IsTextTool(const DocumentView* view);
