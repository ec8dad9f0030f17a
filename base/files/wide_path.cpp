/*
 * Converts program paths to the absolute UTF-16 form for device calls, and to the host's path for
 * display.
 */
#include "base/files/wide_path.h"

#include "base/files/paths.h"
#include "base/text/strings.h"
#include "wince/api/file.h"

int ToWidePath(const char* path, WCHAR* out) {
    out[0] = 0;
    if (!path || !*path) return 0;
    char absolute[2 * kMaxPathLength + 2];
    MakeAbsolutePath(path, absolute);
    return NarrowToWide(0, absolute, -1, out, kWidePathSize) > 0 ? 1 : 0;
}

void ShownPathOf(const char* path, char* out, int size) {
    WCHAR wide[kWidePathSize], host[kWidePathSize];
    if (ToWidePath(path, wide) && QwkHostPathOf(wide, host, kWidePathSize) > 0 &&
        WideToNarrow(0, host, -1, out, size) > 0) {
        return;
    }
    // Reached when any step above fails; the path is then shown as given, cut to size - 1
    // characters.
    StrCopyN(out, path ? path : "", static_cast<size_t>(size - 1));
    out[size - 1] = 0;
}
