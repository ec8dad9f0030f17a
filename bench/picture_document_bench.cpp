// A native document of 100 pages with a 2-megapixel JPEG on each, shown in a
// window of the headless screen at 100% zoom: opened and its first page
// painted (pictures are decoded when first drawn); every page scrolled into
// view and painted, the process's memory sampled after each (the picture
// cache is bounded); and a page whose picture is cached painted again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "bench/bench_document.h"
#include "bench/bench_pictures.h"
#include "docfile/document_save.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "interchange/rtf_reader/rtf_reader.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/view_painter.h"
#include "pictures/picture_cache.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "views/documents/open_into_view.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

constexpr int kPages = 100;
constexpr int kPictureWidth = 1600, kPictureHeight = 1250;  // 2 megapixels
// A window that shows a whole letter page at 100% zoom.
constexpr int kWidth = 900, kHeight = 1100;
constexpr int kNativeFormat = 0;

// The process's resident memory in MB, or its peak with "VmHWM".
double ResidentMegabytes(const char* field = "VmRSS") {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
    }
    return 0;
}

double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct PictureDocument {
    std::string host, device;
    HWND window = nullptr;
    Document* document = nullptr;
    DocumentView* view = nullptr;

    PictureDocument() {
        setenv("QWK_DISPLAY", "headless", 0);
        setenv("QWK_SCREEN", "900x1100", 0);
        bench_document::OpenProgramResources();
        LoadBuiltinPalette();
        ReserveEmergencyMemory(0);
        if (!LayoutDevice()) SetCurrentPrinter(nullptr);
        host = (std::filesystem::temp_directory_path() / ("qwk-picture-document-" + std::to_string(getpid()) + ".qwd"))
                   .string();
        device = bench_pictures::DeviceName(host);
        WriteNativeFile();
        WindowClassRecord r = {0,       DefWindowProcW,
                               0,       0,
                               nullptr, nullptr,
                               nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                               nullptr, "PictureDocumentBench"};
        RegisterAppWindowClass(&r);
        window = CreateAppWindow("PictureDocumentBench", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                 nullptr, nullptr, nullptr);
        QwkTestRunUntilIdle();
        TheProgramFacts()->frameWindow = window;
        InitScreenMetrics();
        document = CreateDocument(nullptr, 0);
        view = CreateView(window, document);
        view->zoom = kZoomActualSize;
        view->context = BeginDrawing(window);
        PrepareViewDC(view->context, view);
    }

    // The pictures come in as an RTF file would bring them: the JPEG's bytes
    // in hex in a \pict group, a page break after each; the document is then saved
    // in the native format with the pictures inside it.
    void WriteNativeFile() {
        const std::string jpegPath = bench_pictures::MakeJpeg(kPictureWidth, kPictureHeight);
        std::ifstream in(jpegPath, std::ios::binary);
        const std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(jpegPath.c_str());
        // 6 inches wide, in twips, at the picture's proportions.
        const int goalWidth = 8640, goalHeight = goalWidth * kPictureHeight / kPictureWidth;
        static const char kHex[] = "0123456789abcdef";
        std::string hex;
        hex.reserve(jpeg.size() * 2);
        for (unsigned char c : jpeg) {
            hex += kHex[c >> 4];
            hex += kHex[c & 15];
        }
        const std::string picture = "{\\pict\\jpegblip\\picw" + std::to_string(kPictureWidth) + "\\pich" +
                                    std::to_string(kPictureHeight) + "\\picwgoal" + std::to_string(goalWidth) +
                                    "\\pichgoal" + std::to_string(goalHeight) + " " + hex + "}";
        const std::string rtfHost = host + ".rtf";
        {
            std::ofstream rtf(rtfHost, std::ios::binary);
            rtf << "{\\rtf1\\ansi ";
            for (int page = 0; page < kPages; ++page) {
                rtf << "Page " << page + 1 << "\\par " << picture << "\\par ";
                if (page + 1 < kPages) rtf << "\\page ";
            }
            rtf << "}";
        }
        Document* made = CreateDocument(nullptr, 0);
        made->fontContext = LayoutDevice();
        FileStream* stream = OpenStream(bench_pictures::DeviceName(rtfHost).c_str(), "rb");
        const bool read = stream && ReadRtfDocument(made, stream, 0) == 1;
        if (stream) FileClose(stream);
        std::remove(rtfHost.c_str());
        // The layout marks the paragraphs that anchor pictures, as a view would.
        if (!read || !FormatFlowCompletely(made->mainFlow, nullptr) || !SaveDocument(made, device.c_str())) {
            std::fprintf(stderr, "the picture document was not made\n");
            std::abort();
        }
        DestroyDocument(made);
    }

    ~PictureDocument() { std::remove(host.c_str()); }

    // Opens the file into the view as File > Open does and paints the
    // window; the processor seconds of each part are added to the counts
    // (on a busy machine the wall time says little about the parts).
    bool OpenAndShowFirstPage(double* openSeconds = nullptr, double* paintSeconds = nullptr) {
        const double start = ProcessorSeconds();
        if (!OpenIntoView(document, view, device.c_str(), kNativeFormat, 0, 0, 1)) return false;
        const double opened = ProcessorSeconds();
        view->scrollY = 0;
        InvalidateRect(window, nullptr, FALSE);
        PaintViewWindow(document, view);
        const double painted = ProcessorSeconds();
        if (openSeconds) *openSeconds += opened - start;
        if (paintSeconds) *paintSeconds += painted - opened;
        return true;
    }

    void ShowPage(int page) {
        view->scrollY = document->pages[page].pageTop;
        InvalidateRect(window, nullptr, FALSE);
        PaintViewWindow(document, view);
    }
};

PictureDocument& TheDocument() {
    static PictureDocument d;
    return d;
}

int PictureCount(const Document* d) {
    int count = 0;
    for (int i = 0; i < d->objectCount; ++i) count += d->objectList[i]->kind == kObjectPicture;
    return count;
}

void BM_OpenAndShowFirstPage(benchmark::State& state) {
    PictureDocument& d = TheDocument();
    double open = 0, paint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearPictureCache();
        state.ResumeTiming();
        if (!d.OpenAndShowFirstPage(&open, &paint)) state.SkipWithError("not opened");
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_cpu_ms"] = 1000 * open / runs;
    state.counters["first_paint_cpu_ms"] = 1000 * paint / runs;
    state.counters["pictures_read"] = PictureCount(d.document);
    state.counters["cache_slots"] = PictureCacheSlotsInUse();
}
BENCHMARK(BM_OpenAndShowFirstPage)->Unit(benchmark::kMillisecond);

// Every page shown in turn after the layout is complete; the largest
// resident size seen is reported beside the process's peak.
void BM_ScrollThroughAllPages(benchmark::State& state) {
    PictureDocument& d = TheDocument();
    double largest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearPictureCache();
        if (!d.OpenAndShowFirstPage() || !FormatFlowCompletely(d.document->mainFlow, nullptr) ||
            d.document->mainFlow->pageCount < kPages) {
            state.SkipWithError("not opened or not laid out");
            return;
        }
        state.ResumeTiming();
        for (int page = 0; page < d.document->mainFlow->pageCount; ++page) {
            d.ShowPage(page);
            state.PauseTiming();
            largest = std::max(largest, ResidentMegabytes());
            state.ResumeTiming();
        }
    }
    state.counters["pages"] = d.document->mainFlow->pageCount;
    state.counters["rss_max_MB"] = largest;
    state.counters["rss_peak_MB"] = ResidentMegabytes("VmHWM");
    state.counters["cache_slots"] = PictureCacheSlotsInUse();
}
BENCHMARK(BM_ScrollThroughAllPages)->Unit(benchmark::kMillisecond)->Iterations(2);

// A page whose picture was prepared by the paint before is painted again.
void BM_PaintPageWithCachedPicture(benchmark::State& state) {
    PictureDocument& d = TheDocument();
    if (!d.OpenAndShowFirstPage() || !FormatFlowCompletely(d.document->mainFlow, nullptr)) {
        state.SkipWithError("not opened");
        return;
    }
    const int page = kPages / 2;
    d.ShowPage(page);
    for (auto _ : state) d.ShowPage(page);
    state.counters["cache_slots"] = PictureCacheSlotsInUse();
}
BENCHMARK(BM_PaintPageWithCachedPicture)->Unit(benchmark::kMillisecond);

}  // namespace
