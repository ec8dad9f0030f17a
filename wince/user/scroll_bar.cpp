// Window scroll bars: ranges, page sizes and positions; drawn in the frame;
// the pen on their arrows, track and thumb turned into scroll messages, with
// the arrows and the track repeating while held.
#include "wince/user/scroll_bar.h"

#include <algorithm>

#include "wince/api/gdi.h"
#include "wince/display/display.h"
#include "wince/user/clock.h"
#include "wince/user/frame.h"
#include "wince/user/message_queue.h"
#include "wince/user/script.h"

namespace wince::user {
namespace {

// The long first pause lets a short tap on an arrow or the track send one step; only a held pen
// repeats.
constexpr uint32_t kFirstRepeatMs = 350;
constexpr uint32_t kRepeatMs = 50;

DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// The highest position the thumb can reach: a page shows the last values.
int TopPosition(const ScrollBarState& s) { return std::max(s.min, s.max - std::max(s.page - 1, 0)); }

// True when no position but the lowest exists. A page covering all values counts: with values 0 to
// 9, page 10 is empty since 10 > 9, while page 9 still leaves positions 0 and 1.
bool RangeEmpty(const ScrollBarState& s) { return s.max <= s.min || (s.page > 0 && s.page > s.max - s.min); }

// The pieces of one bar in screen coordinates, the same as the pen points they are compared with.
struct Parts {
    RECT bar, first_arrow, second_arrow, thumb;
    int track_start, track_end;  // along the bar
    bool vertical;
};

// Works out the layout afresh from the window's rectangles and the bar's state; painting and
// tracking share it, so the pen hits what was drawn.
Parts PartsOf(const Window* w, int bar) {
    Parts p{};
    p.vertical = bar == SB_VERT;
    ScrollBarRect(w, bar, &p.bar);
    int thickness = p.vertical ? p.bar.right - p.bar.left : p.bar.bottom - p.bar.top;
    int length = p.vertical ? p.bar.bottom - p.bar.top : p.bar.right - p.bar.left;
    // Arrows are square until the bar is too short for two; then they share it and the track has
    // no length.
    int arrow = std::min(thickness, length / 2);
    int start = p.vertical ? p.bar.top : p.bar.left;
    p.track_start = start + arrow;
    p.track_end = start + length - arrow;
    auto along = [&](int a, int b) {
        return p.vertical ? RECT{p.bar.left, a, p.bar.right, b} : RECT{a, p.bar.top, b, p.bar.bottom};
    };
    p.first_arrow = along(start, p.track_start);
    p.second_arrow = along(p.track_end, start + length);
    const ScrollBarState& s = w->bars[bar];
    int track = p.track_end - p.track_start;
    int range = s.max - s.min + 1;
    // The thumb takes the page's share of the track: a 200 pixel track, values 0 to 99 and page 25
    // give 50 pixels. Without a page it is as long as the bar is thick.
    int thumb = s.page > 0 && range > 0 ? track * s.page / range : thickness;
    // Keeps a thumb big enough to grab. The inner min matters on tracks under 8 pixels, since
    // clamp needs its low bound no higher than its high one.
    thumb = std::clamp(thumb, std::min(8, track), track);
    int travel = TopPosition(s) - s.min;
    // Scales the position to the pixels the thumb can move. In the example above the top position
    // is 75, so position 30 gives 30 * 150 / 75 = 60.
    int offset = travel > 0 ? (s.pos - s.min) * (track - thumb) / travel : 0;
    if (RangeEmpty(s) || s.disabled)
        p.thumb = RECT{0, 0, 0, 0};
    else
        p.thumb = along(p.track_start + offset, p.track_start + offset + thumb);
    return p;
}

// The reverse of the offset in PartsOf, rounded to the nearest position: with 150 free pixels and
// positions 0 to 75, offset 61 gives (4575 + 75) / 150 = 31. The grab distance keeps the thumb
// from jumping to the pen.
int PositionAt(const Window* w, int bar, const Parts& p, int along_pen, int grab) {
    const ScrollBarState& s = w->bars[bar];
    int thumb = p.vertical ? p.thumb.bottom - p.thumb.top : p.thumb.right - p.thumb.left;
    int travel_px = p.track_end - p.track_start - thumb;
    if (travel_px <= 0) return s.min;
    int offset = std::clamp(along_pen - grab - p.track_start, 0, travel_px);
    return s.min + (offset * (TopPosition(s) - s.min) + travel_px / 2) / travel_px;
}

// Needs the visibility from before the style was changed. A bar that appears or goes sends WM_SIZE
// at once, whatever redraw says; otherwise redraw only marks the frame.
void Changed(Window* w, bool shown_before, int bar, BOOL redraw) {
    bool shown_now = (w->style & StyleBit(bar)) != 0;
    if (shown_now != shown_before) {
        // The client area changed size.
        InvalidateWhole(w, false);
        RECT c = ClientRect(w);
        SendMessageW(w->handle, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
    } else if (redraw) {
        w->frame_pending = true;
    }
}

// The message has 16 bits for the position, so 70000 arrives as 4464; a program with larger ranges
// reads the full value through SIF_TRACKPOS. The window's handler runs before this returns.
void Send(Window* w, int bar, int code, int position) {
    SendMessageW(w->handle, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)), 0);
}

void DrawArrow(HDC hdc, const RECT& box, const char16_t* glyph) {
    FillWithSysColour(hdc, box, COLOR_BTNFACE);
    FrameRect(hdc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT r = box;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(hdc, glyph, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// The bar lies just outside the client rectangle, at its right or bottom edge.
bool ScrollBarRect(const Window* w, int bar, RECT* out) {
    if (!(w->style & StyleBit(bar))) return false;
    RECT screen = ScreenRect(w);
    RECT client = ClientScreenRect(w);
    if (bar == SB_VERT)
        *out = RECT{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
    else
        *out = RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    // In a window too small for the bar, the bar is cut at the window's edge.
    out->right = std::min(out->right, screen.right);
    out->bottom = std::min(out->bottom, screen.bottom);
    return true;
}

// The context's origin is the window's corner, so each screen rectangle is shifted before drawing.
void PaintScrollBars(Window* w, HDC hdc) {
    RECT screen = ScreenRect(w);
    for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
        if (!(w->style & StyleBit(bar))) continue;
        Parts p = PartsOf(w, bar);
        auto local = [&](RECT r) {
            OffsetRect(&r, -screen.left, -screen.top);
            return r;
        };
        FillWithSysColour(hdc, local(p.bar), COLOR_SCROLLBAR);
        DrawArrow(hdc, local(p.first_arrow), p.vertical ? u"\u25B4" : u"\u25C2");
        DrawArrow(hdc, local(p.second_arrow), p.vertical ? u"\u25BE" : u"\u25B8");
        // PartsOf leaves the thumb empty when the bar is disabled or has nothing to scroll.
        if (!IsRectEmpty(&p.thumb)) {
            RECT thumb = local(p.thumb);
            FillWithSysColour(hdc, thumb, COLOR_BTNFACE);
            FrameRect(hdc, &thumb, GetSysColorBrush(COLOR_BTNSHADOW));
        }
    }
    // Each bar ends with the client area, so the square where they meet belongs to neither and is
    // filled here.
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
        RECT v{}, h{};
        ScrollBarRect(w, SB_VERT, &v);
        ScrollBarRect(w, SB_HORZ, &h);
        RECT corner{v.left, h.top, v.right, h.bottom};
        OffsetRect(&corner, -screen.left, -screen.top);
        FillWithSysColour(hdc, corner, COLOR_BTNFACE);
    }
}

// Runs its own message loop until the pen is lifted. Handlers called from it may destroy the
// window, so the loop keeps the handle and looks the window up again.
void TrackScrollBar(Window* w, int bar, POINT pen) {
    HWND hwnd = w->handle;
    Parts p = PartsOf(w, bar);
    if (RangeEmpty(w->bars[bar]) || w->bars[bar].disabled) return;
    int along = p.vertical ? pen.y : pen.x;
    int thumb_start = p.vertical ? p.thumb.top : p.thumb.left;
    int thumb_end = p.vertical ? p.thumb.bottom : p.thumb.right;
    bool on_thumb = PtInRect(&p.thumb, pen) != FALSE;
    // The arrows are tested first, because a pen on one also lies before or after the thumb. The
    // line and page codes have the same values for left and right; -1 stands for the thumb.
    int code = PtInRect(&p.first_arrow, pen)    ? SB_LINEUP
               : PtInRect(&p.second_arrow, pen) ? SB_LINEDOWN
               : along < thumb_start            ? SB_PAGEUP
               : along >= thumb_end             ? SB_PAGEDOWN
                                                : -1;
    int grab = along - thumb_start;
    SetCapture(hwnd);
    if (!on_thumb && code >= 0) Send(w, bar, code, 0);
    uint32_t next_repeat = NowMs() + kFirstRepeatMs;
    // Starting from the current position makes a press without a move end in SB_THUMBPOSITION with
    // that same position.
    int last_track = w->bars[bar].pos;
    MSG msg;
    for (;;) {
        // A destroyed window or a lost capture ends the tracking without SB_ENDSCROLL.
        if ((w = FromHandle(hwnd)) == nullptr || GetCapture() != hwnd) return;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The signed difference stays right when the millisecond counter wraps: at 0xFFFFFFF0
            // with the repeat due at 5 it is -21, so not yet due.
            if (!on_thumb && static_cast<int32_t>(NowMs() - next_repeat) >= 0) {
                Send(w, bar, code, 0);
                // Counted from after the handler's return, so a slow handler does not cause a
                // burst of repeats.
                next_repeat = NowMs() + kRepeatMs;
                continue;
            }
            if (display::IsHeadless() && !ScriptRunning()) break;  // nobody holds the pen
            // A held thumb has nothing to repeat, so it sleeps until the next timer; the other
            // parts wake for their next step.
            WaitForEvents(on_thumb ? MsUntilNextTimer() : static_cast<int>(next_repeat - NowMs()));
            continue;
        }
        // Tested before the mouse messages are dropped below, as it is one of them.
        if (msg.message == WM_LBUTTONUP) break;
        if (msg.message == WM_MOUSEMOVE && on_thumb) {
            int position = PositionAt(w, bar, p, p.vertical ? msg.pt.y : msg.pt.x, grab);
            if (position != last_track) {
                last_track = position;
                // Stored before sending so that the handler can ask for it. The position itself
                // stays as it was until the program sets it.
                w->bars[bar].track = position;
                Send(w, bar, SB_THUMBTRACK, position);
            }
            continue;
        }
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
            (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)) {
            continue;  // the pen is busy with the bar
        }
        if (msg.message == WM_QUIT) {
            // Posted again so that the program's own loop also sees the quit.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if ((w = FromHandle(hwnd)) == nullptr) return;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (on_thumb) Send(w, bar, SB_THUMBPOSITION, last_track);
    if ((w = FromHandle(hwnd)) != nullptr) Send(w, bar, SB_ENDSCROLL, 0);
}

}  // namespace wince::user

using namespace wince::user;

// Lets through just the two frame bars, which keeps SB_CTL and SB_BOTH from being used as an index
// into the bars.
static Window* BarOwner(HWND hwnd, int bar) {
    Window* w = FromHandle(hwnd);
    return (w != nullptr && (bar == SB_HORZ || bar == SB_VERT)) ? w : nullptr;
}

// Applies range, page and position in that order, as each limits the next, and returns the
// position after limiting.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    Window* w = BarOwner(hwnd, bar);
    if (w == nullptr || info == nullptr) return 0;
    ScrollBarState& s = w->bars[bar];
    bool shown_before = (w->style & StyleBit(bar)) != 0;
    if (info->fMask & SIF_RANGE) {
        s.min = info->nMin;
        s.max = std::max(info->nMin, info->nMax);
    }
    // A page holds at most all values: 50 on a range of 0 to 9 becomes 10.
    if (info->fMask & SIF_PAGE)
        s.page = static_cast<int>(std::min<UINT>(info->nPage, static_cast<UINT>(s.max - s.min + 1)));
    if (info->fMask & SIF_POS) s.pos = info->nPos;
    // Done even when only the range or page changed: position 90 on 0 to 99 drops to 75 once the
    // page is 25.
    s.pos = std::clamp(s.pos, s.min, TopPosition(s));
    // A new position alone neither shows nor hides the bar. An empty range hides it unless the
    // caller asked to have it disabled instead.
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        if (!RangeEmpty(s)) {
            w->style |= StyleBit(bar);
            s.disabled = false;
        } else if (info->fMask & SIF_DISABLENOSCROLL) {
            w->style |= StyleBit(bar);
            s.disabled = true;
        } else {
            w->style &= ~StyleBit(bar);
        }
    }
    Changed(w, shown_before, bar, redraw);
    return s.pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    Window* w = BarOwner(hwnd, bar);
    if (w == nullptr || info == nullptr) return FALSE;
    const ScrollBarState& s = w->bars[bar];
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(s.page);
    if (info->fMask & SIF_POS) info->nPos = s.pos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.track;
    return TRUE;
}

// Returns the position from before the call, unlike SetScrollInfo.
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw) {
    Window* w = BarOwner(hwnd, bar);
    if (w == nullptr) return 0;
    int old = w->bars[bar].pos;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    Window* w = BarOwner(hwnd, bar);
    return w == nullptr ? 0 : w->bars[bar].pos;
}

// Goes through SetScrollInfo, so the range 0 to 0 also hides the bar.
BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
    if (BarOwner(hwnd, bar) == nullptr) return FALSE;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
    Window* w = BarOwner(hwnd, bar);
    if (w == nullptr || minimum == nullptr || maximum == nullptr) return FALSE;
    *minimum = w->bars[bar].min;
    *maximum = w->bars[bar].max;
    return TRUE;
}

// Changes visibility only; range, page and position are kept, and a later range or page set
// through SetScrollInfo decides visibility again.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || bar < SB_HORZ || bar == SB_CTL || bar > SB_BOTH) return FALSE;
    for (int b = SB_HORZ; b <= SB_VERT; ++b) {
        if (bar != SB_BOTH && bar != b) continue;
        bool before = (w->style & StyleBit(b)) != 0;
        if (show)
            w->style |= StyleBit(b);
        else
            w->style &= ~StyleBit(b);
        Changed(w, before, b, TRUE);
    }
    return TRUE;
}

// Only ESB_DISABLE_BOTH disables a bar; with other values it is enabled. A disabled bar stays
// visible but loses its thumb and ignores the pen.
BOOL EnableScrollBar(HWND hwnd, UINT bars, UINT arrows) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || bars == SB_CTL || bars > SB_BOTH) return FALSE;
    for (int b = SB_HORZ; b <= SB_VERT; ++b) {
        if (bars != SB_BOTH && static_cast<int>(bars) != b) continue;
        w->bars[b].disabled = arrows == ESB_DISABLE_BOTH;
        w->frame_pending = true;
    }
    return TRUE;
}
