// A list of 10,000 items (the font list of a large system, a folder of
// documents) in a "VLLISTBOX" window on the headless screen: filling it in a
// batch, the sort when painting is switched on again, type-ahead searches,
// filling a sorted list item by item, and scrolling by a page with the area
// it repaints.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/control_bench_setup.h"
#include "controls/core/control_core.h"
#include "controls/core/control_window.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_box_window.h"
#include "platform/drawing/fonts.h"
#include "platform/windows/window_utils.h"
#include "shell/app_record.h"
#include "wince/windows.h"

namespace {

constexpr int kItems = 10000;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Names in no order, with shared beginnings, as file and font names have.
std::vector<std::string> ItemTexts() {
    static const char* const kStems[] = {"Letter",  "report", "Invoice", "notes",   "Budget",
                                         "minutes", "Agenda", "draft",   "Summary", "plan"};
    std::vector<std::string> texts;
    uint32_t seed = 12345;
    char text[64];
    for (int i = 0; i < kItems; i++) {
        seed = seed * 1103515245u + 12345u;
        std::snprintf(text, sizeof text, "%s %05u.qwk", kStems[(seed >> 16) % 10], (seed >> 8) % 100000u);
        texts.emplace_back(text);
    }
    return texts;
}

HWND MakeList(uint32_t style) {
    static bool ready = false;
    if (!ready) {
        ready = true;
        PrepareHeadlessDialogFont();
        RegisterListBoxClass(nullptr);
    }
    HWND list = CreateAppWindow("VLLISTBOX", "", WS_POPUP | WS_VISIBLE | kListVScroll | kListBorder | style, 0, 0, 240,
                                300, nullptr, nullptr, nullptr, nullptr);
    SetFocus(list);
    UpdateWindow(list);
    return list;
}

void Fill(HWND list, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) SendMessageW(list, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(t.c_str()));
}

ListBoxCore* CoreOf(HWND list) { return AsList(ControlWindowRecordOf(list)->core); }

// Filling with painting off, sorting when it comes on, then a type-ahead
// search for each letter of the stems: the whole of what the list does
// when a dialog shows 10,000 names and the user types.
void BM_FillSortAndTypeAhead(benchmark::State& state) {
    const std::vector<std::string> texts = ItemTexts();
    double fillMs = 0, sortMs = 0, searchMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HWND list = MakeList(kListSorted);
        state.ResumeTiming();
        auto t0 = Now();
        SendMessageW(list, LBM_SETREDRAW, 0, 0);
        Fill(list, texts);
        auto t1 = Now();
        SendMessageW(list, LBM_SETREDRAW, 1, 0);
        auto t2 = Now();
        for (const char* c = "LrInBmAdSpl"; *c; c++) SendMessageW(list, WM_CHAR, static_cast<WPARAM>(*c), 0);
        auto t3 = Now();
        fillMs += (t1 - t0) * 1000;
        sortMs += (t2 - t1) * 1000;
        searchMs += (t3 - t2) * 1000;
        state.PauseTiming();
        if (CoreOf(list)->itemCount != kItems) state.SkipWithError("the list lost items");
        DestroyWindow(list);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fill_ms"] = fillMs / n;
    state.counters["sort_and_repaint_ms"] = sortMs / n;
    state.counters["11_typeaheads_ms"] = searchMs / n;
}
BENCHMARK(BM_FillSortAndTypeAhead)->Unit(benchmark::kMillisecond);

// A sorted list filled one item at a time with painting on: each insertion
// finds its place and keeps the scroll bar in step.
void BM_FillSortedItemByItem(benchmark::State& state) {
    const std::vector<std::string> texts = ItemTexts();
    for (auto _ : state) {
        state.PauseTiming();
        HWND list = MakeList(kListSorted);
        state.ResumeTiming();
        Fill(list, texts);
        UpdateWindow(list);
        state.PauseTiming();
        DestroyWindow(list);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillSortedItemByItem)->Unit(benchmark::kMillisecond);

// One type-ahead search over the whole list (the letter is found near the end).
void BM_TypeAheadSearch(benchmark::State& state) {
    HWND list = MakeList(kListSorted);
    SendMessageW(list, LBM_SETREDRAW, 0, 0);
    Fill(list, ItemTexts());
    SendMessageW(list, LBM_SETREDRAW, 1, 0);
    bool toggle = false;
    for (auto _ : state) {
        SendMessageW(list, WM_CHAR, toggle ? 'p' : 'A', 0);
        toggle = !toggle;
    }
    DestroyWindow(list);
}
BENCHMARK(BM_TypeAheadSearch)->Unit(benchmark::kMicrosecond);

// Scrolling by a page moves what is on screen and repaints the uncovered
// rows only; also a scroll by three rows. The counters give the repainted
// share of the item area.
void ScrollBy(benchmark::State& state, int32_t amount, int mode) {
    HWND list = MakeList(0);
    SendMessageW(list, LBM_SETREDRAW, 0, 0);
    Fill(list, ItemTexts());
    SendMessageW(list, LBM_SETREDRAW, 1, 0);
    UpdateWindow(list);
    ControlWindowRecord* record = ControlWindowRecordOf(list);
    ListBoxCore* core = AsList(record->core);
    double repainted = 0;
    for (auto _ : state) {
        if (core->topIndex > kItems - 200) {
            state.PauseTiming();
            SendMessageW(list, LBM_SETTOPINDEX, 0, 0);
            UpdateWindow(list);
            state.ResumeTiming();
        }
        {
            HostCallScope scope(&record->host);
            ScrollListRows(&record->host, core, amount, mode, 0);
        }
        RECT update{};
        GetUpdateRect(list, &update, FALSE);
        repainted += (update.bottom - update.top) * 1.0 / InnerHeight(core);
        UpdateWindow(list);
    }
    state.counters["repainted_share"] = repainted / static_cast<double>(state.iterations());
    state.counters["rows_per_page"] = ListRowsThatFit(core);
    DestroyWindow(list);
}
void BM_ScrollByPage(benchmark::State& state) { ScrollBy(state, 1, 1); }
void BM_ScrollByThreeRows(benchmark::State& state) { ScrollBy(state, 3, 0); }
BENCHMARK(BM_ScrollByPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollByThreeRows)->Unit(benchmark::kMicrosecond);

}  // namespace
