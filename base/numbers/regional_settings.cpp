/*
 * Builds one record of date, number, time and currency conventions by asking a locale source item
 * by item, with a built-in default where it gives no answer. Text and number readers fetch the
 * values; the two date pictures then go through parsers that reduce them to flag bits and
 * separators. The parsers only add to dateFlags, so the record must be zeroed first, as
 * FillRegionalSettings does, and each picture parsed once. The functions at the end give fixed
 * platform answers.
 */
#include "base/numbers/regional_settings.h"

#include "base/text/scan_text.h"
#include "base/text/strings.h"
#include "wince/api/locale.h"

namespace {


RegionalSettings settingsRecord;

// Longer than the device's 20 characters, so that a long answer (a language
// name such as "English (United States)") is cut to its field, not refused.
constexpr int kQueryChars = 80;
// The weekday text and both long-date separators have this same size, so CopyLiteral can fill each
// of them.
constexpr uint32_t kLiteralField = sizeof(RegionalSettings::longDateWeekdayText);

// A text item into a field of size bytes, or the default when the source has none.
void ReadTextItem(LocaleItemSource source, uint32_t item, char* field, uint32_t size, const char* fallback) {
    WCHAR wide[kQueryChars] = {};
    if (source(item, false, wide, kQueryChars) > 0) {
        wide[kQueryChars - 1] = 0;
        WideToNarrow(0, wide, -1, field, static_cast<int>(size));
    } else {
        StrCopyN(field, fallback, size);
    }
    // Ends the field even when the copy filled it to the last byte.
    field[size - 1] = 0;
}

// Numbers are asked of the system locale, while ReadTextItem asks the user's. The answer arrives
// as text, and one that ScanText cannot read as a number gives the fallback too.
int32_t ReadNumberItem(LocaleItemSource source, uint32_t item, int32_t fallback) {
    WCHAR wide[kQueryChars] = {};
    if (source(item, true, wide, kQueryChars) <= 0) return fallback;
    wide[kQueryChars - 1] = 0;
    char text[kQueryChars * 2] = {};
    WideToNarrow(0, wide, -1, text, sizeof text);
    int32_t value = 0;
    return ScanText(text, "%d", &value) == 1 ? value : fallback;
}

bool IsDateLetter(char c, char letter) { return c == letter || c == letter - ('a' - 'A'); }
bool IsAnyDateLetter(char c) { return IsDateLetter(c, 'd') || IsDateLetter(c, 'm') || IsDateLetter(c, 'y'); }

// Copies the literal at text into field (cut to the field, terminated) and
// returns the position behind it.
const char* CopyLiteral(const char* text, char* field) {
    // Characters beyond the field are dropped but still skipped, so the returned position is right
    // for a cut literal too; a 10-byte field keeps 9.
    uint32_t length = 0;
    auto put = [&](char c) {
        if (length + 1 < kLiteralField) field[length++] = c;
    };
    if (*text == '\'') {
        ++text;
        while (*text) {
            if (*text == '\'') {
                if (text[1] != '\'') {
                    ++text;
                    break;
                }
                ++text;  // two apostrophes stand for one
            }
            put(*text++);
        }
    } else {
        while (*text && !IsAnyDateLetter(*text)) put(*text++);
    }
    field[length] = 0;
    return text;
}

}  // namespace

namespace {
RegionalSettings* regionalSettings = &settingsRecord;

}  // namespace

// Returns the pointer by reference, so a caller can point it at another record.
RegionalSettings*& TheRegionalSettings() { return regionalSettings; }

// Walks the picture counting letters in a row; a literal restarts the count. dd.MM.yy sets the
// two-digit day and month bits, day-first order and the separator '.', which makes dateFlags 0x1A.
void ParseShortDateFormat(RegionalSettings* settings, const char* format) {
    uint16_t order = 0;
    int run = 0;
    for (const char* p = format; *p; ++p) {
        if (IsDateLetter(*p, 'd')) {
            if (order == 0) order = kDateOrderDayFirst;
            if (run == 1) settings->dateFlags |= kDateShortDayTwoDigits;
            ++run;
        } else if (IsDateLetter(*p, 'm')) {
            if (order == 0) order = kDateOrderMonthFirst;
            if (run == 1) settings->dateFlags |= kDateShortMonthTwoDigits;
            ++run;
        } else if (IsDateLetter(*p, 'y')) {
            if (order == 0) order = kDateOrderYearFirst;
            // Three or four letters mean the full year; yy leaves the bit clear.
            if (run == 2 || run == 3) settings->dateFlags |= kDateShortYearFourDigits;
            ++run;
        } else {
            run = 0;
            settings->dateSeparator[0] = *p;
            settings->dateSeparator[1] = 0;
        }
    }
    // The order value takes the low three bits, still clear here, so adding equals setting them.
    settings->dateFlags += order;
}

// The picture dddd, d. MMMM yyyy gives the full weekday with ', ' behind it, '. ' as first
// separator and a blank as the later one.
void ParseLongDateFormat(RegionalSettings* settings, const char* format) {
    const char* p = format;
    int weekdayLetters = 0;
    while (IsDateLetter(p[weekdayLetters], 'd')) ++weekdayLetters;
    if (weekdayLetters == 3) settings->dateFlags |= kDateLongWeekdayShort;
    if (weekdayLetters == 4) settings->dateFlags |= kDateLongWeekdayFull;
    if (weekdayLetters >= 3) p += weekdayLetters;  // one or two are the day itself
    p = CopyLiteral(p, settings->longDateWeekdayText);

    uint16_t order = 0;
    int run = 0;
    char* target = settings->longDateFirstSeparator;
    while (*p) {
        if (IsDateLetter(*p, 'd')) {
            if (order == 0) order = kDateOrderDayFirst;
            if (run != 0) settings->dateFlags |= kDateLongDayTwoDigits;
        } else if (IsDateLetter(*p, 'm')) {
            if (order == 0) order = kDateOrderMonthFirst;
            // The month bits pile up: MMMM sets all three, so a reader must test the longest form
            // first.
            if (run == 1) settings->dateFlags |= kDateLongMonthTwo;
            if (run == 2) settings->dateFlags |= kDateLongMonthAbbreviated;
            if (run == 3) settings->dateFlags |= kDateLongMonthFull;
        } else if (IsDateLetter(*p, 'y')) {
            if (order == 0) order = kDateOrderYearFirst;
            if (run == 2 || run == 3) settings->dateFlags |= kDateLongYearFourDigits;
        } else {
            run = 0;
            // CopyLiteral moves at least one character on here, so the loop ends. The first
            // literal goes to the first separator; later ones overwrite each other in the second
            // field.
            p = CopyLiteral(p, target);
            target = settings->longDateLaterSeparator;
            continue;
        }
        ++run;
        ++p;
    }
    // Multiplying by the unit moves the order to bits 13 to 15: day first, 2, becomes 0x4000.
    settings->dateFlags += order * kDateLongOrderUnit;
}

void FillRegionalSettings(RegionalSettings* r, LocaleItemSource source) {
    *r = RegionalSettings{};
    ReadTextItem(source, LOCALE_SLANGUAGE, r->language, sizeof r->language, "DEU");
    ReadTextItem(source, LOCALE_SLIST, r->listSeparator, sizeof r->listSeparator, ";");

    char picture[kQueryChars * 2];
    ReadTextItem(source, LOCALE_SSHORTDATE, picture, sizeof picture, "dd.MM.yy");
    ParseShortDateFormat(r, picture);
    ReadTextItem(source, LOCALE_SLONGDATE, picture, sizeof picture, "dddd, d. MMMM yyyy");
    ParseLongDateFormat(r, picture);

    if (ReadNumberItem(source, LOCALE_ITIME, 1) == 1) r->timeFlags |= kTime24Hour;
    if (ReadNumberItem(source, LOCALE_ITLZERO, 1) == 1) r->timeFlags |= kTimeHourLeadingZero;
    ReadTextItem(source, LOCALE_S1159, r->amText, sizeof r->amText, "AM");
    ReadTextItem(source, LOCALE_S2359, r->pmText, sizeof r->pmText, "PM");
    ReadTextItem(source, LOCALE_STIME, r->timeSeparator, sizeof r->timeSeparator, ":");
    // Anything but 1, or no answer, means centimetres.
    r->measureUnit = ReadNumberItem(source, LOCALE_IMEASURE, 0) == 1 ? kMeasureUnitInch : kMeasureUnitCentimetre;

    // The mask keeps the digit count out of the leading-zero bit at 0x10.
    r->numberFormat = static_cast<uint16_t>(ReadNumberItem(source, LOCALE_IDIGITS, 2) & 0x0F);
    if (ReadNumberItem(source, LOCALE_ILZERO, 1) == 1) r->numberFormat |= kNumberLeadingZero;
    ReadTextItem(source, LOCALE_STHOUSAND, r->thousandsSeparator, sizeof r->thousandsSeparator, ".");
    ReadTextItem(source, LOCALE_SDECIMAL, r->decimalSeparator, sizeof r->decimalSeparator, ",");

    const int32_t currencyDigits = ReadNumberItem(source, LOCALE_ICURRDIGITS, 2);
    const int32_t currencyPosition = ReadNumberItem(source, LOCALE_ICURRENCY, 3);
    // The defaults, 2 decimals and position 3, pack to 0x32.
    r->currencyFormat = static_cast<uint16_t>((currencyDigits & 0x0F) | ((currencyPosition & 0x0F) << 4));
    ReadTextItem(source, LOCALE_SCURRENCY, r->currencySymbol, sizeof r->currencySymbol, "DM");
    r->countryCode = static_cast<uint16_t>(ReadNumberItem(source, LOCALE_ICOUNTRY, 1));
}

int32_t GetDefaultUserName(char* buffer, uint32_t size) {
    if (buffer != nullptr && size > 0) {
        StrCopyN(buffer, "Benutzer", size);
        buffer[size - 1] = 0;
    }
    return 1;
}

int32_t GetPerUserDefaultName(char* buffer, uint32_t size) { return GetDefaultUserName(buffer, size); }

int32_t GetPlatformKind() { return 7; }

int32_t SetLibraryErrorMode(int32_t) { return 0; }

int32_t IsMultiUserPlatform() { return 0; }

int32_t SupportsUserProfiles() { return 1; }
