// Contexts on windows and on the whole screen, drawn straight into the
// screen's framebuffer through the window manager's surface description.
#include "wince/common/surface.h"
#include "wince/gdi/dc.h"

using namespace wince;
using namespace wince::gdi;

namespace {

// Describes where a window context draws: framebuffer, origin and visible region. A context
// without a window gets the whole screen, and its origin stays as the caller passed it.
bool resolve_window(Dc& dc, RasterTarget& out) {
    Framebuffer* screen = ScreenFramebuffer();
    if (!screen) return false;
    if (dc.hwnd) {
        WindowSurface surface;
        if (!GetWindowSurface(dc.hwnd, dc.whole_window, &surface) || !surface.framebuffer) return false;
        out.fb = surface.framebuffer;
        out.origin = surface.origin;
        out.visible = std::move(surface.visible);
    } else {
        out.fb = screen;
        out.visible.set_rect(RECT{0, 0, screen->width, screen->height});
    }
    // Keeps the region inside the framebuffer, since a window's region may reach past the screen's
    // edge.
    out.visible.intersect(RECT{0, 0, out.fb->width, out.fb->height});
    if (dc.has_paint_clip) out.visible.intersect(dc.paint_clip);
    // The state's clip is relative to the context's origin, so a copy is shifted first: with
    // origin (10, 20), x = 5 becomes 15. The paint clip is applied as it is, in framebuffer
    // coordinates.
    if (dc.state.has_clip) {
        Region clip = dc.state.clip;
        clip.offset(out.origin.x, out.origin.y);
        out.visible.intersect(clip);
    }
    out.screen = true;
    return true;
}

void connect_screen() {
    g_window_hooks.resolve = resolve_window;
    g_window_hooks.changed = ScreenChanged;
    g_window_hooks.screen = ScreenFramebuffer;
}

}  // namespace

namespace wince {

HDC CreateWindowDC(HWND hwnd, bool whole_window, const Region* clip) {
    // Repeated for each context; it stores the same three pointers again.
    connect_screen();
    Dc* dc = NewDc(DcKind::Window);
    dc->hwnd = hwnd;
    dc->whole_window = whole_window;
    if (clip) {
        dc->has_paint_clip = true;
        dc->paint_clip = *clip;
    }
    return dc->handle;
}

}  // namespace wince

HDC GetDC(HWND hwnd) { return wince::CreateWindowDC(hwnd, false, nullptr); }

HDC GetWindowDC(HWND hwnd) { return wince::CreateWindowDC(hwnd, true, nullptr); }

int ReleaseDC(HWND, HDC hdc) {
    Dc* dc = FindDc(hdc);
    // Refuses contexts of other kinds, so they are not freed through this call.
    if (!dc || dc->kind != DcKind::Window) return 0;
    FreeDc(dc);
    return 1;
}
