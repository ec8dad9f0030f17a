/*
 * Keeps a table of temporary files with a count of their uses, and ties picture references to it.
 * A reference holding a use carries kPictureOwnTempFile, and that flag alone decides whether
 * releasing it touches the table. Binding, copying and releasing therefore change flag and count
 * together.
 */
#include "pictures/picture_files.h"

#include "base/files/file_operations.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "pictures/picture_ref.h"

namespace {

constexpr int kTempPathSize = 264;

struct TempPictureFile {
    int32_t uses;  // 0: the entry is free for another file
    char path[kTempPathSize];
};

// Process-wide; entries are reused, never removed.
TempPictureFile* tempFiles = nullptr;
int32_t tempFileCount = 0;

}  // namespace

int FindTempPictureFile(const char* path) {
    for (int32_t i = 0; i < tempFileCount; ++i)
        if (StrCmpNoCase(tempFiles[i].path, path) == 0) return i;
    return -1;
}

int AddTempPictureFile(const char* path) {
    if (StrLen(path) >= kTempPathSize) return 0;
    // An entry with this path is taken even at 0 uses; otherwise a free one is reused, and the
    // table grows only when there is none.
    int entry = FindTempPictureFile(path);
    if (entry < 0) {
        for (int32_t i = 0; i < tempFileCount && entry < 0; ++i)
            if (tempFiles[i].uses <= 0) entry = i;
    }
    if (entry < 0) {
        const uint32_t size = static_cast<uint32_t>(tempFileCount + 1) * sizeof(TempPictureFile);
        auto* grown = static_cast<TempPictureFile*>(MemRealloc(tempFiles, size));
        // The result went to a separate pointer, so a failure does not lose the table.
        if (!grown) return 0;
        tempFiles = grown;
        entry = tempFileCount++;
        // The added entry holds no count yet, and the counting below reads it.
        tempFiles[entry].uses = 0;
    }
    TempPictureFile& file = tempFiles[entry];
    StrCopy(file.path, path);
    file.uses = file.uses > 0 ? file.uses + 1 : 1;
    return 1;
}

void ReleaseTempPictureFile(const char* path) {
    const int entry = FindTempPictureFile(path);
    if (entry < 0 || tempFiles[entry].uses <= 0) return;
    // With two references on a file the first release leaves 1 and the file stays; the second
    // reaches 0 and deletes it.
    if (--tempFiles[entry].uses > 0) return;
    tempFiles[entry].uses = 0;
    DeleteFileByName(tempFiles[entry].path);
}

uint32_t SetPictureFile(PictureRef* picture, const char* path, uint32_t offset, int temporary) {
    if (picture->path != path && StrLen(path) >= kPicturePathSize) path = "";
    // The new use is taken before the old one goes: binding a reference to
    // the file it already names must not delete that file.
    const bool counted = temporary && path[0] && AddTempPictureFile(path);
    // Must come before the path is overwritten, since the release finds the temporary file by the
    // old path.
    ReleasePictureFile(picture);
    if (picture->path != path) StrCopy(picture->path, path);
    if (counted) picture->flags |= kPictureOwnTempFile;
    picture->embeddedOffset = offset;
    return offset;
}

int ReleasePictureFile(PictureRef* picture) {
    if (!(picture->flags & kPictureOwnTempFile)) return 1;
    picture->flags &= ~kPictureOwnTempFile;
    ReleaseTempPictureFile(picture->path);
    return 1;
}

int CopyPictureRef(const PictureRef* source, PictureRef* target) {
    if (source == target) return 1;
    *target = *source;
    // The flag came over with the copy. Without a use of its own the copy must lose it, or
    // releasing the copy would take a use held by another reference.
    if ((target->flags & kPictureOwnTempFile) && !AddTempPictureFile(target->path))
        target->flags &= ~kPictureOwnTempFile;
    return 1;
}
