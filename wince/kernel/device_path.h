// The device's rooted, case-insensitive file system laid over the host's.
// "\A\B" is the host path "/A/B"; each component that is missing in its exact
// spelling is matched without regard to letter case, so names keep the case
// they were created with. The named device folders \Windows (the program
// folder), \Temp, \My Documents and \Application Data (the user's settings)
// stand for host folders of their own.
#pragma once
#include <string>

#include "wince/api/types.h"

namespace wince {

struct HostPath {
    std::string path;          // host path, existing components spelled as on disk
    std::u16string name;       // last component as the device shows it
    bool valid = false;        // false: NULL, empty, or a named folder that is unavailable
    bool parentFound = false;  // every folder above the last component exists
    bool exists = false;       // the last component exists
    bool isRoot = false;
    bool inPrivateFolder = false;  // under \Temp or \Application Data, the user's own folders
};

HostPath MapDevicePath(LPCWSTR devicePath);
// The device's spelling of a host path ("/a/b" -> "\a\b").
std::u16string HostToDevicePath(const std::string& hostPath);
// The names of the named device folders, as the root folder lists them.
const char16_t* const* NamedDeviceFolders();
// A folder private to this user (0700, owned by the user, no link), created on
// demand: the host side of \Temp and the place of named kernel objects.
std::string PrivateTempFolder();
std::string RuntimeFolder();
// The folder of the running program file.
std::string ProgramHostFolder();
std::string ProgramHostPath();
// Puts the folder's entries on the disk (after a rename or a new file in it);
// false when the disk reported an error.
bool FlushHostFolder(const std::string& folder);
// Renames a finished file over its target and puts the folder's entries on the
// disk, so that the new file is there for good when this reports success.
bool ReplaceHostFile(const std::string& from, const std::string& to);
// Sets the last error from an errno value of a failed host call.
void SetLastErrorFromErrno(int error);

}  // namespace wince
