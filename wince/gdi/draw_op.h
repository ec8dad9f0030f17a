// One drawing call on a context: resolves its target once, collects the
// framebuffer area it touched and reports it when done.
#pragma once
#include <climits>

#include "wince/gdi/canvas.h"
#include "wince/gdi/raster.h"

namespace wince::gdi {

class DrawOp {
public:
    explicit DrawOp(HDC hdc) : dc_(FindDc(hdc)) {
        if (!dc_) return;
        if (dc_->kind == DcKind::Printer) {
            canvas_ = dc_->canvas.get();
            return;
        }
        raster_ = ResolveRaster(*dc_, target_);
    }
    ~DrawOp() {
        if (raster_) FinishRaster(*dc_, target_, touched_);
    }
    DrawOp(const DrawOp&) = delete;
    DrawOp& operator=(const DrawOp&) = delete;

    bool ok() const { return dc_ && (raster_ || canvas_); }
    bool valid() const { return dc_ != nullptr; }  // a context, even one with nothing to draw on
    Dc& dc() { return *dc_; }
    bool raster() const { return raster_; }
    Canvas* canvas() { return canvas_; }
    RasterTarget& target() { return target_; }

    // Device rectangle to framebuffer rectangle.
    RECT to_fb(const RECT& r) const {
        return RECT{r.left + target_.origin.x, r.top + target_.origin.y, r.right + target_.origin.x,
                    r.bottom + target_.origin.y};
    }
    POINT to_fb(POINT p) const { return POINT{p.x + target_.origin.x, p.y + target_.origin.y}; }
    void touch(const RECT& fb) {
        if (fb.right <= fb.left || fb.bottom <= fb.top) return;
        touched_.left = touched_.left < fb.left ? touched_.left : fb.left;
        touched_.top = touched_.top < fb.top ? touched_.top : fb.top;
        touched_.right = touched_.right > fb.right ? touched_.right : fb.right;
        touched_.bottom = touched_.bottom > fb.bottom ? touched_.bottom : fb.bottom;
    }

private:
    Dc* dc_;
    RasterTarget target_;
    bool raster_ = false;
    Canvas* canvas_ = nullptr;
    RECT touched_{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

// A framebuffer rectangle a call may fill: the device rectangle moved to the framebuffer.
void FillDeviceRect(DrawOp& op, const RECT& device, const Brush& brush, int rop2);

}  // namespace wince::gdi
