#include "editing/clipboard_pictures.h"

#include <cstring>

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
#include "wince/api/clipboard.h"
#include "wince/api/gdi.h"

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

// A bitmap file: the file header, then the DIB of size bytes whose pixels
// begin at pixels. 0, or kPictureNotSaved.
int WriteBitmapFile(const char* path, const uint8_t* dib, uint32_t size, uint32_t pixels) {
    uint8_t header[kBitmapFileHeaderSize];
    header[0] = 'B';
    header[1] = 'M';
    PutU32LE(header + 2, size + kBitmapFileHeaderSize);
    PutU32LE(header + 6, 0);
    PutU32LE(header + 10, pixels + kBitmapFileHeaderSize);
    FileStream* file = OpenStream(path, "wb");
    const bool written = file && FileWrite(header, 1, kBitmapFileHeaderSize, file) == kBitmapFileHeaderSize &&
                         FileWrite(dib, 1, static_cast<int32_t>(size), file) == static_cast<int32_t>(size);
    const bool closed = !file || FileClose(file) == 0;
    return written && closed ? 0 : kPictureNotSaved;
}

// Writes the clipboard's DIB as a bitmap file.
int SaveDibAsBitmapFile(const char* path) {
    ClipboardStream* reader = OpenClipboardReader(kFormatDib);
    if (!reader) return kPictureUnreadable;
    const uint32_t size = reader->length;
    const uint32_t pixels = PixelOffset(reader->data, size);
    const int error = pixels ? WriteBitmapFile(path, reader->data, size, pixels) : kPictureUnreadable;
    CloseClipboardStream(reader);
    return error;
}

// Writes the clipboard's bitmap (a device bitmap of another program) as a
// 24-bit bitmap file: it is drawn into a DIB section of its size.
int SaveBitmapAsBitmapFile(const char* path) {
    auto* source = static_cast<HBITMAP>(GetClipboardData(kFormatBitmap));
    BITMAP size{};
    if (!source || GetObjectW(source, sizeof size, &size) == 0 || size.bmWidth <= 0 || size.bmHeight <= 0)
        return kPictureUnreadable;
    uint8_t dib[kInfoHeaderSize] = {};
    PutU32LE(dib, kInfoHeaderSize);
    PutU32LE(dib + 4, static_cast<uint32_t>(size.bmWidth));
    PutU32LE(dib + 8, static_cast<uint32_t>(size.bmHeight));
    PutU16LE(dib + 12, 1);
    PutU16LE(dib + 14, 24);
    const uint32_t stride = (static_cast<uint32_t>(size.bmWidth) * 3 + 3) & ~3u;
    const uint32_t bytes = stride * static_cast<uint32_t>(size.bmHeight);
    PutU32LE(dib + 20, bytes);
    void* bits = nullptr;
    HBITMAP drawn =
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    int error = kPictureUnreadable;
    if (drawn && bits && from && to) {
        HGDIOBJ oldFrom = SelectObject(from, source);
        HGDIOBJ oldTo = SelectObject(to, drawn);
        const bool copied = BitBlt(to, 0, 0, size.bmWidth, size.bmHeight, from, 0, 0, SRCCOPY) != 0;
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
        if (copied) {
            auto* whole = static_cast<uint8_t*>(MemAllocUncleared(kInfoHeaderSize + bytes));
            if (whole) {
                std::memcpy(whole, dib, kInfoHeaderSize);
                std::memcpy(whole + kInfoHeaderSize, bits, bytes);
                error = WriteBitmapFile(path, whole, kInfoHeaderSize + bytes, kInfoHeaderSize);
                MemFree(whole);
            } else {
                error = kPictureNotSaved;
            }
        }
    }
    if (from) DeleteDC(from);
    if (to) DeleteDC(to);
    if (drawn) DeleteObject(drawn);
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
    // The device-independent form is taken when it is there and not a bitmap was asked for.
    const bool dib = format != kFormatBitmap && IsClipboardFormatReady(kFormatDib);
    if (!dib && (format == kFormatDib || !IsClipboardFormatReady(kFormatBitmap)))
        error = kPictureUnreadable;
    else if (!MakePictureTempName(picture.path))
        error = kPictureNotSaved;
    else
        error = dib ? SaveDibAsBitmapFile(picture.path) : SaveBitmapAsBitmapFile(picture.path);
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
