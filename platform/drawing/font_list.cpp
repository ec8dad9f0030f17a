// The application's list of installed font families, built from the layout
// device's fonts.
#include "platform/drawing/font_list.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"

namespace {

AppFontList appFontList;

}  // namespace

AppFontList& TheAppFontList() { return appFontList; }

namespace {

// ConvertMetrics puts the kind in the high byte, and its lowest bit is set only for TrueType
// fonts.
bool IsOutline(const FontMetrics* metrics) { return (metrics->charSetAndKind >> 8) & 1; }

}  // namespace

// Inserts one family in sorted place. Returning 1 continues the enumeration and 0, on lack of
// memory, stops it. A name already listed is not added again but may gain the system-list flag.
int AddFontRecord(const FontSpec* spec, const FontMetrics* metrics, DWORD, void*) {
    int at = 0;
    while (at < TheAppFontList().count) {
        int order = StrCmpNoCase(spec->faceName, TheAppFontList().entries[at].name);
        if (order == 0) {
            if (TheInterfaceFonts()->outlineFontOption && IsOutline(metrics))
                TheAppFontList().entries[at].family |= kFontFromSystemList;
            return 1;
        }
        if (order < 0) break;
        at++;
    }
    auto* grown = static_cast<FontEntry*>(MemRealloc(TheAppFontList().entries, sizeof(FontEntry) * (TheAppFontList().count + 1)));
    if (!grown) return 0;
    // Stored only after success, so a failed call leaves the old list usable.
    TheAppFontList().entries = grown;
    // Opens the gap: with 5 entries and at = 2, three move up.
    memmove(&grown[at + 1], &grown[at], sizeof(FontEntry) * (TheAppFontList().count - at));
    FontEntry* e = &grown[at];
    memset(e, 0, sizeof *e);
    StrCopyN(e->name, spec->faceName, kFontNameSize - 1);  // the last byte stays the terminator
    e->family = static_cast<uint8_t>(spec->attributes >> kFontFamilyShift);
    if (IsOutline(metrics)) e->family |= kFontFromSystemList;
    e->charset = spec->charSet;
    TheAppFontList().count++;
    return 1;
}

void FreeAppFontList() {
    MemFree(TheAppFontList().entries);
    // Clears pointer and count together, so the list can be filled again.
    TheAppFontList() = {};
}
