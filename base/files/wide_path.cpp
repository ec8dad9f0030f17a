#include "base/files/wide_path.h"

#include "base/files/paths.h"
#include "base/text/strings.h"

int ToWidePath(const char* path, WCHAR* out) {
    out[0] = 0;
    if (!path || !*path) return 0;
    char absolute[2 * kMaxPathLength + 2];
    MakeAbsolutePath(path, absolute);
    return NarrowToWide(0, absolute, -1, out, kWidePathSize) > 0 ? 1 : 0;
}
