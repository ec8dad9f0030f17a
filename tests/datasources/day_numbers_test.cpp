/*
 * Checks how day numbers and number texts are written under different regional settings. The
 * settings are one shared record that the tests change directly before a call; the fixture keeps a
 * copy and puts it back, so a change does not reach the next test.
 */
#include "datasources/day_numbers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/numbers/regional_settings.h"
#include "datasources/number_grouping.h"
#include "kits/xbase/xbase.h"

namespace {

class RegionalForms : public ::testing::Test {
protected:
    void SetUp() override { saved = *TheRegionalSettings(); }
    void TearDown() override { *TheRegionalSettings() = saved; }
    RegionalSettings saved;
};

TEST_F(RegionalForms, DayNumbersAreWrittenInTheRegionalShortAndTheDottedForm) {
    int32_t day = XbaseDateToDay("20030105");
    EXPECT_EQ(YearOfDayNumber(day), 2003);
    EXPECT_EQ(MonthOfDayNumber(day), 1);
    EXPECT_EQ(DayOfDayNumber(day), 5);
    // Day 0 stands for no date: its month is 0 and its text consists of zeros.
    EXPECT_EQ(MonthOfDayNumber(0), 0);
    char text[kDayTextSize];
    FormatDottedDateOfDay(text, day);
    EXPECT_STREQ(text, "05.01.2003");
    FormatDottedDateOfDay(text, 0);
    EXPECT_STREQ(text, "00.00.0000");

    // A part without its two-digit flag loses the leading zero, and a year without its flag is cut
    // to two digits. So 5 January 2003 becomes 1/5/03 without such flags, and 2003-01-5 when the
    // day alone lacks one.
    struct Case {
        uint16_t flags;
        char separator;
        const char* text;
    } cases[] = {
        {kDateOrderMonthFirst, '/', "1/5/03"},
        {kDateOrderDayFirst | kDateShortDayTwoDigits | kDateShortMonthTwoDigits | kDateShortYearFourDigits, '.',
         "05.01.2003"},
        {kDateOrderYearFirst | kDateShortMonthTwoDigits | kDateShortYearFourDigits, '-', "2003-01-5"},
    };
    for (const Case& c : cases) {
        TheRegionalSettings()->dateFlags = c.flags;
        TheRegionalSettings()->dateSeparator[0] = c.separator;
        FormatShortDateOfDay(text, day);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(RegionalForms, NumberTextsTakeTheRegionalSeparators) {
    TheRegionalSettings()->decimalSeparator[0] = ',';
    TheRegionalSettings()->thousandsSeparator[0] = '.';
    struct Case {
        const char* number;
        int32_t size;
        const char* text;
    } cases[] = {
        {"-1234.5", 20, "-1.234,5"},  {"123", 20, "123"},    {"1234.", 20, "1.234,"},
        {"1234567", 20, "1.234.567"}, {"-1234.5", 4, "-1."}, {"0.125", 20, "0,125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        char text[32];
        // The text is grouped in place, so it needs a buffer with room for the separators. The
        // size counts the terminator: with 4, "-1.234,5" is cut to "-1.".
        strcpy(text, c.number);
        GroupNumberText(text, c.size);
        EXPECT_STREQ(text, c.text);
    }
    // 0 to 29 fall in the 2000s, 30 to 99 in the 1900s; 100 has more than two digits and comes
    // back unchanged.
    struct Year {
        int32_t given, expanded;
    } years[] = {{29, 2029}, {30, 1930}, {99, 1999}, {0, 2000}, {100, 100}};
    for (const Year& y : years) EXPECT_EQ(ExpandTwoDigitYear(y.given), y.expanded);
}

}  // namespace
