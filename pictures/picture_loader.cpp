/*
 * Loads pictures by offering the data to one filter after another, and exports them through the
 * filter matching an extension. The loading functions settle the source, a path or a memory block,
 * and the flags, then meet in Load, where the first successful Import decides. The pixel blocks
 * pass from the filter to the returned DibPicture, while an export only lends them to the filter.
 * Both ways rely on a deleted filter leaving those blocks alone.
 */
#include "pictures/picture_loader.h"

#include <new>

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "pictures/bmp_filter.h"
#include "pictures/dib_picture.h"
#include "pictures/gif_filter.h"
#include "pictures/jpeg_filter.h"
#include "pictures/pcx_filter.h"
#include "pictures/photocd_filter.h"
#include "pictures/pixel_rows.h"
#include "pictures/png_filter.h"
#include "pictures/raster_filter.h"
#include "pictures/targa_filter.h"
#include "pictures/tiff_filter.h"

namespace {

constexpr int kPathSize = 520;

using MakeFilter = ImageFile* (*)();
// Gives each filter class a maker of the same function type, so the tables can hold them. The
// result is NULL when memory runs out.
template <class Filter>
ImageFile* Make() {
    return new (std::nothrow) Filter();
}

// The order in which the filters are offered a file.
const MakeFilter kReaders[] = {Make<JpegImageFile>,    Make<PngImageFile>,   Make<TiffImageFile>,
                               Make<BmpImageFile>,     Make<GifImageFile>,   Make<PcxImageFile>,
                               Make<PhotoCdImageFile>, Make<TargaImageFile>, Make<RasterImageFile>};

struct Writer {
    const char* extension;
    MakeFilter make;
};
const Writer kWriters[] = {{"bmp", Make<BmpImageFile>}, {"jpg", Make<JpegImageFile>}, {"tif", Make<TiffImageFile>},
                           {"pcx", Make<PcxImageFile>}, {"gif", Make<GifImageFile>},  {"tga", Make<TargaImageFile>},
                           {"png", Make<PngImageFile>}};

// The source is a path, or the data itself when flags hold kImportFromMemory.
DibPicture* Load(const char* source, uint32_t offset, uint32_t length, int flags) {
    ClearPictureError();
    for (MakeFilter make : kReaders) {
        ImageFile* filter = make();
        if (!filter) return nullptr;
        // Each attempt gets a new filter, so nothing a failed Import left in one reaches the next.
        if (!filter->Import(source, offset, length, flags)) {
            delete filter;
            continue;
        }
        DibPicture* picture = static_cast<DibPicture*>(MemAlloc(sizeof(DibPicture)));
        // Pictures without a palette leave here with 24 bits: one of 32 bits is expanded, one of 8
        // bits with a palette stays. A header-only load has no rows to expand.
        const bool expand =
            !(flags & kImportHeaderOnly) && filter->picture.paletteCount == 0 && PictureDepth(&filter->picture) != 24;
        if (!picture || (expand && !ExpandToTrueColor(&filter->picture))) {
            // The bits must be freed explicitly, because deleting the filter does not do it.
            FreeFilterBits(&filter->picture);
            MemFree(picture);
            delete filter;
            return nullptr;
        }
        *picture = filter->picture;
        // The structure was copied with its pointers, so the blocks now belong to the returned
        // picture.
        delete filter;
        return picture;
    }
    return nullptr;
}

}  // namespace

DibPicture* LoadPictureFile(const char* path, uint32_t offset, uint32_t length, int flags) {
    if (!path || !path[0]) return nullptr;
    char full[kPathSize];
    // Only a path beginning with a backslash counts as complete; others are joined to the current
    // folder.
    if (path[0] == '\\') {
        if (StrLen(path) >= kPathSize) return nullptr;
        StrCopy(full, path);
    } else {
        if (!GetCurrentFolder(full, kPathSize)) return nullptr;
        SetTrailingBackslash(full, 1);
        // With >= one character stays free for the terminating zero.
        if (StrLen(full) + StrLen(path) >= kPathSize) return nullptr;
        StrCat(full, path);
    }
    // Other flags are dropped, so a caller cannot make Load take the path for a memory block.
    return Load(full, offset, length, flags & kImportHeaderOnly);
}

DibPicture* LoadPicture(const char* path) { return LoadPictureFile(path, 0, 0, 0); }

DibPicture* LoadPictureFromMemory(const void* block, uint32_t size, int flags) {
    return Load(static_cast<const char*>(block), 0, size, (flags & kImportHeaderOnly) | kImportFromMemory);
}

// Changes the slashes in the caller's own buffer, which must be writable and keeps the new form.
DibPicture* LoadPictureAt(char* path, uint32_t offset, uint32_t length, int flags) {
    for (char* c = path; *c; ++c)
        if (*c == '/') *c = '\\';
    return LoadPictureFile(path, offset, length, flags);
}

// The format follows the extension argument, given without a dot and in either case; the path's
// own ending is not looked at.
int ImageForExtension(const char* path, const char* extension, const DibPicture* picture) {
    if (!path || !path[0] || !extension || !picture) return 0;
    for (const Writer& writer : kWriters) {
        if (StrCmpNoCase(extension, writer.extension) != 0) continue;
        ImageFile* filter = writer.make();
        if (!filter) return 0;
        SetFilterPicture(filter, picture);
        const int result = filter->Export(path, 0);
        // The picture's blocks stay the caller's.
        delete filter;
        return result;
    }
    return 0;
}

DibPicture* NormalizeColorCount(DibPicture* picture) {
    // In a bitmap header 0 stands for the full number of colours of the depth; only 1-bit pictures
    // state their 2.
    if (picture) picture->header.biClrUsed = PictureDepth(picture) == 1 ? 2 : 0;
    return picture;
}
