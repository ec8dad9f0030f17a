// A full 640 x 480 screen of text: 30 lines of 66 characters (about 2,000
// glyphs) drawn into a screen-sized bitmap, as a repaint of a document view.
#include <benchmark/benchmark.h>

#include <string>

#include "wince/api/gdi.h"

namespace {

void BM_FullScreenOfText(benchmark::State& state) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The negative height puts the top row first in memory.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 640, -480, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old_bm = SelectObject(dc, bm);
    LOGFONTW lf{};
    lf.lfHeight = -13;
    const char16_t face[] = u"Times New Roman";
    // The loop leaves out the final zero, which the cleared structure already holds.
    for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkColor(dc, RGB(255, 255, 255));
    const std::u16string line = u"The quick brown fox jumps over the lazy dog, 0123456789 times ago.";
    for (auto _ : state) {
        for (int row = 0; row < 30; ++row) {
            // Thirty bands of 16 pixels cover the 480 rows. Each is filled with the background
            // before its text, so an iteration paints over the last one instead of adding to it.
            RECT band{0, row * 16, 640, row * 16 + 16};
            ExtTextOutW(dc, 2, row * 16, ETO_OPAQUE | ETO_CLIPPED, &band, line.c_str(), static_cast<UINT>(line.size()),
                        nullptr);
        }
        benchmark::DoNotOptimize(bits);
    }
    // Counts characters: 30 lines of 66 make 1,980 an iteration.
    state.SetItemsProcessed(state.iterations() * 30 * static_cast<int64_t>(line.size()));
    // GDI does not delete a font or bitmap properly while a context holds it, so the old objects
    // go back first.
    SelectObject(dc, old_font);
    DeleteObject(font);
    SelectObject(dc, old_bm);
    DeleteObject(bm);
    DeleteDC(dc);
}
BENCHMARK(BM_FullScreenOfText)->Unit(benchmark::kMillisecond);

}  // namespace
