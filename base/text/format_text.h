// Formatted 8-bit text output (printf conventions).
#pragma once
#include <cstdarg>
#include <cstdint>

// Longest text one call produces, terminator not counted.
constexpr uint32_t kFormatTextLimit = 2047;

// Formats into buffer, which holds size bytes. The result is cut to fit the
// buffer (and kFormatTextLimit) and always terminated when size is above 0.
// Returns the number of characters stored, terminator not counted.
int32_t FormatText(char* buffer, uint32_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int32_t FormatTextV(char* buffer, uint32_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// 1 when the format's conversions are exactly `kinds` in order ("dd": two %d,
// "s": one %s; "%%" is no conversion). A format read from a resource file is
// checked before it is given arguments, so that a faulty translation cannot
// read arguments that were never passed.
int FormatTakesArguments(const char* format, const char* kinds);
