// A drawing context over the white 32-bit memory surface whose pixels the
// device tests read directly.
#pragma once
#include <cstdint>
#include <cstring>

#include "base/text/strings.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "tests/wince/gdi/surface_fixture.h"
#include "wince/api/gdi.h"

class DrawingSurface {
public:
    DrawingSurface(int width, int height, int deviceRes = 96, int logicalRes = 1200) : surface_(width, height) {
        context_ = AcquireDrawingContext(nullptr, surface_.dc(), kContextMemory);
        SetContextDeviceResolution(context_, deviceRes, deviceRes, nullptr);
        SetContextLogicalResolution(context_, logicalRes, logicalRes, nullptr);
    }
    ~DrawingSurface() {
        ClearDeviceSelections(context_);
        while (context_->referenceCount > 1) ReleaseDrawingContext(context_);
        ReleaseDrawingContext(context_);
    }
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    DrawingContext* context() const { return context_; }
    HDC dc() const { return surface_.dc(); }
    int width() const { return surface_.width(); }
    int height() const { return surface_.height(); }
    uint32_t px(int x, int y) const { return surface_.px(x, y); }
    bool inkAt(int x, int y) const { return px(x, y) != 0xFFFFFF; }
    void fill(uint32_t rgb) { surface_.fill(rgb); }
    int count(uint32_t rgb) const { return surface_.count(rgb); }
    // Box of the non-white pixels (right and bottom exclusive) within a
    // region, by default the whole surface; all 0 when none.
    RECT inkBox(int left = 0, int top = 0, int right = -1, int bottom = -1) const {
        if (right < 0) right = width();
        if (bottom < 0) bottom = height();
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

private:
    TestSurface surface_;
    DrawingContext* context_ = nullptr;
};

// A font of the given face and height in logical units, normal width and spacing.
inline FontSpec TestFontSpec(const char* face, int height, uint16_t attributes = 4) {
    FontSpec spec = {};
    spec.height = static_cast<int16_t>(height);
    spec.attributes = attributes;
    spec.spacing = 50;
    spec.width = 50;
    StrCopyN(spec.faceName, face, sizeof spec.faceName - 1);
    return spec;
}
