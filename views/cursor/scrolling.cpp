/*
 * Moves a view over its document and keeps scroll bars, rulers, caret and drag outline in step.
 * The vertical commands and the functions that follow the cursor work out a new origin in document
 * units and hand it to ScrollViewToOrigin, which shifts or repaints the window content and stores
 * the origin; ScrollHorizontally does this for x by itself. UpdateScrollBars sets the scroll
 * limits, which the commands and the thumb conversions read, so it has to run first. Following the
 * cursor needs its geometry and does nothing while the cursor is not laid out. Dragging past a
 * window edge goes through the same commands, with the outline taken off and redrawn around them.
 */
#include "views/cursor/scrolling.h"

#include <algorithm>
#include <cstdlib>

#include "base/numbers/muldiv.h"
#include "controls/controls.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/text/text_positions.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/object_drags.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/window_utils.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scroll_page_tip.h"
#include "views/cursor/selection.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/richtext/rtf_control.h"
#include "views/rulers/ruler_sync.h"
#include "views/window/display_margin.h"
#include "views/window/view_context.h"
#include "wince/api/time.h"
#include "wince/api/user.h"

namespace {

// The steps are in document units, so the pixels they cover depend on the zoom.
constexpr int32_t kLineStep = 200;
constexpr int32_t kPageOverlap = 400;
constexpr int32_t kWholeRepaintSlack = 480;
constexpr int32_t kHorizontalLineStep = 300;
constexpr int32_t kHorizontalStepUnits = 300;
constexpr int32_t kPageTopSnap = 480;
constexpr int32_t kPageTopGap = 60;
constexpr int32_t kCursorRectWidth = 60;
// Up to here the distance times 1000 fits in 32 unsigned bits: 4259840 * 1000 is 4259840000, which
// leaves room for the rounding term. The next limit does the same for a factor of 100.
constexpr int32_t kDirectThumbLimit = 4259840;
constexpr int32_t kTenthThumbLimit = 42926080;
constexpr int32_t kFineThumbSpan = 4194304;
constexpr int32_t kAutoScrollPixels = 16;
constexpr uint32_t kAutoScrollInterval = 4;
constexpr int kZoomWholePage = 1;
constexpr int kZoomPageWidth = 2;

// One tick for all views and both directions.
uint32_t lastAutoScrollTick;

bool WideMode(const Document* document) { return document->kind <= kDocumentHeaderFooterView; }
int32_t SideAllowance(const Document* document) { return WideMode(document) ? ViewDisplayMargin() : 0; }
// While a rich-text control shows its document, only that document scrolls.
bool ScrollingHeldBack(const Document* document) { return RtfControlView() && RtfControlView()->document != document; }
int32_t DocumentMargin(const Document* document) { return WideMode(document) ? 236 : 94; }

RECT Client(const DocumentView* view) {
    // A view without a window measures as empty, so its height and width in units are 0.
    RECT r = {0, 0, 0, 0};
    if (view->window) GetClientRect(view->window, &r);
    return r;
}

int32_t PpiX() { return TheScreenMetrics().pixelsPerInchX; }
int32_t PpiY() { return TheScreenMetrics().pixelsPerInchY; }

int32_t WindowHeightUnits(const DocumentView* view) {
    const RECT r = Client(view);
    // Pixels times zoom over pixels per inch: 320 pixels at zoom 1440 and 96 per inch are 4800
    // units.
    return MulDivRound(r.bottom - r.top, view->zoom, PpiY());
}

int32_t WindowWidthUnits(const DocumentView* view) {
    const RECT r = Client(view);
    return MulDivRound(r.right - r.left, view->zoom, PpiX());
}

int32_t ToPixelsY(int32_t y, int32_t zoom) {
    // The magnitude is rounded and the sign restored, so equal distances up and down give equal
    // pixels.
    const auto p = static_cast<int32_t>(MulDivRoundUnsigned(
        static_cast<uint32_t>(std::abs(y)), static_cast<uint32_t>(PpiY()), static_cast<uint32_t>(zoom)));
    return y < 0 ? -p : p;
}

int32_t FromPixelsY(int32_t p, int32_t zoom) {
    const auto y = static_cast<int32_t>(MulDivRoundUnsigned(
        static_cast<uint32_t>(std::abs(p)), static_cast<uint32_t>(zoom), static_cast<uint32_t>(PpiY())));
    return p < 0 ? -y : y;
}

// At zoom 1440 and 96 pixels per inch a pixel is 15 units, so 100 becomes 7 pixels and comes back
// as 105.
int32_t SnapToPixels(int32_t y, int32_t zoom) { return FromPixelsY(ToPixelsY(y, zoom), zoom); }

// The bars are set on the parent of the view's window, so a view without a window has none.
HWND ScrollBarOwner(const DocumentView* view) { return view->window ? GetParent(view->window) : nullptr; }

bool AutoScrollTooSoon() {
    const uint32_t now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps. A permitted step also
    // restarts the interval.
    if (now - lastAutoScrollTick < kAutoScrollInterval) return true;
    lastAutoScrollTick = now;
    return false;
}

// Corners of a rectangle of a turned block in page coordinates.
void BlockToPagePoints(const TextFlow* flow, int32_t block, POINT* points, int count) {
    const int turns = (flow->flags & kFlowTurnsMask) >> 8;
    const PageRecord& r = flow->pageRecords[block];
    for (int i = 0; i < count; ++i) {
        const int32_t x = points[i].x, y = points[i].y;
        // One turn takes (10, 4) to (-4, 10) before the block's corner is added. A turn can change
        // which corner is the upper left, so the caller has to sort the results.
        switch (turns) {
            case 1:
                points[i] = {-y, x};
                break;
            case 2:
                points[i] = {-x, -y};
                break;
            case 3:
                points[i] = {y, -x};
                break;
            default:
                break;
        }
        points[i].x += r.rect[0];
        points[i].y += r.rect[1];
    }
}

}  // namespace

int32_t WidestPageWidth(const Document* document) {
    // Stays 0 without sections, a case UpdateScrollBars handles before it divides.
    int32_t widest = 0;
    for (int32_t i = 0; i < document->sections.count; ++i) {
        const int16_t* r = document->sections.records[i].pageRect;
        widest = std::max<int32_t>(widest, r[2] - r[0]);
    }
    return widest;
}

int32_t BlockPageTop(const TextFlow* flow, int32_t block) {
    const Document* document = flow->document;
    if (block < 0 || block >= flow->pageCount || !document->pages) return 0;
    const int page = flow->pageRecords[block].pageIndex;
    // The page list is indexed like the main flow's blocks, so its count is the bound even when
    // the block belongs to another flow.
    if (page < 0 || page >= document->mainFlow->pageCount) return 0;
    int32_t top = document->pages[page].pageTop;
    if (!WideMode(document)) top -= flow->pageRecords[block].insets[1];
    return top;
}

void SetVerticalScrollPos(DocumentView* view, int32_t y) {
    view->scrollY = y;
    // The span is how far the origin can travel: the scroll range less one window height. When
    // nothing is left to travel the thumb stays at 0 and no division takes place.
    const int32_t span = (view->scrollMaxY - view->scrollMinY) - WindowHeightUnits(view);
    const uint32_t s = span > 0 ? static_cast<uint32_t>(span) : 0;
    const uint32_t p = s != 0 && y > view->scrollMinY ? static_cast<uint32_t>(y - view->scrollMinY) : 0;
    // The thumb is p in thousandths of s: 2500 of 10000 gives (2500000 + 5000) / 10000 = 250. For
    // longer distances the factor on p and the divisor s both shrink by 10 or 100.
    uint32_t thumb = 0;
    // Rounded half up without overflowing 32 bits.
    if (p == 0)
        thumb = 0;
    else if (p <= kDirectThumbLimit)
        thumb = (p * 1000 + s / 2) / s;
    else if (p <= kTenthThumbLimit)
        thumb = (p * 100 + std::max(1u, s / 10) / 2) / std::max(1u, s / 10);
    else
        thumb = (p * 10 + std::max(1u, s / 100) / 2) / std::max(1u, s / 100);
    if (HWND owner = ScrollBarOwner(view)) SetScrollPos(owner, SB_VERT, static_cast<int>(thumb), TRUE);
}

int32_t ThumbToDocumentY(const DocumentView* view, int32_t thumb) {
    const int32_t span = (view->scrollMaxY - view->scrollMinY) - WindowHeightUnits(view);
    const int64_t s = std::max<int32_t>(span, 0);
    // The reverse of SetVerticalScrollPos: thumb 250 over a span of 10000 gives 2500. Beyond the
    // fine span the division comes first, so each thumb step is a whole number of units.
    const int64_t y = s <= kFineThumbSpan ? (thumb * s + 500) / 1000 : thumb * (s / 1000);
    return static_cast<int32_t>(y) + view->scrollMinY;
}

void ScrollViewToOrigin(DocumentView* view, int32_t x, int32_t y, int repaint) {
    // With an unchanged origin the rulers and the caret are not updated either.
    if (x == view->scrollX && y == view->scrollY) return;
    // Without a window the origin is stored as given, with no rounding to pixels.
    if (!view->window) {
        view->scrollX = x;
        view->scrollY = y;
        return;
    }
    const RECT client = Client(view);
    // After a jump of nearly a window height little of the old picture could be reused, so the
    // whole window is repainted.
    if (std::abs(view->scrollY - y) >= WindowHeightUnits(view) - kWholeRepaintSlack) {
        InvalidateRect(view->window, nullptr, TRUE);
        view->repaintedHeight = client.bottom - client.top;
    } else {
        // The origin always lies on a whole pixel.
        const int32_t oldY = ToPixelsY(view->scrollY, view->zoom), newY = ToPixelsY(y, view->zoom);
        // Both origins are converted and the pixels subtracted, instead of converting the
        // distance, so rounding does not add up over many small scrolls. At 15 units a pixel,
        // going from 0 to 100 moves the picture by -7 pixels and stores 105.
        const int32_t oldX = MulDivRound(view->scrollX, PpiX(), view->zoom), newX = MulDivRound(x, PpiX(), view->zoom);
        const int32_t dy = oldY - newY, dx = oldX - newX;
        y = FromPixelsY(newY, view->zoom);
        x = MulDivRound(newX, view->zoom, PpiX());
        ScrollWindowEx(view->window, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
        // The repainted height moves with the picture: scrolling down makes dy negative and
        // shrinks it, down to 0.
        view->repaintedHeight = std::max<int32_t>(0, view->repaintedHeight + dy);
    }
    // This stores scrollY, so it has to follow the conversions above, which still need the old
    // value.
    SetVerticalScrollPos(view, y);
    if (x != view->scrollX) {
        view->scrollX = x;
        if (HWND owner = ScrollBarOwner(view)) SetScrollPos(owner, SB_HORZ, x, TRUE);
    }
    if (repaint) {
        Document* document = view->document;
        // UpdateWindow paints at once, so in the higher flow states layout is first carried on for
        // the page at the new origin.
        if (document->mainFlow->formatState > 2)
            FormatUntilPage(document->mainFlow, view, PageAtDocumentY(document, y) + 1, 1);
        UpdateWindow(view->window);
    }
    // Rulers and caret come last so that they follow the stored origin.
    SyncVerticalRulerOrigin(view);
    UpdateRulerOrigin(view);
    PlaceCaret(view);
}

void ScrollViewTo(TextFlow* flow, DocumentView* view, int32_t block, int32_t x, int32_t y, int32_t width,
                  int32_t height, int32_t heightLimit, int mode, int repaint) {
    if (block < 0 || block >= flow->pageCount) return;
    int32_t h = WindowHeightUnits(view);
    // A height limit narrows the window for this calculation; 0 sets no limit.
    if (heightLimit != 0 && heightLimit < h) h = heightLimit;
    const int32_t wd = WindowWidthUnits(view);
    POINT corners[2] = {{x, y}, {x + width, y + height}};
    BlockToPagePoints(flow, block, corners, 2);
    const int32_t left = std::min(corners[0].x, corners[1].x), right = std::max(corners[0].x, corners[1].x);
    int32_t top = std::min(corners[0].y, corners[1].y);
    const int32_t rectHeight = std::abs(corners[1].y - corners[0].y);
    // The corners are relative to the page until the page's top is added here.
    top += BlockPageTop(flow, block);
    const int32_t bottom = top + rectHeight;
    // In minimal mode, with a window of 4800 units at origin 1000, a rectangle from 900 to 1200
    // moves the origin to 900, and one from 6000 to 6300 moves it to 6300 - 4800 = 1500. One
    // already in sight leaves it alone.
    int32_t newY = view->scrollY;
    if (top < newY) newY = mode == kScrollToBottom ? bottom - h : mode == kScrollWithMargin ? top - kScrollMargin : top;
    // This sees the origin as changed above, so for a rectangle taller than the window it decides
    // last: minimal mode shows the bottom end.
    if (bottom - h >= newY) {
        if (mode == kScrollToTop) {
            newY = top;
        } else if (mode == kScrollWithMargin) {
            newY = bottom - h + kScrollMargin;
            // With a margin the top wins instead when the rectangle and its margin do not fit.
            if (top < newY) newY = top - kScrollMargin;
        } else {
            newY = bottom - h;
        }
        newY = std::max<int32_t>(newY, 0);
    }
    int32_t newX = view->scrollX;
    int32_t dx = 0;
    // The left edge is tested first, so it wins when the rectangle is wider than the window.
    if (left < newX)
        dx = left - newX;
    else if (right - newX > wd)
        dx = right - wd - newX;
    if (dx != 0) {
        // Whole steps of about 300 units, a multiple of 8 pixels.
        int32_t step = MulDivRound(kHorizontalStepUnits, PpiX(), view->zoom);
        // At zoom 1440 and 96 pixels per inch, 300 units are 20 pixels, raised to 24. A distance
        // of 500 units is 33 pixels, which takes two steps: 48 pixels or 720 units.
        step = std::max<int32_t>(1, (step + 7) / 8 * 8);
        const int32_t pixels = MulDivRound(std::abs(dx), PpiX(), view->zoom);
        const int32_t steps = (pixels + step - 1) / step;
        const int32_t units = MulDivRound(steps * step, view->zoom, PpiX());
        newX += dx < 0 ? -units : units;
    }
    ScrollViewToOrigin(view, newX, newY, repaint);
}

void ScrollCursorIntoViewAt(DocumentView* view, int repaint, int mode) {
    TextFlow* flow = view->currentFlow;
    if (!flow || view->cursor.state == kCursorNotLaidOut) return;
    // A copy, because the position and line top may be changed below for scrolling alone while the
    // view's cursor must stay put.
    CursorState q = view->cursor;
    const TextPosition& p = q.position;
    // The line index is checked before the record is read.
    if (view->selectionKind == kSelectionText && p.column == 0 && p.paragraph && p.lineIndex < p.paragraph->lineCount &&
        (p.paragraph->lines[p.lineIndex].flags & kLineRowStart)) {
        // A selection ending at a row start shows the end of the row before.
        if (!MoveFailed(MoveCharLeft(flow, &q.position))) ComputeCursorCoordinates(flow, view, &q);
    }
    // Checked after the step back, which can put the copy in another block.
    if (q.pageRecord < 0 || q.pageRecord >= flow->pageCount) return;
    const PageRecord& block = flow->pageRecords[q.pageRecord];
    const int32_t blockHeight = block.rect[3] - block.rect[1];
    // In a frame the line top is held inside the insets: with height 3000 and insets of 100 above
    // and below, it is at most 2799. Text running past the frame then scrolls to the frame's lower
    // end.
    if ((flow->flags & kFlowKindMask) == kFlowFrame)
        q.lineTop =
            static_cast<int16_t>(std::min<int32_t>(q.lineTop, blockHeight - block.insets[1] - block.insets[3] - 1));
    // The part of a line below the block's end is not scrolled for.
    const int32_t height = std::min<int32_t>(q.lineHeight, blockHeight - q.lineTop);
    ScrollViewTo(flow, view, q.pageRecord, q.x, q.lineTop, kCursorRectWidth, height, 0, mode, repaint);
}

void ScrollCursorIntoView(DocumentView* view, int repaint) {
    TextFlow* flow = view->currentFlow;
    if (!flow || view->cursor.state == kCursorNotLaidOut) return;
    // The owner is read as an object for frame flows alone, so the kind has to be tested before
    // the cast.
    DocObject* owner = (flow->flags & kFlowKindMask) == kFlowFrame ? static_cast<DocObject*>(flow->owner) : nullptr;
    if (!owner || !(owner->flags & kObjectInline)) {
        ScrollCursorIntoViewAt(view, repaint, kScrollMinimal);
        return;
    }
    // The text of an inline frame lies where its anchor's block puts it.
    const CursorState kept = view->cursor;
    int32_t x = 0, y = 0;
    GetFlowBlockOrigin(flow, view->cursor.pageRecord, &x, &y, kOriginWithoutBlock);
    // The shift is made in the view's cursor because the callee takes its copy from there.
    view->cursor.x = static_cast<int16_t>(view->cursor.x + x);
    view->cursor.lineTop = static_cast<int16_t>(view->cursor.lineTop + y);
    ScrollCursorIntoViewAt(view, repaint, kScrollMinimal);
    // Both fields go back to block coordinates; left shifted, they would gain the offset again at
    // the next call.
    view->cursor.x = kept.x;
    view->cursor.lineTop = kept.lineTop;
}

int32_t PageTopNear(const DocumentView* view, int32_t y) {
    const Document* document = view->document;
    const int n = document->pages ? document->mainFlow->pageCount : 0;
    if (n == 0) return 0;
    // Stops at the first page on which the cursor's line height lies at or below y, or at the last
    // page.
    int k = 0;
    while (k < n - 1 && document->pages[k].pageTop + view->cursor.lineTop < y) ++k;
    // Steps back when that page starts below the window. With page tops 0 and 16000, line top
    // 1000, y 5000 and a window of 4800, the walk reaches the second page, but 9800 is short of
    // 16000, so the result is 0.
    if (k >= 1 && y + WindowHeightUnits(view) < document->pages[k].pageTop) --k;
    return document->pages[k].pageTop;
}

int FirstVisiblePage(const DocumentView* view) {
    const Document* document = view->document;
    const int n = document->pages ? document->mainFlow->pageCount : 0;
    for (int k = 0; k < n; ++k) {
        // A page counts as visible while its bottom is at or below the window's top row.
        if (document->pages[k].pageTop + document->mainFlow->pageRecords[k].rect[3] >= view->scrollY) return k;
    }
    return n > 0 ? n - 1 : 0;
}

void ScrollVertically(Document* document, DocumentView* view, int kind, int32_t value, int repaint) {
    if (ScrollingHeldBack(document)) return;
    const int32_t h = WindowHeightUnits(view);
    // Paging keeps a strip of the old text in sight, except at whole-page zoom, where the snap
    // below lines up pages instead.
    const int32_t overlap = view->zoomMode == kZoomWholePage ? 0 : kPageOverlap;
    int32_t y = view->scrollY;
    switch (kind) {
        case kScrollLineUp:
            y -= kLineStep;
            break;
        case kScrollLineDown:
            y += kLineStep;
            break;
        case kScrollPageUp:
            y = y - h + overlap;
            break;
        case kScrollPageDown:
            y = y + h - overlap;
            break;
        case kScrollThumbPosition:
            HideScrollPageTip();
            y = ThumbToDocumentY(view, value);
            break;
        case kScrollThumbTrack:
            y = ThumbToDocumentY(view, value);
            // The tip names the page at the middle of the window, half a window below the new
            // origin.
            ShowScrollPageTip(view, y + h / 2);
            break;
        case kScrollBy:
            y += value;
            break;
        default:
            break;
    }
    // The lower limit also wins when the document is shorter than the window and the largest
    // origin would fall below it.
    if (y < view->scrollMinY)
        y = view->scrollMinY;
    else if (y > view->scrollMaxY - h)
        y = std::max(view->scrollMinY, view->scrollMaxY - h);
    if (view->zoomMode == kZoomWholePage && (kind == kScrollPageUp || kind == kScrollPageDown)) {
        const int32_t t = PageTopNear(view, y);
        // At whole-page zoom an origin less than 480 units from a page top moves to 60 above it:
        // with the top at 16000, y 15600 becomes 15940.
        if (t - kPageTopSnap < y && y < t + kPageTopSnap) y = t - kPageTopGap;
    }
    ScrollViewToOrigin(view, view->scrollX, y, repaint);
}

void ScrollHorizontally(Document* document, DocumentView* view, int kind, int32_t value) {
    if (ScrollingHeldBack(document)) return;
    const int32_t wd = WindowWidthUnits(view);
    int32_t limit = static_cast<int16_t>(view->scrollMaxX - wd);
    // In a window wider than the range the limit falls back to the leftmost origin.
    limit = std::max(limit, view->scrollMinX);
    int32_t x = static_cast<int16_t>(view->scrollX);
    // The side allowances cancel in the sum, which leaves the page width. With limits -200 and
    // 8200 and a window of 10000, x becomes -1000: 1000 units free on each side.
    if (view->scrollMinX + view->scrollMaxX < wd && view->zoomMode != kZoomPageWidth) {
        // The whole width fits: centre it.
        x = (view->scrollMinX + view->scrollMaxX - wd) / 2;
        // To pixels and back, so that the stored origin lies on a whole pixel.
        x = MulDivRound(MulDivRound(x, PpiX(), view->zoom), view->zoom, PpiX());
    } else {
        const int32_t from = x;
        switch (kind) {
            case kScrollLineUp:
                x -= kHorizontalLineStep;
                break;
            case kScrollLineDown:
                x += kHorizontalLineStep;
                break;
            case kScrollPageUp:
                // The bounds keep x within 16 bits, the width scrollX is cut to when it is read
                // above.
                x = std::max(x - wd, -32767);
                break;
            case kScrollPageDown:
                x = std::min(x + wd, 32767);
                break;
            case kScrollThumbPosition:
            case kScrollThumbTrack: {
                int minimum = 0, maximum = 0;
                // The thumb value is taken as a distance from the bar's minimum, which lies left
                // of the page when there is a side allowance.
                if (HWND owner = ScrollBarOwner(view)) GetScrollRange(owner, SB_HORZ, &minimum, &maximum);
                x = value + minimum;
                break;
            }
            case kScrollBy:
                x += value;
                break;
            default:
                break;
        }
        // This also covers no movement, so scrolling by 0 checks the present origin again. If the
        // limit has dropped to 1200 while x is 3000, x goes to 0 instead of 1200.
        if (x >= from) {
            x = limit < from ? 0 : std::min(x, limit);
        }
        if (x < from) x = std::max(x, view->scrollMinX);
    }
    if (x != view->scrollX) {
        if (view->window) {
            // As in ScrollViewToOrigin, pixel positions are subtracted so that rounding does not
            // add up.
            const int32_t dx = MulDivRound(view->scrollX, PpiX(), view->zoom) - MulDivRound(x, PpiX(), view->zoom);
            ScrollWindowEx(view->window, dx, 0, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
        }
        view->scrollX = x;
        if (HWND owner = ScrollBarOwner(view)) SetScrollPos(owner, SB_HORZ, x, TRUE);
        UpdateRulerOrigin(view);
    }
    // Runs even when x stays, so a call that scrolls by 0 still puts the caret in place.
    PlaceCaret(view);
}

void UpdateScrollBars(DocumentView* view) {
    if (!view->window) return;
    Document* document = view->document;
    TextFlow* main = document->mainFlow;
    const int32_t widest = WidestPageWidth(document);
    const int32_t allowance = SideAllowance(document);
    // The range starts left of the page by the allowance, which makes negative origins normal.
    view->scrollMinX = -allowance;
    view->scrollMaxX = widest + allowance;
    view->scrollMinY = 0;
    // Without pages the horizontal limits are already set, but the bars and the lower limit stay
    // as they were.
    if (main->pageCount == 0 || !document->pages) return;
    const int last = main->pageCount - 1;
    const RECT client = Client(view);
    const int32_t heightPixels = client.bottom - client.top;
    const int32_t h = WindowHeightUnits(view);
    int32_t maxY = main->pageRecords[last].rect[3] + document->pages[last].pageTop + 2 * DocumentMargin(document);
    bool fits = false;
    // When everything fits, the range is made as high as the window, which leaves no distance to
    // travel.
    if (maxY - view->scrollMinY <= 32766 && ToPixelsY(maxY - view->scrollMinY, view->zoom) <= heightPixels) {
        maxY = view->scrollMinY + h;
        fits = true;
    }
    view->scrollMinY = SnapToPixels(view->scrollMinY, view->zoom);
    view->scrollMaxY = SnapToPixels(maxY, view->zoom);
    HWND owner = ScrollBarOwner(view);
    const int32_t wd = WindowWidthUnits(view);
    const int32_t reach = std::max(0, view->scrollMaxX - wd);
    // Nothing to scroll sideways: the bar gets an empty range.
    if (view->scrollMinX >= reach) {
        if (owner) SetScrollBarRange(owner, 0, 0, 0, 0, 0);
    } else {
        // A document whose pages have no width shows its whole width at once.
        const int32_t v = widest > 0 ? wd * 1000 / widest : 1000;
        // v is the window's share of the page width in thousandths. The thumb size is chosen so
        // that size / (range + size) equals that share: v 500 makes it as long as the range. The
        // test for 1000 also keeps the divisor above zero.
        const int32_t page = v >= 1000 ? reach : reach * v / (1000 - v);
        if (owner) {
            SetScrollBarRange(owner, 0, view->scrollMinX, reach, page, 0);
            SetScrollPos(owner, SB_HORZ, view->scrollX, TRUE);
        }
    }
    // Keeps the next division from dividing by zero.
    if (view->scrollMaxY == view->scrollMinY) view->scrollMaxY = view->scrollMinY + 1;
    // Widened to 64 bits because the height times 1000 may not fit in 32.
    const int32_t v = static_cast<int32_t>(static_cast<int64_t>(h) * 1000 / (view->scrollMaxY - view->scrollMinY));
    if (owner) {
        if (fits)
            SetScrollBarRange(owner, 1, 0, 0, 0, 1);
        else
            SetScrollBarRange(owner, 1, 0, kVerticalThumbRange, v >= 1000 ? 1000 : 1000 * v / (1000 - v), 1);
    }
    // The position follows the range it is measured in.
    SetVerticalScrollPos(view, view->scrollY);
    // Scrolling by 0 centres x or brings it back within the new limits.
    ScrollHorizontally(document, view, kScrollBy, 0);
}

// The top is one document margin down, not 0.
void ScrollToTop(DocumentView* view) { ScrollViewToOrigin(view, view->scrollX, DocumentMargin(view->document), 0); }

// Stores the origin alone; the window, bars and caret are not touched here.
void ScrollToBottom(DocumentView* view) { view->scrollY = view->scrollMaxY - WindowHeightUnits(view); }

int AutoScrollWhileDragging(Document* document, DocumentView* view, int32_t x, int32_t y) {
    if (!view->window) return 0;
    RECT r = Client(view);
    TextFlow* flow = view->currentFlow;
    // While an inline object is current, the plain window edges are kept below.
    const bool inlineObject = view->currentObject && (view->currentObject->flags & kObjectInline);
    if (IsTextTool(view) && !inlineObject && flow && view->cursor.pageRecord >= 0 &&
        view->cursor.pageRecord < flow->pageCount && !SelectionDragActive()) {
        DrawingContext* context = AcquireViewDC(view);
        const int page = flow->pageRecords[view->cursor.pageRecord].pageIndex;
        if (context && SetFrameTransform(document->mainFlow, view, page, context)) {
            // Toward a side on which the block lies wholly inside the window nothing scrolls.
            RECT block;
            PageBlockRect(flow, view->cursor.pageRecord, &block);
            TransformRectangleOrdered(context, &block);
            // In a window 240 pixels wide, a block from 10 to 200 lies inside on both sides, so
            // both limits move out of reach and a pointer beyond either edge does not scroll.
            if (block.left > r.left) r.left = -32767;
            if (block.right < r.right) r.right = 32767;
            if (block.top > r.top) r.top = -32767;
            // A block wholly above the window does not count as having its bottom in sight.
            if (block.bottom > 0 && block.bottom < r.bottom) r.bottom = 32767;
        }
        // Released even when the transform failed and the edges were left alone.
        if (context) ReleaseViewDC(view);
    }
    // The outline being dragged goes before the window content moves and
    // comes back where its page now is.
    int scrolled = 0;
    // The interval test comes last because it restarts the interval when it passes; a pointer
    // inside the window must not use it up.
    if (y < r.top && !AutoScrollTooSoon()) {
        RedrawTrackingOutline(view);
        // The step grows with the distance: 10 pixels above the edge at 15 units a pixel scrolls
        // by -150.
        ScrollVertically(document, view, kScrollBy, -FromPixelsY(r.top - y, view->zoom), 1);
        scrolled = 1;
    } else if (y > r.bottom && !AutoScrollTooSoon()) {
        RedrawTrackingOutline(view);
        ScrollVertically(document, view, kScrollBy, FromPixelsY(y - r.bottom, view->zoom), 1);
        scrolled = 1;
    }
    const int32_t sideStep = MulDivRound(kAutoScrollPixels, view->zoom, PpiX());
    const bool sideways = (x <= r.left || x > r.right) && !AutoScrollTooSoon();
    if (sideways) {
        // The same call removes the outline and draws it again, so it runs once before the first
        // movement and once at the end; a vertical step has already removed it.
        if (!scrolled) RedrawTrackingOutline(view);
        ScrollHorizontally(document, view, kScrollBy, x <= r.left ? -sideStep : sideStep);
        // ScrollHorizontally does not paint by itself, and the uncovered strip has to be painted
        // before the outline returns.
        UpdateWindow(view->window);
        scrolled = 1;
    }
    if (scrolled) RedrawTrackingOutline(view);
    return scrolled;
}

void RedrawTrackingOutline(DocumentView* view) {
    if (!TrackingOutlineShown()) return;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    // The outline is drawn in the coordinates of the page where the pen went down, even when the
    // pointer has moved on to another page.
    if (SetFrameTransform(view->document->mainFlow, view, ThePointerState().pressPage, context)) {
        if (IsRubberBandTool(view->tool))
            DrawTrackingShape(context, view->tool);
        else if (ThePointerState().dragState == kDragObjectMove)
            DrawDraggedObjectOutlines(context, view, view->selectedObjectCount == 1 ? view->currentObject : nullptr);
    }
    ReleaseViewDC(view);
}
