/*
 * Puts a stored picture on the clipboard as a DIB: it is loaded, its colour count normalised,
 * packed into one block and written through a clipboard stream.
 */
#include "pictures/picture_clipboard.h"

#include "base/system/clipboard_streams.h"
#include "base/text/strings.h"
#include "pictures/dib_picture.h"
#include "pictures/picture_conversion.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_ref.h"
#include "wince/api/clipboard.h"
#include "wince/api/memory.h"

int CopyPictureRefToClipboard(const PictureRef* ref) {
    char path[kPicturePathSize];
    StrCopy(path, ref->path);
    DibPicture* picture = NormalizeColorCount(LoadPictureAt(path, ref->embeddedOffset, 0, 0));
    if (!picture) return 0;
    // A fresh block is not tied to the picture, which can therefore go at once; the block is
    // released here after writing.
    HLOCAL block = PackPicture(picture, 1);
    FreePicture(picture);
    if (!block) return 0;
    const uint32_t size = LocalSize(block);
    ClipboardStream* writer = CreateClipboardWriter(CF_DIB);
    bool ok = writer && ReserveClipboardBytes(writer, size);
    if (ok) {
        ok = WriteClipboardBytes(writer, LocalLock(block), size) >= 0;
        LocalUnlock(block);
    }
    LocalFree(block);
    if (!writer) return 0;
    return CloseClipboardStream(writer) && ok ? 1 : 0;
}
