// The device's attribute bits of a host file.
#pragma once
#include <sys/stat.h>

#include <string>

#include "wince/api/types.h"

namespace wince {

// name: the entry's own name (a leading dot hides it, as the host's tools do).
DWORD DeviceAttributes(const struct stat& st, const std::u16string& name);

}  // namespace wince
