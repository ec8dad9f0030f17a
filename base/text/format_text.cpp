#include "base/text/format_text.h"

#include <cstdio>

int32_t FormatText(char* buffer, uint32_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t count = FormatTextV(buffer, size, format, args);
    va_end(args);
    return count;
}

int32_t FormatTextV(char* buffer, uint32_t size, const char* format, va_list args) {
    if (buffer == nullptr || size == 0) return 0;
    // Callers once sized their buffers for the longest text a format could
    // give; file names and command lines can be longer, so the size is the
    // caller's real buffer and the text is cut there.
    const uint32_t room = size - 1 < kFormatTextLimit ? size - 1 : kFormatTextLimit;
    buffer[0] = 0;
    if (format == nullptr) return 0;
    const int produced = std::vsnprintf(buffer, room + 1, format, args);
    if (produced < 0) {
        buffer[0] = 0;
        return 0;
    }
    return static_cast<uint32_t>(produced) < room ? produced : static_cast<int32_t>(room);
}

int FormatTakesArguments(const char* format, const char* kinds) {
    if (!format || !kinds) return 0;
    for (const char* p = format; *p; p++) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            p++;
            continue;
        }
        if (!*kinds || p[1] != *kinds) return 0;
        kinds++;
        p++;
    }
    return *kinds == 0;
}
