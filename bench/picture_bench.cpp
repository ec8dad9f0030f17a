// Picture files: reading a 4000 x 3000 baseline JPEG, beside Debian's djpeg
// decoding the same file; and drawing a 2-megapixel picture whose prepared
// bitmap is in the picture cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "base/text/strings.h"
#include "pictures/dib_picture.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_drawing.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_ref.h"
#include "platform/drawing/drawing_context.h"

namespace {

// The device's name of a host path.
std::string DeviceName(const std::string& host) {
    std::string name = host;
    for (char& c : name) c = c == '/' ? '\\' : c;
    return name;
}

// A JPEG of the size with smooth colours, written once per run.
std::string MakeJpeg(int32_t width, int32_t height) {
    const std::string host = (std::filesystem::temp_directory_path() /
                              ("qwk-bench-" + std::to_string(getpid()) + "-" + std::to_string(width) + ".jpg"))
                                 .string();
    DibPicture picture;
    InitImageHeader(&picture);
    SetPictureSize(&picture, width, height, 24, 0);
    AllocPictureBits(&picture);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = PictureRow(&picture, y);
        for (int32_t x = 0; x < width; ++x) {
            row[3 * x] = static_cast<uint8_t>(x * 255 / width);
            row[3 * x + 1] = static_cast<uint8_t>(y * 255 / height);
            row[3 * x + 2] = static_cast<uint8_t>((x ^ y) & 0xFF);
        }
    }
    ImageForExtension(DeviceName(host).c_str(), "jpg", &picture);
    FreeFilterBits(&picture);
    return host;
}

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
