// Icons: a colour image and a monochrome mask (1 = the screen shows
// through), drawn as screen AND mask, then XOR colour.
#include "wince/gdi/dc.h"
#include "wince/gdi/module_images.h"

using namespace wince;
using namespace wince::gdi;

namespace {

// A private copy of a bitmap's pixels as a new bitmap of the given depth.
HBITMAP copy_bitmap(Bitmap& src, int top, int height, int bits_pixel) {
    // A DIB section that is not direct keeps its caller-visible bits apart from fb, so they are
    // brought in before fb is read; a direct one already shares them.
    if (src.dib && !src.dib_direct) ImportDibBits(src);
    Bitmap* out = NewBitmap(src.width, height, bits_pixel);
    if (!out) return nullptr;
    // Rows top to top + height - 1 are read with no bounds check, so the caller keeps them inside
    // the source. For a 32 x 64 mask, top 32 and height 32 take rows 32 to 63.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < src.width; ++x) out->fb.row(y)[x] = src.fb.row(top + y)[x] & 0xFFFFFF;
    return static_cast<HBITMAP>(out->handle);
}

Icon* find_icon(HICON icon) { return static_cast<Icon*>(FindObject(icon, Kind::Icon)); }

// Scales a pw x ph bitmap to w x h by selecting it into a temporary memory context and stretching
// from there with the given raster operation.
void blit_part(HDC hdc, int x, int y, int w, int h, HBITMAP part, int pw, int ph, DWORD rop) {
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, part);
    StretchBlt(hdc, x, y, w, h, mem, 0, 0, pw, ph, rop);
    // The part is deselected first, so the temporary context no longer holds the icon's bitmap
    // when it goes.
    SelectObject(mem, old);
    DeleteDC(mem);
}

}  // namespace

namespace wince::gdi {

// Also runs for an icon that CreateIconIndirect gives up on, so if only one of the two copies
// succeeded it is freed too.
Icon::~Icon() {
    DeleteObject(colour_bitmap);
    DeleteObject(mask_bitmap);
}

// The result is an icon, not a cursor, with its hotspot at 0, 0. The caller still owns both
// bitmaps, because CreateIconIndirect copies them.
HICON MakeIcon(HBITMAP colour, HBITMAP mask) {
    ICONINFO info{TRUE, 0, 0, mask, colour};
    return CreateIconIndirect(&info);
}

}  // namespace wince::gdi

HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info) return nullptr;
    Bitmap* mask = Find<Bitmap>(info->hbmMask, Kind::Bitmap);
    Bitmap* colour = info->hbmColor ? Find<Bitmap>(info->hbmColor, Kind::Bitmap) : nullptr;
    // A null hbmColor chooses the monochrome layout below, but a non-null one that names no bitmap
    // fails the call.
    if (!mask || (info->hbmColor && !colour)) return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->is_icon = info->fIcon;
    icon->hotspot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    if (colour) {
        icon->width = colour->width;
        icon->height = colour->height;
        icon->colour_bitmap = copy_bitmap(*colour, 0, colour->height, 32);
        // Taking the smaller height keeps the copy from reading below the last mask row when the
        // mask is shorter than the colour image.
        icon->mask_bitmap = copy_bitmap(*mask, 0, std::min(mask->height, colour->height), 1);
    } else {
        // A monochrome icon: the mask's upper half is the mask, its lower half the image.
        icon->width = mask->width;
        // A 32 x 64 mask gives a 32 x 32 icon: rows 0 to 31 are the mask, rows 32 to 63 the image.
        // An odd last row is dropped.
        icon->height = mask->height / 2;
        icon->mask_bitmap = copy_bitmap(*mask, 0, icon->height, 1);
        icon->colour_bitmap = copy_bitmap(*mask, icon->height, icon->height, 1);
    }
    if (!icon->colour_bitmap || !icon->mask_bitmap) return nullptr;
    return static_cast<HICON>(AddObject(std::move(icon)));
}

BOOL GetIconInfo(HICON handle, PICONINFO info) {
    Icon* icon = find_icon(handle);
    if (!icon || !info) return FALSE;
    Bitmap* colour = Find<Bitmap>(icon->colour_bitmap, Kind::Bitmap);
    Bitmap* mask = Find<Bitmap>(icon->mask_bitmap, Kind::Bitmap);
    info->fIcon = icon->is_icon;
    info->xHotspot = static_cast<DWORD>(icon->hotspot.x);
    info->yHotspot = static_cast<DWORD>(icon->hotspot.y);
    // Both bitmaps handed out are new copies that the caller must delete; the icon's own stay
    // private. The stored depth is passed on, so a monochrome icon yields a 1-bit image.
    info->hbmColor = copy_bitmap(*colour, 0, colour->height, colour->bits_pixel);
    info->hbmMask = copy_bitmap(*mask, 0, mask->height, 1);
    return info->hbmColor && info->hbmMask;
}

// The kind is checked first, so the handle of a pen or bitmap is refused instead of being deleted.
BOOL DestroyIcon(HICON icon) { return find_icon(icon) && RemoveObject(icon); }

BOOL DrawIconEx(HDC hdc, int x, int y, HICON handle, int width, int height, UINT, HBRUSH, UINT flags) {
    Icon* icon = find_icon(handle);
    Dc* dc = FindDc(hdc);
    if (!icon || !dc) return FALSE;
    // A zero size means 32 with DI_DEFAULTSIZE and the icon's own size without it. Width and
    // height are settled separately, so one may be given and the other left at zero.
    if (width == 0) width = (flags & DI_DEFAULTSIZE) ? 32 : icon->width;
    if (height == 0) height = (flags & DI_DEFAULTSIZE) ? 32 : icon->height;
    // Flags that name neither the mask nor the image are taken to ask for both.
    if (!(flags & DI_NORMAL)) flags |= DI_NORMAL;
    // The mask combines as black and white whatever the context's colours.
    COLORREF text = SetTextColor(hdc, RGB(0, 0, 0)), back = SetBkColor(hdc, RGB(255, 255, 255));
    // With both parts the order matters: the AND blacks out the opaque pixels and keeps the screen
    // where the mask is white, then the XOR lays the colour onto that black. A part drawn alone is
    // simply copied.
    bool both = (flags & DI_NORMAL) == DI_NORMAL;
    if (flags & DI_MASK)
        blit_part(hdc, x, y, width, height, icon->mask_bitmap, icon->width, icon->height, both ? SRCAND : SRCCOPY);
    if (flags & DI_IMAGE)
        blit_part(hdc, x, y, width, height, icon->colour_bitmap, icon->width, icon->height, both ? SRCINVERT : SRCCOPY);
    SetTextColor(hdc, text);
    SetBkColor(hdc, back);
    return TRUE;
}

// Zero sizes without DI_DEFAULTSIZE draw the icon at its own size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }
