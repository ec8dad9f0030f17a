// A test window that hosts control cores as a dialog does: it routes the pen
// to the capturing core or the core under the pen, keys and characters to
// the focused core, its timer to the timer's core, paints every core on a
// face-coloured background and records what the cores report (and, with no
// core, the commands its window receives). Also a
// parent window that records what windowed controls send it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/core/control_core.h"
#include "wince/api/types.h"

struct FontRecord;

struct CoreReport {
    ControlCore* core;
    uint32_t code;
    WPARAM wParam;
    LPARAM lParam;
};

// The device in test mode (manual clock, headless screen), a dialog font in
// the interface fonts and the control classes registered. Call once per test.
void PrepareControlTests(uint32_t displayStyle = 1);
FontRecord* TestDialogFont();

class TestControlHost {
public:
    TestControlHost(int x, int y, int width, int height);
    ~TestControlHost();
    TestControlHost(const TestControlHost&) = delete;
    TestControlHost& operator=(const TestControlHost&) = delete;

    ControlCore* Add(uint32_t itemType, const char* text, RECT rect, uint32_t controlId, uint32_t style);
    HWND window() const { return window_; }
    ControlHost* host() { return &host_; }
    ControlCore* focused() const { return focused_; }
    void Focus(ControlCore* core);
    // Screen point of a host client point.
    POINT ScreenPoint(int x, int y) const;
    std::vector<CoreReport>& reports() { return reports_; }
    // What the host answers a core's report (after recording it); 0 without one.
    void SetAnswer(std::function<int(const CoreReport&)> answer) { answer_ = std::move(answer); }
    // WM_COMMAND notification codes reported by a core, in order.
    std::vector<uint32_t> Notifications(const ControlCore* core, uint32_t code = 273) const;
    // Repaints the whole window at once.
    void Repaint();

    static TestControlHost* Of(HWND window);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    static int Callback(ControlHost* host, ControlCore* core, uint32_t code, WPARAM wParam, LPARAM lParam);

private:
    ControlCore* CoreAt(POINT point) const;

    HWND window_ = nullptr;
    ControlHost host_{};
    std::vector<ControlCore*> cores_;
    ControlCore* focused_ = nullptr;
    std::vector<CoreReport> reports_;
    std::function<int(const CoreReport&)> answer_;
};

// A top-level window that records the messages its children send it.
struct ParentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
HWND CreateRecordingParent(int x, int y, int width, int height);
std::vector<ParentMessage>& ParentMessages();
// A child control window of a class, with an 8-bit caption.
HWND CreateControlWindow(const char* className, const char* text, DWORD style, RECT rect, HWND parent, int id);

// Pixel of a window's client area (COLORREF).
uint32_t WindowPixel(HWND window, int x, int y);
// Saves the screen as <test output folder>/<name>.png; returns the path.
std::string SaveTestScreen(const char* name);
