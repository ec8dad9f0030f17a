#include "pictures/prepared_bitmaps.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "pictures/dib_picture.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_conversion.h"
#include "pictures/picture_crops.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_ref.h"
#include "pictures/pixel_rows.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/shapes.h"
#include "wince/api/gdi.h"
#include "wince/api/memory.h"

namespace {

// What is made of a picture for one drawing.
struct PictureForm {
    const char* path;
    uint32_t offset;
    const int16_t* crop;
    int32_t angle;
    uint16_t flags;
    uint8_t colourMode;
    const int32_t* colours;
    int32_t width, height;  // of the turned picture; 0: the picture's own pixels
    bool packed;            // kept as a packed DIB
};

void Replace(DibPicture** picture, DibPicture* made) {
    if (!made) return;
    FreePicture(*picture);
    *picture = made;
}

// The part inside the crop margins: inclusive corners from the top-left.
RECT CropCorners(const DibPicture* p, const int16_t* crop) {
    const int32_t w = PictureWidth(p), h = PictureHeight(p);
    RECT r = {CroppedLength(w, crop[0]), CroppedLength(h, crop[1]), w - CroppedLength(w, crop[2]) - 1,
              h - CroppedLength(h, crop[3]) - 1};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

bool IsLight(uint32_t rgb) { return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) >= 3 * 128; }

// Dark pixels in the first colour, light ones in the second, whichever
// palette entry holds them.
void ApplyTwoColours(DibPicture* p, const int32_t* colours) {
    for (int i = 0; i < 2 && i < static_cast<int>(p->paletteCount); ++i) {
        const uint32_t colour = static_cast<uint32_t>(colours[IsLight(PaletteColour(p, static_cast<uint32_t>(i)))]);
        p->palette[i] =
            RGBQUAD{static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour), 0};
    }
}

// The colour of pixel x of a row.
uint32_t PixelColour(const DibPicture* p, const uint8_t* row, int32_t x) {
    const int bits = PictureDepth(p);
    if (bits <= 8) return PaletteColour(p, static_cast<uint32_t>(PixelIndex(row, x, bits)));
    const uint8_t* pixel = row + x * (bits / 8);
    return static_cast<uint32_t>(pixel[2]) << 16 | static_cast<uint32_t>(pixel[1]) << 8 | pixel[0];
}

// A monochrome device bitmap of the picture: 0 bits for its dark pixels, so
// that a blit shows them in the context's text colour and the light ones in
// its background colour.
HBITMAP MakeMonochromeBitmap(const DibPicture* picture) {
    const int32_t width = PictureWidth(picture), height = PictureHeight(picture);
    // Device bitmap rows are padded to 16 bits and run from the top.
    const uint32_t stride = (static_cast<uint32_t>(width) + 15) / 16 * 2;
    auto* bits = static_cast<uint8_t*>(MemAlloc(stride * static_cast<uint32_t>(height)));
    if (!bits) return nullptr;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = PictureRow(picture, height - 1 - y);
        uint8_t* out = bits + stride * static_cast<uint32_t>(y);
        for (int32_t x = 0; x < width; ++x)
            if (IsLight(PixelColour(picture, row, x))) out[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    HBITMAP bitmap = CreateBitmap(width, height, 1, 1, bits);
    MemFree(bits);
    return bitmap;
}

int paletteScreenOverride = -1;

// Screens that show a palette or one bit a pixel take pictures as packed
// DIBs of at most 256 colours.
bool IsPaletteScreen() {
    if (paletteScreenOverride >= 0) return paletteScreenOverride != 0;
    HDC screen = GetDC(nullptr);
    if (!screen) return false;
    const bool palette = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) ||
                         GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) == 1;
    ReleaseDC(nullptr, screen);
    return palette;
}

// The packed DIB drawn through a DIB section made for the drawing. 1 drawn
// or wholly outside the clip box.
int DrawPackedPicture(DrawingContext* context, HLOCAL packed, int32_t x, int32_t y, int32_t width, int32_t height) {
    POINT corners[2] = {{x, y}, {x + width, y + height}};
    TransformPoints(context, corners, 2);
    RECT clip, area = {corners[0].x < corners[1].x ? corners[0].x : corners[1].x,
                       corners[0].y < corners[1].y ? corners[0].y : corners[1].y,
                       corners[0].x < corners[1].x ? corners[1].x : corners[0].x,
                       corners[0].y < corners[1].y ? corners[1].y : corners[0].y};
    if (GetClipBox(context->dc, &clip) != ERROR &&
        (area.right <= clip.left || area.left >= clip.right || area.bottom <= clip.top || area.top >= clip.bottom))
        return 1;
    const auto* block = static_cast<const uint8_t*>(LocalLock(packed));
    if (!block) return 0;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(block);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const uint32_t colours = header.biClrUsed ? header.biClrUsed : header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(context->dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    int result = 0;
    if (section && bits) {
        std::memcpy(bits, block + header.biSize + colours * sizeof(RGBQUAD), header.biSizeImage);
        result = DrawBitmapScaled(context, x, y, width, height, 0, section);
    }
    if (section) DeleteObject(section);
    LocalUnlock(packed);
    return result;
}

// The picture as it is to be shown: cut, scaled, reduced and turned. NULL
// when it cannot be read or memory runs out.
DibPicture* MakeShownPicture(const PictureForm& form, int* loadedDepth = nullptr) {
    char path[kPicturePathSize];
    if (StrLen(form.path) >= kPicturePathSize) return nullptr;
    StrCopy(path, form.path);
    DibPicture* picture = NormalizeColorCount(LoadPictureAt(path, form.offset, 0, 0));
    if (!picture) return nullptr;
    const int depth = picture->header.biPlanes * PictureDepth(picture);
    if (loadedDepth) *loadedDepth = depth;
    const RECT source = CropCorners(picture, form.crop);
    const int quarters = (form.angle / 9000) % 4;
    int32_t width = form.width ? form.width : source.right - source.left + 1;
    int32_t height = form.height ? form.height : source.bottom - source.top + 1;
    // Scaled before it is turned: an odd number of quarter turns exchanges the sides.
    if (form.width && (quarters & 1)) {
        const int32_t side = width;
        width = height;
        height = side;
    }
    // The loaded picture is this routine's own: scaled without a copy of its full size.
    ScalePictureItself(picture, width, height, &source);
    const bool twoColours = ShownInTwoColours(form.flags, form.colours);
    const int diffusion = form.colourMode == kPictureBurkes ? kDitherBurkes : kDitherFloydSteinberg;
    if (!twoColours && form.colourMode == kPictureBurkes && depth > 4)
        Replace(&picture, ReducePictureColors(picture, 16, kDitherBurkes));
    if (twoColours && depth > 1) Replace(&picture, ReducePictureColors(picture, 2, diffusion));
    // The prepared form of an own-colour picture on a palette screen keeps at most 256 colours.
    if (form.packed && !twoColours && PictureDepth(picture) > 8)
        Replace(&picture, ReducePictureColors(picture, 256, diffusion));
    if (quarters) Replace(&picture, RotatePicture(picture, 360 - 90 * quarters, 0xFFFFFF));
    return picture;
}

}  // namespace

bool ShownInTwoColours(uint16_t flags, const int32_t* colours) {
    // A picture without its two colours keeps its own.
    return !(flags & kPictureOwnColours) && colours[0] >= 0 && colours[1] >= 0;
}

void SetPaletteScreen(int palette) { paletteScreenOverride = palette; }

int PreparePictureBitmap(CacheKey* key) {
    const bool twoColours = ShownInTwoColours(key->flags, key->colours);
    const bool packed = !twoColours && IsPaletteScreen();
    const PictureForm form = {key->path,       key->offset,  key->crop,         key->angle,         key->flags,
                              key->colourMode, key->colours, key->drawingWidth, key->drawingHeight, packed};
    int depth = 0;
    DibPicture* picture = MakeShownPicture(form, &depth);
    if (!picture) return 0;
    // The key remembers whether the file's picture has one bit per pixel.
    key->flags = static_cast<uint16_t>(depth == 1 ? key->flags | kPictureOneBit : key->flags & ~kPictureOneBit);
    uint32_t bytes = 0;
    if (packed) {
        key->packed = PackPicture(picture, 1);
        bytes = key->packed ? LocalSize(key->packed) : 0;
    } else {
        key->bitmap = twoColours ? MakeMonochromeBitmap(picture) : CreatePictureBitmap(picture, nullptr);
        const uint32_t pixels =
            static_cast<uint32_t>(PictureWidth(picture)) * static_cast<uint32_t>(PictureHeight(picture));
        bytes = twoColours ? (pixels + 7) / 8 : pixels * 4;
    }
    FreePicture(picture);
    if (!IsKeyPrepared(key)) return 0;
    ChargePictureCache(key, bytes);
    return 1;
}

int DrawPreparedPicture(DrawingContext* context, const CacheKey* key, int32_t x, int32_t y, int32_t width,
                        int32_t height) {
    if (key->packed) return DrawPackedPicture(context, key->packed, x, y, width, height);
    if (!ShownInTwoColours(key->flags, key->colours))
        return DrawBitmapScaled(context, x, y, width, height, 0, key->bitmap);
    // A monochrome bitmap shows its 0 bits in the text colour and its 1 bits in the background colour.
    const uint32_t text = SetContextTextColour(context, static_cast<uint32_t>(key->colours[0]));
    const uint32_t back = SetContextBackColour(context, static_cast<uint32_t>(key->colours[1]));
    const int result = DrawBitmapScaled(context, x, y, width, height, 0, key->bitmap);
    SetContextTextColour(context, text);
    SetContextBackColour(context, back);
    return result;
}

int DrawPictureFromFile(DrawingContext* context, const PictureRef* ref, int32_t x, int32_t y, int32_t width,
                        int32_t height, int32_t angle) {
    const PictureForm form = {
        ref->path, ref->embeddedOffset, ref->cropShare, angle, ref->flags, ref->settings[0], ref->colours, 0, 0, false};
    DibPicture* picture = MakeShownPicture(form);
    if (!picture) return 0;
    if (ShownInTwoColours(ref->flags, ref->colours)) ApplyTwoColours(picture, ref->colours);
    POINT corners[2] = {{x, y}, {x + width, y + height}};
    TransformPoints(context, corners, 2);
    const RECT target = {corners[0].x < corners[1].x ? corners[0].x : corners[1].x,
                         corners[0].y < corners[1].y ? corners[0].y : corners[1].y,
                         (corners[0].x < corners[1].x ? corners[1].x : corners[0].x) - 1,
                         (corners[0].y < corners[1].y ? corners[1].y : corners[0].y) - 1};
    const int result = StretchPicture(picture, context->dc, &target, nullptr);
    FreePicture(picture);
    return result;
}

void FreePreparedPicture(CacheKey* key) {
    if (!key) return;
    if (key->bitmap) DeleteObject(key->bitmap);
    if (key->packed) LocalFree(key->packed);
    MemFree(key->path);
    MemFree(key);
}
