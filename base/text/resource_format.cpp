/*
 * Fills a caller's buffer from a format in the resource file. Each public formatter empties the
 * buffer, loads the format and checks its conversions against the value types it will pass; only a
 * match reaches FormatText. A missing or unsuitable format therefore leaves an empty text.
 */
#include "base/text/resource_format.h"

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"

namespace {

constexpr uint32_t kFormatSize = 256;

bool LoadFormat(uint32_t number, const char* kinds, char* format) {
    return LoadResString(nullptr, number, format, kFormatSize) > 0 && FormatTakes(format, kinds);
}

}  // namespace

// The kind must follow the "%" directly: "%d of %d" fits "dd", but "%5d" fits nothing here.
int FormatTakes(const char* format, const char* kinds) {
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        // The test for used-up kinds comes first: a lone "%" at the end would otherwise match
        // their terminator, and both pointers would run past the end.
        if (*kinds == 0 || p[1] != *kinds) return 0;
        ++kinds;
        ++p;
    }
    // Kinds left over mean the format has too few conversions.
    return *kinds == 0;
}

void FormatResourceNumber(char* out, uint32_t size, uint32_t number, int32_t value) {
    char format[kFormatSize];
    out[0] = 0;
    if (LoadFormat(number, "d", format)) FormatText(out, size, format, value);
}

void FormatResourceText(char* out, uint32_t size, uint32_t number, const char* value) {
    char format[kFormatSize];
    out[0] = 0;
    if (LoadFormat(number, "s", format)) FormatText(out, size, format, value);
}

// The values are taken in the order given, so a translation cannot swap them.
void FormatResourceNumbers(char* out, uint32_t size, uint32_t number, int32_t first, int32_t second) {
    char format[kFormatSize];
    out[0] = 0;
    if (LoadFormat(number, "dd", format)) FormatText(out, size, format, first, second);
}
