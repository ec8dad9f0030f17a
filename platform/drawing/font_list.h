// The application's list of installed fonts, sorted by name without regard to
// case; the font enumeration fills it.
#pragma once
#include <cstdint>

struct FontEntry;

struct AppFontList {
    FontEntry* entries;
    int32_t count;
};

extern AppFontList appFontList;
