/*
 * Writes small framebuffers to PNG files and reads them back with libpng, so that the writer is
 * checked by an independent decoder. Failing writes must return false, and an empty framebuffer
 * must leave no file behind.
 */
#include "wince/common/png_write.h"

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The process id in the folder name keeps test runs at the same time apart. Callers remove the
// whole folder through the path's parent.
std::filesystem::path scratch(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("qwk_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(PngWrite, WritesPixelsThatReadBackExactly) {
    // A stride wider than the width, as a framebuffer window may have.
    std::vector<uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xDEAD, 0x123456, 0xFFFFFF, 0x000000, 0xBEEF};
    // Width 3 with stride 4 makes 0xDEAD and 0xBEEF padding at the row ends; neither may reach the
    // file.
    wince::Framebuffer fb{3, 2, 4, pixels.data()};
    auto path = scratch("out.png");
    ASSERT_TRUE(wince::WritePng(fb, path.c_str()));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks libpng for tightly packed rows, so pixel i starts at byte i * 3.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(image.width, 3u);
    ASSERT_EQ(image.height, 2u);
    const uint32_t expected[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    for (int i = 0; i < 6; ++i) {
        uint32_t got = (rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
        EXPECT_EQ(got, expected[i]) << i;
    }
    std::filesystem::remove_all(path.parent_path());
}

TEST(PngWrite, FailsWithoutLeavingAFile) {
    std::vector<uint32_t> pixels(4);
    wince::Framebuffer fb{2, 2, 2, pixels.data()};
    EXPECT_FALSE(wince::WritePng(fb, "/nonexistent-folder/x.png"));
    wince::Framebuffer empty{};
    auto path = scratch("empty.png");
    EXPECT_FALSE(wince::WritePng(empty, path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace
