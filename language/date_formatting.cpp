/*
 * Turns a date and time into text by walking a picture from left to right, each token consuming
 * its letters and appending to an output that cuts off when full. The two automatic pictures are
 * first built from the regional settings and then walked like any other. One state passes between
 * tokens: whether the clock is in twelve-hour form, which an hour token sets and a later am/pm
 * token obeys.
 */
#include "language/date_formatting.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/numbers/regional_settings.h"
#include "language/language_table.h"

namespace {

constexpr int kNameEntrySize = 30;
constexpr int kLongNameSize = 20;
constexpr int kShortNameSize = 10;

// Appends while there is room; the output stays terminated.
struct Output {
    // The capacity includes the terminator: with 5, four characters fit and the rest is dropped.
    char* text;
    int capacity;
    int length = 0;
    void Add(const char* chunk, size_t size) {
        for (size_t i = 0; i < size && chunk[i] && length + 1 < capacity; ++i) text[length++] = chunk[i];
        text[length] = 0;
    }
    void Add(const char* chunk) { Add(chunk, std::strlen(chunk)); }
    void AddChar(char c) { Add(&c, 1); }
    void AddNumber(const char* format, int32_t value) {
        char number[16];
        std::snprintf(number, sizeof number, format, static_cast<unsigned>(value));
        Add(number);
    }
};

// A name entry: the full name, or the abbreviated one as stored or without
// its final full stop.
void AddName(Output* out, const uint8_t* entry, int letters, bool keepStop) {
    // An entry holds the full name in its first 20 bytes and the short one in the last 10. The
    // length is bounded so that a name filling its part needs no terminator.
    const char* name = reinterpret_cast<const char*>(entry) + (letters == 4 ? 0 : kLongNameSize);
    size_t size = strnlen(name, letters == 4 ? kLongNameSize : kShortNameSize);
    // With "Jan." stored, mmm gives "Jan" and mmm. gives "Jan."; a name stored without a stop gets
    // none in either case.
    if (letters == 3 && !keepStop && size > 0 && name[size - 1] == '.') --size;
    out->Add(name, size);
}

int RunLength(const char* at, char letter, int most) {
    int n = 0;
    while (n < most && at[n] == letter) ++n;
    return n;
}

// strchr also finds the terminator, so the end of the picture has to be excluded before the next
// character is read.
bool IsAmPm(const char* at) { return std::strchr("AaPp", at[0]) && at[0] && (at[1] == 'M' || at[1] == 'm'); }

bool HasAmPmText(const char* picture) {
    for (const char* text : {"AM", "am", "Am", "PM", "Pm", "pm"}) {
        if (std::strstr(picture, text)) return true;
    }
    return false;
}

// Picture tokens in the order of a regional date order code: 2 day first,
// 4 year first, else month first.
void JoinByOrder(char* buffer, int order, const char* day, const char* month, const char* year, const char* first,
                 const char* second) {
    const char* const monthFirst[3] = {month, day, year};
    const char* const dayFirst[3] = {day, month, year};
    const char* const yearFirst[3] = {year, month, day};
    const char* const* parts = order == kDateOrderDayFirst    ? dayFirst
                               : order == kDateOrderYearFirst ? yearFirst
                                                              : monthFirst;
    std::snprintf(buffer, kDatePictureSize, "%s%s%s%s%s", parts[0], first, parts[1], second, parts[2]);
}

}  // namespace

void ShortDatePicture(char* buffer) {
    const uint16_t flags = TheRegionalSettings()->dateFlags;
    const char separator[2] = {TheRegionalSettings()->dateSeparator[0], 0};
    JoinByOrder(buffer, flags & kDateShortOrderMask, (flags & kDateShortDayTwoDigits) ? "dd" : "d",
                (flags & kDateShortMonthTwoDigits) ? "mm" : "m", (flags & kDateShortYearFourDigits) ? "yyyy" : "yy",
                separator, separator);
}

void LongDatePicture(char* buffer) {
    const uint16_t flags = TheRegionalSettings()->dateFlags;
    const char* month = (flags & kDateLongMonthFull)          ? "mmmm"
                        : (flags & kDateLongMonthAbbreviated) ? "mmm"
                        : (flags & kDateLongMonthTwo)         ? "mm"
                                                              : "m";
    JoinByOrder(buffer, flags / kDateLongOrderUnit, (flags & kDateLongDayTwoDigits) ? "dd" : "d", month,
                (flags & kDateLongYearFourDigits) ? "yyyy" : "yy", TheRegionalSettings()->longDateFirstSeparator,
                TheRegionalSettings()->longDateLaterSeparator);
}

int FormatDateTime(const char* picture, char* output, int capacity, const DateRecord* date, const TimeRecord* time,
                   int language, int twelveHour) {
    if (capacity <= 0) return 1;
    const uint8_t* weekdays = LanguageWeekdayNames(language);
    const uint8_t* months = LanguageMonthNames(language);
    Output out{output, capacity};
    output[0] = 0;
    // Serves an am/pm token that stands before the hour; it is worked out from the caller's
    // picture, before an automatic one replaces it.
    bool twelve = twelveHour == 1 && HasAmPmText(picture);
    char regional[kDatePictureSize];
    if (std::strcmp(picture, "autodate_short") == 0) {
        ShortDatePicture(regional);
        picture = regional;
    } else if (std::strcmp(picture, "autodate_long") == 0) {
        LongDatePicture(regional);
        picture = regional;
    }
    for (const char* at = picture; *at;) {
        const char c = *at;
        if (c == 'd' || c == 'm') {
            // A run ends at four letters, so ddddd is the full weekday name followed by the day
            // number.
            const int n = RunLength(at, c, 4);
            at += n;
            const bool keepStop = n == 3 && *at == '.';
            if (keepStop) ++at;
            if (n <= 2) {
                out.AddNumber(n == 1 ? "%u" : "%2.2u", c == 'd' ? date->day : date->month);
                continue;
            }
            const int32_t value = c == 'd' ? date->weekday : date->month;
            // Weekdays count from 0 and months from 1, and both serve directly as the entry index,
            // so January lies at byte 30 of its table. A value out of range, or a null table, adds
            // nothing, though the letters are consumed.
            const bool inRange = c == 'd' ? value >= 0 && value < 7 : value >= 1 && value <= 12;
            const uint8_t* names = c == 'd' ? weekdays : months;
            if (names && inRange) AddName(&out, names + value * kNameEntrySize, n, keepStop);
        } else if (c == 'y') {
            // For a stored year of 124, yyyy gives 2024 and yy gives 24; yyy is read as yy and
            // then a single y, which is copied as it stands.
            const int n = RunLength(at, 'y', 4);
            if (n == 4) {
                out.AddNumber("%4.4u", date->yearSince1900 + 1900);
            } else if (n >= 2) {
                out.AddNumber("%2.2u", date->yearSince1900 % 100);
            } else {
                out.AddChar('y');
            }
            at += n == 4 ? 4 : n >= 2 ? 2 : 1;
        } else if (c == 'H' || c == 'h') {
            twelve = c == 'h';
            const bool two = at[1] == 'H' || at[1] == 'h';
            int32_t hour = time->hour;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (twelve) hour = hour % 12 == 0 ? 12 : hour % 12;
            out.AddNumber(two ? "%2.2u" : "%u", hour);
            at += two ? 2 : 1;
        } else if (c == 'M' || c == 'S') {
            const bool two = at[1] == c;
            out.AddNumber(two ? "%2.2u" : "%u", c == 'M' ? time->minute : time->second);
            at += two ? 2 : 1;
        } else if (IsAmPm(at)) {
            // The case of the second letter decides the case of both, and after an H token the
            // marker is swallowed without output.
            if (twelve) out.Add(time->hour < 12 ? (at[1] == 'M' ? "AM" : "am") : (at[1] == 'M' ? "PM" : "pm"));
            at += 2;
        } else if (c == '\\') {
            if (at[1]) out.AddChar(at[1]);
            at += at[1] ? 2 : 1;
        } else if (c == '"' || c == '\'') {
            // The quotes are dropped, and a backslash lets the quote character itself through.
            // Unclosed text runs to the end of the picture, where the pointer must not step past
            // the terminator.
            for (++at; *at && *at != c; ++at) {
                if (*at == '\\' && at[1]) ++at;
                out.AddChar(*at);
            }
            if (*at) ++at;
        } else {
            out.AddChar(c);
            ++at;
        }
    }
    return 1;
}
