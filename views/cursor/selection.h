// A view's text selection: setting, collapsing and testing it, selecting a
// word or a display row, and what the left pen button does with a text
// tool. Points are in the main text's coordinates of page `page`.
#pragma once
#include <cstdint>

struct DocumentView;
struct TextFlow;
struct TextPosition;

// Pen cursor indexes of the text tools.
constexpr int kPenCursorText = 1;
constexpr int kPenCursorTurnedText = 23;
// Text sub-tools chosen by hovering.
constexpr int32_t kToolText = 1;
constexpr int32_t kToolOutlineSection = 4;
constexpr int32_t kToolRows = 5;

// The third argument becomes the cursor, the fourth the anchor; 1, or 0 when
// the view cannot be attached to the flow.
int SetSelection(TextFlow* flow, DocumentView* view, const TextPosition* cursor, const TextPosition* anchor);
// 1, or 0 without a text selection; keeps its end (toEnd 1) or its start.
int CollapseSelection(DocumentView* view, int toEnd, int redraw);
int SelectWordAtCursor(DocumentView* view);
// 1 when the point lies on the view's shown text selection.
int PointInSelection(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page, const TextPosition* position,
                     int onTextMode);
void PressTextAtPoint(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page, uint32_t keyFlags);
// Extends the selection while the button is held, or picks the sub-tool while
// hovering; the pen cursor index.
int ExtendSelectionToPoint(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page, int changed);
void ReleaseTextButton(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page);
// 1 when text was moved or copied.
int DropDraggedSelection(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page);
int SelectRowAtPoint(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page);
