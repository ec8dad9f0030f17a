/*
 * Checks how regional settings are filled from a locale, and how the long and short date formats
 * are taken apart into flags and separators. Most checks need no real locale: Fill hands
 * FillRegionalSettings a callback that answers from a table, and LongDate or the short date test
 * runs a parser on an empty record. The last test reads the device locale into the shared settings
 * instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "base/numbers/regional_settings.h"
#include "language/language_table.h"
#include "wince/api/locale_testing.h"

namespace {

// A locale that answers only the items in its table.
std::map<uint32_t, std::u16string>* localeItems = nullptr;

// Answers like the Windows locale query: the count returned includes the terminating zero, and 0
// means the item is unknown. A text too long for the buffer is cut, so "vorm." with a size of 4
// gives "vor" and returns 4. The size must be at least 1, because the zero is written in any case.
int TableLocale(uint32_t item, bool, WCHAR* buffer, int size) {
    const auto found = localeItems->find(item);
    if (found == localeItems->end()) return 0;
    int n = 0;
    for (; n + 1 < size && n < static_cast<int>(found->second.size()); ++n) buffer[n] = found->second[n];
    buffer[n] = 0;
    return n + 1;
}

RegionalSettings Fill(std::map<uint32_t, std::u16string> items) {
    // The callback has no context argument, so the table reaches it through this pointer. It
    // points at the parameter and is valid only until Fill returns, which is why it is cleared
    // below.
    localeItems = &items;
    RegionalSettings settings;
    // Filled with a pattern instead of zeros, so that a field FillRegionalSettings leaves alone
    // does not pass for an empty or zero one.
    std::memset(&settings, 0x55, sizeof settings);
    FillRegionalSettings(&settings, TableLocale);
    localeItems = nullptr;
    return settings;
}

RegionalSettings LongDate(const char* format) {
    // Zeroed, so the flags afterwards are only those the long date parser sets and can be compared
    // as a whole.
    RegionalSettings settings{};
    ParseLongDateFormat(&settings, format);
    return settings;
}

}  // namespace

TEST(RegionalSettings, WithoutLocaleEveryItemHasItsDefault) {
    const RegionalSettings r = Fill({});
    EXPECT_EQ(r.countryCode, 1);
    EXPECT_STREQ(r.currencySymbol, "DM");
    EXPECT_EQ(r.currencyFormat, 0x32);
    EXPECT_EQ(r.numberFormat, 0x12);
    EXPECT_STREQ(r.thousandsSeparator, ".");
    EXPECT_STREQ(r.decimalSeparator, ",");
    // The low byte 0x1A is the value ShortDateWalk expects for dd.MM.yy; the bits above it
    // describe the long date.
    EXPECT_EQ(r.dateFlags, 0x5F1A);
    EXPECT_STREQ(r.dateSeparator, ".");
    EXPECT_STREQ(r.longDateWeekdayText, ", ");
    EXPECT_STREQ(r.longDateFirstSeparator, ". ");
    EXPECT_STREQ(r.longDateLaterSeparator, " ");
    EXPECT_EQ(r.timeFlags, kTime24Hour | kTimeHourLeadingZero);
    EXPECT_STREQ(r.timeSeparator, ":");
    EXPECT_STREQ(r.amText, "AM");
    EXPECT_STREQ(r.pmText, "PM");
    EXPECT_EQ(r.measureUnit, kMeasureUnitCentimetre);
    EXPECT_STREQ(r.listSeparator, ";");
    EXPECT_STREQ(r.language, "DEU");
    EXPECT_NE(TheRegionalSettings(), nullptr);  // reachable before start-up reads it
}

TEST(RegionalSettings, UnitedStatesLocale) {
    const RegionalSettings r = Fill({
        {2, u"English (United States)"},
        {5, u"1"},
        {12, u","},
        {13, u"1"},
        {14, u"."},
        {15, u","},
        {17, u"2"},
        {18, u"0"},
        {20, u"$"},
        {25, u"2"},
        {27, u"0"},
        {30, u":"},
        {31, u"M/d/yyyy"},
        {32, u"dddd, MMMM dd, yyyy"},
        {35, u"0"},
        {37, u"0"},
        {40, u"AM"},
        {41, u"PM"},
    });
    // The first three letters of the locale's language name, in the case it has there; the default
    // is in capitals.
    EXPECT_STREQ(r.language, "Eng");
    EXPECT_EQ(r.measureUnit, kMeasureUnitInch);
    EXPECT_EQ(r.dateFlags & kDateShortOrderMask, kDateOrderMonthFirst);
    EXPECT_EQ(r.dateFlags & (kDateShortDayTwoDigits | kDateShortMonthTwoDigits), 0);
    EXPECT_NE(r.dateFlags & kDateShortYearFourDigits, 0);
    EXPECT_STREQ(r.dateSeparator, "/");
    // The long date order sits above all other flags, so the division drops them and leaves the
    // order alone.
    EXPECT_EQ(r.dateFlags / kDateLongOrderUnit, kDateOrderMonthFirst);
    EXPECT_NE(r.dateFlags & kDateLongDayTwoDigits, 0);
    // The weekday and the text behind it do not count here: the first separator stands between
    // MMMM and dd, the later one between dd and yyyy.
    EXPECT_STREQ(r.longDateFirstSeparator, " ");
    EXPECT_STREQ(r.longDateLaterSeparator, ", ");
    EXPECT_EQ(r.timeFlags, 0);
    EXPECT_EQ(r.numberFormat, 2);
    EXPECT_EQ(r.currencyFormat, 0x02);
    EXPECT_STREQ(r.currencySymbol, "$");
    EXPECT_STREQ(r.thousandsSeparator, ",");
    EXPECT_STREQ(r.decimalSeparator, ".");
    EXPECT_STREQ(r.listSeparator, ",");
}

TEST(RegionalSettings, LongTextsAreCutToTheirFields) {
    // The fields keep five characters of the currency symbol, one of the decimal separator and
    // three each of the morning text and the language.
    const RegionalSettings r = Fill({{20, u"EUR-long"}, {14, u",,"}, {40, u"vorm."}, {2, u"Deutsch"}});
    EXPECT_STREQ(r.currencySymbol, "EUR-l");
    EXPECT_STREQ(r.decimalSeparator, ",");
    EXPECT_STREQ(r.amText, "vor");
    EXPECT_STREQ(r.language, "Deu");
}

TEST(RegionalSettings, LongDateWalk) {
    const RegionalSettings noWeekday = LongDate("d. MMMM yyyy");
    EXPECT_EQ(noWeekday.dateFlags & (kDateLongWeekdayShort | kDateLongWeekdayFull), 0);
    EXPECT_STREQ(noWeekday.longDateWeekdayText, "");
    EXPECT_STREQ(noWeekday.longDateFirstSeparator, ". ");
    EXPECT_STREQ(noWeekday.longDateLaterSeparator, " ");
    // Compared whole, to show that the flags for the month add up: MMMM sets the full name flag
    // and the two below it as well. A single d sets no two-digit flag, and the 2 is the order with
    // the day first.
    EXPECT_EQ(noWeekday.dateFlags, kDateLongMonthTwo | kDateLongMonthAbbreviated | kDateLongMonthFull |
                                       kDateLongYearFourDigits | 2 * kDateLongOrderUnit);

    // Inside a quoted literal two quotes stand for one, so the text behind ddd is a blank, 'den'
    // in its quotes and another blank. Here MMM stops short of the full name flag and yy of the
    // four-digit one.
    const RegionalSettings quoted = LongDate("ddd' ''den'' 'd'.'MMM yy");
    EXPECT_EQ(quoted.dateFlags & kDateLongWeekdayShort, kDateLongWeekdayShort);
    EXPECT_STREQ(quoted.longDateWeekdayText, " 'den' ");
    EXPECT_STREQ(quoted.longDateFirstSeparator, ".");
    EXPECT_STREQ(quoted.longDateLaterSeparator, " ");
    EXPECT_EQ(quoted.dateFlags & kDateLongMonthFull, 0);
    EXPECT_EQ(quoted.dateFlags & kDateLongYearFourDigits, 0);

    // The letters of "year" are quoted, so they are copied to the separator and not read as
    // another year field.
    const RegionalSettings yearFirst = LongDate("yyyy'-year-'MM'-'dd");
    EXPECT_EQ(yearFirst.dateFlags / kDateLongOrderUnit, kDateOrderYearFirst);
    EXPECT_STREQ(yearFirst.longDateFirstSeparator, "-year-");
    EXPECT_STREQ(yearFirst.longDateLaterSeparator, "-");

    // A literal longer than its field is cut to nine characters; the walk
    // still goes on behind the whole literal.
    const RegionalSettings longLiteral = LongDate("dddd' in the year of 'yyyy', the 'd");
    EXPECT_STREQ(longLiteral.longDateWeekdayText, " in the y");
    EXPECT_STREQ(longLiteral.longDateFirstSeparator, ", the ");
    // There is no month in this format; the year coming before the day is enough to set the order.
    EXPECT_EQ(longLiteral.dateFlags / kDateLongOrderUnit, kDateOrderYearFirst);
    EXPECT_NE(longLiteral.dateFlags & kDateLongYearFourDigits, 0);

    // The end of the format closes a literal that lacks its last quote. With a weekday but no day,
    // month or year, the order stays 0.
    const RegionalSettings unclosed = LongDate("dddd'abc");
    EXPECT_STREQ(unclosed.longDateWeekdayText, "abc");
    EXPECT_EQ(unclosed.dateFlags / kDateLongOrderUnit, 0);
}

TEST(RegionalSettings, ShortDateWalk) {
    struct Case {
        const char* format;
        uint16_t flags;
        const char* separator;
    };
    // The flags are sums: 0x18 for a day and a month of two digits, 0x20 for a year of four, and
    // the order as 1 for month, 2 for day or 4 for year first. So yyyy-MM-dd gives 0x20 + 0x18 + 4
    // = 0x3C. The last format shows that capitals and small letters count alike.
    const Case cases[] = {
        {"dd.MM.yy", 0x1A, "."},
        {"M/d/yyyy", 0x21, "/"},
        {"yyyy-MM-dd", 0x3C, "-"},
        {"YY/mm/DD", 0x1C, "/"},
    };
    for (const Case& k : cases) {
        RegionalSettings r{};
        ParseShortDateFormat(&r, k.format);
        EXPECT_EQ(r.dateFlags, k.flags) << k.format;
        EXPECT_STREQ(r.dateSeparator, k.separator) << k.format;
    }
}

TEST(RegionalSettings, PlatformFacts) {
    char name[16];
    EXPECT_EQ(GetDefaultUserName(name, sizeof name), 1);
    EXPECT_STREQ(name, "Benutzer");
    // Room for three characters and the zero: a name that is too long is cut and still terminated.
    char small[4];
    GetDefaultUserName(small, sizeof small);
    EXPECT_STREQ(small, "Ben");
    // Filled up with x, so that a missing terminating zero would show in the comparison.
    char perUser[16] = "xxxxxxxxxxxxxxx";
    EXPECT_EQ(GetPerUserDefaultName(perUser, sizeof perUser), 1);
    EXPECT_STREQ(perUser, "Benutzer");
    EXPECT_EQ(GetPlatformKind(), 7);
    EXPECT_EQ(SetLibraryErrorMode(1), 0);
    EXPECT_EQ(IsMultiUserPlatform(), 0);
    EXPECT_EQ(SupportsUserProfiles(), 1);
}

TEST(RegionalSettings, ReadFromTheDeviceLocale) {
    SetDeviceLocaleName("en_US.UTF-8");
    // The result reports the missing language table, yet the settings have been filled from the
    // locale by then, as the checks below show.
    EXPECT_EQ(ReadRegionalSettings(), 0);  // no language table in the test folder
    SetDeviceLocaleName(nullptr);
    EXPECT_EQ(TheRegionalSettings()->measureUnit, kMeasureUnitInch);
    EXPECT_EQ(TheRegionalSettings()->dateFlags & kDateShortOrderMask, kDateOrderMonthFirst);
    EXPECT_STREQ(TheRegionalSettings()->decimalSeparator, ".");
    // Only the length is checked, as the language name depends on the device.
    EXPECT_EQ(std::strlen(TheRegionalSettings()->language), 3u);
    EXPECT_EQ(ReleaseRegionalSettings(0, 0), 1);
}
