// The application's list of installed fonts, sorted by name without regard to
// case; the font enumeration fills it. Its entries are the records of a
// document's font table too.
#pragma once
#include <cstdint>

constexpr int kFontNameSize = 29;  // at most 28 characters
constexpr uint8_t kFontFamilyMask = 0x07;
constexpr uint8_t kFontFromSystemList = 0x40;
constexpr uint8_t kFontFree = 0x80;

struct FontEntry {
    char name[kFontNameSize];
    uint8_t reserved;
    uint8_t family;  // bits 0-2 family, kFontFromSystemList, kFontFree
    uint8_t charset;
};

struct AppFontList {
    FontEntry* entries;
    int32_t count;
};

AppFontList& TheAppFontList();
