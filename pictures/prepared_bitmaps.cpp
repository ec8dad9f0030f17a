#include "pictures/prepared_bitmaps.h"

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "pictures/dib_picture.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_conversion.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_ref.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/shapes.h"

namespace {

constexpr int32_t kWhole = 10000;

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
};

void Replace(DibPicture** picture, DibPicture* made) {
    if (!made) return;
    FreePicture(*picture);
    *picture = made;
}

int32_t Margin(int16_t value) { return value < 0 ? 0 : value > 9900 ? 9900 : value; }

// The part inside the crop margins: inclusive corners from the top-left.
RECT CropCorners(const DibPicture* p, const int16_t* crop) {
    const int32_t w = PictureWidth(p), h = PictureHeight(p);
    RECT r = {MulDivRound(w, Margin(crop[0]), kWhole), MulDivRound(h, Margin(crop[1]), kWhole),
              w - MulDivRound(w, Margin(crop[2]), kWhole) - 1, h - MulDivRound(h, Margin(crop[3]), kWhole) - 1};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// Dark pixels in the first colour, light ones in the second.
void ApplyTwoColours(DibPicture* p, const int32_t* colours) {
    for (int i = 0; i < 2 && i < static_cast<int>(p->paletteCount); ++i) {
        const uint32_t rgb = static_cast<uint32_t>(colours[i]);
        p->palette[i] = RGBQUAD{static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb), 0};
    }
}

// The picture as it is to be shown: cut, scaled, reduced and turned. NULL
// when it cannot be read or memory runs out.
DibPicture* MakeShownPicture(const PictureForm& form) {
    char path[kPicturePathSize];
    if (StrLen(form.path) >= kPicturePathSize) return nullptr;
    StrCopy(path, form.path);
    DibPicture* picture = NormalizeColorCount(LoadPictureAt(path, form.offset, 0, 0));
    if (!picture) return nullptr;
    const int depth = picture->header.biPlanes * PictureDepth(picture);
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
    Replace(&picture, ScalePicture(picture, width, height, &source));
    const bool twoColours = ShownInTwoColours(form.flags, form.colours);
    const int diffusion = form.colourMode == kPictureBurkes ? kDitherBurkes : kDitherFloydSteinberg;
    if (!twoColours && form.colourMode == kPictureBurkes && depth > 4)
        Replace(&picture, ReducePictureColors(picture, 16, kDitherBurkes));
    if (twoColours) {
        if (depth > 1) Replace(&picture, ReducePictureColors(picture, 2, diffusion));
        ApplyTwoColours(picture, form.colours);
    }
    if (quarters) Replace(&picture, RotatePicture(picture, 360 - 90 * quarters, 0xFFFFFF));
    return picture;
}

}  // namespace

bool ShownInTwoColours(uint16_t flags, const int32_t* colours) {
    // A picture without its two colours keeps its own.
    return !(flags & kPictureOwnColours) && colours[0] >= 0 && colours[1] >= 0;
}

int PreparePictureBitmap(CacheKey* key) {
    const PictureForm form = {key->path,       key->offset,  key->crop,         key->angle,        key->flags,
                              key->colourMode, key->colours, key->drawingWidth, key->drawingHeight};
    DibPicture* picture = MakeShownPicture(form);
    if (!picture) return 0;
    HBITMAP bitmap = CreatePictureBitmap(picture, nullptr);
    const uint32_t bytes =
        static_cast<uint32_t>(PictureWidth(picture)) * static_cast<uint32_t>(PictureHeight(picture)) * 4;
    FreePicture(picture);
    if (!bitmap) return 0;
    key->bitmap = bitmap;
    ChargePictureCache(key, bytes);
    return 1;
}

int DrawPreparedPicture(DrawingContext* context, const CacheKey* key, int32_t x, int32_t y, int32_t width,
                        int32_t height) {
    return DrawBitmapScaled(context, x, y, width, height, 0, key->bitmap);
}

int DrawPictureFromFile(DrawingContext* context, const PictureRef* ref, int32_t x, int32_t y, int32_t width,
                        int32_t height, int32_t angle) {
    const PictureForm form = {
        ref->path, ref->embeddedOffset, ref->cropShare, angle, ref->flags, ref->settings[0], ref->colours, 0, 0};
    DibPicture* picture = MakeShownPicture(form);
    if (!picture) return 0;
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
    MemFree(key->path);
    MemFree(key);
}
