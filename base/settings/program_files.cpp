#include "base/settings/program_files.h"

#include <cstring>

#include "base/system/program_folders.h"

namespace {

// The folder (cut at the end of its buffer when not terminated) followed by
// "KDV" or "QWK", in base.
template <size_t kFolderSize>
const char* JoinBase(char* base, const char (&folder)[kFolderSize], uint32_t flags) {
    const void* end = std::memchr(folder, 0, kFolderSize);
    const size_t n = end ? static_cast<const char*>(end) - folder : kFolderSize - 1;
    std::memcpy(base, folder, n);
    std::memcpy(base + n, (flags & 2) ? "KDV" : "QWK", 4);
    return base;
}

}  // namespace

const char* SettingsFileBase(uint32_t flags) {
    static char base[sizeof(ProgramFolders::settingsFolder) + 4];
    return JoinBase(base, TheProgramFolders()->settingsFolder, flags);
}

const char* ProgramFileBase(uint32_t flags) {
    static char base[sizeof(ProgramFolders::programFolder) + 4];
    return JoinBase(base, TheProgramFolders()->programFolder, flags);
}
