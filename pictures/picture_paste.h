// Pictures entering through the clipboard: the clipboard's DIB or device
// bitmap is written as a BMP file and read into a picture reference. A
// device bitmap's pixels are read one by one and its colour table is built
// here, since no call gives them in DIB form.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FileStream;
struct PictureRef;

// PasteClipboardPicture results beside those of ReadPictureHeader.
constexpr int kPasteNoPicture = -3;   // no usable picture on the clipboard
constexpr int kPasteNotWritten = -4;  // the file could not be made or written

// A device bitmap on its way into a BMP file: its size, the depth it is
// written at (4, 8 or 24 bits) and, up to 8 bits, its colours (0x00RRGGBB)
// in ascending order.
struct PastedBitmap {
    int32_t width, height;
    int depth;
    int colourCount;
    uint32_t colours[256];
};

// With the clipboard open: writes the picture of the format (CF_DIB,
// CF_BITMAP, or 0 for whichever is there, the DIB first) into the file the
// reference names and reads the file's header into the reference. A
// reference marked as holding a temporary file then holds a use of it.
// 0 pasted, else kPasteNoPicture, kPasteNotWritten, or the reader's error
// (the file is then deleted).
int PasteClipboardPicture(PictureRef* picture, uint32_t format);
// The device bitmap as a BMP file; 1 written, 0 not.
int WriteBitmapAsBmp(FileStream* stream, HBITMAP bitmap);
// A packed DIB (header, colour table, pixels) as a BMP file; 1 written, 0 not.
int WriteDibAsBmp(FileStream* stream, const uint8_t* dib, uint32_t size);
// Without rows: collects the bitmap's colours into form (up to 8 bits).
// With rows: converts count rows from first (counted from the bottom) into
// DIB rows of form's depth, one stride each. Result: the rows handled.
int ReadBitmapRows(HDC dc, HBITMAP bitmap, int32_t first, int32_t count, uint8_t* rows, PastedBitmap* form);
// The index of the colour in form's table, added in its place when absent;
// a full table gives its nearest colour.
int FindOrAddColour(PastedBitmap* form, uint32_t colour);
// The bytes of the colour table of a BMP of that depth.
uint32_t PaletteSizeForDepth(int bitsPerPixel);
