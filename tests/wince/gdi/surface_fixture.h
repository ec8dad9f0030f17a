// A memory context over a 32-bit top-down DIB section whose pixels the tests
// read directly, filled white.
#pragma once
#include <cstdint>
#include <vector>

#include "wince/api/gdi.h"

// The pixel values the tests paint and compare with.
inline constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0xFF0000, kBlue = 0x0000FF;

// Owns the context and its bitmap. Drawing through dc() and reading through px() reach the same
// memory. At 32 bits per pixel the rows have no padding, so a pixel is at y * width + x;
// coordinates are not checked and must lie within the surface.
class TestSurface {
public:
    TestSurface(int width, int height) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first, which the index in px() relies on.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<uint32_t*>(bits);
        // The bitmap selected before is kept so that the destructor can put it back and free its
        // own.
        old_ = SelectObject(dc_, bitmap_);
        fill(kWhite);
    }
    ~TestSurface() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would delete the same bitmap and context twice.
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // 0x00RRGGBB
    uint32_t px(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }
    // Writes straight to memory, so clipping, origins and raster modes have no effect on it.
    void fill(uint32_t rgb) {
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = rgb;
    }
    int count(uint32_t rgb) const {
        int n = 0;
        for (int i = 0; i < width_ * height_; ++i) n += (bits_[i] & 0xFFFFFF) == rgb;
        return n;
    }
    // Box of the pixels that differ from rgb: left, top, right, bottom (exclusive); all 0 when none.
    RECT ink_box(uint32_t background) const {
        // Starts inside out, so the first differing pixel sets all four sides: one at (5, 7) gives
        // 5, 7, 6, 8.
        RECT r{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (px(x, y) != background) {
                    if (x < r.left) r.left = x;
                    if (y < r.top) r.top = y;
                    if (x + 1 > r.right) r.right = x + 1;
                    if (y + 1 > r.bottom) r.bottom = y + 1;
                }
        // Right is at least 1 once a pixel was found, so 0 means there was none.
        return r.right ? r : RECT{0, 0, 0, 0};
    }
    // An independent copy of the full 32-bit values, including the top byte that px() and count()
    // mask out.
    std::vector<uint32_t> snapshot() const { return std::vector<uint32_t>(bits_, bits_ + width_ * height_); }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    // Belongs to bitmap_ and is valid only as long as that exists.
    uint32_t* bits_ = nullptr;
};
