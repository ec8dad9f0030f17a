/*
 * Puts a list header core into a window of class "VLLISTHEAD". The class must be registered before
 * a window is created; the window procedure then hands its messages to RunControlWindow, with
 * GoesToCore telling which ones belong to the core. CreateListHeaderWindow sizes the window from a
 * column table and passes the same table on as the creation parameter, so the core can receive it
 * with WM_CREATE.
 */
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/listheader/list_header_core.h"
#include "controls/listheader/list_header_window.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
constexpr int32_t kMinimumThickness = 20;
constexpr int32_t kFontPadding = 6;
// Window styles a header window keeps: child, visible, disabled, clipping,
// scroll bars, sizing frame and the header's own low 16 bits.
constexpr DWORD kKeptWindowStyles = 0x1E34FFFF;

bool GoesToCore(UINT message) {
    switch (message) {
        case WM_MOVE:
        case WM_SIZE:
        case WM_CANCELMODE:
        case WM_TIMER:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONUP:
        case CTL_SETFONT:
        case LHM_PENDOWN:
        case LHM_PENDOUBLE:
        case LHM_RIGHTDOUBLE:
        case LHM_MIDDLEDOUBLE:
        case LHM_PENHITTEST:
            return true;
        default:
            // These ranges are the requests 1287 to 1292 and 1301 to 1304. The numbers between
            // them, 1293 to 1300, are LHN_ notification codes, so joining the ranges would send
            // those to the core as well.
            return (message >= LHM_LAYOUT && message <= LHM_HITTEST) ||
                   (message >= LHM_SETOFFSET && message <= LHM_SETBUTTONS);
    }
}

// WM_CREATE reaches the core with the creation record: its column table.
constexpr ControlWindowKind kListHeaderWindow{kItemListHeader, 0, 0, 0, 1, GoesToCore, nullptr};

// Font height plus 6, but at least 20: a height of 16 gives 22, while 12 stays at 20. Without a
// drawing context or metrics the minimum stands. The border is added last, on top of the minimum.
int32_t DefaultThickness(uint32_t style) {
    int32_t thickness = kMinimumThickness;
    if (DrawingContext* context = BeginDrawing(nullptr)) {
        FontMetrics metrics = {};
        FontRecord* font = TheInterfaceFonts()->dialogFont;
        if (GetFontMetrics(context, font ? font : context->currentFont, &metrics) &&
            metrics.height + kFontPadding > thickness)
            thickness = metrics.height + kFontPadding;
        EndDrawing(nullptr, context);
    }
    if (style & (LHS_BORDERLEAD | LHS_BORDERTRAIL)) thickness += HeaderBorderThickness();
    return thickness;
}
}  // namespace

LRESULT CALLBACK ListHeaderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlWindow(window, message, wParam, lParam, kListHeaderWindow);
}

int RegisterListHeaderClass(HINSTANCE instance) {
    return RegisterControlClass(instance, "VLLISTHEAD", ListHeaderWindowProc, CS_DBLCLKS,
                                LoadAppCursor(nullptr, kArrowCursor), nullptr);
}

HWND CreateListHeaderWindow(uint32_t style, int x, int y, int thickness, HWND parent, int id,
                            const HeaderColumn* table) {
    int32_t length = 0;
    // The record with mask 0 ends the sum, so a table without one would be read past its end. A
    // null table sums to 0 and gets length 4.
    for (int32_t i = 0; table && table[i].mask != 0; i++) length += table[i].width;
    if (length < 5) length = 4;
    if (thickness <= 0) thickness = DefaultThickness(style);
    const bool vertical = (style & LHS_VERTICAL) != 0;
    return CreateAppWindow("VLLISTHEAD", nullptr, (style & kKeptWindowStyles) | WS_CHILD, x, y,
                           vertical ? thickness : length, vertical ? length : thickness, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), TheProgramFacts()->instance,
                           const_cast<HeaderColumn*>(table));
}
