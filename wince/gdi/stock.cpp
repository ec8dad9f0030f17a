/*
 * Builds the shared pens, brushes, fonts, palette and one-pixel bitmap once and hands them out by
 * index. The first call to GetStockObject or DefaultBitmap creates the whole Stock table, and each
 * object goes through make_stock, which marks it as stock before it enters the handle table.
 * Several font indices share one handle. DefaultFontLog describes the normal font and is also the
 * starting point for the fixed one.
 */
#include "wince/gdi/stock.h"

#include <cstring>

namespace wince::gdi {
namespace {

// DEFAULT_GUI_FONT is the highest index held here; a larger one would need this limit raised.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

// Cuts long names so that the terminating zero fits within LF_FACESIZE.
void copy_face(LOGFONTW& lf, const char16_t* face) {
    size_t i = 0;
    for (; face[i] && i + 1 < LF_FACESIZE; ++i) lf.lfFaceName[i] = face[i];
    lf.lfFaceName[i] = 0;
}

template <class T>
HGDIOBJ make_stock(std::unique_ptr<T> obj) {
    // Set while the object is still owned here, since AddObject takes it over.
    obj->stock = true;
    return AddObject(std::move(obj));
}

HGDIOBJ make_brush(UINT style, COLORREF colour) {
    auto b = std::make_unique<Brush>();
    b->log.lbStyle = style;
    b->log.lbColor = colour;
    return make_stock(std::move(b));
}

HGDIOBJ make_pen(UINT style, COLORREF colour) {
    auto p = std::make_unique<Pen>();
    p->log.lopnStyle = style;
    p->log.lopnWidth.x = 1;
    p->log.lopnColor = colour;
    return make_stock(std::move(p));
}

HGDIOBJ make_font(bool fixed) {
    auto f = std::make_unique<Font>();
    DefaultFontLog(&f->log);
    // Only the face and pitch change, so both fonts have the same height and weight.
    if (fixed) {
        copy_face(f->log, u"Courier New");
        f->log.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    }
    return make_stock(std::move(f));
}

struct Stock {
    // Indices the constructor doesn't fill stay null, and GetStockObject returns them that way.
    HGDIOBJ objects[kStockCount]{};
    Bitmap* default_bitmap = nullptr;
    Stock() {
        objects[WHITE_BRUSH] = make_brush(BS_SOLID, RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = make_brush(BS_SOLID, RGB(192, 192, 192));
        objects[GRAY_BRUSH] = make_brush(BS_SOLID, RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = make_brush(BS_SOLID, RGB(64, 64, 64));
        objects[BLACK_BRUSH] = make_brush(BS_SOLID, RGB(0, 0, 0));
        objects[NULL_BRUSH] = make_brush(BS_NULL, 0);
        objects[WHITE_PEN] = make_pen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = make_pen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = make_pen(PS_NULL, 0);
        objects[OEM_FIXED_FONT] = make_font(true);
        objects[ANSI_FIXED_FONT] = objects[OEM_FIXED_FONT];
        objects[SYSTEM_FIXED_FONT] = objects[OEM_FIXED_FONT];
        objects[SYSTEM_FONT] = make_font(false);
        objects[ANSI_VAR_FONT] = objects[SYSTEM_FONT];
        objects[DEVICE_DEFAULT_FONT] = objects[SYSTEM_FONT];
        objects[DEFAULT_GUI_FONT] = objects[SYSTEM_FONT];
        auto pal = std::make_unique<Palette>();
        pal->entries = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        objects[DEFAULT_PALETTE] = make_stock(std::move(pal));
        auto bm = std::make_unique<Bitmap>();
        bm->width = bm->height = 1;
        bm->bits_pixel = 1;
        bm->store = PixelStore(1);
        // The framebuffer points into the bitmap's own store, so the store must be in place first
        // and must not be replaced afterwards.
        bm->fb = Framebuffer{1, 1, 1, bm->store.data()};
        // Taken before ownership moves on. Moving the unique_ptr leaves the bitmap where it is, so
        // the pointer holds.
        default_bitmap = bm.get();
        make_stock(std::move(bm));
    }
};

// Created on first use, not at program start, so it doesn't depend on the order in which other
// globals are set up.
Stock& stock() {
    static Stock s;
    return s;
}

}  // namespace

Bitmap* DefaultBitmap() { return stock().default_bitmap; }

void DefaultFontLog(LOGFONTW* out) {
    std::memset(out, 0, sizeof(*out));
    // A negative height asks for a character height of 12, without the internal leading a positive
    // one would include.
    out->lfHeight = -12;
    out->lfWeight = FW_NORMAL;
    out->lfCharSet = ANSI_CHARSET;
    out->lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    copy_face(*out, u"Tahoma");
}

}  // namespace wince::gdi

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index >= wince::gdi::kStockCount) return nullptr;
    return wince::gdi::stock().objects[index];
}
