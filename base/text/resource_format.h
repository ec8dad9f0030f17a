// Resource texts used as formats. A text is used only when its conversions
// are exactly the ones the caller passes, so that a wrong translation can
// never read an argument that was not given.
#pragma once
#include <cstdint>

// 1 when the format's conversions, in order, are the kinds given ('d' a
// number, 's' a text); "%%" is no conversion.
int FormatTakes(const char* format, const char* kinds);
// Loads text `number` and formats one argument of the kind into out; out is
// empty when the text is missing or takes other arguments.
void FormatResourceNumber(char* out, uint32_t size, uint32_t number, int32_t value);
void FormatResourceText(char* out, uint32_t size, uint32_t number, const char* value);
void FormatResourceNumbers(char* out, uint32_t size, uint32_t number, int32_t first, int32_t second);
