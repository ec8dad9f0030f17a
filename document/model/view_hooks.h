// What the model and the editing below the views ask of the views that show a
// document. The views register these routines at start-up; unset, there are
// no views to bring up to date: a selection is not attached, no caret is
// placed, no drawing context can be had and tools and strips stay as they are.
#pragma once
#include <cstdint>

struct CursorState;
struct Document;
struct DocumentView;
struct DrawingContext;
struct TextFlow;
struct TextPosition;

// The selection and caret of a view after a change moved them.
struct ViewSelectionHooks {
    // The third argument becomes the cursor, the fourth the anchor; 1, or 0
    // when the view cannot be attached to the flow.
    int (*setSelection)(TextFlow* flow, DocumentView* view, const TextPosition* cursor, const TextPosition* anchor);
    // Shows (1) or hides (0) the caret or the selection.
    void (*setSelectionVisible)(DocumentView* view, int show);
    void (*placeCaret)(DocumentView* view);
    // Derives the geometry of a cursor state in the laid-out flow; its x.
    int (*computeCursorCoordinates)(TextFlow* flow, DocumentView* view, CursorState* state);
    // Moves a position on the shown result of a field to the field's opening code.
    int (*snapPositionToField)(TextPosition* position);
    // 1, or 0 without a text selection; keeps its end (toEnd 1) or its start.
    int (*collapseSelection)(DocumentView* view, int toEnd, int redraw);
    // The cursor to the start or the end of its flow, as Ctrl+Home and Ctrl+End move it.
    int (*cursorFlowStart)(DocumentView* view, int extend);
    int (*cursorFlowEnd)(DocumentView* view, int extend);
};
void SetViewSelectionHooks(const ViewSelectionHooks& hooks);

int SetViewSelection(TextFlow* flow, DocumentView* view, const TextPosition* cursor, const TextPosition* anchor);
void ShowViewSelection(DocumentView* view, int show);
void PlaceViewCaret(DocumentView* view);
int LocateViewCursor(TextFlow* flow, DocumentView* view, CursorState* state);
int SnapToFieldStart(TextPosition* position);
int CollapseViewSelection(DocumentView* view, int toEnd, int redraw);
int MoveViewCursorToFlowStart(DocumentView* view, int extend);
int MoveViewCursorToFlowEnd(DocumentView* view, int extend);

// The drawing context a view measures and draws through: taken and given
// back in pairs, nested acquisitions share it.
struct ViewContextHooks {
    // NULL when none can be had.
    DrawingContext* (*acquire)(DocumentView* view);
    void (*release)(DocumentView* view);
};
void SetViewContextHooks(const ViewContextHooks& hooks);

DrawingContext* AcquireViewContext(DocumentView* view);
void ReleaseViewContext(DocumentView* view);

// How ScrollViewToArea brings an area into sight.
constexpr int kScrollMinimal = 0;
constexpr int kScrollToTop = 1;
constexpr int kScrollToBottom = 2;
constexpr int kScrollWithMargin = 3;

// The tool, the strips and the scroll position of a view after a change.
struct ViewToolHooks {
    void (*setTool)(DocumentView* view, int tool, int capture);
    // The strip items follow the view's tool and selection.
    void (*updateStrips)(DocumentView* view);
    // The selected objects are marked as the view's object selection.
    void (*syncObjectSelection)(DocumentView* view);
    void (*scrollCursorIntoView)(DocumentView* view, int repaint);
    // Brings a rectangle in the coordinates of a block of the flow into sight.
    void (*scrollTo)(TextFlow* flow, DocumentView* view, int32_t block, int32_t x, int32_t y, int32_t width,
                     int32_t height, int32_t heightLimit, int mode, int repaint);
};
void SetViewToolHooks(const ViewToolHooks& hooks);

// Points of a view's window in the coordinates of the flow's blocks.
struct ViewPointHooks {
    // The block under the window point; the point moves into its coordinates.
    int (*windowToBlock)(TextFlow* flow, DocumentView* view, int32_t* x, int32_t* y);
};
void SetViewPointHooks(const ViewPointHooks& hooks);

// Unset, block 0 with the point unchanged.
int WindowPointToBlock(TextFlow* flow, DocumentView* view, int32_t* x, int32_t* y);

void SetViewToolOf(DocumentView* view, int tool, int capture);
void UpdateViewStrips(DocumentView* view);
void SyncViewObjectSelection(DocumentView* view);
void ScrollViewCursorIntoView(DocumentView* view, int repaint);
void ScrollViewToArea(TextFlow* flow, DocumentView* view, int32_t block, int32_t x, int32_t y, int32_t width,
                      int32_t height, int32_t heightLimit, int mode, int repaint);
