/*
 * Writes the clipboard's picture to a BMP file and has that file's header read back into a picture
 * reference. A packed DIB goes out unchanged behind a new file header, while a device bitmap is
 * read pixel by pixel. Up to 8 bits that takes two passes over one PastedBitmap: the first gathers
 * the colour table, the second turns rows into indexes of it. The passes must keep this order,
 * because the table stands before the pixels in the file and adding a colour shifts the indexes
 * after it. When pasting fails, the file is deleted.
 */
#include "pictures/picture_paste.h"

#include <cstdint>
#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/system/clipboard_streams.h"
#include "pictures/picture_files.h"
#include "pictures/picture_headers.h"
#include "pictures/picture_ref.h"
#include "wince/api/clipboard.h"
#include "wince/api/gdi.h"

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBitFields = 3;

// Rounds up to whole 32-bit units, as DIB rows require: 3 pixels of 24 bits are 72 bits, (72 + 31)
// / 32 = 3 units, so 12 bytes. The product is taken in 64 bits so that a large width does not
// overflow.
uint32_t RowStride(int depth, int32_t width) {
    return static_cast<uint32_t>((static_cast<int64_t>(depth) * width + 31) / 32 * 4);
}

// GetPixel's 0x00BBGGRR as the colour table's 0x00RRGGBB.
uint32_t TableColour(COLORREF pixel) { return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF); }

// An index of a 4-bit picture has to fit half a byte, hence 16 entries even though the array has
// room for 256.
int TableCapacity(const PastedBitmap* form) { return form->depth <= 4 ? 16 : 256; }

// Smallest sum of squared differences over the three colour bytes; on a tie the lower index wins.
// FindOrAddColour calls it only with a full table, so the index returned is that of a real entry.
int NearestColour(const PastedBitmap* form, uint32_t colour) {
    int best = 0;
    int32_t bestDistance = INT32_MAX;
    for (int i = 0; i < form->colourCount; ++i) {
        int32_t distance = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int32_t d = static_cast<int32_t>((form->colours[i] >> shift) & 0xFF) -
                              static_cast<int32_t>((colour >> shift) & 0xFF);
            distance += d * d;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// One bitmap row (from the top) in DIB form: blue, green, red bytes, or
// colour indexes of 8 or 4 bits; padded with zeros to the stride.
void ConvertRow(HDC memory, int32_t y, uint8_t* row, PastedBitmap* form) {
    // The 4-bit branch ORs its indexes into the row, so bits left from the previous row would
    // spoil the new one.
    std::memset(row, 0, RowStride(form->depth, form->width));
    for (int32_t x = 0; x < form->width; ++x) {
        const uint32_t colour = TableColour(GetPixel(memory, x, y));
        if (form->depth == 24) {
            row[3 * x] = static_cast<uint8_t>(colour);
            row[3 * x + 1] = static_cast<uint8_t>(colour >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(colour >> 16);
        } else if (form->depth == 8) {
            // After the collecting pass the colour is either in the table or the table is full, so
            // nothing is inserted here and the indexes agree with the table already written.
            row[x] = static_cast<uint8_t>(FindOrAddColour(form, colour));
        } else {
            // The left pixel of a pair takes the high half of the byte: indexes 3 and 10 give
            // 0x3A.
            const int index = FindOrAddColour(form, colour) & 0x0F;
            row[x / 2] |= static_cast<uint8_t>(x % 2 ? index : index << 4);
        }
    }
}

// Where a packed DIB's pixels begin behind its header, colour table and
// bit masks; 0 when the header does not fit the data.
uint32_t DibPixelOffset(const uint8_t* dib, uint32_t size) {
    if (size < kInfoHeaderSize) return 0;
    const uint32_t headerSize = GetU32LE(dib);
    const uint16_t bits = GetU16LE(dib + 14);
    const uint32_t compression = GetU32LE(dib + 16);
    uint32_t colours = GetU32LE(dib + 32);
    // Zero colours used means the full table at 8 bits or less, so 256 entries for an 8-bit DIB.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    if (headerSize < kInfoHeaderSize || headerSize > size || colours > 256) return 0;
    uint64_t offset = uint64_t{headerSize} + uint64_t{colours} * 4;
    // A 40-byte header has its three masks behind it, while longer headers hold them inside. A
    // 16-bit DIB with masks and no colours thus has its pixels at 40 + 12 = 52.
    if (compression == kBitFields && headerSize == kInfoHeaderSize) offset += 12;
    return offset < size ? static_cast<uint32_t>(offset) : 0;
}

void PutFileHeader(uint8_t* header, uint32_t fileSize, uint32_t bitsOffset) {
    header[0] = 'B';
    header[1] = 'M';
    PutU32LE(header + 2, fileSize);
    PutU32LE(header + 6, 0);
    PutU32LE(header + 10, bitsOffset);
}

// The clipboard's picture into the open file: 1 written, 0 not, -1 when the
// clipboard holds no picture of the format.
int WriteClipboardPicture(FileStream* file, uint32_t format) {
    // Format 0 prefers the DIB. When no DIB is ready, both 0 and CF_DIB go on to the device bitmap
    // below.
    if (format != CF_BITMAP && (format == CF_DIB || format == 0) && IsClipboardFormatReady(CF_DIB)) {
        ClipboardStream* reader = OpenClipboardReader(CF_DIB);
        if (!reader) return -1;
        // The layout is tested before anything is written, so an unusable DIB counts as no picture
        // (-1) and not as a failed write (0). The reader stays open until the write is done, since
        // the bytes come from it.
        const int written =
            DibPixelOffset(reader->data, reader->length) ? WriteDibAsBmp(file, reader->data, reader->length) : -1;
        CloseClipboardStream(reader);
        return written;
    }
    // The handle still belongs to the clipboard, so it is not deleted here.
    auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    return bitmap ? WriteBitmapAsBmp(file, bitmap) : -1;
}

}  // namespace

// Four bytes for each of 2^bits entries: 64 at 4 bits, 1024 at 8, none above 8.
uint32_t PaletteSizeForDepth(int bitsPerPixel) {
    return bitsPerPixel >= 1 && bitsPerPixel <= 8 ? 4u << bitsPerPixel : 0;
}

// A binary search finds the first entry not below the colour, which is also where a new one
// belongs. With 10 and 30 in the table, 20 ends at index 1 and 30 moves to 2, so indexes returned
// earlier may no longer hold after an insertion.
int FindOrAddColour(PastedBitmap* form, uint32_t colour) {
    int first = 0, last = form->colourCount;
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (form->colours[middle] < colour)
            first = middle + 1;
        else
            last = middle;
    }
    if (first < form->colourCount && form->colours[first] == colour) return first;
    if (form->colourCount >= TableCapacity(form)) return NearestColour(form, colour);
    std::memmove(form->colours + first + 1, form->colours + first,
                 static_cast<size_t>(form->colourCount - first) * sizeof form->colours[0]);
    form->colours[first] = colour;
    ++form->colourCount;
    return first;
}

int ReadBitmapRows(HDC dc, HBITMAP bitmap, int32_t first, int32_t count, uint8_t* rows, PastedBitmap* form) {
    if (!rows && form->depth > 8) return 0;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return 0;
    HGDIOBJ old = SelectObject(memory, bitmap);
    int handled = 0;
    if (!rows) {
        // Collecting starts from an empty table and scans from the bottom row up. When there are
        // more colours than entries, those met first get a place and later ones are matched to the
        // nearest.
        form->colourCount = 0;
        for (int32_t y = form->height - 1; y >= 0; --y) {
            for (int32_t x = 0; x < form->width; ++x) FindOrAddColour(form, TableColour(GetPixel(memory, x, y)));
        }
        handled = form->height;
    } else {
        const uint32_t stride = RowStride(form->depth, form->width);
        // Stops at the top row, so the result can be less than count. Row 0 from the bottom of a
        // bitmap 10 high is y = 9.
        for (; handled < count && first + handled < form->height; ++handled)
            ConvertRow(memory, form->height - 1 - (first + handled), rows + stride * static_cast<uint32_t>(handled),
                       form);
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    return handled;
}

int WriteBitmapAsBmp(FileStream* stream, HBITMAP bitmap) {
    BITMAP object{};
    if (!bitmap || GetObjectW(bitmap, sizeof object, &object) == 0 || object.bmWidth <= 0 || object.bmHeight <= 0)
        return 0;
    const int bits = object.bmPlanes * object.bmBitsPixel;
    auto* form = static_cast<PastedBitmap*>(MemAlloc(sizeof(PastedBitmap)));
    if (!form) return 0;
    form->width = object.bmWidth;
    form->height = object.bmHeight;
    // 2 to 4 bits are written at 4, more than 8 at 24, and the rest, 1 bit included, at 8.
    form->depth = bits >= 2 && bits <= 4 ? 4 : bits > 8 ? 24 : 8;
    const uint32_t stride = RowStride(form->depth, form->width);
    const uint64_t image = uint64_t{stride} * static_cast<uint32_t>(form->height);
    const uint32_t table = PaletteSizeForDepth(form->depth);
    const uint64_t fileSize = kBitmapFileHeaderSize + kInfoHeaderSize + table + image;
    HDC screen = GetDC(nullptr);
    // A file too long for a signed 32-bit size gets no row buffer, which makes ok false before
    // anything is written.
    auto* row = static_cast<uint8_t*>(fileSize <= INT32_MAX ? MemAlloc(stride) : nullptr);
    bool ok = screen && row;
    if (ok) ReadBitmapRows(screen, bitmap, 0, 0, nullptr, form);
    if (ok) {
        uint8_t header[kBitmapFileHeaderSize + kInfoHeaderSize] = {};
        PutFileHeader(header, static_cast<uint32_t>(fileSize), kBitmapFileHeaderSize + kInfoHeaderSize + table);
        uint8_t* info = header + kBitmapFileHeaderSize;
        PutU32LE(info, kInfoHeaderSize);
        PutU32LE(info + 4, static_cast<uint32_t>(form->width));
        // A positive height declares the rows as stored from the bottom up, which the row loop
        // below must match.
        PutU32LE(info + 8, static_cast<uint32_t>(form->height));
        PutU16LE(info + 12, 1);
        PutU16LE(info + 14, static_cast<uint16_t>(form->depth));
        PutU32LE(info + 20, static_cast<uint32_t>(image));
        ok = FileWrite(header, 1, sizeof header, stream) == static_cast<int32_t>(sizeof header);
        // The colours in the RGBQUAD layout, zero entries after them.
        for (uint32_t i = 0; ok && i < table / 4; ++i) {
            uint8_t entry[4] = {};
            if (static_cast<int>(i) < form->colourCount) PutU32LE(entry, form->colours[i]);
            ok = FileWrite(entry, 1, 4, stream) == 4;
        }
    }
    // Rows from the bottom up, as a BMP keeps them.
    for (int32_t r = 0; ok && r < form->height; ++r)
        ok = ReadBitmapRows(screen, bitmap, r, 1, row, form) == 1 &&
             FileWrite(row, 1, static_cast<int32_t>(stride), stream) == static_cast<int32_t>(stride);
    MemFree(row);
    MemFree(form);
    if (screen) ReleaseDC(nullptr, screen);
    return ok ? 1 : 0;
}

int WriteDibAsBmp(FileStream* stream, const uint8_t* dib, uint32_t size) {
    const uint32_t pixels = dib ? DibPixelOffset(dib, size) : 0;
    if (!pixels || size > INT32_MAX - kBitmapFileHeaderSize) return 0;
    uint8_t header[kBitmapFileHeaderSize];
    PutFileHeader(header, size + kBitmapFileHeaderSize, pixels + kBitmapFileHeaderSize);
    return FileWrite(header, 1, kBitmapFileHeaderSize, stream) == kBitmapFileHeaderSize &&
                   FileWrite(dib, 1, static_cast<int32_t>(size), stream) == static_cast<int32_t>(size)
               ? 1
               : 0;
}

int PasteClipboardPicture(PictureRef* ref, uint32_t format) {
    FileStream* file = OpenStream(ref->path, "wb+");
    if (!file) {
        DeleteFileByName(ref->path);
        return kPasteNotWritten;
    }
    const int written = WriteClipboardPicture(file, format);
    // Flushing and closing both have to succeed, since a buffered write may fail only then. The
    // file is closed in either case.
    const bool flushed = written == 1 && FileFlush(file) != -1;
    const bool closed = FileClose(file) == 0;
    int result = written < 0 ? kPasteNoPicture : kPasteNotWritten;
    if (flushed && closed) {
        FileStream* again = OpenStream(ref->path, "rb");
        result = again ? ReadPictureHeader(again, ref) : kPictureFileNotOpened;
        if (again) FileClose(again);
    }
    if (result != kPictureHeaderRead) {
        DeleteFileByName(ref->path);
        return result;
    }
    // The reference holds the first use of its temporary file.
    if ((ref->flags & kPictureOwnTempFile) && !AddTempPictureFile(ref->path)) ref->flags &= ~kPictureOwnTempFile;
    // Pasting succeeds even when the temporary file could not be registered; the flag is then
    // cleared so that the reference claims no use.
    return 0;
}
