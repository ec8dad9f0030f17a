/*
 * Sends a picture down one of three paths: a grey box when it is marked unavailable, its file for
 * a printer, or a bitmap from the picture cache for other contexts. The cached path moves the
 * context's turn into the request, notes in the reference the size to prepare, prepares the bitmap
 * if none is ready, and draws it unturned. The context's orientation is changed meanwhile and put
 * back at the end.
 */
#include "pictures/picture_drawing.h"

#include "base/files/file_search.h"
#include "base/text/strings.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_facts.h"
#include "pictures/picture_ref.h"
#include "pictures/prepared_bitmaps.h"
#include "pictures/rotated_bounds.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"

namespace {

constexpr int32_t kFullTurn = 36000;

// The drawing size of an unturned picture (or one turned by a half turn) is
// kept at its own pixels or below, and large ones are halved when asked.
void BoundDrawingSize(PictureRef* p, int32_t angle) {
    // Cleared first, because the flag describes this drawing alone and is set again below when a
    // side is reduced.
    p->flags &= static_cast<uint16_t>(~kPictureShownReduced);
    if (ThePictureFacts()->quality) {
        int64_t pixels = static_cast<int64_t>(p->drawingWidth) * p->drawingHeight;
        // The sides are halved in turn: 1000 x 800 is 800000 pixels, halving the width to 500
        // gives 400000, and the height stays. The product has 64 bits because that of two 32-bit
        // sides can overflow.
        for (bool widthNext = true; pixels >= kLargePicturePixels; widthNext = !widthNext) {
            int32_t& side = widthNext ? p->drawingWidth : p->drawingHeight;
            side = side > 1 ? side / 2 : 1;
            pixels = static_cast<int64_t>(p->drawingWidth) * p->drawingHeight;
            p->flags |= kPictureShownReduced;
            if (p->drawingWidth == 1 && p->drawingHeight == 1) break;
        }
    }
    // Width can be held against the picture's own width only at 0 or 180 degrees. A fixed size is
    // left alone unless the picture is kept as drawn.
    if ((angle != 0 && angle != 18000) || ((p->flags & kPictureSizeFixed) && !(p->flags & kPictureKeepAsDrawn))) return;
    bool cut = false;
    if (p->pixelWidth > 0 && p->drawingWidth > p->pixelWidth) {
        p->drawingWidth = p->pixelWidth;
        cut = true;
    }
    if (p->pixelHeight > 0 && p->drawingHeight > p->pixelHeight) {
        p->drawingHeight = p->pixelHeight;
        cut = true;
    }
    if (cut && !(p->flags & kPictureKeepAsDrawn)) p->flags |= kPictureShownReduced;
}

}  // namespace

int IsUsablePictureFile(const char* path, uint32_t offset) {
    // A wildcard could make the search match another file than the one named.
    if (!path || !path[0] || StrFindChar(path, '*') || StrFindChar(path, '?')) return 0;
    FindRecord record;
    const int found = FindFirstMatch(path, &record, kFindReadOnly | kFindHidden | kFindSystem | kFindArchive);
    EndFindMatch(&record);
    // Only regular files report a size; pipes and devices report none.
    if (found != 0 || (record.attributes & kFindFolder)) return 0;
    // An empty file fails here too: at offset 0 its size is not above the offset.
    return record.size > offset && (offset || record.size <= kMaxPictureFileSize) ? 1 : 0;
}

int DrawPicture(DrawingContext* context, PictureRef* picture, int32_t x, int32_t y, int32_t width, int32_t height) {
    // Decided before the file is looked at, so a picture whose file is gone still gets its box.
    if (picture->flags & kPictureUnavailable) {
        const RECT area = {x, y, x + width, y + height};
        FillRectangleWith(context, &area, CachedBrush(kBrushLightGrey));
        return 1;
    }
    if (!IsUsablePictureFile(picture->path, picture->embeddedOffset) || width <= 0 || height <= 0) return 0;
    const int32_t rotation = picture->rotation % kFullTurn;
    if (IsPrinterContext(context)) {
        RECT box;
        GetRotatedBounds(x, y, width, height, rotation, &box);
        // The box covers the picture's own rotation only; the context's orientation enters through
        // the angle.
        const int32_t angle = (rotation + GetContextOrientation(context)) % kFullTurn;
        return DrawPictureFromFile(context, picture, box.left, box.top, box.right - box.left, box.bottom - box.top,
                                   angle);
    }
    // The context's turn goes into the picture: the drawing below is unturned.
    POINT corner = {x, y};
    // The corner goes to device units under the old turn and back to logical units with the turn
    // at 0, so it keeps its device point. The orientation must change between the two calls.
    TransformPoints(context, &corner, 1);
    const int32_t contextAngle = GetContextOrientation(context);
    SetContextOrientation(context, 0);
    DeviceToLogicalPoints(context, &corner, 1);
    DrawRequest request = {picture,
                           0,
                           0,
                           LogicalLengthToDeviceX(context, width),
                           LogicalLengthToDeviceY(context, height),
                           static_cast<uint16_t>((rotation + contextAngle) % kFullTurn)};
    RECT box;
    // Taken around a picture at (0, 0), so the left and top may be negative; they are added to the
    // corner when drawing.
    GetRotatedBounds(0, 0, width, height, request.angle, &box);
    picture->drawingWidth = LogicalLengthToDeviceX(context, box.right - box.left);
    picture->drawingHeight = LogicalLengthToDeviceY(context, box.bottom - box.top);
    if (picture->drawingWidth < 1) picture->drawingWidth = 1;
    if (picture->drawingHeight < 1) picture->drawingHeight = 1;
    if (picture->conversion) {
        const int32_t keptX = 10000 - picture->cropShare[0] - picture->cropShare[2];
        const int32_t keptY = 10000 - picture->cropShare[1] - picture->cropShare[3];
        // Size before cropping: a width of 300 with 7500 kept gives 400.
        request.fullWidth = keptX > 0 ? static_cast<int32_t>(static_cast<int64_t>(width) * 10000 / keptX) : width;
        request.fullHeight = keptY > 0 ? static_cast<int32_t>(static_cast<int64_t>(height) * 10000 / keptY) : height;
        // Both sides are halved together to keep the proportions.
        while (request.fullWidth > 32767 || request.fullHeight > 32767) {
            request.fullWidth /= 2;
            request.fullHeight /= 2;
        }
    } else {
        BoundDrawingSize(picture, request.angle);
    }
    CacheKey* key = LookupPictureCache(&request, &picture->cacheSlot);
    int result = 0;
    if (key && !IsKeyPrepared(key)) {
        ResetCacheCharge(key);
        PreparePictureBitmap(key);
    }
    // Asked again because preparing can fail; the result then stays 0.
    if (key && IsKeyPrepared(key))
        result = DrawPreparedPicture(context, key, corner.x + box.left, corner.y + box.top, box.right - box.left,
                                     box.bottom - box.top);
    // A return added between setting the orientation to 0 and this line would leave the context
    // changed.
    SetContextOrientation(context, contextAngle);
    return result;
}
