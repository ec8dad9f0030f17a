// Choosing and inserting pictures: the picture-file dialog's preview of a
// 4000 x 3000 JPEG as the file is selected (read, scaled into the preview
// area and framed), and a 2-megapixel picture made into an object on the
// first page of a few pages of text, with the page laid out again around it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "bench/bench_document.h"
#include "bench/bench_pictures.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "layout/formatter/format_queue.h"
#include "objects/dialogs/picture_file_dialog.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/picture_objects.h"
#include "objects/model/object_placement.h"
#include "pictures/picture_cache.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "views/window/view_context.h"

namespace {

using bench_pictures::DeviceName;
using bench_pictures::MakeJpeg;

constexpr size_t kTextBytes = 12000;  // a few pages
// The preview area of the dialog on the 640x480 screen, in pixels.
constexpr int32_t kPreviewWidth = 117, kPreviewHeight = 130;

void BM_PreviewJpeg4000x3000(benchmark::State& state) {
    static const std::string host = MakeJpeg(4000, 3000);
    const std::string name = DeviceName(host);
    CreateScratchContext();
    DrawingContext* context = CreateMemoryContext(ScratchContext(), kPreviewWidth, kPreviewHeight);
    const RECT area = {0, 0, DeviceLengthToLogicalX(context, kPreviewWidth),
                       DeviceLengthToLogicalY(context, kPreviewHeight)};
    for (auto _ : state) {
        // Each selection is a file not seen before: nothing is cached.
        ClearPictureCache();
        PictureRef preview{};
        preview.flags = kPictureOwnColours;
        StrCopy(preview.path, name.c_str());
        if (IsNoPreviewName(preview.path) || LoadPictureData(nullptr, &preview) != 0) state.SkipWithError("not read");
        DrawPicturePreview(context, &area, &preview);
        if (preview.flags & kPictureUnavailable) state.SkipWithError("not drawn");
    }
    ReleaseCreatedContext(context);
    FreeScratchContext();
    ClearPictureCache();
}
BENCHMARK(BM_PreviewJpeg4000x3000)->Unit(benchmark::kMillisecond);

void BM_InsertPictureAndLayOutPage(benchmark::State& state) {
    static const std::string host = MakeJpeg(1633, 1225);  // 2.0 megapixels
    ReserveEmergencyMemory(0);
    size_t characters = 0;
    Document* document = bench_document::BuildDocument(kTextBytes, &characters);
    InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
    FormatFlowCompletely(document->mainFlow, nullptr);
    InitScreenMetrics();
    const std::string name = DeviceName(host);
    for (auto _ : state) {
        PictureRef picture{};
        picture.kind = kPictureKindFile;
        StrCopy(picture.path, name.c_str());
        if (LoadPictureData(nullptr, &picture) != 0) state.SkipWithError("not read");
        int32_t rect[4] = {1440, 1440, 1440 + 4800, 1440 + 4800};
        FitPictureRectangle(&picture, 0, rect);
        const int32_t placed[4] = {rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]};
        PictureObject* object = CreatePictureObject(document, &picture, placed, 0, 120, 0);
        if (!object || !LinkObjectToPage(document, object, nullptr, 0, 0)) state.SkipWithError("not placed");
        InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(document->mainFlow, nullptr);
        state.PauseTiming();
        DestroyObject(document, object);
        state.ResumeTiming();
    }
    state.counters["pages"] = document->mainFlow->pageCount;
}
BENCHMARK(BM_InsertPictureAndLayOutPage)->Unit(benchmark::kMillisecond);

}  // namespace
