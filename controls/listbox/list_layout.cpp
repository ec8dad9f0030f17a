/*
 * Sizes a list box and its two scroll bars, from creation through later resizes and content
 * changes. Three rectangles carry the state: head.rect is the outer box, inner is the area left
 * for rows, and homeRect is the size that was asked for before rounding to whole rows.
 * UpdateListScrollBars decides which bars are needed and sends them page, range and position. A
 * bar that appears or disappears as a result reports back through its callback, which narrows or
 * widens inner, so code after a range change must read inner afresh. Item widths measured here
 * feed extent, which the horizontal bar covers.
 */
#include <cstring>

#include "base/memory/pool.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_box_window.h"
#include "controls/listbox/list_tree.h"
#include "controls/scrollbar/scroll_bar_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/display_kind.h"
#include "wince/api/user.h"

namespace {
// A list copies this height when it is created, so a later change leaves existing rows as they
// are. It stands in when no font height can be had, and it is the height offered to owners in a
// measure request.
int32_t defaultRowHeight = 13;
// Where an owner-drawn entry's text starts, after its icon, and the room after the widest text.
constexpr int32_t kOwnerDrawnTextLeft = 22;
constexpr int32_t kEntryEndGap = 4;

// Creation, layout and resizing must agree on this test, because framed lists hold their bars a
// pixel or two further in than the others.
bool IsFramed(const ListBoxCore* list) {
    return HasListStyle(list, kListBorder) && (DisplayStyle() & kDisplayAllButClassic);
}
int32_t Height(const RECT& r) { return r.bottom - r.top; }
int32_t Width(const RECT& r) { return r.right - r.left; }

// The size travels as two 16-bit halves, width low and height high: 16 by 100 becomes 0x00640010.
// Larger values lose their upper bits.
void SizeBar(ControlHost* host, ControlCore* bar, int32_t width, int32_t height) {
    SendToCore(host, bar, WM_SIZE, 0, static_cast<LPARAM>((height & 0xFFFF) << 16 | (width & 0xFFFF)));
}
// Left goes in the low half and top in the high half. The mask on left matters for negative
// positions, whose sign bits would otherwise overwrite top.
void MoveBar(ControlHost* host, ControlCore* bar, const RECT& r) {
    SendToCore(host, bar, WM_MOVE, 0, static_cast<LPARAM>((r.top & 0xFFFF) << 16 | (r.left & 0xFFFF)));
}
// Page and range of a bar; both held while the list is frozen.
void SetBar(ControlHost* host, ListBoxCore* list, ControlCore* bar, uint32_t message, int32_t a, int32_t b) {
    // A message for a frozen list is dropped, not queued, so the bar has to be brought up to date
    // by another call once the list is no longer frozen.
    if (!bar || (list->drawFlags & kListFrozen)) return;
    SendToCore(host, bar, message, static_cast<WPARAM>(a), static_cast<LPARAM>(b));
}

void SetListHScrollRange(ControlHost* host, ListBoxCore* list, int32_t maximum);

// The font's height, when a drawing context can be had.
int32_t FontRowHeight(ControlHost* host, ListBoxCore* list) {
    // A result of 0 tells CreateListBoxCore to keep the default height. The context is given back
    // only at callDepth 0; in a nested call it stays with the host.
    DrawingContext* context = GetHostContext(host);
    if (!context) return 0;
    FontMetrics metrics = {};
    GetFontMetrics(context, list->font ? list->font : context->currentFont, &metrics);
    if (host->callDepth == 0) ReleaseHostContext(host);
    return metrics.height;
}

// The host answers by writing into the record on this stack frame. The record starts with usable
// values, so an owner that leaves it untouched yields the offered width or the default row height.
int32_t MeasureRequest(ControlHost* host, ListBoxCore* list, uint32_t width, uintptr_t data, bool wantWidth) {
    MeasureItemRecord record{2,     static_cast<uint32_t>(list->head.controlId), 0,
                             width, static_cast<uint32_t>(defaultRowHeight),     data};
    NotifyHost(host, &list->head, CTL_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&record));
    return static_cast<int32_t>(wantWidth ? record.width : record.height);
}

// The shown-state changes of the horizontal bar change the height whole rows need.
void FitListHeightToRows(ControlHost* host, ListBoxCore* list) {
    if (!list->hScroll || HasListStyle(list, kListNoWholeRows) || list->itemHeight <= 0) return;
    int32_t extra = (DisplayStyle() & (kDisplayClassic | kDisplayRaised)) ? 1 : 0;
    // d is the inner height the list would have at its home height with the bars as they are now.
    // With home and outer height 100, inner height 96, rows of 13 and no extra pixel, d is 96, the
    // remainder is 5 and the new height is 95, which leaves 91 pixels for seven rows.
    int32_t d = Height(list->homeRect) - Height(list->head.rect) + InnerHeight(list) + extra;
    int32_t r = d % list->itemHeight;
    if (r == 0) return;
    int32_t height = Height(list->homeRect) - r + extra;
    SendToCore(host, &list->head, WM_SIZE, 0,
               static_cast<LPARAM>((height & 0xFFFF) << 16 | (Width(list->head.rect) & 0xFFFF)));
}

void SetListHScrollRange(ControlHost* host, ListBoxCore* list, int32_t maximum) {
    // The range is recorded even when there is no bar or the list is frozen, so the field can be
    // ahead of what the bar itself holds.
    list->hScrollRange = maximum;
    if (!list->hScroll || (list->drawFlags & kListFrozen)) return;
    // Setting a range can show or hide the bar, and its callback then changes the inner height.
    // Comparing the state on both sides of the message limits the refit to that case.
    int before = IsListBarShown(list->hScroll);
    SendToCore(host, list->hScroll, SBM_SETRANGE, 0, maximum);
    if (before != IsListBarShown(list->hScroll)) FitListHeightToRows(host, list);
}
}  // namespace

// Gives the thickness of both bars: the width of the vertical one and the height of the horizontal
// one. The flat looks are tested first and so win over etched if both bits are set.
int32_t ListScrollBarWidth() {
    uint32_t style = DisplayStyle();
    if (style & (kDisplayFlat | kDisplayFlatHot)) return 14;
    if (style & kDisplayEtched) return 13;
    return 16;
}

int32_t DefaultListRowHeight() { return defaultRowHeight; }
void SetDefaultListRowHeight(int32_t height) { defaultRowHeight = height; }

int32_t ListRowsThatFit(const ListBoxCore* list) {
    // A list that may show a part row gives up one pixel before the division. An inner height of
    // 65 with rows of 13 holds five rows normally, but four in such a list.
    int32_t height = InnerHeight(list) - (HasListStyle(list, kListNoWholeRows) ? 1 : 0);
    return list->itemHeight > 0 ? height / list->itemHeight : 0;
}

// The result is exactly 0 or 1 because callers compare two results and SetListExtent packs them
// into bits. A bar that was never made counts as hidden.
int IsListBarShown(const ControlCore* bar) { return bar && IsScrollCoreActive(bar) ? 1 : 0; }

void SetListVScrollRange(ControlHost* host, ListBoxCore* list, int32_t minimum, int32_t maximum) {
    // Kept even if SetBar holds the message back, as the horizontal range is.
    list->vScrollRange = maximum;
    SetBar(host, list, list->vScroll, SBM_SETRANGE, minimum, maximum);
}

// Works from head.rect, so that must already have its new size. In an unbordered list the bar
// stands one pixel past the edge: with a bottom of 100 and a thickness of 16, the horizontal bar
// spans 85 to 101. The callers here take just the left and top, through MoveBar, and send the
// length separately with SizeBar.
void LayoutListScrollBar(const ListBoxCore* list, RECT* out, int32_t width, int32_t height, int horizontal) {
    const int32_t w = ListScrollBarWidth();
    bool bordered = HasListStyle(list, kListBorder), framed = IsFramed(list);
    *out = list->head.rect;
    (void)width;
    (void)height;
    if (horizontal) {
        if (!bordered) out->bottom += 1;
        out->top = out->bottom - w;
        if (framed) {
            out->top -= 1;
            out->left += 2;
        }
    } else {
        if (!bordered) out->right += 1;
        out->left = out->right - w;
        if (framed) {
            out->left -= 1;
            out->top += 1;
        }
    }
}

ControlCore* CreateListBoxCore(ControlHost* host, const char*, const RECT* rect, uintptr_t controlId, uint32_t style,
                               ControlCore* ownerCore, HostCallback hostCallback) {
    // The code below reads vScroll, hScroll and the row counts without setting them first, so it
    // counts on the pool handing out zeroed memory.
    auto* list = static_cast<ListBoxCore*>(PoolAlloc(host->pool, sizeof(ListBoxCore)));
    if (!list) return nullptr;
    const int32_t w = ListScrollBarWidth();
    // IsFramed can't be used yet, since the style is not in the head until further down. The test
    // must stay the same as the one there.
    bool framed = (style & kListBorder) && (DisplayStyle() & kDisplayAllButClassic);
    if (style & kListVScroll) {
        // The same edge rules as in LayoutListScrollBar, applied to the requested rectangle. An
        // unbordered list ending at 200 with a bar of 16 puts the bar at 185 to 201. If both bars
        // are wanted, each stops short of the corner where they would meet.
        RECT r = *rect;
        if (!(style & kListBorder)) r.right += 1;
        r.left = r.right - w;
        if (style & kListHScroll) r.bottom -= w;
        if (framed) r = RECT{r.left - 1, r.top + 1, r.right - 1, r.bottom - 1};
        list->vScroll = CreateControlCore(host, nullptr, &r, controlId, kScrollVertical, kItemScrollBar, &list->head,
                                          ListVScrollCallback);
        if (!list->vScroll) {
            PoolFree(list);
            return nullptr;
        }
    }
    if (style & kListHScroll) {
        RECT r = *rect;
        if (!(style & kListBorder)) r.bottom += 1;
        r.top = r.bottom - w;
        if (style & kListVScroll) r.right -= w;
        if (framed) r = RECT{r.left + 1, r.top - 1, r.right, r.bottom};
        list->hScroll =
            CreateControlCore(host, nullptr, &r, controlId, 0, kItemScrollBar, &list->head, ListHScrollCallback);
        // Whatever was made before the failure is released here, so the caller gets either a
        // complete list or null and has nothing to clean up.
        if (!list->hScroll) {
            PoolFree(list->vScroll);
            PoolFree(list);
            return nullptr;
        }
    }
    list->head = ControlCore{kItemListBox, controlId, *rect, style, ownerCore, ListBoxHandler, hostCallback};
    list->redraw = 1;
    // Keeps the requested size. The trimming to whole rows further down changes head.rect but not
    // this, so later refits can start from the full height.
    list->homeRect = *rect;
    list->inner = *rect;
    if (style & kListBorder) {
        uint32_t display = DisplayStyle();
        // The sides are inset by 1 pixel in the classic look and by 2 in the others. Top and
        // bottom lose one pixel of that inset for a flat look and one for raised or etched, so an
        // etched list has 2 at the sides and 1 above and below.
        int32_t d = display == kDisplayClassic ? 1 : 2;
        list->inner.left += d;
        list->inner.right -= d;
        if (display & (kDisplayFlat | kDisplayFlatHot)) d -= 1;
        if (display & (kDisplayRaised | kDisplayEtched)) d -= 1;
        list->inner.top += d;
        list->inner.bottom -= d;
    }
    list->selection = -1;
    // No caret request is pending yet: the first key must not take row 0 as one.
    list->pendingCaret = -1;
    // The height is settled in order of rising priority: the default, then the font's height, then
    // the owner's answer for owner-drawn and icon lists. The floor of 1 that follows keeps the
    // divisions by itemHeight below from dividing by zero.
    list->itemHeight = defaultRowHeight;
    // The list starts as one column as wide as the rows; SetListColumns divides it later.
    list->columnWidth = InnerWidth(list);
    list->font = TheInterfaceFonts()->dialogFont;
    if (int32_t height = FontRowHeight(host, list)) list->itemHeight = height;
    if (style & (kListOwnerDrawn | kListIcons)) list->itemHeight = MeasureRequest(host, list, 12, 0, false);
    if (list->itemHeight <= 0) list->itemHeight = 1;
    list->indent = kTreeIndent;
    std::memcpy(list->stateIcons, ListStateIcons(), sizeof list->stateIcons);
    if ((style & kListTree) && list->itemHeight < kTreeRowHeight) {
        // Half of the added height goes above the text, so it stays near the middle of the taller
        // row. Three extra pixels give an offset of 1.
        list->textOffset = (kTreeRowHeight - list->itemHeight) / 2;
        list->itemHeight = kTreeRowHeight;
    }
    if (!(style & kListNoWholeRows)) {
        // frame is what the outer box needs besides rows. With an inner height of 100, rows of 13
        // and a frame of 2, seven rows take 91 pixels and the outer height becomes 93. The host is
        // told of the new size, since it asked for a taller box.
        int32_t frame = Height(list->head.rect) - InnerHeight(list);
        int32_t rowsHeight = InnerHeight(list) / list->itemHeight * list->itemHeight;
        if (rowsHeight != InnerHeight(list)) {
            list->inner.bottom = list->inner.top + rowsHeight;
            list->head.rect.bottom = list->head.rect.top + rowsHeight + frame;
            NotifyHost(host, &list->head, CTL_SIZEREQUEST, static_cast<WPARAM>(Width(list->head.rect)),
                       Height(list->head.rect));
            if (list->vScroll) {
                int32_t length = rowsHeight + frame - (framed ? 2 : 0) - (IsListBarShown(list->hScroll) ? w : 0);
                SizeBar(host, list->vScroll, w, length);
            }
            if (list->hScroll) {
                // The bottom edge has just moved up, so the horizontal bar must follow it. The
                // vertical bar keeps its place and only gets shorter.
                RECT r;
                LayoutListScrollBar(list, &r, 0, 0, 1);
                MoveBar(host, list->hScroll, r);
                SizeBar(host, list->hScroll, Width(list->hScroll->rect) - (IsListBarShown(list->vScroll) ? w : 0), w);
            }
        }
    }
    if (style & kListGrid) {
        // A grid row gains a quarter of its height above and below the text: a row of 13 gets 3
        // pixels on each side and becomes 19 high.
        int32_t q = list->itemHeight / 4;
        list->itemHeight += 2 * q;
        list->textOffset += q;
        list->rowLines = list->columnLines = 1;
    }
    list->windowSize = kListDefaultWindowSize;
    // There are no rows yet, so flag 1 gives both bars an empty range.
    UpdateListScrollBars(host, list, 1);
    return &list->head;
}

// The flags choose the work: 1 empties both bars and stops, 2 refreshes the horizontal bar, 4 the
// vertical one, and 8 sends lengths again even if neither bar changes state. A bar whose state
// must change has its flag added here, so callers need to name just what they know has changed.
int UpdateListScrollBars(ControlHost* host, ListBoxCore* list, uint32_t flags) {
    const int32_t w = ListScrollBarWidth();
    const int32_t h = list->itemHeight > 0 ? list->itemHeight : 1;
    bool bordered = HasListStyle(list, kListBorder), framed = IsFramed(list);
    int32_t rows = ListRowCount(list);
    int32_t visible = InnerHeight(list) / h;
    bool hShown = IsListBarShown(list->hScroll), vShown = IsListBarShown(list->vScroll);
    // These estimate the rows that fit with and without the horizontal bar, whichever holds now.
    // With an inner height of 100, rows of 13, a bar of 16 and no bar shown, fitH is 85 / 13 = 6
    // and fitNoH is 7.
    int32_t fitH = (InnerHeight(list) - (hShown ? 0 : w - 1)) / h;
    int32_t fitNoH = (InnerHeight(list) + (hShown ? w - 1 : 0)) / h;
    bool needH = InnerWidth(list) + (vShown ? w - 1 : 0) < list->extent;
    bool needV = (needH ? fitH : fitNoH) < rows;
    // Each bar takes room from the other direction, so one bar can make the second necessary. In a
    // 100 by 100 area with an extent of 90 and eight rows of 13, the width fits at first; the
    // vertical bar then leaves 85 pixels and the horizontal bar is needed too. When both or
    // neither are needed, no second look is required.
    if (needH != needV) {
        if (needV)
            needH = InnerWidth(list) - (vShown ? 0 : w - 1) < list->extent;
        else
            needV = fitH < rows;
    }
    if (!list->vScroll) needV = false;
    if (!list->hScroll) needH = false;
    if ((flags & 8) || hShown != needH || vShown != needV) {
        // The count for the bars as they will be, since inner still describes the old state.
        // Lengths are also sent before the ranges below, because a range is what makes a bar
        // appear.
        visible = needH ? fitH : fitNoH;
        if (list->hScroll && needH)
            SizeBar(host, list->hScroll,
                    Width(list->head.rect) - (needV ? w - 1 : 0) - (bordered ? 0 : 1) - (framed ? 3 : 0), w);
        if (list->vScroll && needV) {
            bool ownerSingle = !list->head.ownerCore || (list->head.ownerCore->style & 0x0001);
            SizeBar(host, list->vScroll, w,
                    Height(list->head.rect) - (needH ? w : 0) - (bordered ? 0 : 1) - (framed ? 2 : 0) -
                        (ownerSingle ? 1 : 0));
        }
        if (needH != hShown) flags |= 2;
        if (needV != vShown) flags |= 4;
    }
    if (flags & 1) {
        SetBar(host, list, list->vScroll, SBM_SETPROPORTION, 0, 0);
        SetListVScrollRange(host, list, 0, 0);
        SetBar(host, list, list->hScroll, SBM_SETPROPORTION, 0, 0);
        SetListHScrollRange(host, list, 0);
        return 1;
    }
    if (flags & 4) {
        bool longList = list->totalCount > 0;
        // A long list, with totalCount set, holds just a window of its rows, so the bar is
        // measured against the full count, capped at kListScrollUnits. An ordinary list uses its
        // own item count.
        int32_t n =
            longList ? (list->totalCount < kListScrollUnits ? list->totalCount : kListScrollUnits) : list->itemCount;
        SetBar(host, list, list->vScroll, SBM_SETPROPORTION, n, visible);
        if (visible < rows) {
            // Keeps the last page full after rows have gone or the list has grown taller: with 20
            // rows and 7 visible, topIndex can't pass 13.
            if (list->topIndex > rows - visible) list->topIndex = rows - visible;
            if (list->totalCount <= kListScrollUnits) {
                SetListVScrollRange(host, list, 0, (longList ? list->totalCount : rows) - visible);
                SetBar(host, list, list->vScroll, SBM_SETVALUE, list->windowStart + list->topIndex, 0);
            } else {
                // Beyond kListScrollUnits rows, range and position are scaled down by the same
                // factor, so the thumb stays in proportion. If the units are a tenth of the total,
                // row 500 is sent as 50.
                double f = static_cast<double>(kListScrollUnits) / list->totalCount;
                SetListVScrollRange(host, list, 0, static_cast<int32_t>((list->totalCount - visible) * f));
                SetBar(host, list, list->vScroll, SBM_SETVALUE,
                       static_cast<int32_t>((list->windowStart + list->topIndex) * f), 0);
            }
        } else {
            SetListVScrollRange(host, list, 0, 0);
        }
    }
    if (flags & 2) {
        SetBar(host, list, list->hScroll, SBM_SETPROPORTION, list->extent, InnerWidth(list));
        if (InnerWidth(list) < list->extent) {
            // The range is the part of the extent that doesn't fit: an extent of 300 in a width of
            // 200 lets the list scroll by 100. When everything fits, a range of 0 is sent instead.
            SetListHScrollRange(host, list, list->extent - InnerWidth(list));
            SetBar(host, list, list->hScroll, SBM_SETVALUE, list->hOffset, 0);
        } else {
            SetListHScrollRange(host, list, 0);
        }
    }
    if (list->vScroll && list->hScroll && needV && needH) {
        // This reaches past the rows to just inside the outer edge, so the square between the two
        // bars is repainted as well; neither bar covers it.
        RECT corner{list->inner.left, list->inner.top, list->head.rect.right - 1, list->head.rect.bottom - 1};
        if (framed) {
            if (!(DisplayStyle() & (kDisplayFlat | kDisplayFlatHot))) corner.left += 1;
        } else {
            OffsetRect(&corner, 1, 1);
        }
        InvalidateListRect(host, list, &corner, TRUE);
    }
    return 1;
}

int ListVScrollCallback(ControlHost* host, ControlCore* bar, uint32_t code, WPARAM wParam, LPARAM lParam) {
    ListBoxCore* list = AsList(bar->ownerCore);
    const int32_t w = ListScrollBarWidth();
    if (code == WM_VSCROLL) {
        // The position comes in the high word as a signed 16-bit value. The codes are the standard
        // scroll codes: 0 and 1 move by a line, 2 and 3 by a page, and 4 goes to the position.
        // Others, such as thumb tracking, return without scrolling.
        int32_t position = static_cast<int16_t>(HIWORD(wParam));
        switch (LOWORD(wParam)) {
            case 0:
                ScrollListRows(host, list, -1, 0, 0);
                break;
            case 1:
                ScrollListRows(host, list, 1, 0, 0);
                break;
            case 2:
                ScrollListRows(host, list, -1, 1, 0);
                break;
            case 3:
                ScrollListRows(host, list, 1, 1, 0);
                break;
            case 4:
                ScrollListRows(host, list, position, 2, 0);
                break;
            default:
                return 0;
        }
        UpdateListWindow(host, list);
        return 0;
    }
    if (code == SBN_ACTIVECHANGED) {
        // The bar overlaps the inner edge by one pixel, so showing it takes w - 1 from the rows,
        // 15 for a bar of 16, and hiding it gives the same back. UpdateListScrollBars uses the
        // same figure in its estimates and the two must stay equal.
        list->inner.right += wParam ? 1 - w : w - 1;
        RECT area{list->inner.left, list->inner.top, list->head.rect.right - w - 1, list->inner.bottom};
        InvalidateListRect(host, list, &area, TRUE);
        return 0;
    }
    // Other notifications go to the host under the list's own head, so it sees them as coming from
    // the list and not from an inner bar.
    NotifyHost(host, &list->head, code, wParam, lParam);
    return 0;
}

int ListHScrollCallback(ControlHost* host, ControlCore* bar, uint32_t code, WPARAM wParam, LPARAM lParam) {
    ListBoxCore* list = AsList(bar->ownerCore);
    const int32_t w = ListScrollBarWidth();
    if (code == WM_HSCROLL) {
        // Read as in the vertical callback. The last argument of the scroll calls gives the unit:
        // 3 for a line, 4 for a page, 5 for an absolute position.
        int32_t position = static_cast<int16_t>(HIWORD(wParam));
        switch (LOWORD(wParam)) {
            case 0:
                ScrollListHorizontally(host, list, -1, 3);
                break;
            case 1:
                ScrollListHorizontally(host, list, 1, 3);
                break;
            case 2:
                ScrollListHorizontally(host, list, -1, 4);
                break;
            case 3:
                ScrollListHorizontally(host, list, 1, 4);
                break;
            case 4:
                ScrollListHorizontally(host, list, position, 5);
                break;
            default:
                return 0;
        }
        UpdateListWindow(host, list);
        return 0;
    }
    if (code == SBN_ACTIVECHANGED) {
        // Here the rows lose or regain the full thickness of the bar. SetListHScrollRange notices
        // the changed state after its message and then refits the height to whole rows.
        list->inner.bottom += wParam ? -w : w;
        RECT area{list->inner.left, list->inner.top, list->inner.right, list->head.rect.bottom - w - 2};
        InvalidateListRect(host, list, &area, TRUE);
        return 0;
    }
    NotifyHost(host, &list->head, code, wParam, lParam);
    return 0;
}

// height is both input and output: it comes in as the requested height and leaves rounded down to
// whole rows. The outer and inner edges move by the same amount, so the frame between them is
// kept.
int ResizeList(ControlHost* host, ListBoxCore* list, int32_t width, int32_t* height, int moveHome) {
    const int32_t w = ListScrollBarWidth();
    bool framed = IsFramed(list);
    int32_t dw = width - Width(list->head.rect);
    list->head.rect.right += dw;
    list->inner.right += dw;
    int32_t dh = *height - Height(list->head.rect);
    if (moveHome) {
        // homeRect takes the change before rounding, so it keeps recording the requested height
        // and not the trimmed one.
        list->homeRect.right += dw;
        list->homeRect.bottom += dh;
    }
    if (!HasListStyle(list, kListNoWholeRows) && list->itemHeight > 0) {
        // Both heights are still the old ones here, so their difference is the space not used by
        // rows, including a shown horizontal bar. A request for 100 with a frame of 2 and rows of
        // 13 becomes 98 / 13 = 7 rows, or 93.
        int32_t frame = Height(list->head.rect) - InnerHeight(list);
        // The border's extra pixel of these looks; a list without one has no frame.
        if (frame > 0 && (DisplayStyle() & (kDisplayClassic | kDisplayRaised))) frame -= 1;
        *height = (*height - frame) / list->itemHeight * list->itemHeight + frame;
        dh = *height - Height(list->head.rect);
    }
    list->head.rect.bottom += dh;
    list->inner.bottom += dh;
    int32_t savedRedraw = list->redraw;
    if (list->vScroll) {
        RECT r;
        LayoutListScrollBar(list, &r, 0, *height, 0);
        int32_t length = *height - (framed ? 2 : 0);
        if (dh != 0) {
            // Painting is switched off while the bars are half adjusted and restored to the
            // caller's setting afterwards, which may itself have been off.
            list->redraw = 0;
            SizeBar(host, list->vScroll, w, length - (IsListBarShown(list->hScroll) ? w + 1 : 0));
            // The horizontal bar is included only if the width is unchanged; otherwise its own
            // branch below refreshes it after the width change.
            UpdateListScrollBars(host, list, 4 | (dw == 0 ? 2 : 0));
            list->redraw = savedRedraw;
        }
        if (dw != 0) MoveBar(host, list->vScroll, r);
        // Sent a second time because the update above may have shown or hidden the horizontal bar,
        // which changes the length left for this one.
        if (dh != 0) SizeBar(host, list->vScroll, w, length - (IsListBarShown(list->hScroll) ? w + 1 : 0));
    }
    if (list->hScroll) {
        RECT r;
        LayoutListScrollBar(list, &r, width, 0, 1);
        int32_t length = width - (framed ? 2 : 0);
        if (dw != 0) {
            list->redraw = 0;
            UpdateListScrollBars(host, list, 2 | (dh == 0 ? 4 : 0));
            list->redraw = savedRedraw;
        }
        // A new height moves the horizontal bar and a new width changes its length, the reverse of
        // the vertical bar above.
        if (dh != 0) MoveBar(host, list->hScroll, r);
        if (dw != 0) SizeBar(host, list->hScroll, length - (IsListBarShown(list->vScroll) ? w : 0), w);
    }
    // Judged after rounding, so a request that comes back to the current number of rows counts as
    // no change.
    return dw != 0 || dh != 0;
}

int32_t MeasureListItemWidth(ControlHost* host, ListBoxCore* list, ListItem* item) {
    DrawingContext* context = GetHostContext(host);
    // The context is left held on return, so the caller has to release it, as GrowListExtent does.
    // The -1 never exceeds an extent of 0 or more, so a failed measurement doesn't widen the list.
    if (!context) return -1;
    if (HasListStyle(list, kListTree)) {
        RECT r{0, 0, 0, 0};
        MeasureTreeRow(context, list, item, &r, 0);
        return r.right;
    }
    // The owner is asked for the width and gets the item's address as data. Its answer gets the
    // same 2 extra pixels as measured text.
    if (HasListStyle(list, kListOwnerDrawn))
        return MeasureRequest(host, list, static_cast<uint32_t>(InnerWidth(list)), reinterpret_cast<uintptr_t>(item),
                              true) +
               2;
    FontRecord* previous = SetCurrentFont(context, list->font ? list->font : context->currentFont);
    int32_t width = 0, height = 0;
    MeasureText(context, item->text, static_cast<int>(std::strlen(item->text)), &width, &height);
    SetCurrentFont(context, previous);
    return width + 2;
}

// Returns the outer width that shows the longest entry in full, or 0 when the list is empty or no
// drawing context is available.
int32_t ListWidthForEntries(ControlHost* host, ListBoxCore* list) {
    if (HasListStyle(list, kListTree | kListIcons | kListMultiColumn) || list->itemCount == 0) return 0;
    DrawingContext* context = GetHostContext(host);
    if (!context) return 0;
    FontRecord* previous = SetCurrentFont(context, list->font ? list->font : context->currentFont);
    int32_t widest = 0;
    for (int32_t i = 0; i < list->itemCount; ++i) {
        int32_t width = 0, height = 0;
        MeasureText(context, list->items[i]->text, static_cast<int>(std::strlen(list->items[i]->text)), &width,
                    &height);
        if (width > widest) widest = width;
    }
    SetCurrentFont(context, previous);
    if (host->callDepth == 0) ReleaseHostContext(host);
    // Owner-drawn entries keep room for an icon left of their text.
    widest += HasListStyle(list, kListOwnerDrawn) ? kOwnerDrawnTextLeft + kEntryEndGap : kEntryEndGap;
    // Turns a text width into an outer width by adding the frame and a bar that is already shown.
    // A plain list with a widest text of 80 and 4 pixels of frame needs 80 + 4 + 4 = 88.
    widest += Width(list->head.rect) - InnerWidth(list);
    // A shown bar was counted above, so room is added by hand only for one that is still hidden
    // but will be needed for this many entries.
    if (list->vScroll && !IsListBarShown(list->vScroll) && list->itemCount > ListRowsThatFit(list))
        widest += ListScrollBarWidth();
    return widest;
}

// The extent only grows here; removing the widest item doesn't shrink it. A result of 1 means it
// grew while painting is on, and updating the bars is left to the caller.
int GrowListExtent(ControlHost* host, ListBoxCore* list, ListItem* item) {
    if (!HasListStyle(list, kListHScroll)) return 0;
    int32_t width = MeasureListItemWidth(host, list, item);
    if (host->callDepth == 0) ReleaseHostContext(host);
    if (width <= list->extent) return 0;
    list->extent = width;
    return list->redraw ? 1 : 0;
}

int SetListColumns(ControlHost* host, ListBoxCore* list, uint32_t value) {
    // The low word holds columns and the high word rows. Zero columns count as one, which also
    // protects the division below.
    int32_t columns = LOWORD(value), rows = HIWORD(value);
    if (columns < 1) columns = 1;
    list->tabCount = columns;
    // The division rounds down and the list is then narrowed to whole columns: an inner width of
    // 200 with three columns gives 66 each and takes 2 pixels off. The height is chosen so that
    // inner holds exactly the requested rows, and homeRect is left alone.
    list->columnWidth = InnerWidth(list) / columns;
    int32_t height = Height(list->head.rect) + rows * list->itemHeight - InnerHeight(list);
    ResizeList(host, list, Width(list->head.rect) + columns * list->columnWidth - InnerWidth(list), &height, 0);
    return 1;
}

int SetListExtent(ControlHost* host, ListBoxCore* list, int32_t extent) {
    if (!HasListStyle(list, kListHScroll) || extent == list->extent) return 0;
    list->extent = extent;
    if (!list->hScroll) return 0;
    int before = IsListBarShown(list->hScroll);
    UpdateListScrollBars(host, list, 2);
    int after = IsListBarShown(list->hScroll);
    // A change in the horizontal bar alters how many rows fit, so the vertical bar's page and
    // range are out of date and its area needs repainting.
    if (before != after && list->vScroll) {
        UpdateListScrollBars(host, list, 4);
        RECT bar = list->vScroll->rect;
        bar.bottom += 1;
        InvalidateListRect(host, list, &bar, FALSE);
    }
    // Bit 0 tells whether the bar was shown before and bit 1 whether it is now: 2 means it
    // appeared, 1 that it went away, 3 that it stayed.
    return before | after << 1;
}
