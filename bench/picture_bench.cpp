// Picture files: reading a 4000 x 3000 baseline JPEG, beside Debian's djpeg
// decoding the same file; and drawing a 2-megapixel picture whose prepared
// bitmap is in the picture cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text/strings.h"
#include "bench/bench_pictures.h"
#include "pictures/dib_picture.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_drawing.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_ref.h"
#include "platform/drawing/drawing_context.h"

namespace {

using bench_pictures::DeviceName;
using bench_pictures::MakeJpeg;

const std::string& LargeJpeg() {
    static const std::string path = MakeJpeg(4000, 3000);
    return path;
}

void BM_ReadJpeg4000x3000(benchmark::State& state) {
    const std::string name = DeviceName(LargeJpeg());
    for (auto _ : state) {
        DibPicture* picture = LoadPicture(name.c_str());
        if (!picture) state.SkipWithError("not read");
        FreePicture(picture);
    }
}
BENCHMARK(BM_ReadJpeg4000x3000)->Unit(benchmark::kMillisecond);

// The same file decoded by Debian's djpeg, started for each run (a few milliseconds of it).
void BM_DjpegSameFile(benchmark::State& state) {
    const std::string command = "djpeg -outfile /dev/null " + LargeJpeg() + " 2>/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("djpeg is not installed");
    }
}
BENCHMARK(BM_DjpegSameFile)->Unit(benchmark::kMillisecond);

void BM_DrawCachedPicture(benchmark::State& state) {
    static const std::string host = MakeJpeg(1600, 1250);
    CreateScratchContext();
    DrawingContext* context = CreateMemoryContext(ScratchContext(), 800, 600);
    PictureRef picture{};
    StrCopy(picture.path, DeviceName(host).c_str());
    picture.pixelWidth = 1600;
    picture.pixelHeight = 1250;
    const int32_t width = DeviceLengthToLogicalX(context, 640), height = DeviceLengthToLogicalY(context, 500);
    if (!DrawPicture(context, &picture, 0, 0, width, height)) state.SkipWithError("not drawn");
    for (auto _ : state) DrawPicture(context, &picture, 0, 0, width, height);
    ReleaseCreatedContext(context);
    ClearPictureCache();
    FreeScratchContext();
}
BENCHMARK(BM_DrawCachedPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
