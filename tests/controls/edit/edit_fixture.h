// Edit fields as cores of a test host, driven by injected keys and pen.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/system/clipboard_streams.h"
#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "tests/support/control_host.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareControlTests(1);
        host_ = std::make_unique<TestControlHost>(0, 0, 300, 240);
    }
    // The clipboard outlives a test, so it is emptied here. The host goes before the loop, which
    // then destroys whatever top-level windows are left.
    void TearDown() override {
        if (OpenClipboardForApp()) {
            EmptyClipboardForApp();
            CloseClipboardForApp();
        }
        host_.reset();
        while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD)) DestroyWindow(top);
        QwkTestRunUntilIdle();
    }
    // The cast relies on head, the part the host knows, being the first member of EditCore. All
    // fields get the id 40, so they are told apart by their core pointer.
    EditCore* Add(uint32_t style, RECT rect = RECT{10, 10, 210, 30}, const char* text = nullptr) {
        auto* e = reinterpret_cast<EditCore*>(host_->Add(kItemEdit, text, rect, 40, style));
        return e;
    }
    // Clearing the reports comes last, so the test does not see notes caused by setting the text
    // or the focus.
    EditCore* Focused(uint32_t style, const char* text = "", RECT rect = RECT{10, 10, 210, 30}) {
        EditCore* e = Add(style, rect);
        Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        host_->Focus(&e->head);
        host_->reports().clear();
        return e;
    }
    int Send(EditCore* e, uint32_t message, WPARAM w = 0, LPARAM l = 0) {
        return SendToCore(host_->host(), &e->head, message, w, l);
    }
    // Takes the length from the core instead of looking for a NUL.
    std::string Text(EditCore* e) { return std::string(e->text, e->length); }
    // Injected input is only queued; the idle run lets the field handle it before the test reads
    // the result.
    void Type(const char16_t* text) {
        QwkTestText(text);
        QwkTestRunUntilIdle();
    }
    void Key(BYTE vk, UINT modifiers = 0) {
        QwkTestKey(vk, modifiers);
        QwkTestRunUntilIdle();
    }
    // Takes x and y in host coordinates, the same ones the field rectangles use, and converts them
    // because the pen works in screen coordinates.
    void Pen(void (*action)(int, int), int x, int y) {
        POINT p = host_->ScreenPoint(x, y);
        action(p.x, p.y);
        QwkTestRunUntilIdle();
    }
    std::vector<uint32_t> Notes(EditCore* e) { return host_->Notifications(&e->head); }
    bool Noted(EditCore* e, uint32_t code) {
        for (uint32_t n : Notes(e))
            if (n == code) return true;
        return false;
    }
    // Returns a copy, so the line starts can still be compared after a new layout has replaced
    // them.
    std::vector<int32_t> Lines(EditCore* e) {
        return std::vector<int32_t>(e->lineStarts, e->lineStarts + e->lineCount);
    }
    std::unique_ptr<TestControlHost> host_;
};
