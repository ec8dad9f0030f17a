// The clip region of a context, kept in device coordinates.
#include "wince/gdi/dc.h"

using namespace wince;
using namespace wince::gdi;

namespace {

// What a context can draw on at all, in device coordinates, before its clip.
Region drawable(Dc& dc) {
    RasterTarget t;
    Region r;
    if (dc.kind == DcKind::Printer) {
        r.set_rect(RECT{0, 0, dc.page_width - 2 * dc.offset_x, dc.page_height - 2 * dc.offset_y});
    } else if (ResolveRaster(dc, t)) {
        // The target's visible pixels already include the clip; take them back to device space.
        r = t.visible;
        // The origin is what takes device coordinates to framebuffer coordinates, so it is
        // subtracted here: with origin x 30, framebuffer column 50 becomes device column 20.
        r.offset(-t.origin.x, -t.origin.y);
        return r;
    }
    // Reached by printer contexts, whose clip has not been applied yet, and by contexts without a
    // raster target, for which the region is still empty.
    if (dc.state.has_clip) r.intersect(dc.state.clip);
    return r;
}

// Sorts the edges after mapping, so a rectangle given as left 50, right 10 covers 10 to 50.
RECT device_rect(Dc& dc, int left, int top, int right, int bottom) {
    RECT r = ToDevice(dc, RECT{left, top, right, bottom});
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// The current clip, or all of device space when there is none.
Region current_clip(const Dc& dc) {
    if (dc.state.has_clip) return dc.state.clip;
    // Large enough to stand for everything, yet far from the LONG limits, so adding an origin to
    // an edge does not overflow.
    constexpr LONG kFar = 1 << 28;
    return Region(RECT{-kFar, -kFar, kFar, kFar});
}

}  // namespace

// Reports the bounds of what can really be drawn, surface and clip together. Undoing the mapping
// adds window origin minus viewport origin: device left 10 with window origin 100 and viewport
// origin 0 gives logical 110.
int GetClipBox(HDC hdc, LPRECT rect) {
    Dc* dc = FindDc(hdc);
    if (!dc || !rect) return ERROR;
    Region r = drawable(*dc);
    RECT b = r.bounds();
    // Back to logical coordinates.
    int dx = dc->state.window_org.x - dc->state.viewport_org.x;
    int dy = dc->state.window_org.y - dc->state.viewport_org.y;
    *rect = r.empty() ? RECT{0, 0, 0, 0} : RECT{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    return RegionKind(r);
}

// The stored clip may reach beyond the surface, but the returned kind describes the part that can
// be drawn on.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = FindDc(hdc);
    if (!dc) return ERROR;
    Region clip = current_clip(*dc);
    clip.intersect(device_rect(*dc, left, top, right, bottom));
    dc->state.clip = std::move(clip);
    dc->state.has_clip = true;
    return RegionKind(drawable(*dc));
}

// Without a clip the subtraction starts from the huge rectangle of current_clip, since a hole
// needs something around it.
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = FindDc(hdc);
    if (!dc) return ERROR;
    Region clip = current_clip(*dc);
    clip.subtract(device_rect(*dc, left, top, right, bottom));
    dc->state.clip = std::move(clip);
    dc->state.has_clip = true;
    return RegionKind(drawable(*dc));
}

// A null handle removes the clip, while an unknown one fails and leaves the old clip in force.
int SelectClipRgn(HDC hdc, HRGN handle) {
    Dc* dc = FindDc(hdc);
    if (!dc) return ERROR;
    if (!handle) {
        dc->state.has_clip = false;
        dc->state.clip.clear();
        return RegionKind(drawable(*dc));
    }
    RegionObject* rgn = Find<RegionObject>(handle, Kind::Region);
    if (!rgn) return ERROR;
    dc->state.clip = rgn->region;  // region coordinates are device coordinates
    dc->state.has_clip = true;
    return RegionKind(drawable(*dc));
}

// Returns the clip as set, not cut to the surface. With no clip the result is 0 and the caller's
// region keeps its contents.
int GetClipRgn(HDC hdc, HRGN handle) {
    Dc* dc = FindDc(hdc);
    RegionObject* rgn = Find<RegionObject>(handle, Kind::Region);
    if (!dc || !rgn) return -1;
    if (!dc->state.has_clip) return 0;
    rgn->region = dc->state.clip;
    return 1;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
    Dc* dc = FindDc(hdc);
    if (!dc || !rect) return FALSE;
    return drawable(*dc).intersects(device_rect(*dc, rect->left, rect->top, rect->right, rect->bottom));
}

BOOL PtVisible(HDC hdc, int x, int y) {
    Dc* dc = FindDc(hdc);
    if (!dc) return FALSE;
    POINT p = ToDevice(*dc, x, y);
    return drawable(*dc).contains(p.x, p.y);
}
