// System metrics and colours of the device screen.
#include "wince/common/surface.h"
#include "wince/gdi/sys_colour_brushes.h"
#include "wince/user/window_tree.h"

namespace {

// Answers questions about screen sizes and colours. Sizes come from one switch: those of the
// screen follow the framebuffer, the others are constants. Colours live in this one table, which
// GetSysColor reads and SetSysColors changes while the program runs. After a change the brushes,
// the windows and the screen are brought up to date, in that order.
COLORREF colours[] = {
    RGB(192, 192, 192),  // scroll bar
    RGB(0, 128, 128),    // desktop
    RGB(0, 0, 128),      // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(192, 192, 192),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(0, 0, 0),        // 3-D dark shadow
    RGB(223, 223, 223),  // 3-D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(192, 192, 192),  // static
    RGB(0, 0, 0),        // static text
};
constexpr int kColourCount = sizeof(colours) / sizeof(colours[0]);
// The COLOR_ constants index the table directly, so the rows must keep their order; this catches a
// missing or extra row, but not two swapped ones.
static_assert(kColourCount == COLOR_STATICTEXT + 1, "a colour for every index, as the brushes expect");

}  // namespace

int GetSystemMetrics(int index) {
    wince::Framebuffer* fb = wince::ScreenFramebuffer();
    // Without a framebuffer the answers are those of a 640 by 480 screen.
    int width = fb ? fb->width : 640;
    int height = fb ? fb->height : 480;
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
            return width;
        case SM_CYSCREEN:
            return height;
        case SM_CYFULLSCREEN:
            return height - 20;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
            return 13;
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return 13;
        case SM_CYCAPTION:
            return 20;
        case SM_CYMENU:
            return 20;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXICONSPACING:
        case SM_CYICONSPACING:
            return 75;
        case SM_CXSIZE:
        case SM_CYSIZE:
            return 18;
        case SM_CXMIN:
            return 40;
        case SM_CYMIN:
            return 20;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        case SM_MOUSEPRESENT:
            return 1;
        case SM_CMOUSEBUTTONS:
            return 3;
        case SM_DEBUG:
        case SM_SWAPBUTTON:
            return 0;
    }
    // An index not listed gives 0, which a caller cannot tell from a true 0 such as SM_DEBUG's.
    return 0;
}

DWORD GetSysColor(int index) {
    index &= ~SYS_COLOR_INDEX_FLAG;
    // A bad index gives 0, the same value as black.
    if (index < 0 || index >= kColourCount) return 0;
    return colours[index];
}

BOOL SetSysColors(int count, const INT* indexes, const COLORREF* values) {
    // Null arrays are accepted when count is 0; the windows are then still told and repainted.
    if (count < 0 || (count > 0 && (indexes == nullptr || values == nullptr))) return FALSE;
    for (int i = 0; i < count; ++i) {
        int index = indexes[i] & ~SYS_COLOR_INDEX_FLAG;
        // Bad indexes are skipped without failing the call, and of a repeated one the last value
        // stays.
        if (index >= 0 && index < kColourCount) colours[index] = values[i];
    }
    // The table is complete by now, and the brushes go first so that a window handling
    // WM_SYSCOLORCHANGE does not meet brushes of the old colours.
    wince::gdi::RefreshSysColourBrushes();
    for (wince::user::Window* w : wince::user::AllWindows()) SendMessageW(w->handle, WM_SYSCOLORCHANGE, 0, 0);
    InvalidateRect(nullptr, nullptr, TRUE);
    return TRUE;
}
