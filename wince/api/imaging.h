// Device API: the imaging library. Encodes a device-independent bitmap as a
// compressed picture file, so that documents keep bitmaps small.
#pragma once
#include "wince/api/gdi.h"

// Receives the encoded bytes piece by piece; FALSE stops the encoding.
typedef BOOL (*IMAGEWRITEPROC)(void* context, const BYTE* data, UINT size);

// Encodes the DIB (header and colour table in infoSize bytes, then bitsSize
// bytes of rows) as an 8-bit RGB PNG passed to write. FALSE when the DIB is not
// one the device reads, its colour table or rows do not fit the sizes given,
// or write refused the data.
BOOL EncodeDibAsPng(const BITMAPINFO* info, UINT infoSize, const void* bits, UINT bitsSize, IMAGEWRITEPROC write,
                    void* context);
