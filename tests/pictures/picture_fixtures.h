// The committed picture fixtures and the pixels their reference tools decode,
// compared with the pictures the program reads.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/dib_picture.h"
#include "pictures/pixel_rows.h"
#include "tests/support/host_folder.h"

// Pixels as red, green, blue, top row first.
struct RgbImage {
    // The size 0 x 0 is also what ReadPpm returns for a file it does not accept.
    int width = 0, height = 0;
    // Rows follow each other without padding: pixel (x, y) starts at (y * width + x) * 3.
    std::vector<uint8_t> rgb;
};

inline std::string FixtureHostPath(const std::string& name) {
    // QWK_SOURCE_DIR comes from the build, so the fixtures are found from any working directory.
    return std::string(QWK_SOURCE_DIR) + "/tests/data/pictures/" + name;
}

// The device's name of a host path.
inline std::string DevicePath(const std::string& host) {
    std::string path = host;
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
}

inline std::string FixturePath(const std::string& name) { return DevicePath(FixtureHostPath(name)); }

// A binary PPM (P6, maximum 255).
inline RgbImage ReadPpm(const std::string& hostPath) {
    const std::string bytes = HostFolder::ReadHost(hostPath);
    RgbImage image;
    std::istringstream in(bytes);
    std::string magic;
    int maximum = 0;
    in >> magic >> image.width >> image.height >> maximum;
    // Exactly one whitespace byte stands between the maximum and the pixels. Skipping more would
    // swallow a first pixel whose value happens to be a whitespace code.
    in.get();
    // The empty image makes SamePixels report a wrong size, so a bad reference fails the test that
    // uses it.
    if (magic != "P6" || maximum != 255) return RgbImage{};
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    // If the file is short, the rest stays zero from the resize.
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    return image;
}

// The picture's pixels in the same form.
inline RgbImage PictureAsRgb(const DibPicture* p) {
    RgbImage image;
    image.width = PictureWidth(p);
    image.height = PictureHeight(p);
    // Row 0 of a DIB is the bottom one, so counting down gives the top row first.
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* row = PictureRow(p, y);
        for (int x = 0; x < image.width; ++x) {
            uint32_t rgb = 0;
            const int bits = PictureDepth(p);
            if (bits >= 24) {
                // Serves 24 and 32 bits alike; the fourth byte of a 32-bit pixel is ignored. The
                // bytes lie in the order blue, green, red.
                const uint8_t* pixel = row + x * (bits / 8);
                rgb = static_cast<uint32_t>(pixel[2]) << 16 | pixel[1] << 8 | pixel[0];
            } else {
                // Below 24 bits the pixel is taken as an index into the palette.
                rgb = PaletteColour(p, static_cast<uint32_t>(PixelIndex(row, x, bits)));
            }
            image.rgb.push_back(static_cast<uint8_t>(rgb >> 16));
            image.rgb.push_back(static_cast<uint8_t>(rgb >> 8));
            image.rgb.push_back(static_cast<uint8_t>(rgb));
        }
    }
    return image;
}

// Exact unless a tolerance is given; names the first pixel that differs.
inline ::testing::AssertionResult SamePixels(const RgbImage& expected, const RgbImage& actual, int tolerance = 0) {
    // Checked first, because equal sizes keep the index below valid in both images.
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    for (size_t i = 0; i < expected.rgb.size(); ++i) {
        // Worked out as int, so that a darker and a brighter pixel both give a usable difference.
        const int d = static_cast<int>(expected.rgb[i]) - actual.rgb[i];
        if (d > tolerance || d < -tolerance) {
            // At a width of 7, byte 25 belongs to pixel 8, which is (1, 1), and to channel 1,
            // green.
            const size_t pixel = i / 3;
            return ::testing::AssertionFailure()
                   << "pixel (" << pixel % expected.width << ", " << pixel / expected.width << ") channel " << i % 3
                   << ": " << int(actual.rgb[i]) << ", expected " << int(expected.rgb[i]);
        }
    }
    return ::testing::AssertionSuccess();
}
