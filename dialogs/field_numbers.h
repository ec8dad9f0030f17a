// Numbers and lengths as dialogs show and take them: scaled numbers with the
// regional decimal separator, lengths in inch, centimetre, point, pica or
// millimetre, and their parsing back, with or without a unit name.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// Room for any text of FormatScaledNumber or FormatMeasurement.
constexpr int kFieldNumberTextSize = 48;

// value / divisor with decimals decimals, trailing zeros dropped.
void FormatScaledNumber(int32_t value, int32_t divisor, int decimals, char* out);
// A length in units per inch shown in the unit of options (or the regional
// default) followed by a blank and the unit's name; empty without names.
void FormatMeasurement(int32_t value, int32_t unitsPerInch, int decimals, uint16_t options, char* out);
// 1 with the value, or 0 for a text that is no number or beyond 32767.
int ParseScaledNumber(const char* text, int32_t scale, int16_t* value);
// The unit bit of the unit read (a typed unit name wins over the field's
// unit, in any case), or 0 when the text is no valid length. The text is
// cut before a unit name.
int ParseMeasurement(char* text, int32_t unitsPerInch, uint16_t options, int16_t* value);
// The five unit names (inch, centimetre, point, pica, millimetre), loaded on
// first use; NULL when missing. GetUnitNames(nullptr) releases them.
char** GetUnitNames(int32_t* count);
int32_t PowerOfTen(int n);
// The unit bit a measurement of these options is shown in.
uint16_t MeasurementUnitOf(uint16_t options);
