// Interim service: the common start of the settings files' paths, until the shell is built.
#include "shell/settings_file_base.h"

#include <cstring>

#include "shell/app_record.h"

const char* SettingsFileBase(uint32_t flags) {
    static char base[sizeof(AppRecord::programFolder) + 4];
    const char* folder = TheAppRecord()->programFolder;
    const void* end = std::memchr(folder, 0, sizeof(AppRecord::programFolder));
    const size_t n = end ? static_cast<const char*>(end) - folder : sizeof(AppRecord::programFolder) - 1;
    std::memcpy(base, folder, n);
    std::memcpy(base + n, (flags & 2) ? "KDV" : "QWK", 4);
    return base;
}
