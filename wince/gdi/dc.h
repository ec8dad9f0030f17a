// A device context: the state that drawing calls read (objects, colours,
// modes, origins, clip) with its save stack, and the target its pixels go to.
#pragma once
#include <memory>
#include <vector>

#include "wince/api/gdi.h"
#include "wince/common/framebuffer.h"
#include "wince/common/region.h"
#include "wince/gdi/objects.h"

namespace wince::gdi {

class Canvas;

enum class DcKind { Memory, Window, Printer };

struct DcState {
    Pen* pen = nullptr;
    Brush* brush = nullptr;
    Font* font = nullptr;
    Bitmap* bitmap = nullptr;  // memory contexts
    Palette* palette = nullptr;
    COLORREF text_colour = RGB(0, 0, 0);
    COLORREF bk_colour = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT text_align = TA_LEFT | TA_TOP;
    int stretch_mode = BLACKONWHITE;
    int poly_fill = ALTERNATE;
    int char_extra = 0;
    POINT window_org{};
    POINT viewport_org{};
    POINT brush_org{};
    POINT position{};  // logical
    bool has_clip = false;
    Region clip;  // device coordinates
};

// Where a drawing call puts its pixels, resolved for that call: for raster
// targets the framebuffer, where device (0,0) lies on it, and what may be
// drawn (framebuffer coordinates).
struct RasterTarget {
    Framebuffer* fb = nullptr;
    POINT origin{};
    Region visible;
    bool screen = false;  // report changes to the display
    bool mono = false;    // a monochrome bitmap: results are black or white
};

struct Dc {
    DcKind kind = DcKind::Memory;
    HDC handle = nullptr;
    HWND hwnd = nullptr;
    bool whole_window = false;
    bool has_paint_clip = false;
    Region paint_clip;  // screen coordinates (BeginPaint's update region)
    DcState state;
    std::vector<DcState> saved;
    std::unique_ptr<Canvas> canvas;  // printer contexts: the page being drawn
    int logpixels = 96;
    int page_width = 0;  // printer: physical page in device units
    int page_height = 0;
    int offset_x = 0;  // printer: unprintable margin
    int offset_y = 0;
    void* print_job = nullptr;  // wince/print's job record
    void (*free_print_job)(void*) = nullptr;
};

Dc* FindDc(HDC hdc);
Dc* NewDc(DcKind kind);
void FreeDc(Dc* dc);

// Selection bookkeeping: every object a state (current or saved) holds is
// retained, so deleting it while selected leaves nothing dangling.
void RetainState(const DcState& s);
void ReleaseState(const DcState& s);

// Logical to device coordinates (MM_TEXT: only the origins move).
inline POINT ToDevice(const Dc& dc, int x, int y) {
    return POINT{x - dc.state.window_org.x + dc.state.viewport_org.x,
                 y - dc.state.window_org.y + dc.state.viewport_org.y};
}
inline RECT ToDevice(const Dc& dc, const RECT& r) {
    POINT a = ToDevice(dc, r.left, r.top);
    POINT b = ToDevice(dc, r.right, r.bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const Region& r);

// Resolves a raster context's target for one drawing call. False for a
// printer context or a context with nothing to draw on.
bool ResolveRaster(Dc& dc, RasterTarget& out);
// After drawing: device rectangle touched, so the screen (or a DIB) follows.
void FinishRaster(Dc& dc, RasterTarget& target, const RECT& touched_fb);

// Window contexts: how the window manager's surface is read and changes are
// reported. Set by the window-context code; null until a window context exists.
struct WindowTargetHooks {
    bool (*resolve)(Dc& dc, RasterTarget& out) = nullptr;
    void (*changed)(const RECT& screen_rect) = nullptr;
    Framebuffer* (*screen)() = nullptr;
};
extern WindowTargetHooks g_window_hooks;

// The screen's resolution, and its size before the display is up.
constexpr int kScreenDpi = 96;
constexpr int kDefaultScreenWidth = 640;
constexpr int kDefaultScreenHeight = 480;
void ScreenSize(int* width, int* height);

}  // namespace wince::gdi
