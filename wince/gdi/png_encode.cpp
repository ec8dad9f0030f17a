// The imaging library's PNG encoder: a DIB decoded to pixels, written by libpng.
#include "wince/api/error.h"
#include "wince/api/imaging.h"
#include "wince/common/png_write.h"
#include "wince/gdi/objects.h"

namespace wince::gdi {
namespace {

// Packs the caller's function and its context behind the single pointer the encoder passes along.
struct ImageSink {
    IMAGEWRITEPROC write;
    void* context;
};

bool WriteToImageSink(void* context, const unsigned char* data, size_t size) {
    auto* sink = static_cast<ImageSink*>(context);
    // The callback takes a 32-bit size, so a larger block is reported as a failure instead of
    // being cut short.
    return size <= 0xFFFFFFFFu && sink->write(sink->context, data, static_cast<UINT>(size));
}

}  // namespace
}  // namespace wince::gdi

using namespace wince::gdi;

BOOL EncodeDibAsPng(const BITMAPINFO* info, UINT infoSize, const void* bits, UINT bitsSize, IMAGEWRITEPROC write,
                    void* context) {
    // The order of these tests matters: infoSize must cover the header before biSize is read, and
    // only then is the colour table measured.
    if (!info || !bits || !write || infoSize < sizeof(BITMAPINFOHEADER) ||
        info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || DibInfoSize(info->bmiHeader, DIB_RGB_COLORS) > infoSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // Negative heights are negated in 64 bits, since the lowest 32-bit value has no positive
    // counterpart.
    const int64_t height = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
    // DIB rows are padded to 4 bytes: 3 pixels of 24 bits give (72 + 31) / 32 = 3 units, so 12
    // bytes.
    const int64_t stride = ((static_cast<int64_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    if (h.biWidth <= 0 || stride <= 0 || stride * height > bitsSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // This bitmap is never registered and has no handle; it frees its pixels when the function
    // returns.
    Bitmap pixels;
    if (!DecodeDib(info, bits, DIB_RGB_COLORS, nullptr, pixels)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ImageSink sink{write, context};
    return wince::EncodePng(pixels.fb, WriteToImageSink, &sink) ? TRUE : FALSE;
}
