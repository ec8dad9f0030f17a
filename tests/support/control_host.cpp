/*
 * Hosts windowless control cores in a real window, and control windows under a parent that records
 * what they send. TestControlHost turns window messages into core messages, picking the target by
 * mouse capture, position, focus or timer, and keeps each report a core makes through Callback.
 * PrepareControlTests must run first, since the window classes and the dialog font come from it.
 * The recording parents share one message list, which is emptied whenever a new parent is created.
 */
#include "tests/support/control_host.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/memory/pool.h"
#include "controls/button/button_core.h"
#include "controls/combobox/combo_box_window.h"
#include "controls/core/control_look.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/edit/edit_core.h"
#include "controls/listbox/list_box_window.h"
#include "controls/listheader/list_header_window.h"
#include "controls/scrollbar/scroll_bar_core.h"
#include "controls/spin/spin_window.h"
#include "controls/static/static_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {
constexpr char kHostClass[] = "TestControlHost";
constexpr char kParentClass[] = "TestControlParent";

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The host is not yet known while the window is being created and no longer known once the
    // destructor has cleared it; such messages get the default handling.
    if (TestControlHost* host = TestControlHost::Of(window)) return host->Handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recording does not consume the message: it still goes on to the default procedure below.
    if (message == WM_COMMAND || message == WM_HSCROLL || message == WM_VSCROLL || message >= WM_USER)
        ParentMessages().push_back(ParentMessage{message, wParam, lParam});
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        DrawingContext* context = BeginPaintDrawing(window, &paint);
        // Without a context there is nothing to paint and nothing to end.
        if (context) {
            RECT client;
            GetClientRect(window, &client);
            PaintDialogBackground(context, &client);
            EndPaintDrawing(window, &paint);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

uint32_t ModifiersNow() {
    uint32_t modifiers = 0;
    // The high bit of GetKeyState means the key is down; the low bit is only its toggle state.
    if (GetKeyState(VK_SHIFT) & 0x8000) modifiers |= 0x100;
    if (GetKeyState(VK_CONTROL) & 0x8000) modifiers |= 0x200;
    if (GetKeyState(VK_MENU) & 0x8000) modifiers |= 0x400;
    return modifiers;
}
}  // namespace

FontRecord* TestDialogFont() {
    // Made on the first call and then shared, so all tests measure and draw with the same record.
    static FontRecord* font = [] {
        FontSpec spec = {};
        spec.height = 13;
        spec.attributes = 4;
        spec.spacing = 50;
        spec.width = 50;
        strcpy(spec.faceName, "Tahoma");
        return CreateFontRecord(nullptr, &spec);
    }();
    return font;
}

// The clock, display flags, cursor and font are set on every call, so a test can change
// displayStyle; the classes and list icons are set up only once per process.
void PrepareControlTests(uint32_t displayStyle) {
    static bool registered = false;
    QwkTestUseManualClock(TRUE);
    TheDisplayFacts()->displayFlags = displayStyle;
    TheControlLook()->dialogCursor = kArrowCursor;
    CreateStockFontRecord();
    TheInterfaceFonts()->dialogFont = TestDialogFont();
    if (registered) return;
    registered = true;
    // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK, which Handle passes on to the cores.
    WindowClassRecord host = {
        CS_DBLCLKS, HostProc, 0,         8, nullptr, nullptr, LoadAppCursor(nullptr, kArrowCursor),
        nullptr,    nullptr,  kHostClass};
    RegisterAppWindowClass(&host);
    WindowClassRecord parent = {
        0, ParentProc, 0, 0, nullptr, nullptr, LoadAppCursor(nullptr, kArrowCursor), nullptr, nullptr, kParentClass};
    RegisterAppWindowClass(&parent);
    RegisterButtonClass(nullptr);
    RegisterStaticClass(nullptr);
    RegisterScrollBarClass(nullptr);
    RegisterEditClass(nullptr);
    RegisterSpinClass(nullptr);
    RegisterListBoxClass(nullptr);
    RegisterListHeaderClass(nullptr);
    LoadListIcons();
    // Freed before the device's object table goes at exit, as the program frees them at shut-down.
    std::atexit(FreeListIcons);
    RegisterComboBoxClasses(nullptr);
}

TestControlHost::TestControlHost(int x, int y, int width, int height) {
    // The pool and owner are in place before any core can be made: cores are created on this host
    // and Callback finds its object through owner.
    host_.pool = CreatePool(1, 1, 4000, 0);
    host_.owner = this;
    window_ =
        CreateAppWindow(kHostClass, "", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
    host_.window = window_;
    // From here on HostProc reaches this object. It precedes SetFocus and the message run, so the
    // first paint already goes through Handle.
    SetWindowLongW(window_, 0, reinterpret_cast<LONG_PTR>(this));
    SetFocus(window_);
    QwkTestRunUntilIdle();
}

TestControlHost::~TestControlHost() {
    // The cores hear WM_DESTROY while their window and pool still exist, as they may use both to
    // clean up.
    for (ControlCore* core : cores_) SendToCore(&host_, core, WM_DESTROY, 0, 0);
    DestroyHostAuxWindow(&host_);
    // Cut off before DestroyWindow, whose messages would otherwise reach an object that is being
    // destroyed.
    SetWindowLongW(window_, 0, 0);
    DestroyWindow(window_);
    FreePool(host_.pool);
    QwkTestRunUntilIdle();
}

TestControlHost* TestControlHost::Of(HWND window) {
    return reinterpret_cast<TestControlHost*>(GetWindowLongW(window, 0));
}

// The order of adding matters: later cores are painted over earlier ones and are hit first. A core
// that could not be created is returned as NULL and not listed.
ControlCore* TestControlHost::Add(uint32_t itemType, const char* text, RECT rect, uint32_t controlId, uint32_t style) {
    ControlCore* core = CreateControlCore(&host_, text, &rect, controlId, style, itemType, nullptr, Callback);
    if (core) {
        cores_.push_back(core);
        InvalidateRect(window_, &core->rect, TRUE);
    }
    return core;
}

void TestControlHost::Focus(ControlCore* core) {
    // Focusing the same core again sends nothing, so tests see no false loss and gain of focus.
    if (core == focused_) return;
    ControlCore* old = focused_;
    // Changed before the messages go out, so a core that asks for the focus while handling them is
    // compared with the new holder. NULL leaves no core focused.
    focused_ = core;
    if (old) SendToCore(&host_, old, WM_KILLFOCUS, 0, 0);
    if (core) SendToCore(&host_, core, WM_SETFOCUS, 0, 0);
}

POINT TestControlHost::ScreenPoint(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(window_, &p);
    return p;
}

// For WM_COMMAND the notification is the upper half of wParam, so 0x0003000C yields 3; for other
// codes the whole wParam is returned. Results are in the order of arrival.
std::vector<uint32_t> TestControlHost::Notifications(const ControlCore* core, uint32_t code) const {
    std::vector<uint32_t> out;
    for (const CoreReport& r : reports_)
        if (r.core == core && r.code == code) out.push_back(code == WM_COMMAND ? (r.wParam >> 16) & 0xFFFF : r.wParam);
    return out;
}

void TestControlHost::Repaint() {
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
}

ControlCore* TestControlHost::CoreAt(POINT point) const {
    // Searched backwards, so the core painted last wins where two overlap. Group boxes are passed
    // over, since they enclose other controls and would catch their clicks.
    for (auto it = cores_.rbegin(); it != cores_.rend(); ++it)
        if ((*it)->itemType != kItemGroupBox && PtInRect(&(*it)->rect, point)) return *it;
    return nullptr;
}

int TestControlHost::Callback(ControlHost* host, ControlCore* core, uint32_t code, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<TestControlHost*>(host->owner);
    // Recorded before the focus moves, so reports caused by the move come after the request that
    // led to it.
    self->reports_.push_back(CoreReport{core, code, wParam, lParam});
    if (code == CTL_FOCUSREQUEST) self->Focus(core);
    return self->answer_ ? self->answer_(self->reports_.back()) : 0;
}

LRESULT TestControlHost::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            DrawingContext* context = BeginPaintDrawing(window_, &paint);
            if (!context) return 0;
            RECT client;
            GetClientRect(window_, &client);
            PaintDialogBackground(context, &client);
            // Lets the dialog background painted above show through behind the controls' text.
            SetContextBackColour(context, kTransparentColour);
            for (ControlCore* core : cores_)
                SendToCore(&host_, core, WM_PAINT, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(&paint));
            EndPaintDrawing(window_, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claims the erasing is done, because WM_PAINT covers the whole client area itself.
            return 1;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK: {
            // A core holding the capture gets the mouse even outside its rectangle, so a drag or a
            // release beyond its edge still reaches it.
            ControlCore* core = host_.captureCore ? host_.captureCore : CoreAt(PenPoint(lParam));
            if (!core) return 0;
            // Static cores see the mouse move but get no clicks.
            if (message != WM_MOUSEMOVE && core->itemType == kItemStatic) return 0;
            // Only the press is replaced for a disabled core; its moves, releases and double
            // clicks go through unchanged.
            if (message == WM_LBUTTONDOWN && IsCoreDisabled(core)) message = CTL_DISABLEDPRESS;
            return SendToCore(&host_, core, message, wParam, lParam);
        }
        case WM_TIMER:
            // Ticks with another id, or without a core waiting for them, are dropped.
            if (host_.timerCore && wParam == host_.timerId) SendToCore(&host_, host_.timerCore, WM_TIMER, wParam, 0);
            return 0;
        case WM_KEYDOWN:
            // The key and its modifiers travel in the upper half of lParam: Shift+Tab is 0x09 with
            // 0x100, so 0x109, sent as 0x01090000. Without a focused core the key is lost.
            if (focused_)
                SendToCore(&host_, focused_, CTL_KEYDOWN, 0,
                           static_cast<LPARAM>(((wParam & 0xFF) | ModifiersNow()) << 16));
            return 0;
        case WM_CHAR:
            if (focused_) SendToCore(&host_, focused_, WM_CHAR, wParam, lParam);
            return 0;
        case WM_COMMAND:
            // Commands sent to the window itself come from no core, so they are kept with a null
            // one.
            reports_.push_back(CoreReport{nullptr, message, wParam, lParam});
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

HWND CreateRecordingParent(int x, int y, int width, int height) {
    // Emptied before the window exists, so messages sent during its creation are kept while those
    // of earlier parents are gone.
    ParentMessages().clear();
    return CreateAppWindow(kParentClass, "", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr, nullptr,
                           nullptr);
}

std::vector<ParentMessage>& ParentMessages() {
    // Held inside the function, so it is constructed on first use, whichever caller comes first.
    static std::vector<ParentMessage> messages;
    return messages;
}

HWND CreateControlWindow(const char* className, const char* text, DWORD style, RECT rect, HWND parent, int id) {
    // A child window has no menu, so Windows takes its id in the menu argument. The rectangle is
    // in the parent's client coordinates and is turned into a position and size here.
    return CreateAppWindow(className, text, style | WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr,
                           nullptr);
}

uint32_t WindowPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    // The colour is a COLORREF with red in the lowest byte, so pure red is 0x0000FF. The point is
    // in client coordinates.
    uint32_t pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return pixel;
}

std::string SaveTestScreen(const char* name) {
    // Without the variable, pictures go to test-output below the current folder. The folder is
    // made when missing, and an existing one is no error.
    const char* folder = getenv("QWK_TEST_OUTPUT");
    std::filesystem::path dir = folder ? folder : "test-output";
    std::filesystem::create_directories(dir);
    std::string path = (dir / (std::string(name) + ".png")).string();
    QwkTestSaveScreen(path.c_str());
    return path;
}
