// The double-click interval: the registry's "windows" "DoubleClickSpeed"
// (milliseconds, as a number or as text), 550 when missing; negative is 0.
#include <cstdlib>
#include <string>

#include "wince/api/error.h"
#include "wince/api/registry.h"
#include "wince/api/user.h"

UINT GetDoubleClickTime() {
    constexpr long kDefault = 550;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"windows", 0, KEY_READ, &key) != ERROR_SUCCESS) return kDefault;
    long value = kDefault;
    DWORD type = 0;
    BYTE data[64] = {};
    // Two of the 64 zeroed bytes are held back, so a UTF-16 terminator still follows the longest
    // value that fits.
    DWORD size = sizeof(data) - 2;
    if (RegQueryValueExW(key, u"DoubleClickSpeed", nullptr, &type, data, &size) == ERROR_SUCCESS) {
        if (type == REG_DWORD && size >= 4) {
            // The bytes are joined low byte first. The top byte is widened to unsigned before the
            // shift so that it may set the sign bit: four 0xFF bytes give -1, which ends as 0
            // below.
            value = static_cast<int32_t>(data[0] | (data[1] << 8) | (data[2] << 16) |
                                         (static_cast<uint32_t>(data[3]) << 24));
        } else if (type == REG_SZ) {
            std::string digits;
            // Steps by whole UTF-16 units; an odd byte at the end is ignored.
            for (DWORD i = 0; i + 1 < size; i += 2) {
                char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
                if (c == 0) break;
                digits.push_back(c < 128 ? static_cast<char>(c) : '?');
            }
            char* end = nullptr;
            long parsed = std::strtol(digits.c_str(), &end, 10);
            // Text without leading digits keeps 550, while "300ms" gives 300.
            if (end != digits.c_str()) value = parsed;
        }
    }
    RegCloseKey(key);
    if (value < 0) value = 0;
    if (value > 5000) value = 5000;
    return static_cast<UINT>(value);
}
