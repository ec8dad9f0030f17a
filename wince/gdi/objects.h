// The drawing objects behind GDI handles and the table that maps handles to
// them. A handle is a number handed out once; a stale or foreign handle is
// simply not found, so no call ever follows a dangling pointer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "wince/api/gdi.h"
#include "wince/common/framebuffer.h"
#include "wince/common/pixel_store.h"
#include "wince/common/region.h"

namespace wince::gdi {

enum class Kind : uint8_t {
    Pen = OBJ_PEN,
    Brush = OBJ_BRUSH,
    Palette = OBJ_PAL,
    Font = OBJ_FONT,
    Bitmap = OBJ_BITMAP,
    Region = OBJ_REGION,
    Icon = 20
};

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;           // never deleted
    int selections = 0;           // device contexts (and saved states) holding it
    bool delete_pending = false;  // DeleteObject while selected: freed when released
    HGDIOBJ handle = nullptr;
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    LOGPEN log{};
};

// Brush pixels are kept as an 8 x 8 tile of colours, except for monochrome
// patterns, whose colours come from the context when used.
struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    LOGBRUSH log{};
    bool mono_pattern = false;  // bits: 1 = back colour, 0 = text colour
    uint8_t bits[8]{};          // mono pattern rows, leftmost pixel in bit 7
    uint32_t tile[64]{};        // colour pattern (0x00RRGGBB)
};

// A bitmap's pixels are always available as a 32-bit framebuffer. A DIB
// section of another depth keeps its caller-visible bits and is converted to
// and from the framebuffer around every drawing call.
struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    int width = 0;
    int height = 0;
    int bits_pixel = 32;  // 1 = monochrome (pixels only 0 or 0xFFFFFF)
    PixelStore store;     // the pixels, unless they live in dib_bits
    Framebuffer fb;
    bool dib = false;
    bool dib_direct = false;  // 32-bit DIB: fb points into dib_bits
    BITMAPINFOHEADER dib_header{};
    std::vector<RGBQUAD> dib_colours;
    std::vector<uint8_t> dib_bits;
    int dib_stride = 0;  // bytes per row
    HDC selected_into = nullptr;
};

struct RegionObject : Object {
    RegionObject() : Object(Kind::Region) {}
    Region region;
};

struct Palette : Object {
    Palette() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONTW log{};
};

// An icon owns private copies of its colour image and its mask.
struct Icon : Object {
    Icon() : Object(Kind::Icon) {}
    ~Icon() override;
    int width = 0;
    int height = 0;
    POINT hotspot{};
    bool is_icon = true;
    HBITMAP colour_bitmap = nullptr;
    HBITMAP mask_bitmap = nullptr;  // 1 = the screen shows through
};

// Registers an object and gives its handle.
HGDIOBJ AddObject(std::unique_ptr<Object> obj);
Object* FindObject(HGDIOBJ handle);
Object* FindObject(HGDIOBJ handle, Kind kind);
template <class T>
T* Find(HGDIOBJ handle, Kind kind) {
    return static_cast<T*>(FindObject(handle, kind));
}
// Frees an object now, or when its last selection ends.
bool RemoveObject(HGDIOBJ handle);
void Retain(Object* obj);
void Release(Object* obj);

// Monochrome and colour bitmaps.
Bitmap* NewBitmap(int width, int height, int bits_pixel);  // registered, zero pixels
void ImportDibBits(Bitmap& bm);                            // caller's bits -> pixels
void ExportDibBits(Bitmap& bm);                            // pixels -> caller's bits

constexpr uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr COLORREF ToColorref(uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

}  // namespace wince::gdi

namespace wince::gdi {

// Bytes of a DIB's header and colour table.
size_t DibInfoSize(const BITMAPINFOHEADER& h, UINT usage);
// Reads a caller's DIB (header, colour table, bits) into an unregistered
// bitmap whose framebuffer holds the pixels. False for a header this device
// does not read.
bool DecodeDib(const BITMAPINFO* info, const void* bits, UINT usage, const Palette* palette, Bitmap& out);

}  // namespace wince::gdi
