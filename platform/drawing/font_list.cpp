// The application's list of installed font families, built from the layout
// device's fonts.
#include "platform/drawing/font_list.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "platform/drawing/fonts.h"
#include "shell/shell.h"

AppFontList appFontList;

namespace {

bool IsOutline(const FontMetrics* metrics) { return (metrics->charSetAndKind >> 8) & 1; }

}  // namespace

int AddFontRecord(const FontSpec* spec, const FontMetrics* metrics, DWORD, void*) {
    int at = 0;
    while (at < appFontList.count) {
        int order = StrCmpNoCase(spec->faceName, appFontList.entries[at].name);
        if (order == 0) {
            if (TheAppRecord()->outlineFontOption && IsOutline(metrics))
                appFontList.entries[at].family |= kFontFromSystemList;
            return 1;
        }
        if (order < 0) break;
        at++;
    }
    auto* grown = static_cast<FontEntry*>(MemRealloc(appFontList.entries, sizeof(FontEntry) * (appFontList.count + 1)));
    if (!grown) return 0;
    appFontList.entries = grown;
    memmove(&grown[at + 1], &grown[at], sizeof(FontEntry) * (appFontList.count - at));
    FontEntry* e = &grown[at];
    memset(e, 0, sizeof *e);
    StrCopyN(e->name, spec->faceName, kFontNameSize - 1);  // the last byte stays the terminator
    e->family = static_cast<uint8_t>(spec->attributes >> kFontFamilyShift);
    if (IsOutline(metrics)) e->family |= kFontFromSystemList;
    e->charset = spec->charSet;
    appFontList.count++;
    return 1;
}

void FreeAppFontList() {
    MemFree(appFontList.entries);
    appFontList = {};
}
