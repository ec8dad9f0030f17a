/*
 * Shows a small window with one or more lines of text near the pointer and hides it again. The
 * text is kept as the window's own text: it is set first, then shown at once by ShowToolTipText or
 * later by the timer. Both ways end in ShowToolTip, which measures, places and shows the window,
 * and the paint handler then reads the text back and draws it. The class must be registered and
 * the window's handle stored in the command bar record before a tip can appear.
 */
#include "commandbars/strips/tooltips.h"

#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/strips/strip_activation.h"
#include "commandbars/strips/strip_docking.h"
#include "commandbars/strips/strip_item_messages.h"
#include "commandbars/strips/strip_pointer.h"
#include "controls/combobox/open_drop_down.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/pointer_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr UINT kToolTipClassStyle = 3;
constexpr DWORD kToolTipStyle = 0x80800000;
constexpr uint32_t kToolTipColour = 0x0080FFFF;
constexpr UINT kNoZOrderNoActivate = 0x14;

// ShowToolTip sets this to 1 but does not test it, so a caller that respects -1 has to ask
// ToolTipState first.
int tipState = 0;
int timerRunning = 0;

// The length of the line that starts at text, and where the next one starts.
int LineAt(const char* text, int length, int start, int* next) {
    // The returned length leaves out the line break, and next steps over one break of either kind.
    // For "ab\r\ncd" from 0 the length is 2 and next is 4. While start is below length, next
    // always moves forward, which ends the callers' loops.
    int end = start;
    while (end < length && text[end] != '\r' && text[end] != '\n') ++end;
    *next = end;
    if (*next < length && text[*next] == '\r') ++*next;
    if (*next < length && text[*next] == '\n' && (*next == end || text[*next - 1] == '\r')) ++*next;
    return end - start;
}

// An empty line is given the height of "a" and width 0, so blank lines keep their space in the
// tip.
int32_t LineHeight(DrawingContext* context, const char* line, int length, int32_t* width) {
    int32_t w = 0, h = 0;
    if (length == 0)
        MeasureText(context, "a", 1, &w, &h);
    else
        MeasureText(context, line, length, &w, &h);
    *width = length == 0 ? 0 : w;
    return h;
}

}  // namespace

int ToolTipState() { return tipState; }

void SetToolTipState(int state) { tipState = state; }

int RegisterToolTipClass(HINSTANCE instance) {
    WindowClassRecord record = {
        kToolTipClassStyle, ToolTipWindowProc, 0, 0, instance, nullptr, nullptr, nullptr, nullptr, kToolTipClassName};
    return RegisterAppWindowClass(&record) != 0;
}

// The window starts with no size and no text; ShowToolTip sizes it on each showing. The handle is
// only returned, and the caller has to store it.
HWND CreateToolTipWindow(HINSTANCE instance, HWND owner) {
    return CreateAppWindow(kToolTipClassName, "", kToolTipStyle, 0, 0, 0, 0, owner, nullptr, instance, nullptr);
}

void MeasureToolTipText(DrawingContext* context, const char* text, int length, SIZE* out) {
    out->cx = 6;
    out->cy = 4;
    int start = 0;
    while (start < length) {
        int next = 0;
        const int n = LineAt(text, length, start, &next);
        int32_t width = 0;
        out->cy += LineHeight(context, text + start, n, &width);
        if (width + 6 > out->cx) out->cx = width + 6;
        start = next;
    }
}

void DrawToolTipText(DrawingContext* context, const RECT* rect, const char* text, int length) {
    int32_t y = 1;
    int start = 0;
    while (start < length) {
        int next = 0;
        const int n = LineAt(text, length, start, &next);
        int32_t width = 0;
        const int32_t height = LineHeight(context, text + start, n, &width);
        // A blank line draws nothing but still moves y on, as in the measuring. A line must be
        // shorter than kToolTipTextSize to leave room for its terminator; the paint handler reads
        // its text into a buffer of that size.
        if (n > 0) {
            char line[kToolTipTextSize];
            StrCopyN(line, text + start, static_cast<size_t>(n));
            line[n] = 0;
            DrawFormattedText(context, 2, y, ETO_CLIPPED, rect, line, n, nullptr, 0);
        }
        y += height;
        start = next;
    }
}

// Needs the text already set in the tip window. The window argument matters only while no pointer
// has been seen; it then gives the corner to place the tip in.
void ShowToolTip(DrawingContext* context, HWND window) {
    HWND tip = TheCommandBarRecord()->tooltipWindow;
    if (tip == nullptr || context == nullptr) return;
    char text[kToolTipTextSize];
    const int length = GetWindowTextNarrow(tip, text, sizeof text);
    FontRecord* old = SetCurrentFont(context, TheInterfaceFonts()->uiFont);
    SIZE size = {};
    MeasureToolTipText(context, text, length, &size);
    POINT at = {};
    if (ThePointerFacts()->pointerSeen) {
        GetLastMousePosition(&at);
        at.x -= 2;
        at.y += 22;
        if (at.x < 0)
            at.x = 2;
        else if (at.x + size.cx > SystemMetric(SM_CXSCREEN))
            at.x = SystemMetric(SM_CXSCREEN) - size.cx - 2;
        // A tip that would pass the bottom edge goes above it instead. On a screen 320 high, a tip
        // 16 high with the pointer at y 300 would start at 322, so it is put at 262.
        if (at.y + size.cy > SystemMetric(SM_CYSCREEN)) at.y = SystemMetric(SM_CYSCREEN) - size.cy - 42;
    } else {
        RECT owner = {};
        WindowRectangle(window, &owner);
        at = {owner.right - size.cx - 4, owner.bottom - size.cy - 4};
    }
    CloseOpenDropDown();
    // This flag and SW_SHOWNA keep the active window active while the tip appears.
    SetWindowPos(tip, nullptr, at.x, at.y, size.cx, size.cy, kNoZOrderNoActivate);
    ShowWindow(tip, SW_SHOWNA);
    UpdateWindow(tip);
    SetCurrentFont(context, old);
    tipState = 1;
}

void ShowToolTipText(HWND window, const char* text) {
    HWND tip = TheCommandBarRecord()->tooltipWindow;
    if (tip == nullptr) return;
    // Must come before ShowToolTip, which takes the size from the window's text.
    SetWindowTextNarrow(tip, text);
    DrawingContext* context = BeginDrawing(nullptr);
    ShowToolTip(context, window);
    if (context != nullptr) EndDrawing(nullptr, context);
}

// The state is only ever lowered here: floor 0 turns 1 into 0 but leaves -1 alone. With release
// set, a running hover capture ends and the hot button is cleared too.
void HideToolTip(int floor, int release) {
    if (floor < tipState) tipState = floor;
    StopToolTipTimer();
    if (HWND tip = TheCommandBarRecord()->tooltipWindow) ShowWindow(tip, SW_HIDE);
    if (release && TheStripPointer().hoverCapture) {
        EndHoverCapture();
        SetStripButtonHot(nullptr, 0);
    }
    PaintPendingWindows(nullptr, 0);
}

void StartToolTipTimer() {
    HWND tip = TheCommandBarRecord()->tooltipWindow;
    if (tip == nullptr) return;
    // Setting the same timer again restarts the delay. The message goes to the tip window, so
    // ToolTipWindowProc does the showing.
    SetTimer(tip, kToolTipTimer, kToolTipDelay, nullptr);
    timerRunning = 1;
}

void StopToolTipTimer() {
    if (!timerRunning) return;
    if (HWND tip = TheCommandBarRecord()->tooltipWindow) KillTimer(tip, kToolTipTimer);
    timerRunning = 0;
}

LRESULT CALLBACK ToolTipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        DrawingContext* context = BeginPaintDrawing(window, &paint);
        if (context != nullptr) {
            char text[kToolTipTextSize];
            const int length = GetWindowTextNarrow(window, text, sizeof text);
            RECT client = {};
            GetClientRect(window, &client);
            BrushRecord* brush = CreateBrushRecordFrom(BS_SOLID, kToolTipColour, nullptr, 0);
            if (brush != nullptr) {
                FillRectangleWith(context, &client, brush);
                FreeBrushRecord(brush);
            }
            if (FontRecord* font = TheInterfaceFonts()->uiFont) {
                FontRecord* old = SetCurrentFont(context, font);
                // Keeps the fill visible behind the letters.
                SetBkMode(paint.hdc, TRANSPARENT);
                DrawToolTipText(context, &client, text, length);
                SetCurrentFont(context, old);
            }
        }
        // Closes the paint even when no context was obtained.
        EndPaintDrawing(window, &paint);
        return 0;
    }
    if (message == WM_TIMER && wParam == kToolTipTimer) {
        DrawingContext* context = BeginDrawing(nullptr);
        ShowToolTip(context, window);
        if (context != nullptr) EndDrawing(nullptr, context);
        // A window timer repeats until it is killed, so this makes it fire once per start.
        StopToolTipTimer();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
