/*
 * Paints the pages of a document, on screen or for printing. SetFrameTransform places a page in a
 * context, then PaintPage draws its layers from back to front: sheet, section objects, the page's
 * own objects, notes and main text. PaintViewRegion walks the pages that meet the clip and fills
 * what lies around them, while PaintView draws one band per call through an off-screen buffer and
 * keeps its progress in the view. Results other than kPaintDone travel up unchanged, so an
 * interrupted layer stops the page and leaves the band to be drawn again.
 */
#include "layout/painter/view_painter.h"

#include <cstdlib>

#include "base/files/paths.h"
#include "base/numbers/muldiv.h"
#include "document/formats/palette.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/object_layout.h"
#include "layout/formatter/view_layout_hooks.h"
#include "layout/painter/background_picture.h"
#include "layout/painter/display_options.h"
#include "layout/painter/line_drawing.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/page_notes.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/paint_geometry.h"
#include "layout/painter/paint_resources.h"
#include "layout/painter/selection_marks.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/screen_metrics.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/message_loop.h"
#include "wince/api/gdi.h"
#include "wince/api/time.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kSheetOverhang = 1200;  // continuous view: the fill reaches this far above and below
// PaintView times its bands with these limits: above kSlowBand the band height shrinks, below
// kFastBand a full band lets it grow, and between the two it stays as it is.
constexpr int32_t kSlowBand = 110;        // ms
constexpr int32_t kFastBand = 55;
// Largest device coordinate SetFrameTransform accepts, which keeps positions inside the signed
// 16-bit range.
constexpr int32_t kMaxDevice = 32766;
constexpr int32_t kObjectToolFirst = 6;
constexpr int32_t kObjectToolSecond = 16;
constexpr int32_t kLinkTargetTool = 17;
constexpr int32_t kObjectMarkMargin = 2;  // device pixels around an object for its marks
// Set on a frame just while PrepareSectionObjects lays it out, and cleared again straight after.
constexpr uint32_t kObjectBeingPrepared = 0x0080;

// PaintPage tests drawOnPage before calling it, so pages also paint when that hook is null.
LinkLineHooks linkLineHooks;

// Relies on the order of the kinds: kDocumentContinuous and whatever is numbered above it count as
// continuous.
bool Continuous(const Document* document) { return document->kind >= kDocumentContinuous; }

// Without kDrawInterruptible the message queue is not looked at, so such a paint runs through even
// while keys are waiting.
bool KeyWaits(int flags) { return (flags & kDrawInterruptible) && IsKeyMessageWaiting(); }

// Gives 0 when there is no page table or the page is out of range, so callers may ask without
// checking first.
int32_t PageTop(const Document* document, int page) {
    return document->pages && page >= 0 && page < document->mainFlow->pageCount ? document->pages[page].pageTop : 0;
}

// Fills part of the window in pixels, whatever the context's mapping.
void FillWindowPixels(DrawingContext* context, const RECT& pixels, BrushRecord* brush) {
    // Equal logical and device resolutions, zero origins and no rotation make one logical unit one
    // pixel. The saved state brings the caller's mapping back afterwards; if it can't be saved,
    // nothing is drawn.
    if (!SaveContextState(context)) return;
    SetContextLogicalResolution(context, TheScreenMetrics().pixelsPerInchX, TheScreenMetrics().pixelsPerInchY, nullptr);
    SetContextDeviceResolution(context, TheScreenMetrics().pixelsPerInchX, TheScreenMetrics().pixelsPerInchY, nullptr);
    SetContextDeviceOrigin(context, 0, 0, nullptr);
    SetContextLogicalOrigin(context, 0, 0, nullptr);
    SetContextOrientation(context, 0);
    FillRectangleWith(context, &pixels, brush);
    RestoreContextState(context, -1);
}

// The first element holds the count and the positions follow it: {2, 300, 900} draws guides at 300
// and 900. A null list draws nothing.
void DrawGuideList(DrawingContext* context, const int16_t* guides, bool horizontal, const RECT& page) {
    if (!guides) return;
    for (int i = 0; i < guides[0]; ++i)
        DrawGuideLine(context, guides[i + 1], horizontal, page, ThePaintResources()->teal);
}

bool ObjectVisible(DrawingContext* context, const DocObject* object) {
    RECT r;
    ObjectRectangle(object, &r, 1);
    // The margin is converted at the current mapping, so it stays two pixels at any zoom. Without
    // it, an object just outside the clip would be skipped although its marks reach into the clip.
    const int32_t dx = DeviceLengthToLogicalX(context, kObjectMarkMargin);
    const int32_t dy = DeviceLengthToLogicalY(context, kObjectMarkMargin);
    r = RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
    return IsRectangleVisible(context, &r) != 0;
}

// Lays out again, for the page, the header and footer frames whose text
// shows page numbers: while they are laid out they stand on that page, so
// their fields show its number.
void PrepareSectionObjects(Document* document, DocumentView* view, PageObjectList* list, int page) {
    // Put back after the loop, so laying out these frames during a paint leaves the document's
    // queue state as it was found.
    const int32_t queueState = document->queueState;
    for (DocObject* o = list->objects; o; o = o->next) {
        if (o->kind != kObjectTextFrame) continue;
        TextFlow* flow = static_cast<TextFrameObject*>(o)->flow;
        if (!flow || !(flow->flags & kFlowFormatterFlag)) continue;
        const int32_t placed = o->page;
        o->page = page;
        o->flags |= kObjectBeingPrepared;
        // The old layout was made for another page number, so it has to be invalidated before the
        // flow is formatted again. The frame's flag and page are put back once that is done.
        InvalidateFlowLayout(flow, nullptr, 2);
        FormatFlowCompletely(flow, view);
        o->flags &= ~kObjectBeingPrepared;
        o->page = placed;
    }
    document->queueState = queueState;
}

}  // namespace

void SetLinkLineHooks(const LinkLineHooks& hooks) { linkLineHooks = hooks; }

// The colour is stored one higher than its palette index, with 0 meaning none: a value of 3 picks
// palette entry 2, and 0 gives the system's window background.
BrushRecord* DocumentBackgroundBrush(const Document* document) {
    return document->backgroundColour ? GetPaletteBrush(nullptr, document->backgroundColour - 1)
                                      : CachedBrush(kBrushWindowBackground);
}

// Continuous kinds show no separate sheets, so their surroundings take the document's own
// background; the other kinds show the workspace colour around the sheets.
BrushRecord* ViewBackgroundBrush(const Document* document) {
    return Continuous(document) ? DocumentBackgroundBrush(document) : CachedBrush(kBrushAppWorkspace);
}

void FillDocumentBackground(DrawingContext* context, const RECT* rect, Document* document) {
    if (!document->backgroundPicture[0]) {
        FillRectangleWith(context, rect, DocumentBackgroundBrush(document));
        return;
    }
    // A picture named without a folder lies beside the document.
    char path[kDocumentPathSize];
    const char* name = document->backgroundPicture;
    // A name that starts with a backslash is used as it stands, and so is any name while the
    // document has no path of its own.
    if (name[0] != '\\' && document->path[0]) {
        char folder[kDocumentPathSize];
        FolderOfPath(document->path, folder);
        // If joining fails, the bare name is kept. On success name points into the local buffer,
        // which lives until the fill below has returned.
        if (JoinFolderAndName(folder, path, name)) name = path;
    }
    // The phase follows the context's device origin, so the tiles are tied to where the page lies
    // and not to the corner of the window.
    POINT origin;
    GetContextDeviceOrigin(context, &origin);
    SetBitmapTilePhase(-origin.x, -origin.y);
    FillWithBackgroundPicture(context, rect, name, DocumentBackgroundBrush(document));
}

// For the main flow of a continuous document the block runs from one page gap above the text to
// the same place above the next page, so neighbouring blocks meet without a hole. With a top inset
// of 1000, a gap of 200 and page tops at 0 and 5000, it spans 800 to 5800, which is exactly the
// distance between the two pages.
void PageBlockRect(const TextFlow* flow, int index, RECT* out) {
    const PageRecord& record = flow->pageRecords[index];
    *out = RECT{record.rect[0], record.rect[1], record.rect[2], record.rect[3]};
    const Document* document = flow->document;
    if (flow != document->mainFlow || !Continuous(document)) return;
    out->top = record.insets[1] - document->pageGap;
    // The last page has no following page to measure against and keeps the bottom from its record.
    if (index + 1 < flow->pageCount)
        out->bottom = record.insets[1] + PageTop(document, index + 1) - PageTop(document, index) - document->pageGap;
}

// Insets are stored as left, top, right, bottom. The first two are added to the page's corner, and
// the last two are taken off the opposite edges.
void PageRecordTextRect(const TextFlow* flow, int index, RECT* out) {
    const PageRecord& r = flow->pageRecords[index];
    *out = RECT{r.rect[0] + r.insets[0], r.rect[1] + r.insets[1], r.rect[2] - r.insets[2], r.rect[3] - r.insets[3]};
}

int PageVisibility(TextFlow* flow, const DocumentView* view, int index) {
    const Document* document = flow->document;
    const PageRecord& record = flow->pageRecords[index];
    const int page = record.pageIndex;
    // The page index comes from the record and is used as an index below, so it has to be checked
    // against the page table first.
    if (page < 0 || !document->pages || page >= document->mainFlow->pageCount) return kPageNotShown;
    RECT client = {0, 0, 0, 0};
    if (view->window) GetClientRect(view->window, &client);
    const int32_t visibleTop = view->scrollY;
    // The zoom is the number of logical units shown per screen inch, so a larger value shows more
    // of the document. A client area 480 pixels high at zoom 1440 and 96 pixels per inch covers
    // 7200 units.
    const int32_t visibleBottom =
        visibleTop + MulDivRound(client.bottom - client.top, view->zoom, TheScreenMetrics().pixelsPerInchY);
    int32_t top = record.rect[1], bottom = record.rect[3];
    const int32_t width = record.rect[2] - record.rect[0], height = record.rect[3] - record.rect[1];
    // Finds the vertical span of a turned block. Odd quarter turns use the width as height, and
    // turns 2 and 3 reach upwards from the corner. With top 1000, width 300 and height 500, turn 1
    // spans 1000 to 1300, turn 2 spans 500 to 1000 and turn 3 spans 700 to 1000.
    switch ((flow->flags & kFlowTurnsMask) >> 8) {
        case 1:
            bottom = top + width;
            break;
        case 2:
            bottom = top;
            top -= height;
            break;
        case 3:
            bottom = top;
            top -= width;
            break;
        default:
            break;
    }
    int32_t x = 0, y = 0;
    GetFlowBlockOrigin(flow, index, &x, &y, kOriginWithoutBlock);
    int32_t shift = document->pages[page].pageTop + y;
    // Continuous view hides the top inset of the page. SetFrameTransform takes off the same
    // amount, and both must agree or this answer would not match what is painted.
    if (Continuous(document)) shift -= document->mainFlow->pageRecords[page].insets[1];
    top += shift;
    bottom += shift;
    // A view without a window has no visible range, so a block on an existing page counts as
    // visible. With a window, a block that merely touches an edge still counts.
    if (!view->window) return kPageVisible;
    if (bottom < visibleTop) return kPageAbove;
    if (top > visibleBottom) return kPageBelow;
    return kPageVisible;
}

void InvalidatePageBand(const DocumentView* view, int page) {
    const Document* document = view->document;
    const TextFlow* main = document->mainFlow;
    // Besides the page index this keeps the zoom above zero, because it is the divisor in the
    // conversions below.
    if (!view->window || !document->pages || page < 0 || page >= main->pageCount || view->zoom <= 0) return;
    const PageRecord& record = main->pageRecords[page];
    int32_t top = document->pages[page].pageTop - view->scrollY;
    if (Continuous(document)) top -= record.insets[1];
    const int32_t ppi = TheScreenMetrics().pixelsPerInchY;
    RECT band;
    // Left and right come from the client area, so the band covers the full window width; top and
    // bottom are replaced below.
    GetClientRect(view->window, &band);
    band.top = MulDivRound(top, ppi, view->zoom);
    // The extra pixel covers what rounding of the position and the height may cut off at the lower
    // edge.
    band.bottom = band.top + MulDivRound(record.rect[3] - record.rect[1], ppi, view->zoom) + 1;
    InvalidateRect(view->window, &band, FALSE);
}

// Maps the coordinates of one flow block to window pixels, including scrolling, zoom and rotation.
// The checks come before the first change to the context, so a return of 0 leaves its mapping
// untouched.
int SetFrameTransform(TextFlow* flow, const DocumentView* view, int index, DrawingContext* context) {
    const Document* document = flow->document;
    if (index < 0 || index >= flow->pageCount) return 0;
    const PageRecord& record = flow->pageRecords[index];
    const int page = record.pageIndex;
    if (page < 0 || !document->pages || page >= document->mainFlow->pageCount) return 0;
    const int32_t zoom = view->zoom;
    int32_t y = document->pages[page].pageTop - view->scrollY;
    if (Continuous(document)) y -= document->mainFlow->pageRecords[page].insets[1];
    int32_t deviceY;
    // Offsets too large for 16 bits are scaled as an unsigned magnitude and get their sign back
    // afterwards. At 96 pixels per inch and zoom 1440, an offset of -40000 becomes 2667 and then
    // -2667.
    if (std::abs(y) > 0x7FFF) {
        const uint32_t scaled =
            MulDivRoundUnsigned(static_cast<uint32_t>(std::abs(y)),
                                static_cast<uint32_t>(TheScreenMetrics().pixelsPerInchY), static_cast<uint32_t>(zoom));
        if (scaled > static_cast<uint32_t>(kMaxDevice)) return 0;
        deviceY = y < 0 ? -static_cast<int32_t>(scaled) : static_cast<int32_t>(scaled);
    } else {
        deviceY = MulDivRound(y, TheScreenMetrics().pixelsPerInchY, zoom);
    }
    // The lower edge of the block has to fit into the device range too, not just its origin.
    if (deviceY + MulDivRound(record.rect[3], TheScreenMetrics().pixelsPerInchY, zoom) > kMaxDevice) return 0;
    int32_t x = 0;
    // From here on y holds the block's origin on its page; the page's own offset is already in
    // deviceY.
    y = 0;
    GetFlowBlockOrigin(flow, index, &x, &y, kOriginWithBlock);
    SetContextLogicalOrigin(context, -x, -y, nullptr);
    // The turn bits sit at bit 8 and up, so the shift gives 0 to 3 quarter turns, which are then
    // scaled to the context's angle unit.
    SetContextOrientation(context, ((flow->flags & kFlowTurnsMask) >> 8) * kQuarterTurn);
    SetContextDeviceOrigin(context, -MulDivRound(view->scrollX, TheScreenMetrics().pixelsPerInchX, zoom), deviceY,
                           nullptr);
    return 1;
}

// The result is relative to the block's own corner. Plain blocks start at 0,0 and may use the
// record's text width in place of the block's width.
void FlowBlockClipRect(const TextFlow* flow, RECT* out, int index, int fullWidth) {
    const PageRecord& record = flow->pageRecords[index];
    const int32_t width = record.rect[2] - record.rect[0], height = record.rect[3] - record.rect[1];
    // The alignment test requires every bit of the mask to be set, so a frame with just some of
    // them takes the plain path below.
    if ((flow->flags & kFlowKindMask) == kFlowFrame &&
        (flow->flags & kFlowVerticalAlignMask) == kFlowVerticalAlignMask && flow->owner) {
        const auto* frame = static_cast<const TextFrameObject*>(flow->owner);
        RECT inner;
        ObjectRectangle(frame, &inner, 0);
        const int32_t w = inner.right - inner.left, h = inner.bottom - inner.top;
        // Odd quarter turns swap the sides. An inner rectangle of 0,0,400,100 becomes
        // 400,0,500,400 for turn 1 and 0,100,100,500 for turn 3. The mask keeps the number of
        // turns within 0 to 3.
        switch ((frame->rotation / kQuarterTurn) & 3) {
            case 1:
                *out = RECT{inner.left + w, inner.top, inner.left + w + h, inner.top + w};
                break;
            case 2:
                *out = RECT{inner.left + w, inner.top + h, inner.left + 2 * w, inner.top + 2 * h};
                break;
            case 3:
                *out = RECT{inner.left, inner.top + h, inner.left + h, inner.top + h + w};
                break;
            default:
                *out = inner;
                break;
        }
        // The object's rectangle shares the coordinates of the record's rectangle, so subtracting
        // the record's corner makes it relative to the block like the plain case.
        out->left -= record.rect[0];
        out->right -= record.rect[0];
        out->top -= record.rect[1];
        out->bottom -= record.rect[1];
        return;
    }
    *out = RECT{0, 0, fullWidth ? record.textWidth : width, height};
}

void DrawGuideLine(DrawingContext* context, int32_t at, bool horizontal, const RECT& page, BrushRecord* brush) {
    RECT line = horizontal ? RECT{0, at, page.right, at} : RECT{at, 0, at, page.bottom};
    RectToDevice(context, &line);
    if (horizontal)
        line.right = page.right;
    else
        line.bottom = page.bottom;
    FillRectangleWith(context, &line, brush);
}

void DrawGuideLines(DrawingContext* context, Document* document, DocumentView*, int page) {
    if (Continuous(document) || (TheDisplayOptions()->viewOptions & kViewHideGuides)) return;
    RECT rect;
    PageBlockRect(document->mainFlow, page, &rect);
    // Page layout documents have guides of their own on each page, drawn in addition to the guides
    // of the section.
    if (document->kind == kDocumentPageLayout) {
        const PageObjectList& entry = document->pages[page];
        DrawGuideList(context, entry.horizontalGuides, true, rect);
        DrawGuideList(context, entry.verticalGuides, false, rect);
    }
    // The section may have no list for this page, in which case its guides are skipped.
    if (const PageObjectList* list = GetSectionPageObjectList(document, page, 0)) {
        DrawGuideList(context, list->horizontalGuides, true, rect);
        DrawGuideList(context, list->verticalGuides, false, rect);
    }
}

int DrawPageSheet(DrawingContext* context, Document* document, DocumentView* view, int page) {
    BrushRecord* background = DocumentBackgroundBrush(document);
    SetContextBrush(context, background);
    RECT rect;
    PageBlockRect(document->mainFlow, page, &rect);
    // One pixel in logical units. The right and bottom edges lie just outside the rectangle, so
    // the border lines there are moved in by this amount to stay within the page's clip.
    const int32_t py = PixelY(context), px = PixelX(context);
    if (Continuous(document)) {
        const RECT extended = {rect.left, rect.top - kSheetOverhang, rect.right, rect.bottom + kSheetOverhang};
        // This kind gets a plain fill. The other continuous kinds draw a rectangle with the pen
        // and the brush selected above, which gives them an outline at the sides as well.
        if (document->kind == kDocumentContinuous) {
            FillRectangleWith(context, &extended, background);
            SetContextPen(context, CachedPen(kPenLightGrey));
        } else {
            SetContextPen(context, CachedPen(kPenLightGrey));
            DrawRectangle(context, extended.left, extended.top, extended.right, extended.bottom);
        }
        // A grey line along the lower edge marks where one page ends and the next begins.
        MovePenTo(context, rect.left, rect.bottom - py);
        DrawLineTo(context, rect.right, rect.bottom - py);
        return kPaintDone;
    }
    SetContextPen(context, ThePaintResources()->blackPen);
    // The background has to come before the four border lines, or it would cover them.
    FillDocumentBackground(context, &rect, document);
    MovePenTo(context, rect.left, rect.top);
    DrawLineTo(context, rect.right, rect.top);
    MovePenTo(context, rect.left, rect.top);
    DrawLineTo(context, rect.left, rect.bottom - py);
    MovePenTo(context, rect.right - px, rect.top);
    DrawLineTo(context, rect.right - px, rect.bottom - py);
    MovePenTo(context, rect.left, rect.bottom - py);
    DrawLineTo(context, rect.right, rect.bottom - py);
    if (TheDisplayOptions()->viewOptions & kViewTextBoundaries) {
        RECT text;
        PageRecordTextRect(document->mainFlow, page, &text);
        RECT sheet = rect;
        // From here the work is in device pixels, so the boundary lines stay one pixel thick at
        // any zoom.
        TransformRectangleOrdered(context, &text);
        TransformRectangleOrdered(context, &sheet);
        // Left and top move out by one pixel so that the lines run outside the text area; right
        // and bottom already lie just past it. The sheet shrinks by one pixel on every side to
        // keep the lines off the black border.
        text.left -= 1;
        text.top -= 1;
        sheet = RECT{sheet.left + 1, sheet.top + 1, sheet.right - 1, sheet.bottom - 1};
        // On a coloured page the checker pattern is tinted with the page colour, using the same
        // shifted palette index as DocumentBackgroundBrush.
        BrushRecord* boundary = document->backgroundColour
                                    ? GetTintedCheckerBrush(GetPaletteColor(nullptr, document->backgroundColour - 1))
                                    : CachedBrush(kBrushWindowChecker);
        FillDeviceRectangle(context, text.left, sheet.top, text.left + 1, sheet.bottom, boundary);
        FillDeviceRectangle(context, text.right, sheet.top, text.right + 1, sheet.bottom, boundary);
        FillDeviceRectangle(context, sheet.left, text.top, sheet.right, text.top + 1, boundary);
        FillDeviceRectangle(context, sheet.left, text.bottom, sheet.right, text.bottom + 1, boundary);
    }
    DrawGuideLines(context, document, view, page);
    return kPaintDone;
}

int DrawPageObjectChain(Document* document, DocumentView* view, PageObjectList* entry, int page,
                        DrawingContext* context, int flags) {
    DocObject* first = entry->objects;
    if (!first) return kPaintDone;
    // From the last object back to the first, so that the first ends on top.
    DocObject* last = first;
    // A chain with more links than the document can have objects must run in a circle. With three
    // objects the fifth step gives up, where the loop would otherwise never end.
    for (int steps = 0; last->next; last = last->next) {
        if (++steps > document->objectCount + 1) return kPaintNothing;
    }
    const bool printing = flags & kDrawPrinting;
    for (DocObject* o = last;;) {
        // Checked before each object, so a waiting key holds up for one object at most. The result
        // differs from kPaintStopped, which lets callers tell a layer stopped midway from one not
        // begun.
        if (KeyWaits(flags)) return kPaintLayerStopped;
        const bool headerOrFooter = o->kind == kObjectTextFrame && (o->flags & kObjectPageObject) &&
                                    (o->flags & (kObjectHeaderFrame | kObjectFooterFrame));
        // Printing skips the visibility test. Header and footer frames are left out of continuous
        // views, on screen and on paper.
        if ((printing || ObjectVisible(context, o)) && !(Continuous(document) && headerOrFooter)) {
            const int result = DrawObject(document, view, o, page, context, flags, -1, nullptr);
            if (result != kPaintDone) return result;
        }
        if (o == first) break;
        // The chain links forwards only, so the predecessor is found by walking from the first
        // object again. For A, B, C the drawing order is C, B, A, and the cost grows with the
        // square of the number of objects.
        DocObject* before = first;
        while (before->next != o) before = before->next;
        o = before;
    }
    return kPaintDone;
}

int DrawSectionPageObjects(Document* document, DocumentView* view, int page, DrawingContext* context, int flags) {
    const int sectionIndex = document->pages[page].section;
    // A page without a valid section simply has no section objects, which counts as done and not
    // as a failure.
    if (sectionIndex < 0 || sectionIndex >= document->sections.count) return kPaintDone;
    Section& section = document->sections.records[sectionIndex];
    // The first pages of a section may go without headers: with first page 10 and one headerless
    // page, page 10 is skipped and page 11 is drawn. The header and footer view ignores this,
    // since these objects are what it shows.
    if (document->kind != kDocumentHeaderFooterView && page < section.firstPageIndex + section.headerlessPages)
        return kPaintDone;
    PageObjectList* list = GetSectionPageObjectList(document, page, 0);
    if (!list) return kPaintDone;
    if (KeyWaits(flags)) return kPaintStopped;
    const bool printing = flags & kDrawPrinting;
    // Screen painting stops here while the count is above zero; printing carries on.
    if (!printing && TheDisplayOptions()->pictureQuestions > 0) return kPaintStopped;
    // The frames are shared by the pages of the section, and layoutPageIndex remembers which page
    // they were last laid out for. Painting the same page again therefore skips the costly layout.
    if (section.layoutPageIndex != page) {
        section.layoutPageIndex = page;
        PrepareSectionObjects(document, view, list, page);
        if (!printing && view) SetFrameTransform(document->mainFlow, view, page, context);
    }
    return DrawPageObjectChain(document, view, list, page, context, flags);
}

// Draws one page whose transform the caller has already set. On screen the context state is saved
// at the start and restored on every way out; printing gets no sheet, page clip or selection
// marks.
int PaintPage(Document* document, DocumentView* view, int page, DrawingContext* context, int flags, int exclude) {
    TextFlow* main = document->mainFlow;
    if (page < 0 || page >= main->pageCount || !document->pages) return kPaintNothing;
    SelectDocumentPalette(document);
    RECT rect;
    PageBlockRect(main, page, &rect);
    const bool printing = flags & kDrawPrinting;
    if (!printing) {
        if (!SaveContextState(context)) return kPaintNothing;
        IntersectClipRectangle(context, rect.left, rect.top, rect.right, rect.bottom);
        int result = KeyWaits(flags) ? kPaintStopped : DrawPageSheet(context, document, view, page);
        if (result == kPaintDone && KeyWaits(flags)) result = kPaintStopped;
        if (result != kPaintDone) {
            RestoreContextState(context, -1);
            return result;
        }
    } else if (KeyWaits(flags)) {
        return kPaintStopped;
    }
    flags |= kDrawSelections;
    int result = kPaintDone;
    // Section objects come first, so the page's own objects and the main text end up above them.
    // An outline document skips objects and notes and shows its text alone.
    if (document->kind != kDocumentOutline) result = DrawSectionPageObjects(document, view, page, context, flags);
    // In the header and footer view the screen shows nothing beyond the section objects, but
    // printing still draws the whole page.
    if (result == kPaintDone && (printing || document->kind != kDocumentHeaderFooterView)) {
        PageObjectList* entry = &document->pages[page];
        if (document->kind != kDocumentOutline && entry->objects)
            result = DrawPageObjectChain(document, view, entry, page, context, flags);
        if (result == kPaintDone && document->kind != kDocumentOutline && document->hasNotes)
            result = DrawPageNotes(document, view, entry, page, context, flags);
        // The main text is the last layer, so it lies on top of objects and notes.
        if (result == kPaintDone) result = DrawFlowBlock(main, view, page, page, context, entry, nullptr, flags);
    }
    if (result != kPaintDone) {
        if (!printing) RestoreContextState(context, -1);
        return result;
    }
    // Nothing was saved for printing, so this return has to come before the restore below.
    if (printing) return kPaintDone;
    if (view) {
        const bool objectTool = view->tool == kObjectToolFirst || view->tool == kObjectToolSecond ||
                                view->tool == kLinkTargetTool || view->selectionKind == kSelectionObjects;
        // Marks are drawn after the page content, so nothing covers them, and just on the view's
        // current page.
        if (objectTool && view->selectionShown && page == view->currentPage) DrawSelectedObjectMarks(view, context, 1);
        if (view->tool == kLinkTargetTool && linkLineHooks.drawOnPage) linkLineHooks.drawOnPage(view, page, context);
    }
    RestoreContextState(context, -1);
    // Must follow the restore, which would otherwise undo it. Cutting the finished page out of the
    // clip lets the caller fill the surroundings without painting over the page.
    if (exclude) ExcludeClipRectangle(context, rect.left, rect.top, rect.right, rect.bottom);
    return kPaintDone;
}

int PaintViewRegion(Document* document, DocumentView* view, DrawingContext* context, int interruptible) {
    RECT clip;
    GetLogicalClipBox(context, &clip);
    // While the file is still being read its pages are not touched; the clip just gets the
    // background.
    if (document->flags & kDocReadingFile) {
        FillRectangleWith(context, &clip, ViewBackgroundBrush(document));
        return kPaintDone;
    }
    PrepareViewContext(context, view);
    // Asked for again because the view's mapping is now in place and the earlier box was measured
    // in the old one.
    GetLogicalClipBox(context, &clip);
    const int32_t zoom = view->zoom;
    // Turns the clip edges into document positions: pixels become logical units through the zoom,
    // and the scroll position is added. They can then be compared with the page tops.
    const int32_t top =
        MulDivRound(LogicalToDeviceY(context, clip.top), zoom, TheScreenMetrics().pixelsPerInchY) + view->scrollY;
    const int32_t bottom =
        MulDivRound(LogicalToDeviceY(context, clip.bottom), zoom, TheScreenMetrics().pixelsPerInchY) + view->scrollY;
    TextFlow* main = document->mainFlow;
    int result = kPaintDone;
    for (int page = 0; page < main->pageCount && document->pages; ++page) {
        const int32_t pageTop = document->pages[page].pageTop;
        // Pages lie in order from top to bottom, so the first one below the clip ends the search,
        // while pages above it are merely skipped.
        if (bottom < pageTop) break;
        if (pageTop + main->pageRecords[page].rect[3] < top) continue;
        // A page too far away for device coordinates can't be placed and is left out without
        // ending the loop.
        if (!SetFrameTransform(main, view, page, context)) continue;
        result = PaintPage(document, view, page, context,
                           interruptible ? kDrawInterruptible | kDrawSelections : kDrawSelections, 1);
        if (result != kPaintDone) break;
    }
    // The pattern of the background stays fixed to the document while scrolling.
    if (SaveContextState(context)) {
        // The pattern repeats every 8 pixels, so the remainder of the scroll position is enough:
        // scrolled by 100 pixels, the shift is 4.
        const int32_t sx = MulDivRound(view->scrollX, TheScreenMetrics().pixelsPerInchX, zoom) % 8;
        const int32_t sy = MulDivRound(view->scrollY, TheScreenMetrics().pixelsPerInchY, zoom) % 8;
        SetContextLogicalResolution(context, TheScreenMetrics().pixelsPerInchX, TheScreenMetrics().pixelsPerInchY,
                                    nullptr);
        SetContextDeviceResolution(context, TheScreenMetrics().pixelsPerInchX, TheScreenMetrics().pixelsPerInchY,
                                   nullptr);
        // Both origins move by the same amount, so they cancel out and the client rectangle still
        // lands on the window's own pixels.
        SetContextDeviceOrigin(context, sx, sy, nullptr);
        SetContextLogicalOrigin(context, sx, sy, nullptr);
        SetContextOrientation(context, 0);
        RECT client = {0, 0, 0, 0};
        if (view->window) GetClientRect(view->window, &client);
        // Finished pages were cut out of the clip by PaintPage, so this reaches just the area
        // around them.
        FillRectangleWith(context, &client, ViewBackgroundBrush(document));
        RestoreContextState(context, -1);
    }
    // Done before the caller gives the context back, so that the font cache keeps no tie to it.
    DetachFontCacheFromDC(context);
    return result;
}

void PaintViewWindow(Document* document, DocumentView* view) {
    PAINTSTRUCT paint;
    DrawingContext* context = BeginPaintDrawing(view->window, &paint);
    if (!context) return;
    // Passing 0 makes the paint run through without stopping for keys, so the update region is
    // covered in a single call, unlike the bands of PaintView.
    PaintViewRegion(document, view, context, 0);
    EndPaintDrawing(view->window, &paint);
}

// Draws at most one band and returns; the caller repeats the call until repaintState is
// kRepaintNone. Between calls repaintedHeight holds the window row where the next band starts and
// repaintPage the page it belongs to.
void PaintView(Document* document, DocumentView* view) {
    DrawingContext* target = view->context;
    PainterState* state = ThePainterState();
    DrawingContext* buffer = ReferenceContext();
    if (!target || !view->window || !buffer) {
        view->repaintState = kRepaintNone;
        return;
    }
    SetContextBackColour(target, kTransparentColour);
    RECT client;
    GetClientRect(view->window, &client);
    // A new request restarts from the top of the window, even when earlier bands were still
    // outstanding.
    if (view->repaintState == kRepaintRequested) {
        view->repaintedHeight = 0;
        view->repaintPage = ViewPageAtWindowY(view, 0);
        view->repaintState = kRepaintBanded;
    }
    const int32_t y = view->repaintedHeight;
    const int page = view->repaintPage;
    TextFlow* main = document->mainFlow;
    // Below the last page nothing but background is left, so the rest of the window is filled at
    // once and the repaint ends.
    if (page >= main->pageCount) {
        FillWindowPixels(target, RECT{0, y, client.right, client.bottom}, ViewBackgroundBrush(document));
        view->repaintState = kRepaintNone;
        return;
    }
    // In this rectangle right and bottom hold the caret's width and height, not its far corner, as
    // the sums further down show.
    RECT caret = {};
    const bool hasCaret = view->hasFocus && IsTextTool(view) && view->selectionKind == kSelectionCaret &&
                          view->cursor.state && ViewCaretRect(view, &caret);
    int32_t height = client.bottom - y;
    // Bands have reached the bottom, or the window has become shorter since the last one.
    if (height <= 0) {
        view->repaintState = kRepaintNone;
        return;
    }
    if (!SetFrameTransform(main, view, page, target)) {
        view->repaintState = kRepaintNone;
        return;
    }
    // The buffer needs the same scale as the target, or the area copied at the end would not match
    // pixel for pixel.
    SetContextLogicalResolution(buffer, view->zoom, view->zoom, nullptr);
    SetContextDeviceResolution(buffer, TheScreenMetrics().pixelsPerInchX, TheScreenMetrics().pixelsPerInchY, nullptr);
    SetContextOrientation(buffer, 0);
    POINT targetDevice, targetLogical;
    GetContextDeviceOrigin(target, &targetDevice);
    GetContextLogicalOrigin(target, &targetLogical);
    // Band corners sit on the screen's 8-pixel grid so that patterns line up.
    POINT screen = {0, y};
    ClientToScreen(view->window, &screen);
    // Adding 8 before the second remainder keeps the offset within 0 to 7 for negative screen
    // positions too: -3 gives 5.
    const int32_t offsetX = ((screen.x % 8) + 8) % 8, offsetY = ((screen.y % 8) + 8) % 8;
    const int32_t cornerX = -offsetX, cornerY = y - offsetY;
    bool last = true;
    // The band starts offsetY rows down in the buffer, so that many rows are lost: with an offset
    // of 5, a band can be at most the buffer height less 5.
    if (height > kBandBufferHeight - offsetY) {
        height = kBandBufferHeight - offsetY;
        last = false;
    }
    // Also limited by the height that recent timings allow. Whenever a limit cuts the band, more
    // of the window remains and this is not the last one.
    if (height > state->bandHeight) {
        height = state->bandHeight;
        last = false;
    }
    const int32_t left = DeviceToLogicalX(target, 0);
    const int32_t width = DeviceToLogicalX(target, client.right) - left;
    const int32_t top = DeviceToLogicalY(target, y);
    int32_t bandLogical = DeviceToLogicalY(target, y + height) - top;
    RECT block;
    PageBlockRect(main, page, &block);
    // Includes the gap below the sheet, so it is painted along with this page. In continuous
    // documents the block already reaches up to the next one.
    if (!Continuous(document)) block.bottom += document->pageGap;
    int nextPage = page;
    // A band never crosses into the next page, because each page needs a transform of its own. The
    // height is worked out again in pixels from the page's end, and the next call goes on with the
    // following page.
    if (top + bandLogical >= block.bottom) {
        bandLogical = block.bottom - top;
        height = LogicalToDeviceY(target, block.bottom) - y;
        last = false;
        nextPage = page + 1;
    }
    // Nothing of this page falls into the window at this row, so the call just moves on to the
    // next page. The state stays banded and the caller calls again.
    if (height <= 0) {
        view->repaintPage = nextPage;
        return;
    }
    // Leaves the progress fields alone, so the same band is tried again on the next call.
    if (IsKeyMessageWaiting()) return;
    // Shifts the origin so that the window pixel at the corner falls on buffer pixel 0,0. With a
    // target origin of 200, a band at row 64 and an offset of 5, the corner is 59 and the buffer's
    // origin 141, which puts window row 64 on buffer row 5.
    SetContextDeviceOrigin(buffer, targetDevice.x - cornerX, targetDevice.y - cornerY, nullptr);
    SetContextLogicalOrigin(buffer, targetLogical.x, targetLogical.y, nullptr);
    if (IsKeyMessageWaiting()) return;
    // The clip of the previous band has to go first, since intersecting can only make a clip
    // smaller.
    SetContextClipRegion(buffer, nullptr);
    IntersectClipRectangle(buffer, left, top, left + width, top + bandLogical);
    const RECT band = {left, top, left + width, top + bandLogical};
    // The buffer still holds earlier drawing, and the page may not cover the whole band, so the
    // background goes in first.
    FillRectangleWith(buffer, &band, ViewBackgroundBrush(document));
    const DWORD started = GetTickCount();
    DWORD caretTime = 0;
    // The last argument keeps the page inside the buffer's clip. If it were cut out, the caret
    // inversion below would not show in the buffer.
    const int result = PaintPage(document, view, page, buffer, kDrawInterruptible | kDrawSelections, 0);
    if (result == kPaintDone) {
        // A key that arrived during drawing discards the finished band; as no progress is
        // recorded, it will be drawn again.
        if (IsKeyMessageWaiting()) {
            SetContextClipRegion(buffer, nullptr);
            return;
        }
        const DWORD caretStart = GetTickCount();
        RECT caretLogical = {};
        const bool caretInBand = hasCaret && caret.top < y + height && caret.top + caret.bottom > y;
        if (caretInBand) {
            // The system caret is hidden and an inverted rectangle takes its place, in the window
            // and in the buffer alike. The copy then changes nothing where the caret stands, so it
            // doesn't flicker. Inverting the window once more after the copy removes the rectangle
            // before the system caret returns.
            HideCaret(view->window);
            POINT corners[2] = {{caret.left, caret.top}, {caret.left + caret.right, caret.top + caret.bottom}};
            DeviceToLogicalPoints(target, corners, 2);
            caretLogical = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
            InvertRectangle(target, &caretLogical);
            InvertRectangle(buffer, &caretLogical);
        }
        // Handling the caret is not part of the drawing and is taken off the measured time below.
        caretTime = GetTickCount() - caretStart;
        CopyContextArea(target, left, top, width, bandLogical, buffer, left, top, SRCCOPY);
        // Progress is recorded after the copy, so a band counts as painted once it is really in
        // the window.
        if (last) {
            view->repaintState = kRepaintNone;
        } else {
            view->repaintedHeight = y + height;
            view->repaintPage = nextPage;
        }
        if (caretInBand) {
            InvertRectangle(target, &caretLogical);
            ShowCaret(view->window);
        }
        SetContextClipRegion(buffer, nullptr);
    } else if (result == kPaintNothing) {
        view->repaintState = kRepaintNone;
    }
    // The unsigned subtraction stays right even when the tick counter wraps around to zero between
    // the two readings.
    const int32_t took = static_cast<int32_t>(GetTickCount() - started - caretTime);
    if (took > kSlowBand) {
        state->bandHeight -= kBandHeightStep;
        if (state->bandHeight < kBandHeightMin) state->bandHeight = kBandHeightMin;
    } else if (took < kFastBand && height == state->bandHeight) {
        state->bandHeight += kBandHeightStep;
        if (state->bandHeight > kBandBufferHeight) state->bandHeight = kBandBufferHeight;
    }
}
