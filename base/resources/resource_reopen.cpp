// Switching to another language variant of the resource file.
#include "base/resources/resource_file.h"

int ReopenResourceFile(const char* programFolder, const char* baseName, int variant, const char* expectedVersion,
                       uint32_t versionId) {
    if (OpenResourceFile(programFolder, baseName, variant, expectedVersion, versionId)) return 1;
    OpenAnyResourceFile(programFolder, baseName, expectedVersion, versionId);
    return 0;
}
