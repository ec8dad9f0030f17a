/*
 * Copies a byte range of one file into a new temporary file, block by block, and puts the new name
 * into the caller's path only once everything has worked. The first step to fail sets the error
 * and skips the later ones. Both streams are then closed before a failed copy is deleted, and the
 * path stays as it was.
 */
#include "objects/editing/picture_copies.h"

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/text/strings.h"
#include "pictures/pictures.h"
#include "resources/resource_ids.h"

namespace {

constexpr int32_t kCopyBlock = 512;

// 1 when length bytes (0: all that is left) went from source to target.
bool CopyBytes(FileStream* source, FileStream* target, uint32_t length) {
    uint8_t block[kCopyBlock];
    for (uint32_t left = length;;) {
        // A length of 1000 asks for 512 and then 488 bytes; with length 0 each request is a full
        // block.
        const int32_t want = length && left < sizeof block ? static_cast<int32_t>(left) : kCopyBlock;
        const int32_t got = FileRead(block, 1, want, source);
        if (got > 0 && FileWrite(block, 1, got, target) != got) return false;
        if (length) {
            // With a length, the source must hold that many bytes.
            if (got != want) return false;
            left -= static_cast<uint32_t>(got);
            if (left == 0) return true;
        } else if (got < want) {
            // A short read means the end of the file or a read error, and only the stream's error
            // state tells them apart.
            return !FileError(source);
        }
    }
}

}  // namespace

int CopyPictureToTemp(char* path, uint32_t offset, uint32_t length) {
    FileStream* source = OpenStream(path, "rb");
    if (!source) return kTextPictureFileNotOpened;
    char copy[kPicturePathSize] = {};
    FileStream* target = nullptr;
    int error = 0;
    if (FileSeek(source, static_cast<int32_t>(offset), 0) != 0)
        error = kTextPictureFileNotOpened;
    else if (!MakePictureTempName(copy) || !(target = OpenStream(copy, "wb")))
        error = kTextPictureCopyNotMade;
    else if (!CopyBytes(source, target, length))
        error = kTextPictureCopyNotWritten;
    FileClose(source);
    // Buffered bytes may fail to reach the file only at closing, so a failed close counts as a
    // failed write unless an earlier error is already set.
    if (target && FileClose(target) != 0 && !error) error = kTextPictureCopyNotWritten;
    if (error) {
        if (copy[0]) DeleteFileByName(copy);
        return error;
    }
    StrCopy(path, copy);
    return 0;
}
