/*
 * Builds a tiny palette DIB in memory, has EncodeDibAsPng turn it into a PNG through a writer
 * callback, and decodes the result with libpng to compare pixels. The callback's context is the
 * string that collects the bytes. The failure test reuses the same DIB and spoils one thing at a
 * time: the sizes, the depth, then the writer.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "wince/api/error.h"
#include "wince/api/imaging.h"

namespace {

// Appends instead of assigning, so the output may arrive in several pieces. The context must point
// to a std::string.
BOOL Append(void* context, const BYTE* data, UINT size) {
    static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(data), size);
    return TRUE;
}

// Ignores its context, which is why the caller can pass nullptr with it.
BOOL Refuse(void*, const BYTE*, UINT) { return FALSE; }

// A 3 x 2 DIB with four palette colours at 4 bits per pixel, bottom row first.
struct PaletteDib {
    // The colour table must follow the header directly, so both share one buffer: 40 + 4 * 4 = 56
    // bytes.
    std::vector<uint8_t> info = std::vector<uint8_t>(sizeof(BITMAPINFOHEADER) + 4 * sizeof(RGBQUAD));
    // Two pixels per byte, high half first: 0x01, 0x20 are indexes 0, 1, 2 and 0x33, 0x10 are 3,
    // 3, 1. Twelve bits of pixels are padded to 4 bytes.
    std::vector<uint8_t> bits = {0x01, 0x20, 0, 0, 0x33, 0x10, 0, 0};  // rows of 4 bytes
    PaletteDib() {
        BITMAPINFOHEADER h{};
        h.biSize = sizeof h;
        h.biWidth = 3;
        // A positive height means the rows are stored bottom-up.
        h.biHeight = 2;
        h.biPlanes = 1;
        h.biBitCount = 4;
        // Without this count a 4-bit DIB would imply 16 table entries, more than the buffer holds.
        h.biClrUsed = 4;
        std::memcpy(info.data(), &h, sizeof h);
        // RGBQUAD is ordered blue, green, red, so the second entry is blue and the last one is
        // 0x302010.
        const RGBQUAD colours[4] = {{0, 0, 0, 0}, {0xFF, 0, 0, 0}, {0, 0xFF, 0, 0}, {0x10, 0x20, 0x30, 0}};
        std::memcpy(info.data() + sizeof h, colours, sizeof colours);
    }
    const BITMAPINFO* header() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// Returns the pixels as 0xRRGGBB, top row first. On failure the result is empty and width and
// height stay as the caller set them.
std::vector<uint32_t> DecodePng(const std::string& data, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return {};
    // Must be set before PNG_IMAGE_SIZE, which depends on it. libpng converts to three bytes per
    // pixel whatever the file stores.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) pixels.push_back(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return pixels;
}

TEST(PngEncode, APaletteBitmapBecomesAPngOfTheSamePixelsTopRowFirst) {
    PaletteDib dib;
    std::string png;
    ASSERT_TRUE(EncodeDibAsPng(dib.header(), static_cast<UINT>(dib.info.size()), dib.bits.data(),
                               static_cast<UINT>(dib.bits.size()), Append, &png));
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = DecodePng(png, &width, &height);
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    // The file's second row is the picture's top row.
    const std::vector<uint32_t> expected = {0x302010, 0x302010, 0x0000FF, 0x000000, 0x0000FF, 0x00FF00};
    // Indexes 3, 3, 1 give 0x302010 twice and then blue; indexes 0, 1, 2 give black, blue and
    // green.
    EXPECT_EQ(pixels, expected);
}

TEST(PngEncode, DibsThatDoNotFitTheirSizesOrAWriterThatRefusesFail) {
    PaletteDib dib;
    std::string png;
    const UINT infoSize = static_cast<UINT>(dib.info.size());
    // Two rows of 4 bytes need 8, so 7 is one byte short.
    EXPECT_FALSE(EncodeDibAsPng(dib.header(), infoSize, dib.bits.data(), 7, Append, &png)) << "rows cut short";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // Four bytes less is one RGBQUAD less: three entries where biClrUsed promises four.
    EXPECT_FALSE(EncodeDibAsPng(dib.header(), infoSize - 4, dib.bits.data(), 8, Append, &png)) << "table cut short";
    EXPECT_TRUE(png.empty()) << "nothing is written for a DIB that is refused";
    // Points into dib.info, so changes made here are seen through dib.header().
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.info.data());
    header->biBitCount = 3;
    EXPECT_FALSE(EncodeDibAsPng(dib.header(), infoSize, dib.bits.data(), 8, Append, &png)) << "no such depth";
    // The depth is put back so that the refusing writer is the one remaining reason to fail.
    header->biBitCount = 4;
    EXPECT_FALSE(EncodeDibAsPng(dib.header(), infoSize, dib.bits.data(), 8, Refuse, nullptr));
}

}  // namespace
