/*
 * Decodes PNG files into rows of 0x00RRGGBB pixels and works on those arrays. A comparison either
 * replaces the reference and reports success, or walks both images together and counts misses
 * separately for the exact area and for the rest. An empty string means a match; any other result
 * is the message for the failing test. Cropping and area reading share the same clipping, so the
 * sizes they work out agree.
 */
#include "tests/support/device/reference_image.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "wince/common/png_write.h"

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

bool ReadPng(const std::string& path, Image& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Four bytes in the order B, G, R, A read as one little-endian uint32_t give 0xAARRGGBB, so
    // clearing the top byte below leaves the 0x00RRGGBB layout the other functions expect.
    image.format = PNG_FORMAT_BGRA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    for (uint32_t& p : out.pixels) p &= 0xFFFFFF;
    return true;
}

// Takes the largest difference of the three channels, not their sum: 0x102030 against 0x10283C
// differs by 0, 8 and 12, so the result is 12.
int ChannelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        if (d > most) most = d;
    }
    return most;
}

std::vector<uint32_t> AreaOf(const Image& image, const RECT& area) {
    std::vector<uint32_t> pixels;
    for (int y = std::max<int>(area.top, 0); y < area.bottom && y < image.height; ++y) {
        for (int x = std::max<int>(area.left, 0); x < area.right && x < image.width; ++x)
            pixels.push_back(image.pixels[static_cast<size_t>(y) * image.width + x]);
    }
    return pixels;
}

// Right and bottom are exclusive, so the default exact area {0, 0, 0, 0} holds no pixel and the
// tolerance then applies to the whole image.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

std::string CompareWithReference(const std::string& actualPng, const std::string& name, const ImageTolerance& tolerance,
                                 const RECT& exactArea) {
    const std::filesystem::path reference =
        std::filesystem::path(QWK_SOURCE_DIR) / "tests" / "data" / "screenshots" / (name + ".png");
    const char* update = std::getenv("QWK_UPDATE_REFERENCES");
    // Unset, empty or starting with 0 means compare; any other value overwrites the reference and
    // returns before anything is compared.
    if (update && *update && *update != '0') {
        std::filesystem::create_directories(reference.parent_path());
        std::filesystem::copy_file(actualPng, reference, std::filesystem::copy_options::overwrite_existing);
        return std::string();
    }
    Image actual, expected;
    if (!ReadPng(actualPng, actual)) return "cannot read " + actualPng;
    if (!ReadPng(reference.string(), expected)) {
        return "no reference image " + reference.string() + " (make it with QWK_UPDATE_REFERENCES=1)";
    }
    // Must come before the loop, which uses one index for both pixel arrays.
    if (actual.width != expected.width || actual.height != expected.height) {
        return name + ": " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + " against " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height) + " in the reference";
    }
    std::vector<uint32_t> marked = actual.pixels;
    size_t exactMisses = 0, looseMisses = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const size_t i = static_cast<size_t>(y) * actual.width + x;
            const int d = ChannelDifference(actual.pixels[i], expected.pixels[i]);
            if (d == 0) continue;
            // Tested before the tolerance: inside the exact area a difference of 1 already counts,
            // and one such pixel fails the comparison.
            if (Inside(exactArea, x, y)) {
                ++exactMisses;
            } else if (d > tolerance.channel) {
                ++looseMisses;
            } else {
                continue;
            }
            marked[i] = 0xFF0000;
        }
    }
    // The share is taken of the whole image, exact area included, and rounded down: 240x320 is
    // 76800 pixels, times 0.0002 is 15.36, so 15 may miss.
    const size_t allowed = static_cast<size_t>(tolerance.share * actual.pixels.size());
    if (exactMisses == 0 && looseMisses <= allowed) return std::string();
    // Drops the last four characters, so the path has to end in .png: shot.png gives
    // shot-differences.png.
    const std::string diff = actualPng.substr(0, actualPng.size() - 4) + "-differences.png";
    wince::Framebuffer fb{actual.width, actual.height, actual.width, marked.data()};
    wince::WritePng(fb, diff.c_str());
    return name + ": " + std::to_string(exactMisses) + " pixels differ where drawing must be exact, " +
           std::to_string(looseMisses) + " beyond the tolerance (" + std::to_string(allowed) +
           " allowed); differences marked red in " + diff;
}

int CropPng(const std::string& png, const RECT& area) {
    Image image;
    if (!ReadPng(png, image)) return 0;
    const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
    // The same clipping as in AreaOf, so width times height equals the number of pixels it
    // returns. An area from -10 to 50 becomes left 0, width 50.
    const int width = std::min<int>(area.right, image.width) - left;
    const int height = std::min<int>(area.bottom, image.height) - top;
    if (width <= 0 || height <= 0) return 0;
    std::vector<uint32_t> pixels = AreaOf(image, area);
    wince::Framebuffer fb{width, height, width, pixels.data()};
    return wince::WritePng(fb, png.c_str()) ? 1 : 0;
}

std::vector<uint32_t> PngArea(const std::string& png, const RECT& area) {
    Image image;
    if (!ReadPng(png, image)) return std::vector<uint32_t>();
    return AreaOf(image, area);
}
