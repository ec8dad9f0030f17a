// Drawing window frames and captions.
#include "wince/user/frame.h"

#include "wince/api/gdi.h"
#include "wince/user/scroll_bar.h"

namespace wince::user {
namespace {

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain border
// alone has no caption.
bool HasCaption(const Window* w) { return (w->style & WS_CAPTION) == WS_CAPTION; }

// Caption boxes sit at the right end of the caption, close box outermost.
RECT BoxRect(const Window* w, int from_right) {
    RECT screen = ScreenRect(w);
    RECT in = FrameInsets(w);
    int caption = GetSystemMetrics(SM_CYCAPTION);
    // The left inset is the bare edge width; the top one also holds the caption and the right one
    // may hold a scroll bar.
    int edge = in.left;
    int size = caption - 2;
    // Each box takes a slot of size + 2 pixels. With a caption of 20, an edge of 3 and a window
    // ending at 200, the close box ends at 196 and the one beside it at 176.
    int right = screen.right - edge - 1 - from_right * (size + 2);
    int top = screen.top + edge + 1;
    return RECT{right - size, top, right, top + size - 1};
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void DrawBoxText(HDC hdc, const RECT& box, const char16_t* text, int length, COLORREF colour) {
    SIZE size{};
    GetTextExtentPoint32W(hdc, text, length, &size);
    SetTextColor(hdc, colour);
    ExtTextOutW(hdc, box.left + (box.right - box.left - size.cx) / 2, box.top + (box.bottom - box.top - size.cy) / 2,
                ETO_CLIPPED, &box, text, static_cast<UINT>(length), nullptr);
}

}  // namespace

// The box is written only on a hit and may be null; on None it keeps its old content.
CaptionButton CaptionButtonAt(const Window* w, POINT p, RECT* box) {
    if (!HasCaption(w)) return CaptionButton::None;
    RECT close = BoxRect(w, 0);
    if (Inside(close, p)) {
        if (box) *box = close;
        return CaptionButton::Close;
    }
    if (w->ex_style & WS_EX_CAPTIONOKBTN) {
        RECT ok = BoxRect(w, 1);
        if (Inside(ok, p)) {
            if (box) *box = ok;
            return CaptionButton::Ok;
        }
    }
    return CaptionButton::None;
}

// Tests from the inside out, and the first match wins, so the caption test comes after the close
// box that lies within it. The device's OK box has no code of its own here and reports HTCAPTION;
// CaptionButtonAt tells it apart.
int FrameHitTest(const Window* w, POINT p) {
    RECT r = ClientScreenRect(w);
    if (Inside(r, p)) return HTCLIENT;
    if (CaptionButtonAt(w, p, nullptr) == CaptionButton::Close) return HTCLOSE;
    if (ScrollBarRect(w, SB_VERT, &r) && Inside(r, p)) return HTVSCROLL;
    if (ScrollBarRect(w, SB_HORZ, &r) && Inside(r, p)) return HTHSCROLL;
    RECT screen = ScreenRect(w);
    if (HasCaption(w) && p.y < screen.top + FrameInsets(w).top) return HTCAPTION;
    return Inside(screen, p) ? HTBORDER : HTNOWHERE;
}

void FillWithSysColour(HDC hdc, const RECT& rect, int colour_index) {
    FillRect(hdc, &rect, GetSysColorBrush(colour_index));
}

void PaintFrame(Window* w) {
    RECT in = FrameInsets(w);
    // A window without insets has no frame to draw, so no device context is fetched.
    if (!in.left && !in.top && !in.right && !in.bottom) return;
    HDC hdc = GetWindowDC(w->handle);
    if (hdc == nullptr) return;
    RECT screen = ScreenRect(w);
    // The window's device context starts at its own top left corner, so the rectangle starts at 0,
    // 0.
    RECT all{0, 0, screen.right - screen.left, screen.bottom - screen.top};
    // Cuts the client area out of the clipping, or the fill of the whole window below would wipe
    // its content.
    ExcludeClipRect(hdc, in.left, in.top, all.right - in.right, all.bottom - in.bottom);
    bool thick = in.left > 1;
    FillWithSysColour(hdc, all, thick ? COLOR_BTNFACE : COLOR_WINDOWFRAME);
    if (thick) {
        FrameRect(hdc, &all, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    if (HasCaption(w)) {
        bool active = GetActiveWindow() == w->handle;
        // The left inset serves as the caption's top because it is the edge alone. An edge of 3
        // and a caption of 20 give rows 3 to 22.
        RECT caption{in.left, in.left, all.right - in.right, in.top};
        FillWithSysColour(hdc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        HGDIOBJ old_font = SelectObject(hdc, font);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        RECT text_box = caption;
        text_box.left += 4;
        SIZE size{};
        GetTextExtentPoint32W(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &size);
        ExtTextOutW(hdc, text_box.left, caption.top + (caption.bottom - caption.top - size.cy) / 2, ETO_CLIPPED,
                    &text_box, w->text.c_str(), static_cast<UINT>(w->text.size()), nullptr);
        int boxes = (w->ex_style & WS_EX_CAPTIONOKBTN) ? 2 : 1;
        // The boxes are painted after the title, so they cover the end of a long one.
        for (int i = 0; i < boxes; ++i) {
            RECT box = BoxRect(w, i);
            // BoxRect answers in screen coordinates, while drawing needs them relative to the
            // window.
            OffsetRect(&box, -screen.left, -screen.top);
            FillWithSysColour(hdc, box, COLOR_BTNFACE);
            FrameRect(hdc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
            if (i == 0)
                DrawBoxText(hdc, box, u"\u00D7", 1, GetSysColor(COLOR_BTNTEXT));
            else
                DrawBoxText(hdc, box, u"OK", 2, GetSysColor(COLOR_BTNTEXT));
        }
        SelectObject(hdc, old_font);
    }
    PaintScrollBars(w, hdc);
    ReleaseDC(w->handle, hdc);
}

}  // namespace wince::user
