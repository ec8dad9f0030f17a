// Frames the user makes: drawn with the frame tool, made for headers and
// footers and entered at once, or inserted at the cursor as inline frames.
#include "editing/objects/frame_insertion.h"

#include <algorithm>

#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/text_frames.h"
#include "editing/editing.h"
#include "editing/objects/text_frames.h"
#include "editing/text/flow_cursor.h"
#include "layout/layout.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/editing/object_text_cursor.h"
#include "objects/model/object_placement.h"
#include "platform/drawing/screen_metrics.h"

namespace {

// A drag counts as a click when either side is shorter than this, including one whose right or
// bottom edge lies before its left or top; a side of exactly 12 is kept.
constexpr int16_t kSmallestDrag = 12;
constexpr int16_t kClickedFrameSize = 1890;
constexpr int16_t kInlineFrameWidth = 1416;
constexpr int kUndoObjectList = 26;
constexpr int kUndoInlineFrame = 48;
constexpr int kDrawNewObject = 12;

// One screen pixel in document units, rounded.
int16_t OnePixel(int32_t pixelsPerInch) {
    // Half the divisor is added so that the division rounds: 96 pixels per inch gives (1200 + 48)
    // / 96 = 13 units. A resolution of zero or less gives 0 instead of dividing by zero.
    return static_cast<int16_t>(pixelsPerInch > 0 ? (1200 + pixelsPerInch / 2) / pixelsPerInch : 0);
}

void DrawNewFrame(Document* document, DocumentView* view, TextFrameObject* frame, int32_t page) {
    DrawingContext* context = AcquireViewContext(view);
    if (!context) return;
    if (SetFrameTransform(document->mainFlow, view, page, context))
        DrawObject(document, view, frame, page, context, kDrawNewObject, -1, nullptr);
    ReleaseViewContext(view);
}

}  // namespace

// One zeroed record serves the whole program, so a new drag overwrites the last one and the
// pointer stays valid.
DraggedFrame* TheDraggedFrame() {
    static DraggedFrame dragged{};
    return &dragged;
}

int CreateFrameWithView(Document* document, DocumentView* view, const int16_t rectangle[4], int32_t page,
                        uint32_t flags, bool enter, bool otherParity, int16_t paraFormat, bool pixelDistances) {
    ShowViewSelection(view, 0);
    view->selectionKind = kSelectionCaret;
    int16_t distances[4] = {0, 0, 0, 0};
    if (pixelDistances) {
        // Entries 0 and 2 are the left and right distances and take the horizontal resolution; 1
        // and 3 are top and bottom and take the vertical one.
        distances[0] = distances[2] = OnePixel(TheScreenMetrics().pixelsPerInchX);
        distances[1] = distances[3] = OnePixel(TheScreenMetrics().pixelsPerInchY);
    }
    TextFrameObject* frame =
        CreateFrameObject(document, view, rectangle, distances, page, flags, otherParity, paraFormat);
    if (!frame) return 0;
    // Without enter the frame is only made and invalidated: the view stays in its old flow and no
    // undo step is saved here.
    if (enter) {
        ResetViewToFlow(frame->flow, view, true);
        SetViewToolOf(view, 1, 0);
        ShowViewSelection(view, 1);
        DrawNewFrame(document, view, frame, page);
        // The frame must be selected before the next call, because that undo step lists the
        // objects selected in the view.
        SelectObjectInView(view, frame, 0);
        SaveSelectedObjectListUndo(view, kUndoObjectList);
    }
    InvalidateObject(document, frame);
    UpdateViewStrips(view);
    return 1;
}

int InsertDrawnFrame(Document* document, DocumentView* view) {
    const DraggedFrame* dragged = TheDraggedFrame();
    // A copy, so that widening a click leaves the shared drag record as it was.
    int16_t rectangle[4] = {dragged->rect[0], dragged->rect[1], dragged->rect[2], dragged->rect[3]};
    if (rectangle[2] - kSmallestDrag < rectangle[0] || rectangle[3] - kSmallestDrag < rectangle[1]) {
        // A click: a frame of the standard size, cut at the page's edges.
        const PageRecord& page = document->mainFlow->pageRecords[0];
        // The sum is taken in 32 bits and cut before it is narrowed: a click at 10000 on a page
        // ending at 11000 gives min(11890, 11000) = 11000.
        rectangle[2] = static_cast<int16_t>(std::min<int32_t>(rectangle[0] + kClickedFrameSize, page.rect[2]));
        rectangle[3] = static_cast<int16_t>(std::min<int32_t>(rectangle[1] + kClickedFrameSize, page.rect[3]));
    }
    const int16_t paraFormat = document->paraStyles.count > 0 ? document->paraStyles.records[0].paraFormat : 0;
    return CreateFrameWithView(document, view, rectangle, dragged->page, kWrapAround, true, false, paraFormat, true);
}

// A given frame passes into this function's hands once the cursor has a paragraph: if it cannot be
// anchored it is destroyed, just like a new one. The earlier return for a missing paragraph leaves
// it with the caller.
int InsertInlineFrame(DocumentView* view, TextFrameObject* frame) {
    Document* document = view->document;
    TextFlow* flow = view->currentFlow ? view->currentFlow : document->mainFlow;
    // This may move the cursor, so the paragraph and line are read after it.
    KeepCursorOffFinalMark(flow, view);
    Paragraph* paragraph = view->cursor.position.paragraph;
    if (!paragraph) return 0;
    if (!frame) {
        // When the cursor's line index lies beyond the paragraph's lines, the row stays zeroed and
        // the new frame starts with no height.
        LineRecord row{};
        if (view->cursor.position.lineIndex < paragraph->lineCount)
            row = paragraph->lines[view->cursor.position.lineIndex];
        ShowViewSelection(view, 0);
        view->selectionKind = kSelectionCaret;
        const int16_t rectangle[4] = {0, 0, kInlineFrameWidth, row.textHeight};
        frame = CreateInlineFrameObject(document, view, rectangle, -1, kWrapAround,
                                        static_cast<int16_t>(paragraph->paraFormat));
        if (!frame) return 0;
        frame->minimumTextHeight = BorderWidth(&frame->borders[0]) + (row.ascent & kAscentMask);
        // The frame may grow to the size of the text area it sits in.
        int16_t g[8];
        // Must run while the view is still in the surrounding flow; after ResetViewToFlow it would
        // measure the new frame itself. Words 0 to 3 are the rectangle and 4 to 7 its insets, so
        // an area from 0 to 15840 with insets of 1440 leaves a height of 12960.
        GetFlowTextRect(view, g, true);
        frame->maximumTextHeight = g[3] - g[1] - g[5] - g[7];
        frame->maximumTextWidth = g[2] - g[0] - g[4] - g[6];
    }
    if (!InsertObjectAnchor(flow, view, frame, kUndoInlineFrame)) {
        DestroyObject(document, frame);
        return 0;
    }
    // The view moves only after anchoring, which needs the cursor in the outer text.
    ResetViewToFlow(frame->flow, view, true);
    SetViewToolOf(view, 1, 0);
    ShowViewSelection(view, 1);
    InvalidateObject(document, frame);
    EnterObjectText(view, frame, kEnterAtStart);
    PlaceViewCaret(view);
    formatterState.editScroll = 1;
    return 1;
}
