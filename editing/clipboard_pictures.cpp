#include "editing/clipboard_pictures.h"

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/system/clipboard_streams.h"
#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "document/objects/object_list.h"
#include "editing/clipboard.h"
#include "editing/clipboard_objects.h"
#include "layout/formatter/layout_records.h"
#include "objects/objects.h"
#include "pictures/pictures.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "views/views.h"

namespace {

// Errors of the import, shown as message kTextClipboardPictureError + error.
constexpr int kPictureUnreadable = 1;
constexpr int kPictureNotSaved = 2;
constexpr uint32_t kTextClipboardPictureError = kTextClipboardPictureUnreadable - kPictureUnreadable;

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBitFields = 3;
// The page's text area ends this far inside the block's right and bottom edges.
constexpr int32_t kPictureAreaEdge = 240;
constexpr int32_t kPictureInnerMargin = 120;
constexpr uint32_t kFromSystemClipboard = kPictureEmbedded | kPictureStoreCompressed;

// Where the pixels begin behind the header and colour table of a DIB; 0 when
// the header does not fit the data.
uint32_t PixelOffset(const uint8_t* dib, uint32_t size) {
    if (size < kInfoHeaderSize) return 0;
    const uint32_t headerSize = GetU32LE(dib);
    const uint16_t bits = GetU16LE(dib + 14);
    const uint32_t compression = GetU32LE(dib + 16);
    uint32_t colours = GetU32LE(dib + 32);
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    if (headerSize < kInfoHeaderSize || headerSize > size || colours > 256) return 0;
    uint64_t offset = uint64_t{headerSize} + uint64_t{colours} * 4;
    if (compression == kBitFields && headerSize == kInfoHeaderSize) offset += 12;
    return offset < size ? static_cast<uint32_t>(offset) : 0;
}

// Writes the clipboard's DIB as a bitmap file: the file header, then the DIB.
int SaveDibAsBitmapFile(const char* path) {
    ClipboardStream* reader = OpenClipboardReader(kFormatDib);
    if (!reader) return kPictureUnreadable;
    const uint32_t size = reader->length;
    const uint32_t pixels = PixelOffset(reader->data, size);
    int error = pixels ? 0 : kPictureUnreadable;
    if (!error) {
        uint8_t header[kBitmapFileHeaderSize];
        header[0] = 'B';
        header[1] = 'M';
        PutU32LE(header + 2, size + kBitmapFileHeaderSize);
        PutU32LE(header + 6, 0);
        PutU32LE(header + 10, pixels + kBitmapFileHeaderSize);
        FileStream* file = OpenStream(path, "wb");
        const bool written = file && FileWrite(header, 1, kBitmapFileHeaderSize, file) == kBitmapFileHeaderSize &&
                             FileWrite(reader->data, 1, static_cast<int32_t>(size), file) == static_cast<int32_t>(size);
        if (file && FileClose(file) != 0) error = kPictureNotSaved;
        if (!written) error = kPictureNotSaved;
    }
    CloseClipboardStream(reader);
    return error;
}

// The text area of the page in view at the clipboard's place: x, y, width, height.
void PictureArea(Document* document, DocumentView* view, int32_t area[4]) {
    const InternalClipboard* held = TheInternalClipboard();
    const int32_t page = PageAtViewY(view, held->boxOffset[1] > 0 ? held->boxOffset[1] : 0);
    const PageRecord* block = PageTextBlock(document, page);
    int32_t edges[4] = {0, 0, 12000, 16000};
    if (block) {
        for (int i = 0; i < 4; ++i) edges[i] = block->rect[i];
        edges[2] -= kPictureAreaEdge;
        edges[3] -= kPictureAreaEdge;
        if (view->tool >= 1 && view->tool <= 5) {
            edges[0] += block->insets[0];
            edges[1] += block->insets[1];
            edges[2] -= block->insets[2];
            edges[3] -= block->insets[3];
        }
    }
    area[0] = edges[0];
    area[1] = edges[1];
    area[2] = edges[2] > edges[0] ? edges[2] - edges[0] : 1;
    area[3] = edges[3] > edges[1] ? edges[3] - edges[1] : 1;
}

}  // namespace

int ImportClipboardPicture(Document* document, DocumentView* view, uint32_t format) {
    if (!OpenClipboardForApp()) return 0;
    PictureRef picture{};
    int error = 0;
    // Bitmaps are taken in their device-independent form only.
    if (format == kFormatBitmap || !IsClipboardFormatReady(kFormatDib))
        error = kPictureUnreadable;
    else if (!MakePictureTempName(picture.path))
        error = kPictureNotSaved;
    else
        error = SaveDibAsBitmapFile(picture.path);
    CloseClipboardForApp();
    picture.kind = kPictureKindFile;
    // The picture object takes over this reference's use of the file.
    if (picture.path[0]) SetPictureFile(&picture, picture.path, 0, 1);
    if (!error && LoadPictureData(nullptr, &picture) != 0) error = kPictureUnreadable;
    int32_t area[4];
    PictureArea(document, view, area);
    PictureObject* object = error ? nullptr : CreatePictureObject(document, &picture, area, -1, kPictureInnerMargin, 1);
    if (!object) {
        // An uncounted file (the table could not grow) is deleted here.
        if (picture.flags & kPictureOwnTempFile)
            ReleasePictureFile(&picture);
        else if (picture.path[0])
            DeleteFileByName(picture.path);
        ShowErrorBox(TheAppRecord()->frameWindow, kTextClipboardPictureError + (error ? error : kPictureNotSaved));
        return 0;
    }
    RemoveObject(document, object);
    ClearInternalClipboard();
    InternalClipboard* held = TheInternalClipboard();
    held->kind = kClipboardObject;
    held->source = document;
    held->data = object;
    held->count = 1;
    object->flags |= kFromSystemClipboard;
    held->box[0] = object->x;
    held->box[1] = object->y;
    held->box[2] = object->x + object->width;
    held->box[3] = object->y + object->height;
    return 1;
}
