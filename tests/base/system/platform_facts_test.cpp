/*
 * Checks the device version and the locale lookups, which fall back to the caller's default for an
 * unknown item.
 */
#include "base/system/platform_facts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PlatformFacts, VersionOfTheDevice) {
    OSVersion version = ReadOSVersion(0, 0);
    EXPECT_GE(version.major, 3);
    EXPECT_LT(version.build, 0x8000) << "a CE platform gets no 0x8000 mark";
    EXPECT_EQ(TheOSVersion().major, version.major);
}

TEST(PlatformFacts, LocaleValuesOrTheirDefaults) {
    char out[8];
    EXPECT_EQ(GetLocaleText(0x7777, "DM", out, sizeof out), 0);
    EXPECT_STREQ(out, "DM");
    // The size counts the terminator, so 8 bytes keep 7 characters of the default.
    EXPECT_EQ(GetLocaleText(0x7777, "too long default", out, sizeof out), 0);
    EXPECT_STREQ(out, "too lon");
    EXPECT_EQ(GetLocaleText(14, "?", out, sizeof out), 1);  // decimal separator
    EXPECT_EQ(strlen(out), 1u);
    EXPECT_EQ(GetLocaleNumber(0x7777, -5), -5);
    // The default -5 lies outside both accepted values, so a failed lookup cannot pass.
    int measure = GetLocaleNumber(13, -5);  // 0 metric, 1 U.S.
    EXPECT_TRUE(measure == 0 || measure == 1);
}

}  // namespace
