/*
 * Checks the time calls against fixed calendar dates, the host's clock and two hand-written time
 * zones. The two Ticks helpers turn one 64-bit count of 100 ns units into a FILETIME and back, so
 * that expected values can be written as plain sums. The zone tests share the TZ variable of the
 * whole process: the fixture keeps its value in SetUp, each test replaces it through Use, and
 * TearDown puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "wince/api/error.h"
#include "wince/api/time.h"

namespace {

FILETIME Ticks(uint64_t t) { return {static_cast<DWORD>(t & 0xFFFFFFFFu), static_cast<DWORD>(t >> 32)}; }
uint64_t Ticks(const FILETIME& f) { return (uint64_t{f.dwHighDateTime} << 32) | f.dwLowDateTime; }

// Runs a test in a given TZ and restores the host's afterwards.
class TimeZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // An unset TZ and an empty one are different settings, so had_ records which it was. The
        // text is copied because a later setenv may invalidate the pointer from getenv.
        had_ = tz != nullptr;
        if (had_) saved_ = tz;
    }
    void TearDown() override {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // tzset makes the C library reread TZ; localtime_r is not required to do that by itself.
    static void Use(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    bool had_ = false;
    std::string saved_;
};

}  // namespace

TEST(FileTime, ConvertsBothWays) {
    struct Case {
        uint64_t ticks;
        SYSTEMTIME time;
    };
    // 116444736000000000 is 1 January 1970 in ticks since 1601. In the third case 12345678 ticks
    // are 1.2345678 s, which shows as second 1 and millisecond 234. The fourth is the last second
    // of February 2100, which is no leap year. The last is the greatest whole millisecond a signed
    // 64-bit count can hold.
    const Case cases[] = {
        {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
        {116444736000000000ull, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {116444736000000000ull + 951782400ull * 10000000 + 12345678, {2000, 2, 2, 29, 0, 0, 1, 234}},
        {116444736000000000ull + 4107542399ull * 10000000, {2100, 2, 0, 28, 23, 59, 59, 0}},
        {0x7FFFFFFFFFFFFFFFull - 0x7FFFFFFFFFFFFFFFull % 10000, {30828, 9, 4, 14, 2, 48, 5, 477}},
    };
    for (const Case& k : cases) {
        SYSTEMTIME s{};
        const FILETIME f = Ticks(k.ticks);
        ASSERT_TRUE(FileTimeToSystemTime(&f, &s)) << k.ticks;
        EXPECT_EQ(s.wYear, k.time.wYear);
        EXPECT_EQ(s.wMonth, k.time.wMonth);
        EXPECT_EQ(s.wDayOfWeek, k.time.wDayOfWeek) << k.time.wYear;
        EXPECT_EQ(s.wDay, k.time.wDay);
        EXPECT_EQ(s.wHour, k.time.wHour);
        EXPECT_EQ(s.wMinute, k.time.wMinute);
        EXPECT_EQ(s.wSecond, k.time.wSecond);
        EXPECT_EQ(s.wMilliseconds, k.time.wMilliseconds);
        // The way back is checked up to year 30827, the last that SYSTEMTIME is documented to
        // take.
        if (k.time.wYear > 30827) continue;
        FILETIME back{};
        ASSERT_TRUE(SystemTimeToFileTime(&k.time, &back));
        // A SYSTEMTIME holds nothing finer than a millisecond, 10000 ticks, so the third case
        // comes back 5678 ticks smaller.
        EXPECT_EQ(Ticks(back), k.ticks - k.ticks % 10000);
    }
}

TEST(FileTime, RefusesValuesOutOfRange) {
    // The lowest count with the top bit set, one past the greatest signed value.
    const FILETIME tooLate = Ticks(1ull << 63);
    SYSTEMTIME s{};
    SetLastError(0);
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &s));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // Each entry has one field out of range, such as 29 February in the common year 2001 or hour
    // 24, so a failure points to the check concerned.
    const SYSTEMTIME bad[] = {
        {1600, 12, 0, 31, 0, 0, 0, 0}, {2001, 2, 0, 29, 0, 0, 0, 0},   {2000, 13, 0, 1, 0, 0, 0, 0},
        {2000, 1, 0, 0, 0, 0, 0, 0},   {2000, 1, 0, 1, 24, 0, 0, 0},   {2000, 1, 0, 1, 0, 60, 0, 0},
        {2000, 1, 0, 1, 0, 0, 60, 0},  {2000, 1, 0, 1, 0, 0, 0, 1000},
    };
    for (const SYSTEMTIME& t : bad) {
        FILETIME f{};
        EXPECT_FALSE(SystemTimeToFileTime(&t, &f)) << t.wYear << "-" << t.wMonth << "-" << t.wDay;
    }
}

TEST(Clock, SystemTimeAndTicksAdvance) {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    const time_t host = time(nullptr);
    tm utc{};
    gmtime_r(&host, &utc);
    EXPECT_EQ(now.wYear, utc.tm_year + 1900);
    EXPECT_EQ(now.wDayOfWeek, utc.tm_wday);
    const DWORD start = GetTickCount();
    timespec pause{0, 20000000};
    nanosleep(&pause, nullptr);
    // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 4 gives 20.
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 19u);
    EXPECT_LT(elapsed, 5000u);
}

TEST_F(TimeZone, ZoneWithoutDaylightTime) {
    // POSIX counts offsets westward, so -5:30 lies east of Greenwich. Bias is UTC minus local time
    // in minutes, hence -330.
    Use("<+0530>-5:30");
    TIME_ZONE_INFORMATION zone{};
    EXPECT_EQ(GetTimeZoneInformation(&zone), static_cast<DWORD>(TIME_ZONE_ID_UNKNOWN));
    EXPECT_EQ(zone.Bias, -330);
    EXPECT_EQ(zone.DaylightBias, 0);
    EXPECT_EQ(zone.StandardDate.wMonth, 0);

    // Local file times follow the bias.
    const FILETIME utc = Ticks(116444736000000000ull);
    FILETIME local{}, back{};
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    EXPECT_EQ(Ticks(local) - Ticks(utc), 330ull * 60 * 10000000);
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
    EXPECT_EQ(Ticks(back), Ticks(utc));
    // Local tick 0 lies 330 minutes before the first UTC tick that can be expressed, so it has to
    // be refused.
    const FILETIME zero = Ticks(0);
    EXPECT_FALSE(LocalFileTimeToFileTime(&zero, &back));

    SYSTEMTIME system{}, wall{};
    GetSystemTime(&system);
    GetLocalTime(&wall);
    // Once the local day is ahead of the UTC day the difference is 1440 smaller: 01:30 against
    // 20:00 gives 90 - 1200 = -1110. The values with 331 allow for a minute that turns between the
    // two calls.
    const int minutes = (wall.wHour * 60 + wall.wMinute) - (system.wHour * 60 + system.wMinute);
    EXPECT_TRUE(minutes == 330 || minutes == 330 - 1440 || minutes == 331 || minutes == 331 - 1440) << minutes;
}

TEST_F(TimeZone, ZoneWithDaylightTime) {
    Use("CET-1CEST,M3.5.0,M10.5.0/3");
    TIME_ZONE_INFORMATION zone{};
    const DWORD state = GetTimeZoneInformation(&zone);
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // Which half of the year applies depends on the day the test runs, so the C library decides it
    // from the same TZ.
    EXPECT_EQ(state, static_cast<DWORD>(local.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD));
    EXPECT_EQ(zone.Bias, -60);
    // DaylightBias is added to Bias, making -120 minutes in summer.
    EXPECT_EQ(zone.DaylightBias, -60);
    EXPECT_EQ(std::u16string(zone.StandardName), u"CET");
    EXPECT_EQ(std::u16string(zone.DaylightName), u"CEST");
    // Last Sunday of March at 02:00, last Sunday of October at 03:00.
    EXPECT_EQ(zone.DaylightDate.wMonth, 3);
    EXPECT_EQ(zone.DaylightDate.wDayOfWeek, 0);
    // In a rule without a year wDay counts weeks, and 5 means the last such weekday of the month.
    EXPECT_EQ(zone.DaylightDate.wDay, 5);
    EXPECT_EQ(zone.DaylightDate.wHour, 2);
    EXPECT_EQ(zone.StandardDate.wMonth, 10);
    EXPECT_EQ(zone.StandardDate.wDayOfWeek, 0);
    EXPECT_EQ(zone.StandardDate.wDay, 5);
    EXPECT_EQ(zone.StandardDate.wHour, 3);
    EXPECT_EQ(zone.StandardDate.wMinute, 0);
}
