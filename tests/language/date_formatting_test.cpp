/*
 * Checks how date pictures are turned into text: each token, the twelve-hour clock, quoting,
 * cutting to a capacity, and the two automatic pictures that follow the regional settings. The
 * cases go through Format, which hands the picture and fixed records to FormatDateTime and expects
 * success. The regional test changes settings shared with other code, so it puts them back at its
 * end.
 */
#include "language/date_formatting.h"

#include <gtest/gtest.h>

#include <string>

#include "base/numbers/regional_settings.h"

namespace {

// 5 January 2003, a Sunday.
constexpr DateRecord kSunday{1, 5, 103, 0};
// Month and day count from 1, the year from 1900 and the weekday from Sunday as 0.
constexpr DateRecord kMonday{1, 6, 103, 1};
constexpr DateRecord kNewYear2000{1, 1, 100, 6};

std::string Format(const char* picture, const DateRecord& date, const TimeRecord& time, int twelveHour = 1,
                   int capacity = 64) {
    // Filled beforehand so that an empty result proves the terminator was written. The capacity
    // passed must not exceed these 64 bytes.
    char out[64] = "stale";
    EXPECT_EQ(FormatDateTime(picture, out, capacity, &date, &time, 0, twelveHour), 1);
    return out;
}

TEST(DateFormatting, PicturesWriteTheirTokensWithTheLanguagesNames) {
    const struct {
        const char* picture;
        DateRecord date;
        TimeRecord time;
        int twelveHour;
        const char* expected;
    } cases[] = {
        {"dddd, d. mmmm yyyy", kSunday, {}, 1, "Sonntag, 5. Januar 2003"},
        {"dd.mm.yy", kSunday, {}, 1, "05.01.03"},
        {"ddd. mmm.", kMonday, {}, 1, "Mon Jan"},  // the full stop belongs to the token
        {"ddddd", kSunday, {}, 1, "Sonntag5"},     // runs are read four long at most
        {"yy y yyy", kNewYear2000, {}, 1, "00 y 00y"},
        {"h:MM AM", kSunday, {0, 5, 0}, 1, "12:05 AM"},
        {"h:MM AM", kSunday, {13, 0, 0}, 1, "1:00 PM"},
        {"H:MM am", kSunday, {13, 0, 0}, 1, "13:00 "},  // H turns the twelve-hour clock off
        {"h:MM am", kSunday, {13, 0, 0}, 1, "1:00 pm"},
        {"hh:MM:SS", kSunday, {21, 7, 3}, 1, "09:07:03"},  // h counts on the twelve-hour clock
        {"AM/PM", kSunday, {15, 0, 0}, 1, "PM/PM"},
        {"MM AM", kSunday, {9, 5, 0}, 0, "05 "},
        {"'Datum' dd.mm", kSunday, {}, 1, "Datum 05.01"},
        {"\"a\\\"d\" \\d n s D", kSunday, {}, 1, "a\"d d n s D"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.picture, c.date, c.time, c.twelveHour), c.expected) << c.picture;
}

TEST(DateFormatting, TheOutputIsCutToItsCapacityAndAlwaysEnds) {
    // The capacity includes the terminator: 6 leaves five characters, and 1 leaves none.
    EXPECT_EQ(Format("dd.mm.yyyy", kSunday, {}, 1, 6), "05.01");
    EXPECT_EQ(Format("dddd", kSunday, {}, 1, 1), "");
}

TEST(DateFormatting, RegionalPicturesFollowTheDeviceDateOrder) {
    const RegionalSettings saved = *TheRegionalSettings();
    FillRegionalSettings(TheRegionalSettings(), [](uint32_t, bool, WCHAR*, int) { return 0; });  // day first
    EXPECT_EQ(Format("autodate_short", kSunday, {}), "05.01.03");
    EXPECT_EQ(Format("autodate_long", kSunday, {}), "5. Januar 2003");
    // The multiplication moves the year-first value to the place of the long date's order, so both
    // pictures put the year first.
    TheRegionalSettings()->dateFlags = kDateOrderYearFirst | kDateShortYearFourDigits | kDateLongMonthAbbreviated |
                                  kDateOrderYearFirst * kDateLongOrderUnit;
    TheRegionalSettings()->dateSeparator[0] = '-';
    EXPECT_EQ(Format("autodate_short", kSunday, {}), "2003-1-5");
    EXPECT_EQ(Format("autodate_long", kSunday, {}), "03. Jan 5");
    *TheRegionalSettings() = saved;
}

}  // namespace
