// The platform's version and single locale values.
#pragma once
#include <cstdint>

struct OSVersion {
    uint16_t build;  // 0x8000 added unless the platform identifier is 2 or 3
    uint8_t minor;
    uint8_t major;
};

// Reads the platform's version and keeps it for TheOSVersion.
OSVersion ReadOSVersion(int ignored, int ignoredToo);
// The version the last ReadOSVersion read (zero before the first, at start-up).
const OSVersion& TheOSVersion();
// A text of the user's locale (20 characters at most), else the default;
// out is always terminated. 1 when the platform answered.
int GetLocaleText(uint32_t localeItem, const char* defaultValue, char* out, int size);
// A number of the system's locale, else the default.
int32_t GetLocaleNumber(uint32_t localeItem, int32_t defaultValue);
// The platform code of the device kind: 7 on this platform.
int GetPlatformCode();
