/*
 * Wraps stream reads and writes so that a short transfer gives 0, and uses flags in the load or
 * save record to show one error message at most. The byte counter alone is shared by all loads.
 */
#include "docfile/file_io.h"

#include "base/files/file_stream.h"
#include "base/resources/message_reports.h"
#include "base/settings/profile_store.h"
#include "resources/resource_ids.h"

namespace {

int64_t bytesRead = 0;

}  // namespace

int WriteFileBytes(NativeFileState* file, FileStream* stream, const void* data, int32_t n) {
    if (n == 0) return 1;
    if (FileWrite(data, 1, n, stream) == n) return 1;
    if (!file->writeMessageShown) ReportError(nullptr, kTextWriteFailed);
    file->writeMessageShown = 1;
    return 0;
}

int ReadFileBytes(FileStream* stream, void* data, int32_t n) {
    if (n < 0) return 0;
    if (n == 0) return 1;
    // Counts the bytes asked for, before the outcome is known.
    bytesRead += n;
    return FileRead(data, 1, n, stream) == n ? 1 : 0;
}

int32_t FileBytesLeft(NativeFileState* file, FileStream* stream) {
    int32_t position = FileTell(stream);
    // A position past the recorded size leaves 0 rather than a negative count.
    if (position < 0 || position > file->fileSize) return 0;
    return file->fileSize - position;
}

int SkipFileBytes(NativeFileState* file, FileStream* stream, int32_t n) {
    // Checked first, because a seek beyond the end of a file can succeed.
    if (n < 0 || n > FileBytesLeft(file, stream)) return 0;
    return FileSeek(stream, n, 1) == 0 ? 1 : 0;
}

void ShowLoadError(NativeFileState* file, uint32_t text) {
    if (file->messageShown) return;
    ReportError(nullptr, text);
    file->messageShown = 1;
}

int32_t ReadRescueSetting() {
    return ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyRescueDamaged), 0);
}

int64_t NativeFileBytesRead() { return bytesRead; }
