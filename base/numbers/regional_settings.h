// Date, time, number, currency and measurement conventions of the device,
// read once at start-up.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// dateFlags: short date (bits 0-2 order, then widths) and long date.
constexpr uint16_t DATE_ORDER_MONTH_FIRST = 1;
constexpr uint16_t DATE_ORDER_DAY_FIRST = 2;
constexpr uint16_t DATE_ORDER_YEAR_FIRST = 4;
constexpr uint16_t DATE_SHORT_ORDER_MASK = 0x0007;
constexpr uint16_t DATE_SHORT_DAY_TWO_DIGITS = 0x0008;
constexpr uint16_t DATE_SHORT_MONTH_TWO_DIGITS = 0x0010;
constexpr uint16_t DATE_SHORT_YEAR_FOUR_DIGITS = 0x0020;
constexpr uint16_t DATE_LONG_DAY_TWO_DIGITS = 0x0040;
constexpr uint16_t DATE_LONG_WEEKDAY_SHORT = 0x0080;
constexpr uint16_t DATE_LONG_WEEKDAY_FULL = 0x0100;
constexpr uint16_t DATE_LONG_MONTH_TWO = 0x0200;
constexpr uint16_t DATE_LONG_MONTH_ABBREVIATED = 0x0400;
constexpr uint16_t DATE_LONG_MONTH_FULL = 0x0800;
constexpr uint16_t DATE_LONG_YEAR_FOUR_DIGITS = 0x1000;
constexpr uint16_t DATE_LONG_ORDER_UNIT = 0x2000;
// timeFlags
constexpr uint16_t TIME_24_HOUR = 0x1;
constexpr uint16_t TIME_HOUR_LEADING_ZERO = 0x2;
// numberFormat
constexpr uint16_t NUMBER_LEADING_ZERO = 0x10;
// measureUnit
constexpr uint16_t MEASURE_UNIT_INCH = 2;
constexpr uint16_t MEASURE_UNIT_CENTIMETRE = 4;

struct RegionalSettings {
    uint16_t countryCode;
    char currencySymbol[6];
    uint16_t currencyFormat;  // bits 0-3 decimals, bits 4-7 position of the symbol
    uint16_t numberFormat;    // bits 0-3 decimals, NUMBER_LEADING_ZERO
    char thousandsSeparator[2];
    char decimalSeparator[2];
    uint16_t dateFlags;
    char dateSeparator[2];
    char longDateWeekdayText[10];
    char longDateFirstSeparator[10];
    char longDateLaterSeparator[10];
    uint16_t timeFlags;
    char timeSeparator[2];
    char amText[4];
    char pmText[4];
    uint16_t measureUnit;
    char listSeparator[2];
    char language[4];
};

// The record every formatting and scanning routine reads; it points at a
// zero-filled record until ReadRegionalSettings has filled it.
extern RegionalSettings* regionalSettings;

// Where the settings come from: a locale item as text into size wide
// characters; the number of characters stored, 0 when the item is unknown.
typedef int (*LocaleItemSource)(uint32_t item, bool systemDefault, WCHAR* buffer, int size);

// Fills the record from the device's locale, then loads the language table
// and returns that result.
int32_t ReadRegionalSettings();
// Fills a record from a locale source, with the default for every item the
// source does not give.
void FillRegionalSettings(RegionalSettings* settings, LocaleItemSource source);
// The two date walks, on 8-bit date pictures.
void ParseShortDateFormat(RegionalSettings* settings, const char* format);
void ParseLongDateFormat(RegionalSettings* settings, const char* format);

// Releases what ReadRegionalSettings loaded; returns 1. The shut-down hands
// over two values, which the table's release does not need.
int32_t ReleaseRegionalSettings(int32_t first, int32_t second);

// Fixed answers of the platform.
// The default user-profile name, cut to size bytes; returns 1.
int32_t GetDefaultUserName(char* buffer, uint32_t size);
// The same name for the per-user file setup; returns 1.
int32_t GetPerUserDefaultName(char* buffer, uint32_t size);
int32_t GetPlatformKind();
// The platform has no error-mode switch: returns 0, the mode to restore.
int32_t SetLibraryErrorMode(int32_t mode);
// The platform has one user: returns 0.
int32_t IsMultiUserPlatform();
// User profiles can be chosen (by option or registry): returns 1.
int32_t SupportsUserProfiles();
