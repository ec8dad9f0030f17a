// Date, time, number, currency and measurement conventions of the device,
// read once at start-up.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// dateFlags: short date (bits 0-2 order, then widths) and long date.
constexpr uint16_t kDateOrderMonthFirst = 1;
constexpr uint16_t kDateOrderDayFirst = 2;
constexpr uint16_t kDateOrderYearFirst = 4;
constexpr uint16_t kDateShortOrderMask = 0x0007;
constexpr uint16_t kDateShortDayTwoDigits = 0x0008;
constexpr uint16_t kDateShortMonthTwoDigits = 0x0010;
constexpr uint16_t kDateShortYearFourDigits = 0x0020;
constexpr uint16_t kDateLongDayTwoDigits = 0x0040;
constexpr uint16_t kDateLongWeekdayShort = 0x0080;
constexpr uint16_t kDateLongWeekdayFull = 0x0100;
constexpr uint16_t kDateLongMonthTwo = 0x0200;
constexpr uint16_t kDateLongMonthAbbreviated = 0x0400;
constexpr uint16_t kDateLongMonthFull = 0x0800;
constexpr uint16_t kDateLongYearFourDigits = 0x1000;
constexpr uint16_t kDateLongOrderUnit = 0x2000;
// timeFlags
constexpr uint16_t kTime24Hour = 0x1;
constexpr uint16_t kTimeHourLeadingZero = 0x2;
// numberFormat
constexpr uint16_t kNumberLeadingZero = 0x10;
// measureUnit
constexpr uint16_t kMeasureUnitInch = 2;
constexpr uint16_t kMeasureUnitCentimetre = 4;

struct RegionalSettings {
    uint16_t countryCode;
    char currencySymbol[6];
    uint16_t currencyFormat;  // bits 0-3 decimals, bits 4-7 position of the symbol
    uint16_t numberFormat;    // bits 0-3 decimals, kNumberLeadingZero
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
// zero-filled record until FillRegionalSettingsFromDevice has filled it.
RegionalSettings*& TheRegionalSettings();

// Where the settings come from: a locale item as text into size wide
// characters; the number of characters stored, 0 when the item is unknown.
typedef int (*LocaleItemSource)(uint32_t item, bool systemDefault, WCHAR* buffer, int size);

// Fills the record from the device's locale.
void FillRegionalSettingsFromDevice();
// Fills a record from a locale source, with the default for every item the
// source does not give.
void FillRegionalSettings(RegionalSettings* settings, LocaleItemSource source);
// The two date walks, on 8-bit date pictures.
void ParseShortDateFormat(RegionalSettings* settings, const char* format);
void ParseLongDateFormat(RegionalSettings* settings, const char* format);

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
