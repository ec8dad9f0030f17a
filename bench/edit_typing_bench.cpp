// Typing into an edit field that holds 100,000 characters of wrapped text:
// each key inserts a character (or takes it back with Backspace, so that
// the paragraph keeps its size), lays out the lines around it again and
// repaints what changed, as the headless screen shows it. For comparison,
// the cost of laying the whole text out once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/control_bench_setup.h"
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/edit/edit_core.h"
#include "platform/drawing/fonts.h"
#include "platform/windows/window_utils.h"
#include "shell/app_record.h"
#include "wince/windows.h"

namespace {

std::string LongText() {
    std::string text;
    // Paragraphs of five sentences, about 370 characters each.
    for (int sentence = 0; text.size() < 100000; sentence++) {
        text += "The quick brown fox jumps over the lazy dog while the typist keeps going. ";
        if (sentence % 5 == 4) text += "\r\n";
    }
    text.resize(100000);
    return text;
}

HWND MakeField() {
    static bool ready = false;
    if (!ready) {
        ready = true;
        PrepareHeadlessDialogFont();
        RegisterEditClass(nullptr);
    }
    HWND field = CreateAppWindow(
        "VLEDIT", "", WS_POPUP | WS_VISIBLE | kEditMultiLine | kEditAutoVScroll | kEditVScrollBar | kEditWantReturn, 0,
        0, 240, 300, nullptr, nullptr, nullptr, nullptr);
    const std::string text = LongText();
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SetFocus(field);
    // The caret in the middle of the text, in view.
    SendMessageW(field, EDM_SETSEL, 0, 0);
    for (int i = 0; i < 40; i++) SendMessageW(field, CTL_KEYDOWN, 0, static_cast<LPARAM>(VK_DOWN) << 16);
    UpdateWindow(field);
    return field;
}

void BM_TypeIntoLongText(benchmark::State& state) {
    HWND field = MakeField();
    bool typed = false;
    for (auto _ : state) {
        SendMessageW(field, WM_CHAR, typed ? '\b' : 'a', 0);
        UpdateWindow(field);
        typed = !typed;
    }
    state.SetItemsProcessed(state.iterations());
    DestroyWindow(field);
}
BENCHMARK(BM_TypeIntoLongText)->Unit(benchmark::kMicrosecond);

void BM_LayOutLongTextWhole(benchmark::State& state) {
    HWND field = MakeField();
    ControlWindowRecord* record = ControlWindowRecordOf(field);
    auto* e = reinterpret_cast<EditCore*>(record->core);
    for (auto _ : state) {
        HostCallScope scope(&record->host);
        LayoutEditLines(&record->host, e, 1);
    }
    DestroyWindow(field);
}
BENCHMARK(BM_LayOutLongTextWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
