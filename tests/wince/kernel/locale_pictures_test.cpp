/*
 * Tables pair strftime-style formats with the device pictures and time settings expected from
 * them, including formats that must be refused. A long date picture is derived from the field
 * order of a short one.
 */
#include <gtest/gtest.h>

#include <string>

#include "wince/kernel/locale_pictures.h"

TEST(LocalePictures, DateFormatsBecomePictures) {
    struct Case {
        const char* format;
        const char* picture;
    };
    // In "%d de %B" the literal d is quoted, since a bare d would mean the day, while e needs no
    // quotes. A literal apostrophe is doubled.
    const Case cases[] = {
        {"%m/%d/%y", "MM/dd/yy"},     {"%d.%m.%Y", "dd.MM.yyyy"}, {"%-d.%-m.%Y", "d.M.yyyy"},
        {"%e %B %Y", "d MMMM yyyy"},  {"%Y-%m-%d", "yyyy-MM-dd"}, {"%a %d %b", "ddd dd MMM"},
        {"%d de %B", "dd 'd'e MMMM"}, {"%Ey'%m", "yy''MM"},
    };
    for (const Case& k : cases) {
        std::string picture;
        ASSERT_TRUE(DatePicture(k.format, &picture)) << k.format;
        EXPECT_EQ(picture, k.picture) << k.format;
    }
    std::string picture;
    EXPECT_FALSE(DatePicture("%d %Q", &picture));
    EXPECT_FALSE(DatePicture("%", &picture));
    EXPECT_EQ(ExpandDateTimeFormat("%x %r|%D|%F|%T|%R", "<date>", "<ampm>"),
              "<date> <ampm>|%m/%d/%y|%Y-%m-%d|%H:%M:%S|%H:%M");
    EXPECT_EQ(LongDatePicture("M/d/yy"), "dddd, MMMM d, yyyy");
    EXPECT_EQ(LongDatePicture("dd.MM.yyyy"), "dddd, d. MMMM yyyy");
    // The quoted y is literal text and not a year, so this picture still counts as day first.
    EXPECT_EQ(LongDatePicture("'y'dd/MM"), "dddd, d MMMM yyyy");
    EXPECT_EQ(LongDatePicture("yyyy-MM-dd"), "yyyy MMMM d");
}

TEST(LocalePictures, TimeConventions) {
    struct Case {
        const char* format;
        bool found, twentyFour, zero;
        const char* separator;
    };
    // The separator is the whole text between hour and minute, so "%-H h %M" gives " h ". A format
    // without an hour is not found.
    const Case cases[] = {
        {"%H:%M:%S", true, true, true, ":"},   {"%I.%M %p", true, false, true, "."},
        {"%l:%M %p", true, false, false, ":"}, {"%-H h %M", true, true, false, " h "},
        {"%k:%M", true, true, false, ":"},     {"%M:%S", false, false, false, ""},
    };
    for (const Case& k : cases) {
        TimeConventions c{};
        ASSERT_EQ(ReadTimeConventions(k.format, &c), k.found) << k.format;
        if (!k.found) continue;
        EXPECT_EQ(c.twentyFourHour, k.twentyFour) << k.format;
        EXPECT_EQ(c.hourLeadingZero, k.zero) << k.format;
        EXPECT_EQ(c.separator, k.separator) << k.format;
    }
}
