/*
 * Links two text frames with two taps. The first tap, with kToolLinkFrames, marks the source's
 * nextFrame as pending, selects it and switches to kToolLinkTarget; the second links the frames
 * and switches back. In between, the selected object is the only record of the source, so it must
 * be read or cancelled before the selection is cleared. Background work is suspended while a
 * target is being chosen and resumed when the link is made, given up or the tool is left. One
 * shared line record follows the pen, drawn and erased by the same drawing call.
 */
#include "objects/interface/link_tool.h"

#include <algorithm>

#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/undo/undo_objects.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/view_painter.h"
#include "objects/editing/linked_frames.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kMarkWidth = 8;  // device pixels
constexpr int32_t kMarkHeight = 5;
constexpr int32_t kMarkRise = 4;  // above the frame's top edge

// One line for the program; its shown flag must match what is on the screen, because drawing
// toggles.
LinkLine linkLine = {};

// A marker and not an address: it stands in nextFrame while the target is being chosen, so a link
// must be tested with IsChainLinkPending before it is followed.
TextFrameObject* const kLinkPending = reinterpret_cast<TextFrameObject*>(1);

TextFrameObject* CurrentFrame(DocumentView* view) {
    DocObject* current = view->currentObject;
    return current && current->kind == kObjectTextFrame ? static_cast<TextFrameObject*>(current) : nullptr;
}

// Tools 16 and 17 hand over to each other without leaving the link tool.
void SwitchLinkTool(DocumentView* view, int tool) {
    view->tool = tool;
    SetAppCursor(PenCursorId(tool));
}

// Flips the flag and draws once, which shows a hidden line or erases a shown one. The end points
// must not change while the line is shown, or the second drawing would miss the first and leave it
// on the screen.
void ToggleLine(DocumentView* view) {
    linkLine.shown = !linkLine.shown;
    DrawLinkLine(view);
}

void EraseLine(DocumentView* view) {
    if (linkLine.shown) ToggleLine(view);
}

// A frame that already continues elsewhere (or already continues another)
// can be cut out of its chain first.
void OfferUnlink(DocumentView* view, TextFrameObject* frame) {
    if (ShowMessageBox(view->window, kTextFrameAlreadyLinked, kTextMessageCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The undo record is taken while the frame is still linked; the layout is redone only if the
    // cut succeeds.
    RecordUnlink(view, frame);
    if (UnlinkFrameCommand(view, frame)) FormatObject(view, frame, true);
}

int32_t PageTop(const Document* document, int page) { return document->pages ? document->pages[page].pageTop : 0; }

}  // namespace

LinkLine* TheLinkLine() { return &linkLine; }

int IsBeforeInChain(const TextFrameObject* source, const TextFrameObject* frame) {
    // Walks back from the source itself, so the source counts as well. In a chain A, B, C with
    // source C, all three are refused, since linking back to one of them would close the chain
    // into a ring.
    for (const TextFrameObject* f = source; f && !IsChainLinkPending(f); f = f->previousFrame) {
        if (f == frame || f->kind != kObjectTextFrame) return 1;
    }
    return 0;
}

// A message is set only once a frame has been found, so a message implies a frame. The tool
// decides which end is tested: a target must be outside the source's chain, continue no other
// frame and hold no text, while a source must not already continue elsewhere.
TextFrameObject* FrameForLink(DocumentView* view, int32_t x, int32_t y, int page, int* message) {
    *message = 0;
    DocObject* found = FindTextFrameAtPoint(view, x, y, page);
    if (!found || found->kind != kObjectTextFrame) return nullptr;
    auto* frame = static_cast<TextFrameObject*>(found);
    if (frame->rotation != 0) {
        *message = kTextLinkFrameRotated;
    } else if (view->tool == kToolLinkTarget) {
        const TextFrameObject* source = CurrentFrame(view);
        // Tested before previousFrame because the head of the source's own chain has no previous
        // frame and would pass that test.
        if (source && IsBeforeInChain(source, frame))
            *message = kTextLinkTargetInChain;
        else if (frame->previousFrame)
            *message = kTextFrameAlreadyLinked;
        else if (FlowHoldsText(frame->flow))
            *message = kTextLinkTargetNotEmpty;
    } else if (frame->nextFrame && !IsChainLinkPending(frame->nextFrame)) {
        *message = kTextFrameAlreadyLinked;
    }
    return frame;
}

// A refused frame shows its message and leaves the tool as it was, so another tap can follow. A
// tap beside all frames while a target is being chosen gives the link up.
int LinkToolPress(DocumentView* view, int32_t x, int32_t y, int page) {
    int message = 0;
    TextFrameObject* frame = FrameForLink(view, x, y, page, &message);
    if (!frame || message) {
        if (message == kTextFrameAlreadyLinked)
            OfferUnlink(view, frame);
        else if (message)
            ShowErrorBox(view->window, static_cast<uint32_t>(message));
        if (!frame && view->tool == kToolLinkTarget) {
            // Must come before the selection is cleared, as the pending source is found through
            // the current object.
            CancelPendingLink(view);
            SwitchLinkTool(view, kToolLinkFrames);
            SelectViewObject(view, nullptr, 0);
            ResumeBackgroundWork();
        }
        return 1;
    }
    if (view->tool == kToolLinkFrames) {
        SuspendBackgroundWork();
        SwitchLinkTool(view, kToolLinkTarget);
        frame->nextFrame = kLinkPending;
        SelectViewObject(view, frame, 0);
        InvalidateLinkMark(view, frame, false);
        // The line starts with no length and marked as not shown, so that the toggle draws it.
        linkLine = LinkLine{x, y, page, x, y, page, false};
        ToggleLine(view);
        return 1;
    }
    EraseLine(view);
    TextFrameObject* source = CurrentFrame(view);
    // On failure the tool stays kToolLinkTarget with background work still suspended;
    // LeaveLinkTool resumes it.
    if (!source || !LinkFrames(view, source, frame, nullptr, kUndoTypeLinkFrames)) return 0;
    SwitchLinkTool(view, kToolLinkFrames);
    SelectViewObject(view, nullptr, 0);
    InvalidateLinkMark(view, frame, true);
    ResumeBackgroundWork();
    return 1;
}

int LinkToolMove(DocumentView* view, int32_t x, int32_t y, int page) {
    int message = 0;
    const TextFrameObject* frame = FrameForLink(view, x, y, page, &message);
    const bool target = view->tool == kToolLinkTarget;
    // Redrawn only when the point has changed: the old line is erased with its old end before the
    // new end is stored.
    if (target && (x != linkLine.endX || y != linkLine.endY || page != linkLine.endPage)) {
        EraseLine(view);
        linkLine.endX = x;
        linkLine.endY = y;
        linkLine.endPage = page;
        ToggleLine(view);
    }
    // Where nothing can be chosen, the tool's own number serves as the cursor number.
    if (!frame || message) return view->tool;
    return target ? kCursorLinkTarget : kCursorLinkSource;
}

void LeaveLinkTool(DocumentView* view, int tool) {
    // Looks at the tool passed in and not at view->tool; only kToolLinkTarget has a pending link
    // and suspended work to undo.
    if (tool == kToolLinkTarget) {
        CancelPendingLink(view);
        ResumeBackgroundWork();
    }
    SelectViewObject(view, nullptr, 0);
}

int CancelPendingLink(DocumentView* view) {
    EraseLine(view);
    TextFrameObject* frame = CurrentFrame(view);
    // Only the marker is cleared; a real link to a next frame stays.
    if (frame && IsChainLinkPending(frame->nextFrame)) {
        frame->nextFrame = nullptr;
        InvalidateLinkMark(view, frame, false);
    }
    return 1;
}

void DrawLinkLine(DocumentView* view) {
    Document* document = view->document;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    // Walks from the pen's page back to the press: from page 2 to page 4 it draws 4, 3, 2. A page
    // whose transform cannot be set ends the walk.
    const int step = linkLine.startPage <= linkLine.endPage ? -1 : 1;
    for (int page = linkLine.endPage;; page += step) {
        if (!SetFrameTransform(document->mainFlow, view, page, context)) break;
        DrawLinkLineOnPage(view, page, context);
        if (page == linkLine.startPage) break;
    }
    ReleaseViewDC(view);
}

void DrawLinkLineOnPage(DocumentView* view, int page, DrawingContext* context) {
    Document* document = view->document;
    const TextFlow* main = document->mainFlow;
    if (!main || linkLine.endPage < 0 || linkLine.endPage >= main->pageCount || linkLine.startPage < 0 ||
        linkLine.startPage >= main->pageCount)
        return;
    RECT end;
    PageBlockRect(main, linkLine.endPage, &end);
    // The pen may be outside the page's block, so the end is held to its edges.
    const int32_t endX = std::clamp<int32_t>(linkLine.endX, end.left, end.right);
    const int32_t endY = std::clamp<int32_t>(linkLine.endY, end.top, end.bottom);
    if (linkLine.startPage == linkLine.endPage) {
        if (page == linkLine.startPage) DrawTrackingLine(context, linkLine.startX, linkLine.startY, endX, endY);
        return;
    }
    // One straight line through the page stack, from the earlier page's
    // point to the later page's.
    struct Point {
        int32_t x, y, page;
    };
    Point a = {linkLine.startX, linkLine.startY, linkLine.startPage};
    Point b = {endX, endY, linkLine.endPage};
    if (a.page > b.page) std::swap(a, b);
    if (page < a.page || page > b.page) return;
    // Heights are measured down the whole stack of pages so that one slope holds across page
    // breaks.
    const int64_t ay = PageTop(document, a.page) + a.y, by = PageTop(document, b.page) + b.y;
    const auto xAt = [&](int64_t y) {
        if (by == ay) return a.x;
        // From (100, 900) on a page 1000 high to (500, 100) on the next, whose top is 1000, ay is
        // 900 and by 1100. At 1000 this gives 100 + 400 * 100 / 200 = 300, so the first page's
        // part ends at x 300 and the next one starts there. The product is formed in 64 bits.
        return static_cast<int32_t>(a.x + (static_cast<int64_t>(b.x) - a.x) * (y - ay) / (by - ay));
    };
    RECT here;
    PageBlockRect(main, page, &here);
    const int32_t top = PageTop(document, page);
    const int32_t height = here.bottom - here.top;
    const int32_t x0 = page == a.page ? a.x : xAt(top);
    const int32_t y0 = page == a.page ? a.y : 0;
    const int32_t x1 = page == b.page ? b.x : xAt(static_cast<int64_t>(top) + height);
    const int32_t y1 = page == b.page ? b.y : height;
    DrawTrackingLine(context, x0, y0, x1, y1);
}

void InvalidateLinkMark(DocumentView* view, const TextFrameObject* frame, bool atTop) {
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    // The transform has to be set first, since the conversions to device pixels below depend on
    // it.
    if (view->window && SetFrameTransform(view->document->mainFlow, view, frame->page, context)) {
        RECT inner;
        ObjectRectangle(frame, &inner, 0);
        const int32_t left = LogicalToDeviceX(context, inner.left) - 1;
        const int32_t right = LogicalToDeviceX(context, inner.right) + 1;
        const int32_t edge =
            atTop ? LogicalToDeviceY(context, inner.top) - 1 - kMarkRise : LogicalToDeviceY(context, inner.bottom) + 1;
        // Centred on the frame: device edges 100 and 200 widen to 99 and 201, and the mark runs
        // from 146 to 154. With the top edge at 50 it covers 45 to 50, just above the frame.
        const int32_t x = (left + right - kMarkWidth) / 2;
        const RECT mark = {x, edge, x + kMarkWidth, edge + kMarkHeight};
        InvalidateRect(view->window, &mark, FALSE);
    }
    ReleaseViewDC(view);
}

int StartLinkCommand(DocumentView* view) {
    if (view->tool == kToolLinkTarget || !view->window) return 1;
    const bool wasSource = view->tool == kToolLinkFrames;
    SetViewTool(view, kToolLinkFrames, 0);
    // The tool change may not have taken place; without it the press below would go to another
    // tool.
    if (view->tool != kToolLinkFrames) return 1;
    const LPARAM point = MAKELPARAM(ThePointerState().lastX, ThePointerState().lastY);
    // Plays a tap at the pen's last position, so the command takes the same path as a real press.
    // SendMessageW returns only when the press has been handled, so the release follows it.
    SendMessageW(view->window, WM_LBUTTONDOWN, MK_LBUTTON | (wasSource ? 0 : kPenSuspendsBackground), point);
    SendMessageW(view->window, WM_LBUTTONUP, 0, point);
    return 1;
}
