/*
 * Reads the platform version into one shared copy and fetches single locale values with a
 * fallback. ReadOSVersion must run before TheOSVersion has anything but zeros to give. The locale
 * functions keep no state; each asks the platform anew and converts the wide answer to 8-bit text.
 */
#include "base/system/platform_facts.h"

#include <cstdlib>

#include "base/text/strings.h"
#include "wince/api/locale.h"
#include "wince/api/process.h"

namespace {
constexpr int kLocaleTextSize = 20;
OSVersion osVersion;
}  // namespace

OSVersion ReadOSVersion(int, int) {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    OSVersion version{};
    if (GetVersionExW(&info)) {
        version.build = static_cast<uint16_t>(info.dwBuildNumber);
        // The high bit marks the other platforms: build 1000 is then stored as 33768.
        if (info.dwPlatformId != VER_PLATFORM_WIN32_NT && info.dwPlatformId != VER_PLATFORM_WIN32_CE) {
            version.build = static_cast<uint16_t>(version.build + 0x8000);
        }
        version.minor = static_cast<uint8_t>(info.dwMinorVersion);
        version.major = static_cast<uint8_t>(info.dwMajorVersion);
    }
    // Stored even when the query failed, so a failed read replaces an earlier version with zeros.
    osVersion = version;
    return version;
}

const OSVersion& TheOSVersion() { return osVersion; }

int GetLocaleText(uint32_t localeItem, const char* defaultValue, char* out, int size) {
    if (!out || size < 1) return 0;
    WCHAR wide[kLocaleTextSize + 1] = {};
    int answered = GetLocaleInfoW(LOCALE_USER_DEFAULT, localeItem, wide, kLocaleTextSize) > 0;
    if (answered) {
        WideToNarrow(0, wide, -1, out, size);
    } else {
        StrCopyN(out, defaultValue ? defaultValue : "", static_cast<size_t>(size - 1));
    }
    // Covers both branches, whichever filled the buffer to its end.
    out[size - 1] = 0;
    return answered ? 1 : 0;
}

int32_t GetLocaleNumber(uint32_t localeItem, int32_t defaultValue) {
    WCHAR wide[kLocaleTextSize + 1] = {};
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, localeItem, wide, kLocaleTextSize) <= 0) return defaultValue;
    // Room for two bytes per character and the terminator.
    char text[2 * kLocaleTextSize + 1];
    WideToNarrow(0, wide, -1, text, sizeof text);
    // atoi stops at the first character that is no digit, so "3;0" gives 3; an answer without a
    // leading number gives 0, not defaultValue.
    return atoi(text);
}

int GetPlatformCode() { return 7; }
