#include "docfile/file_io.h"

#include "base/files/file_stream.h"
#include "base/settings/profile_store.h"
#include "dialogs/dialogs.h"
#include "resources/resource_ids.h"

NativeFileState g_nativeFile;

namespace {}  // namespace

int WriteFileBytes(FileStream* stream, const void* data, int32_t n) {
    if (n == 0) return 1;
    if (FileWrite(data, 1, n, stream) == n) return 1;
    if (!g_nativeFile.writeMessageShown) ShowErrorBox(nullptr, kTextWriteFailed);
    g_nativeFile.writeMessageShown = 1;
    return 0;
}

int ReadFileBytes(FileStream* stream, void* data, int32_t n) {
    if (n < 0) return 0;
    if (n == 0) return 1;
    g_nativeFile.bytesRead += n;
    return FileRead(data, 1, n, stream) == n ? 1 : 0;
}

int32_t FileBytesLeft(FileStream* stream) {
    int32_t position = FileTell(stream);
    if (position < 0 || position > g_nativeFile.fileSize) return 0;
    return g_nativeFile.fileSize - position;
}

int SkipFileBytes(FileStream* stream, int32_t n) {
    if (n < 0 || n > FileBytesLeft(stream)) return 0;
    return FileSeek(stream, n, 1) == 0 ? 1 : 0;
}

void ShowLoadError(uint32_t text) {
    if (g_nativeFile.messageShown) return;
    ShowErrorBox(nullptr, text);
    g_nativeFile.messageShown = 1;
}

int32_t ReadRescueSetting() {
    return ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyRescueDamaged), 0);
}
