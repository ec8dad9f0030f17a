// Interim service: pictures drawn as their placeholder box, until picture files are built.
#include "pictures/picture_drawing.h"

#include "base/files/file_search.h"
#include "base/text/strings.h"
#include "pictures/picture_ref.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"

int IsUsablePictureFile(const char* path) {
    if (!path || !path[0] || StrFindChar(path, '*') || StrFindChar(path, '?')) return 0;
    FindRecord record;
    const int found = FindFirstMatch(path, &record, kFindReadOnly | kFindHidden | kFindSystem | kFindArchive);
    EndFindMatch(&record);
    // Only regular files report a size; pipes and devices report none.
    if (found != 0 || (record.attributes & kFindFolder)) return 0;
    return record.size > 0 && record.size <= kMaxPictureFileSize ? 1 : 0;
}

int DrawPicture(DrawingContext* context, PictureRef* picture, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!(picture->flags & kPictureUnavailable)) {
        if (!IsUsablePictureFile(picture->path) || LoadPictureData(nullptr, picture) != 0) return 0;
    }
    const RECT area = {x, y, x + width, y + height};
    FillRectangleWith(context, &area, CachedBrush(kBrushLightGrey));
    return 1;
}
