/*
 * Creates a temporary file for the caller to write, then renames it over the target or deletes it.
 * BeginSave must succeed before CommitSave, which uses the stream unchecked; AbandonSave accepts a
 * target without one.
 */
#include "base/files/safe_save.h"

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/text/strings.h"

FileStream* BeginSave(SaveTarget* target, const char* path) {
    target->stream = nullptr;
    target->temporary[0] = 0;
    if (StrLen(path) >= kSavePathSize) return nullptr;
    StrCopy(target->path, path);
    if (!MakeSaveTempFile(path, path, target->temporary)) return nullptr;
    target->stream = OpenStream(target->temporary, "wb");
    if (!target->stream) {
        DeleteFileByName(target->temporary);
        target->temporary[0] = 0;
    }
    return target->stream;
}

int CommitSave(SaveTarget* target) {
    bool written = FileCommit(target->stream) == 1 && FileError(target->stream) == 0;
    // The close comes first in the condition, so the stream is closed even when the commit failed.
    written = FileClose(target->stream) == 0 && written;
    target->stream = nullptr;
    if (written && ReplaceFileByRename(target->temporary, target->path)) return 1;
    DeleteFileByName(target->temporary);
    return 0;
}

void AbandonSave(SaveTarget* target) {
    if (target->stream) FileClose(target->stream);
    target->stream = nullptr;
    if (target->temporary[0]) DeleteFileByName(target->temporary);
}
