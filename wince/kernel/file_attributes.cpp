/*
 * Turns a host file's mode bits and name into device attribute bits; with no other bit set the
 * result is FILE_ATTRIBUTE_NORMAL instead of zero.
 */
#include "wince/kernel/file_attributes.h"

#include "wince/api/file.h"

namespace wince {

DWORD DeviceAttributes(const struct stat& st, const std::u16string& name) {
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    } else if (!(st.st_mode & S_IWUSR)) {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    if (!name.empty() && name[0] == u'.') attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace wince
