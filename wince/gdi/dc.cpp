// Device contexts: creation, the save stack, selection, modes and colours,
// and the resolution of a context's raster target.
#include "wince/gdi/dc.h"

#include "wince/api/error.h"
#include "wince/common/handle_table.h"
#include "wince/gdi/canvas.h"
#include "wince/gdi/stock.h"

namespace wince::gdi {

// Each hook is tested before it is called, so memory contexts work with none installed; window
// contexts then fail to resolve and the screen takes its default size.
WindowTargetHooks g_window_hooks;

namespace {

HandleTable<Dc, HDC>& dc_table() {
    static HandleTable<Dc, HDC> t(0x2000C, 8);
    return t;
}

// Besides counting the selection, records which context holds the bitmap; SelectObject uses that
// to refuse it to a second one.
void retain_bitmap(Bitmap* bm, HDC owner) {
    if (!bm) return;
    Retain(bm);
    bm->selected_into = owner;
}

void release_bitmap(Bitmap* bm) {
    if (!bm) return;
    // Tested before the release, while the count still includes this selection. A bitmap that a
    // saved state also holds has a higher count and stays tied to its context.
    if (bm->selections == 1) bm->selected_into = nullptr;
    Release(bm);
}

}  // namespace

void RetainState(const DcState& s) {
    Retain(s.pen);
    Retain(s.brush);
    Retain(s.font);
    Retain(s.palette);
    Retain(s.bitmap);
}

// Must be paired with one RetainState for each copy of a state, whether current or on the save
// stack.
void ReleaseState(const DcState& s) {
    Release(s.pen);
    Release(s.brush);
    Release(s.font);
    Release(s.palette);
    release_bitmap(s.bitmap);
}

Dc* FindDc(HDC hdc) { return dc_table().Find(hdc); }

// The new context starts with stock objects and owns a reference to each. The raw pointer is taken
// before ownership moves into the table, whose handle is then written back into the context.
Dc* NewDc(DcKind kind) {
    auto dc = std::make_unique<Dc>();
    dc->kind = kind;
    dc->state.pen = Find<Pen>(GetStockObject(BLACK_PEN), Kind::Pen);
    dc->state.brush = Find<Brush>(GetStockObject(WHITE_BRUSH), Kind::Brush);
    dc->state.font = Find<Font>(GetStockObject(SYSTEM_FONT), Kind::Font);
    dc->state.palette = Find<Palette>(GetStockObject(DEFAULT_PALETTE), Kind::Palette);
    // Every fresh memory context holds the shared 1 x 1 monochrome bitmap.
    if (kind == DcKind::Memory) dc->state.bitmap = DefaultBitmap();
    RetainState(dc->state);
    Dc* raw = dc.get();
    raw->handle = dc_table().Add(std::move(dc));
    return raw;
}

// Each saved state holds references of its own, so the whole stack is released along with the
// current state. Taking the entry out of the table comes last, and dc must not be used afterwards.
void FreeDc(Dc* dc) {
    for (const DcState& s : dc->saved) ReleaseState(s);
    ReleaseState(dc->state);
    if (dc->print_job && dc->free_print_job) dc->free_print_job(dc->print_job);
    dc_table().Take(dc->handle);
}

// Finds the framebuffer, the offset to it and the visible region for a context. Printer contexts
// return false, as does a memory context without a bitmap. The target is reset first, so nothing
// from an earlier use remains.
bool ResolveRaster(Dc& dc, RasterTarget& out) {
    out = RasterTarget{};
    if (dc.kind == DcKind::Window) return g_window_hooks.resolve && g_window_hooks.resolve(dc, out);
    if (dc.kind != DcKind::Memory || !dc.state.bitmap) return false;
    Bitmap* bm = dc.state.bitmap;
    // Such a DIB keeps its bits apart from the framebuffer: they are brought in before each use,
    // and FinishRaster writes them back after drawing.
    if (bm->dib && !bm->dib_direct) ImportDibBits(*bm);
    out.fb = &bm->fb;
    out.mono = bm->bits_pixel == 1;
    out.visible.set_rect(RECT{0, 0, bm->width, bm->height});
    // A memory target keeps the origin at zero, so the device coordinates of the clip are already
    // framebuffer coordinates.
    if (dc.state.has_clip) out.visible.intersect(dc.state.clip);
    return true;
}

void ScreenSize(int* width, int* height) {
    Framebuffer* fb = g_window_hooks.screen ? g_window_hooks.screen() : nullptr;
    *width = fb ? fb->width : kDefaultScreenWidth;
    *height = fb ? fb->height : kDefaultScreenHeight;
}

// Call after drawing, with the touched rectangle in framebuffer coordinates. An empty one returns
// early, with no export and no notice to the window side.
void FinishRaster(Dc& dc, RasterTarget& target, const RECT& touched) {
    if (touched.right <= touched.left || touched.bottom <= touched.top) return;
    if (dc.kind == DcKind::Memory && dc.state.bitmap && dc.state.bitmap->dib && !dc.state.bitmap->dib_direct) {
        ExportDibBits(*dc.state.bitmap);
    }
    if (target.screen && g_window_hooks.changed) {
        RECT box = target.visible.bounds();
        // Cuts the touched rectangle to the bounds of the visible region: columns 0 to 100 with
        // bounds 20 to 60 report 20 to 60. Holes within the bounds are not taken out.
        RECT r{touched.left > box.left ? touched.left : box.left, touched.top > box.top ? touched.top : box.top,
               touched.right < box.right ? touched.right : box.right,
               touched.bottom < box.bottom ? touched.bottom : box.bottom};
        if (r.left < r.right && r.top < r.bottom) g_window_hooks.changed(r);
    }
}

}  // namespace wince::gdi

using namespace wince::gdi;

// The given context is only checked for existence; a null handle is accepted, and the new context
// copies nothing from either.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !FindDc(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return NewDc(DcKind::Memory)->handle;
}

BOOL DeleteDC(HDC hdc) {
    Dc* dc = FindDc(hdc);
    if (!dc || dc->kind == DcKind::Window) return FALSE;
    FreeDc(dc);
    return TRUE;
}

// The pointers now exist in two states, hence the second set of references. The result is the new
// depth, which RestoreDC accepts as a level; 0 means failure.
int SaveDC(HDC hdc) {
    Dc* dc = FindDc(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    RetainState(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
    Dc* dc = FindDc(hdc);
    if (!dc) return FALSE;
    int depth = static_cast<int>(dc->saved.size());
    // Positive levels count from 1 at the bottom, negative ones back from the top. At depth 3,
    // level 2 gives index 1 and level -1 gives index 2; level 0 gives -1 and fails.
    int index = level < 0 ? depth + level : level - 1;  // the entry to go back to
    if (index < 0 || index >= depth) return FALSE;
    ReleaseState(dc->state);
    dc->state = dc->saved[static_cast<size_t>(index)];
    // The restored entry's references move to the current state; the later
    // entries are dropped.
    for (int i = index + 1; i < depth; ++i) ReleaseState(dc->saved[static_cast<size_t>(i)]);
    // The restored entry goes as well, without a release, because the current state has taken over
    // its references.
    dc->saved.resize(static_cast<size_t>(index));
    // The default bitmap is shared between contexts and must stay unclaimed.
    if (dc->state.bitmap && dc->state.bitmap != DefaultBitmap()) dc->state.bitmap->selected_into = dc->handle;
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    Dc* dc = FindDc(hdc);
    Object* obj = FindObject(handle);
    if (!dc || !obj) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DcState& s = dc->state;
    // The switch below calls this only with the slot that matches the object's kind, which makes
    // the cast valid. The new object is retained before the old one is released, so selecting the
    // current object again cannot drop its last reference.
    auto swap = [&](auto*& slot) -> HGDIOBJ {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        HGDIOBJ old = slot ? slot->handle : nullptr;
        Retain(obj);
        Object* prev = slot;
        slot = static_cast<T*>(obj);
        Release(prev);
        return old;
    };
    switch (obj->kind) {
        case Kind::Pen:
            return swap(s.pen);
        case Kind::Brush:
            return swap(s.brush);
        case Kind::Font:
            return swap(s.font);
        case Kind::Region: {
            // A region is copied into the clip rather than held, so there is no previous handle to
            // return; the caller gets the region kind as a handle value.
            int kind = SelectClipRgn(hdc, static_cast<HRGN>(handle));
            return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind));
        }
        case Kind::Bitmap: {
            Bitmap* bm = static_cast<Bitmap*>(obj);
            if (dc->kind != DcKind::Memory) return nullptr;
            if (bm->selected_into && bm->selected_into != hdc) return nullptr;  // one context at a time
            HGDIOBJ old = s.bitmap ? s.bitmap->handle : nullptr;
            Bitmap* prev = s.bitmap;
            retain_bitmap(bm, hdc);
            // Every fresh memory context holds this bitmap, so marking an owner would make the
            // check above refuse it to all the others.
            if (bm == DefaultBitmap()) bm->selected_into = nullptr;
            s.bitmap = bm;
            release_bitmap(prev);
            if (prev == DefaultBitmap()) prev->selected_into = nullptr;
            // A new surface: the clip of the old one means nothing here.
            s.has_clip = false;
            s.clip.clear();
            return old;
        }
        default:
            return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    Dc* dc = FindDc(hdc);
    if (!dc) return nullptr;
    const DcState& s = dc->state;
    switch (type) {
        case OBJ_PEN:
            return s.pen ? s.pen->handle : nullptr;
        case OBJ_BRUSH:
            return s.brush ? s.brush->handle : nullptr;
        case OBJ_FONT:
            return s.font ? s.font->handle : nullptr;
        case OBJ_PAL:
            return s.palette ? s.palette->handle : nullptr;
        case OBJ_BITMAP:
            return s.bitmap ? s.bitmap->handle : nullptr;
        default:
            return nullptr;
    }
}

// Memory contexts report the screen's size and 32 bits a pixel, whatever bitmap they hold. For a
// printer the size is the printable area, the page less its offset on both sides.
int GetDeviceCaps(HDC hdc, int index) {
    Dc* dc = FindDc(hdc);
    if (!dc) return 0;
    bool printer = dc->kind == DcKind::Printer;
    int width = 0, height = 0;
    if (printer) {
        width = dc->page_width - 2 * dc->offset_x;
        height = dc->page_height - 2 * dc->offset_y;
    } else {
        ScreenSize(&width, &height);
    }
    switch (index) {
        case DRIVERVERSION:
            return 0x0400;
        case TECHNOLOGY:
            return printer ? DT_RASPRINTER : DT_RASDISPLAY;
        case HORZSIZE:
            // Pixels to millimetres at 25.4 to the inch, kept in integers: 960 pixels at 96 an
            // inch give 960 * 254 / 960 = 254.
            return width * 254 / (dc->logpixels * 10);
        case VERTSIZE:
            return height * 254 / (dc->logpixels * 10);
        case HORZRES:
            return width;
        case VERTRES:
            return height;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMBRUSHES:
        case NUMPENS:
        case NUMCOLORS:
            return -1;  // more than 256 colours
        case NUMFONTS:
            return 0;
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
        case ASPECTX:
        case ASPECTY:
            return 36;
        case ASPECTXY:
            // The diagonal of the two aspects above: the root of 36² + 36² is about 50.9.
            return 51;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return dc->logpixels;
        case SIZEPALETTE:
        case NUMRESERVED:
            return 0;
        case COLORRES:
            return 24;
        case PHYSICALWIDTH:
            return printer ? dc->page_width : 0;
        case PHYSICALHEIGHT:
            return printer ? dc->page_height : 0;
        case PHYSICALOFFSETX:
            return printer ? dc->offset_x : 0;
        case PHYSICALOFFSETY:
            return printer ? dc->offset_y : 0;
        default:
            return 0;
    }
}

// Defines a getter and setter over one state field. The setter stores any value unchecked and
// returns the previous one; both return bad for an unknown context.
#define QWK_DC_FIELD(getter, setter, type, field, bad)        \
    type getter(HDC hdc) {                                    \
        Dc* dc = FindDc(hdc);                                 \
        return dc ? static_cast<type>(dc->state.field) : bad; \
    }                                                         \
    type setter(HDC hdc, type value) {                        \
        Dc* dc = FindDc(hdc);                                 \
        if (!dc) return bad;                                  \
        type old = static_cast<type>(dc->state.field);        \
        dc->state.field = value;                              \
        return old;                                           \
    }

// The failure values are not 0, because 0 is a valid setting in these fields, such as black for a
// colour.
QWK_DC_FIELD(GetTextColor, SetTextColor, COLORREF, text_colour, CLR_INVALID)
QWK_DC_FIELD(GetBkColor, SetBkColor, COLORREF, bk_colour, CLR_INVALID)
QWK_DC_FIELD(GetTextAlign, SetTextAlign, UINT, text_align, GDI_ERROR)
QWK_DC_FIELD(GetTextCharacterExtra, SetTextCharacterExtra, int, char_extra, static_cast<int>(0x80000000))
#undef QWK_DC_FIELD

#define QWK_DC_MODE(getter, setter, field, low, high)       \
    int getter(HDC hdc) {                                   \
        Dc* dc = FindDc(hdc);                               \
        return dc ? dc->state.field : 0;                    \
    }                                                       \
    int setter(HDC hdc, int mode) {                         \
        Dc* dc = FindDc(hdc);                               \
        if (!dc || mode < (low) || mode > (high)) return 0; \
        int old = dc->state.field;                          \
        dc->state.field = mode;                             \
        return old;                                         \
    }

QWK_DC_MODE(GetBkMode, SetBkMode, bk_mode, TRANSPARENT, OPAQUE)
QWK_DC_MODE(GetROP2, SetROP2, rop2, R2_BLACK, R2_WHITE)
QWK_DC_MODE(GetStretchBltMode, SetStretchBltMode, stretch_mode, BLACKONWHITE, HALFTONE)
QWK_DC_MODE(GetPolyFillMode, SetPolyFillMode, poly_fill, ALTERNATE, WINDING)
#undef QWK_DC_MODE
