// A drawing context over a white 32-bit memory bitmap whose pixels the tests
// read directly.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "wince/api/gdi.h"

class DrawingSurface {
public:
    DrawingSurface(int width, int height, int deviceRes = 96, int logicalRes = 1200)
        : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
        for (int i = 0; i < width * height; i++) bits_[i] = 0xFFFFFF;
        context_ = AcquireDrawingContext(nullptr, dc_, kContextMemory);
        SetContextDeviceResolution(context_, deviceRes, deviceRes, nullptr);
        SetContextLogicalResolution(context_, logicalRes, logicalRes, nullptr);
    }
    ~DrawingSurface() {
        ClearDeviceSelections(context_);
        while (context_->referenceCount > 1) ReleaseDrawingContext(context_);
        ReleaseDrawingContext(context_);
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    DrawingContext* context() const { return context_; }
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t px(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }
    bool inkAt(int x, int y) const { return px(x, y) != 0xFFFFFF; }
    void fill(uint32_t rgb) {
        for (int i = 0; i < width_ * height_; i++) bits_[i] = rgb;
    }
    // Box of the non-white pixels (right and bottom exclusive); all 0 when none.
    RECT inkBox(int left = 0, int top = 0, int right = -1, int bottom = -1) const {
        if (right < 0) right = width_;
        if (bottom < 0) bottom = height_;
        RECT r{right, bottom, 0, 0};
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++)
                if (inkAt(x, y)) {
                    if (x < r.left) r.left = x;
                    if (y < r.top) r.top = y;
                    if (x + 1 > r.right) r.right = x + 1;
                    if (y + 1 > r.bottom) r.bottom = y + 1;
                }
        return r.right ? r : RECT{0, 0, 0, 0};
    }
    int count(uint32_t rgb) const {
        int n = 0;
        for (int i = 0; i < width_ * height_; i++) n += (bits_[i] & 0xFFFFFF) == rgb;
        return n;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
    DrawingContext* context_ = nullptr;
};

// A font of the given face and height in logical units, normal width and spacing.
inline FontSpec TestFontSpec(const char* face, int height, uint16_t attributes = 4) {
    FontSpec spec = {};
    spec.height = static_cast<int16_t>(height);
    spec.attributes = attributes;
    spec.spacing = 50;
    spec.width = 50;
    strncpy(spec.faceName, face, sizeof spec.faceName - 1);
    return spec;
}
