/*
 * Sets the scale of a document view and keeps scroll position, rulers, zoom list and saved
 * settings in step with it. A zoom is the number of document units per screen inch, so a larger
 * value shows a smaller page. The fitting functions work out a value from a rectangle and the
 * window size, and all changes of the value pass through SetZoom. SetZoom marks the zoom as free
 * and overwrites the previous one, so callers that want a fitted mode or another previous zoom
 * must set them afterwards.
 */
#include "views/window/zoom.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "base/numbers/muldiv.h"
#include "base/resources/resource_file.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "layout/formatter/font_cache.h"
#include "platform/drawing/drawing_context.h"
#include "resources/resource_ids.h"
#include "views/commands/toolbar_state.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_sync.h"
#include "views/rulers/vertical_ruler.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

// The widest stretch of document, in document units, that a window may show; SetZoom magnifies
// until it fits.
constexpr int32_t kWidestWindowUnits = 55000;
constexpr int32_t kWholePageSpare = 120;
constexpr int32_t kWholePageAbove = 60;
constexpr int32_t kPageWidthSpare = 240;
constexpr int32_t kSmallestZoom = 120;   // 1000 %
constexpr int32_t kSnapZoomTiny = 4000;  // 30 %
constexpr int kZoomPercents[] = {30, 50, 75, 100, 150, 200, 250, 500};

// The fallback of 96 keeps the divisions by the resolution valid while the metrics are unset.
int32_t PpiX() { return TheScreenMetrics().pixelsPerInchX > 0 ? TheScreenMetrics().pixelsPerInchX : 96; }
int32_t PpiY() { return TheScreenMetrics().pixelsPerInchY > 0 ? TheScreenMetrics().pixelsPerInchY : 96; }

RECT Client(const DocumentView* view) {
    RECT r = {0, 0, 0, 0};
    if (view->window) GetClientRect(view->window, &r);
    return r;
}

void StoreZoom(DocumentView* view) {
    if (!view->document) return;
    DocumentFileSettings& s = view->document->fileSettings;
    s.zoom = static_cast<uint16_t>(view->zoom);
    // The mode takes the low byte only; the high byte of the word is kept as it was.
    s.zoomWord = static_cast<uint16_t>((s.zoomWord & 0xFF00) | view->zoomMode);
}

void RememberPrevious(DocumentView* view) {
    view->previousZoom = view->zoom;
    view->previousZoomMode = view->zoomMode;
}

// Page layout and header-and-footer view may scroll this many units left of the page edge; the
// other modes stop at 0.
int32_t SideAllowance(const Document* document) { return document->kind <= kDocumentHeaderFooterView ? 236 : 0; }

int32_t PageTop(const Document* document, int page) { return document->pages ? document->pages[page].pageTop : 0; }

// The page whose top is near the window top, as scrolling finds it.
int PageNearTop(const DocumentView* view) {
    const Document* document = view->document;
    // Without pages the count is 0 and the loop is skipped, which makes page 0 the answer.
    const int n = document->pages ? document->mainFlow->pageCount : 0;
    const int32_t top = PageTopNear(view, view->scrollY);
    for (int k = 0; k < n; ++k)
        if (PageTop(document, k) == top) return k;
    return 0;
}

bool TextText(uint32_t number, char* buffer, uint32_t size) { return LoadResString(nullptr, number, buffer, size) > 0; }

}  // namespace

// Rounds 120000 / zoom to the nearest whole percent: 1200 gives 100, 1600 gives 75.
int ZoomPercent(int32_t zoom) { return zoom > 0 ? (120000 + zoom / 2) / zoom : 0; }

// A zoom of 0 keeps the present scale and only brings scrolling, rulers and list up to date. The
// loop runs again only when the window would show too wide a stretch of document.
int SetZoom(TextFlow*, DocumentView* view, int32_t zoom, int scrollToCursor) {
    Document* document = view->document;
    for (;;) {
        if (zoom != 0) {
            RememberPrevious(view);
            view->zoom = zoom;
            view->zoomMode = kZoomFree;
            StoreZoom(view);
            // Only a context held at this moment needs the new scale; a window's next one gets it
            // from PrepareViewDC.
            if (view->context) SetContextLogicalResolution(view->context, zoom, zoom, nullptr);
        }
        FreeScreenFonts(document);
        // The document row at the window top stays there, on a whole pixel.
        const int32_t row = (view->scrollY * PpiY() + view->zoom / 2) / view->zoom;
        // At 96 pixels per inch and zoom 1200 a pixel is 12.5 units: a scrollY of 1005 falls on
        // row 80 and becomes 1000.
        view->scrollY = (row * view->zoom + PpiY() / 2) / PpiY();
        const int32_t width = MulDivRound(Client(view).right, view->zoom, PpiX());
        if (width <= kWidestWindowUnits) break;
        // For example, 800 pixels at 96 per inch and zoom 12000 span 100000 units; 12000 * 54 /
        // 100 gives 6480, which spans 54000 and passes.
        zoom = static_cast<int32_t>(static_cast<uint32_t>(view->zoom) * 54u / static_cast<uint32_t>(width / 1000));
    }
    if (zoom != 0) {
        SetRulerProperty(view->rulerWindow, kRulerZoom, zoom, 0);
        SetVerticalRulerProperty(view->verticalRulerWindow, kRulerZoom, zoom, 0);
    }
    UpdateScrollBars(view);
    const int32_t windowWidth = MulDivRound(Client(view).right, view->zoom, PpiX());
    const int32_t minX = view->scrollMinX, maxX = view->scrollMaxX;
    // A window wider than the scroll range centres it: with limits 0 and 10000 and a width of
    // 12000, scrollX becomes -1000. Otherwise scrollX is clamped so that the window's right edge
    // stays within maxX, and the left limit wins if the two conflict.
    if (windowWidth > minX + maxX)
        view->scrollX = (minX + maxX - windowWidth) / 2;
    else
        view->scrollX = std::max(-SideAllowance(document), std::min(view->scrollX, maxX - windowWidth));
    UpdateRulerOrigin(view);
    SyncVerticalRulerOrigin(view);
    SyncZoomList(view, 0);
    if (view->window) InvalidateRect(view->window, nullptr, TRUE);
    // scrollX may have changed since the first update, so the bars are set once more.
    UpdateScrollBars(view);
    PlaceCaret(view);
    if (scrollToCursor && IsTextTool(view) && view->selectionKind != kSelectionObjects) ScrollCursorIntoView(view, 1);
    return 1;
}

int FitZoom(DocumentView* view, int32_t width, int32_t height, int snap, int scrollToCursor, int halve) {
    const RECT client = Client(view);
    // A window that is missing or has no area counts as one pixel, which keeps the divisions below
    // valid.
    const int32_t cx = std::max<int32_t>(1, client.right), cy = std::max<int32_t>(1, client.bottom);
    POINT resolution = {PpiX(), PpiY()};
    if (view->context) GetContextDeviceResolution(view->context, &resolution);
    const int32_t zx = MulDivRound(width, resolution.x, cx);
    int32_t zy = MulDivRound(height, resolution.y, cy);
    // A tiny rectangle (a click with the zoom tool) halves the zoom value.
    if ((zx < 10 && zy < 10) || halve == 0) zy = halve == 1 ? view->zoom / 2 : view->zoom * 2;
    // The larger value shows more of the document, so both width and height fit.
    int32_t zoom = std::max(zx, zy);
    if (snap && zoom != 0) {
        // Snapping rounds to steps of 25 %. A zoom of 1498 gives 3 quarters and so 1600, which is
        // 75 %; a value above 9600 gives 0 quarters and takes the 30 % zoom instead. The lower
        // bound stops magnification at 1000 %.
        const int32_t quarters = (1200 * 4 + zoom / 2) / zoom;
        zoom = quarters == 0 ? kSnapZoomTiny : std::max(kSmallestZoom, (4800 + quarters / 2) / quarters);
    }
    return SetZoom(nullptr, view, zoom, scrollToCursor);
}

int ZoomWholePage(DocumentView* view, int) {
    const Document* document = view->document;
    const TextFlow* main = document->mainFlow;
    if (!document->pages || main->pageCount <= 0) return 0;
    const uint8_t previousMode = view->zoomMode;
    const int32_t previousZoom = view->zoom;
    // The page must be found before scrollY is moved, since the search starts from scrollY.
    const int page = PageNearTop(view);
    view->scrollY = PageTop(document, page) - kWholePageAbove;
    const PageRecord& block = main->pageRecords[page];
    FitZoom(view, block.rect[2] + kWholePageSpare, block.rect[3] + kWholePageSpare, 0, 1, 1);
    // FitZoom has gone through SetZoom, which left the mode free, so the mode and the zoom to
    // return to are written here and the settings stored again.
    view->previousZoom = previousZoom;
    view->previousZoomMode = previousMode;
    view->zoomMode = kZoomWholePageMode;
    StoreZoom(view);
    return 1;
}

int ZoomPageWidth(TextFlow*, DocumentView* view, int setOrigin) {
    const TextFlow* main = view->document->mainFlow;
    if (!main->pageRecords || main->pageCount <= 0) return 0;
    const uint8_t previousMode = view->zoomMode;
    const int32_t previousZoom = view->zoom;
    const PageRecord& first = main->pageRecords[0];
    const int32_t left = first.insets[0], right = first.insets[2];
    // Starts 240 units left of the text; the fitted width has the same 240 spare on either side.
    // When refitting, setOrigin is 0 and the user's horizontal position is kept within the limits
    // of SetZoom.
    if (setOrigin) view->scrollX = left - kPageWidthSpare;
    // The height of 0 leaves the width alone to decide the zoom. A page 12240 wide with side
    // insets of 1440 fits 9840 units.
    FitZoom(view, first.rect[2] - left - right + 2 * kPageWidthSpare, 0, 0, 1, 1);
    view->previousZoom = previousZoom;
    view->previousZoomMode = previousMode;
    view->zoomMode = kZoomPageWidthMode;
    StoreZoom(view);
    return 1;
}

int ToggleZoom(TextFlow* flow, DocumentView* view) {
    // Copied first because the calls below overwrite these fields; writing them back as the
    // previous zoom makes a second call return to the present one.
    const int32_t zoom = view->zoom, previous = view->previousZoom;
    const uint8_t mode = view->zoomMode, previousMode = view->previousZoomMode;
    switch (previousMode) {
        case kZoomWholePageMode:
            ZoomWholePage(view, 0);
            break;
        case kZoomPageWidthMode:
            ZoomPageWidth(flow, view, 1);
            break;
        default:
            SetZoom(flow, view, previous > 0 ? previous : kZoomActualSize, 1);
            break;
    }
    view->previousZoom = zoom;
    view->previousZoomMode = mode;
    return 1;
}

int ZoomToRectangle(Document* document, DocumentView* view, int page, const int32_t* rect, int halve) {
    if (!document->pages || page < 0 || page >= document->mainFlow->pageCount) return 0;
    // The scroll origin is set before the zoom because SetZoom keeps the row at the window top.
    // The rectangle is relative to its page.
    view->scrollX = rect[0];
    int32_t top = PageTop(document, page) + rect[1];
    if (document->kind >= kDocumentContinuous) top -= document->mainFlow->pageRecords[page].insets[1];
    view->scrollY = top;
    // The cursor is not scrolled into view, as that could move the chosen rectangle out of the
    // window.
    FitZoom(view, rect[2] - rect[0], rect[3] - rect[1], 1, 0, halve);
    UpdateToolbarStates(view);
    return 1;
}

void ApplyStoredZoom(DocumentView* view) {
    const int32_t zoom = view->zoom > 0 ? view->zoom : kZoomActualSize;
    const uint8_t mode = view->zoomMode;
    if (!view->window) {
        // With no window there is nothing to fit or scroll, so only the scale of the context is
        // set.
        if (view->context) SetContextLogicalResolution(view->context, zoom, zoom, nullptr);
        return;
    }
    int fitted = 0;
    if (mode == kZoomWholePageMode)
        fitted = ZoomWholePage(view, 0);
    else if (mode == kZoomPageWidthMode)
        fitted = ZoomPageWidth(nullptr, view, 1);
    if (!fitted && (mode != kZoomFree || zoom != kZoomActualSize)) {
        // Without pages to fit yet the stored zoom stands until the window is sized.
        SetZoom(nullptr, view, zoom, 0);
        // SetZoom made the mode free; putting the stored one back lets RefitZoom fit the page
        // later.
        view->zoomMode = mode;
        StoreZoom(view);
    }
    view->previousZoom = zoom;
    view->previousZoomMode = mode;
}

// A free zoom does not depend on the window size and is left alone.
void RefitZoom(DocumentView* view) {
    if (view->zoomMode == kZoomPageWidthMode)
        ZoomPageWidth(nullptr, view, 0);
    else if (view->zoomMode == kZoomWholePageMode)
        ZoomWholePage(view, 0);
}

// With fill set the entries are rebuilt first; otherwise only the selection and the shown text
// follow the zoom.
void SyncZoomList(DocumentView* view, int fill) {
    const int percent = ZoomPercent(view->zoom);
    const bool continuous = view->document && view->document->kind == kDocumentContinuous;
    char text[32];
    if (fill) {
        BroadcastToStrips(kZoomListCommand, CBM_RESET, 0, 0);
        for (int p : kZoomPercents) {
            snprintf(text, sizeof text, "%d%%", p);
            BroadcastToStrips(kZoomListCommand, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
        }
        for (uint32_t number : {kTextZoomWholePage, kTextZoomPageWidth, kTextZoomPrevious}) {
            // Continuous view offers only the page width among the named entries.
            if (continuous && number != static_cast<uint32_t>(kTextZoomPageWidth)) continue;
            if (TextText(number, text, sizeof text))
                BroadcastToStrips(kZoomListCommand, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
        }
    }
    // A percentage that is not in the list, such as 102, sends -1 as the selection but still
    // appears as the text.
    int selected = -1;
    for (int i = 0; i < static_cast<int>(std::size(kZoomPercents)); ++i)
        if (kZoomPercents[i] == percent) selected = i;
    BroadcastToStrips(kZoomListCommand, CBM_SELECTITEM, static_cast<WPARAM>(selected), 0);
    snprintf(text, sizeof text, "%d%%", percent);
    BroadcastToStrips(kZoomListCommand, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int ZoomListEntered(TextFlow* flow, DocumentView* view, const char* text) {
    char named[32];
    // The named entries are compared first, in the loaded resource texts, and only then is the
    // input read as a number.
    if (TextText(kTextZoomPrevious, named, sizeof named) && std::strcmp(text, named) == 0)
        return ToggleZoom(flow, view);
    if (TextText(kTextZoomWholePage, named, sizeof named) && std::strcmp(text, named) == 0)
        return ZoomWholePage(view, 0);
    if (TextText(kTextZoomPageWidth, named, sizeof named) && std::strcmp(text, named) == 0)
        return ZoomPageWidth(flow, view, 1);
    int percent = 0;
    // Reading stops after the digits, so both 75 and 75% are accepted. Input without a leading
    // number or outside the limits returns 0 and leaves the zoom unchanged.
    if (std::sscanf(text, "%d", &percent) != 1 || percent < kZoomListLowest || percent > kZoomListHighest) return 0;
    SetZoom(flow, view, 120000 / percent, 1);
    return percent;
}
