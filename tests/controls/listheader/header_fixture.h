// A list header window in a parent that records what the header reports and
// answers its notifications as a test asks.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/listheader/header_pen_mode.h"
#include "controls/listheader/list_header_core.h"
#include "controls/listheader/list_header_window.h"
#include "platform/windows/window_utils.h"
#include "tests/support/control_host.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

// One message the parent received. The message field tells the two kinds apart: a CTL_NOTIFY entry
// copies the notify record, while a WM_DELETEITEM entry has code 0 and carries the item data,
// narrowed to 32 bits, in value.
struct HeaderReport {
    UINT message;
    int32_t code;    // notification code; WM_DELETEITEM: 0
    int32_t column;  // column index
    int32_t value;   // button, width change, or the dropped item data
    bool hasRecord;
};

// A test acts on header_, the header sends its messages to parent_, and ParentProc files them in
// Reports() for the test to read. Both lists are static because a window procedure has no fixture
// object to reach, so they outlive a test and SetUp has to empty them.
class HeaderFixture : public ::testing::Test {
protected:
    static std::vector<HeaderReport>& Reports() {
        static std::vector<HeaderReport> reports;
        return reports;
    }
    // Maps a notification code to the result ParentProc returns for it. An entry stays in force
    // for later notifications of that code until the test clears it; a code without an entry is
    // answered with 0.
    static std::map<int32_t, int>& Answers() {
        static std::map<int32_t, int> answers;
        return answers;
    }
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == CTL_NOTIFY) {
            const auto* n = reinterpret_cast<const HeaderNotifyRecord*>(lParam);
            // Recorded before the answer is looked up, so a notification the test refuses still
            // shows up in Codes().
            Reports().push_back(HeaderReport{message, n->code, n->column, n->value, n->record != nullptr});
            auto it = Answers().find(n->code);
            return it == Answers().end() ? 0 : it->second;
        }
        if (message == WM_DELETEITEM) {
            const auto* d = reinterpret_cast<const HeaderDeleteItemRecord*>(lParam);
            Reports().push_back(HeaderReport{message, 0, d->column, static_cast<int32_t>(d->itemData), true});
            return 1;
        }
        // BeginPaint validates the update region. Without the pair the parent would keep getting
        // WM_PAINT and the message queue would not run dry.
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void SetUp() override {
        // displayStyle_ is read here, so a derived fixture has to set it in its constructor; a
        // change in the test body comes too late.
        PrepareControlTests(displayStyle_);
        // The class stays registered for the whole process while each test gets a new fixture,
        // hence a static flag and not a member.
        static bool registered = false;
        if (!registered) {
            registered = true;
            WindowClassRecord parent = {0,       ParentProc, 0,       0,       nullptr,
                                        nullptr, nullptr,    nullptr, nullptr, "HeaderTestParent"};
            RegisterAppWindowClass(&parent);
        }
        Reports().clear();
        Answers().clear();
        parent_ = CreateAppWindow("HeaderTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 120, nullptr, nullptr,
                                  nullptr, nullptr);
    }
    void TearDown() override {
        while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD)) DestroyWindow(top);
        QwkTestRunUntilIdle();
        // The pen mode record is shared by the tests, so a value set in one would otherwise carry
        // over to the next.
        TheHeaderPenMode()->headerPenMode = 0;
    }

    // A header at (x, y) of the parent with columns of the given widths and captions.
    HWND Make(uint32_t style, const std::vector<int32_t>& widths, int x = 0, int y = 0, int width = 300,
              int height = 20) {
        // Replaces header_ without destroying the header it named before. A test that calls Make
        // in a loop destroys the old one itself.
        header_ = CreateControlWindow("VLLISTHEAD", "", style, RECT{x, y, x + width, y + height}, parent_, 16);
        for (int32_t w : widths) Insert(-1, w, nullptr);
        // Drops whatever creation and the inserts reported, so that a test sees just the reports
        // its own actions cause.
        Reports().clear();
        return header_;
    }
    // Window long 0 holds the control's record, and the record leads to the core. The pointer is
    // good only while header_ exists.
    ListHeaderCore* Core() const {
        return AsHeader(reinterpret_cast<ControlWindowRecord*>(GetWindowLongW(header_, 0))->core);
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(header_, message, wParam, lParam);
    }
    int Insert(int32_t index, int32_t width, const char* text, uint32_t extraMask = 0, uint16_t format = 0) {
        HeaderColumn c = {};
        // Null text or a format of 0 leaves its mask bit out, so this helper cannot set a format
        // of 0 explicitly.
        c.mask = LHC_WIDTH | extraMask | (text ? LHC_TEXT : 0) | (format ? LHC_FORMAT : 0);
        c.width = width;
        c.text = const_cast<char*>(text);
        c.format = format;
        return static_cast<int>(Send(LHM_INSERTCOLUMN, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c)));
    }
    std::vector<int32_t> Widths() const {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < Core()->columnCount; i++) out.push_back(Core()->columns[i].width);
        return out;
    }
    std::string Caption(int32_t index) {
        // The question mark remains if the header writes nothing, which keeps a failed read apart
        // from an empty caption.
        char buffer[64] = "?";
        HeaderColumn c = {};
        c.mask = LHC_TEXT;
        c.text = buffer;
        c.textMax = sizeof buffer;
        Send(LHM_GETCOLUMN, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c));
        return buffer;
    }
    // Pen stroke parts: the hit test and press in screen pixels, moves and
    // release in the header's client pixels.
    int32_t HitAt(int x, int y = 10) {
        POINT p{x, y};
        ClientToScreen(header_, &p);
        return static_cast<int32_t>(Send(LHM_PENHITTEST, 0, PenParam(p.x, p.y)));
    }
    void PressAt(int x, int y = 10) {
        // The press message carries the hit code in wParam, so the hit test has to run first, at
        // the same point.
        int32_t code = HitAt(x, y);
        POINT p{x, y};
        ClientToScreen(header_, &p);
        Send(LHM_PENDOWN, static_cast<WPARAM>(code), PenParam(p.x, p.y));
    }
    void MoveTo(int x, int y = 10) { Send(WM_MOUSEMOVE, 0, PenParam(x, y)); }
    void ReleaseAt(int x, int y = 10) { Send(WM_LBUTTONUP, 0, PenParam(x, y)); }
    // Leaves out WM_DELETEITEM entries and keeps the order in which the notifications arrived.
    std::vector<int32_t> Codes() const {
        std::vector<int32_t> out;
        for (const HeaderReport& r : Reports())
            if (r.message == CTL_NOTIFY) out.push_back(r.code);
        return out;
    }
    // Returns the earliest notification with this code, or null if there was none. The pointer
    // leads into the Reports() vector, so a further report or a clear may invalidate it.
    const HeaderReport* Find(int32_t code) const {
        for (const HeaderReport& r : Reports())
            if (r.message == CTL_NOTIFY && r.code == code) return &r;
        return nullptr;
    }

    uint32_t displayStyle_ = 1;
    HWND parent_ = nullptr;
    HWND header_ = nullptr;
};
