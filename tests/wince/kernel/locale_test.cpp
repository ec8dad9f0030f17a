/*
 * Asks GetLocaleInfoW for locale items under several host locales and compares the texts with
 * those a device would give. The locale name is process-wide: SetDeviceLocaleName sets it, and
 * otherwise QWK_LOCALE supplies it. The fixture therefore clears the name after each test, and the
 * last test relies on that when it picks its locale through the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "wince/api/error.h"
#include "wince/api/locale.h"
#include "wince/api/locale_testing.h"

namespace {

// The returned count includes the terminating zero, so it must be one more than the text length. A
// failed call becomes "<failed>", which then shows up in the caller's comparison.
std::u16string Item(LCTYPE type, LCID locale = LOCALE_USER_DEFAULT) {
    WCHAR buffer[40];
    const int n = GetLocaleInfoW(locale, type, buffer, 40);
    if (n <= 0) return u"<failed>";
    EXPECT_EQ(static_cast<size_t>(n), std::u16string(buffer).size() + 1);
    return buffer;
}

struct Expected {
    LCTYPE type;
    const char16_t* value;
};

void ExpectItems(const Expected* items, size_t count, const char* locale) {
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(Item(items[i].type), items[i].value) << locale << " item " << items[i].type;
    }
}

class DeviceLocale : public ::testing::Test {
protected:
    void TearDown() override { SetDeviceLocaleName(nullptr); }
};

}  // namespace

TEST_F(DeviceLocale, PlainHostLocaleGivesTheDeviceDefaults) {
    const Expected items[] = {
        {LOCALE_SLANGUAGE, u"English (United States)"},
        {LOCALE_ICOUNTRY, u"1"},
        {LOCALE_SLIST, u","},
        {LOCALE_IMEASURE, u"1"},
        {LOCALE_SDECIMAL, u"."},
        {LOCALE_STHOUSAND, u","},
        {LOCALE_IDIGITS, u"2"},
        {LOCALE_ILZERO, u"1"},
        {LOCALE_SCURRENCY, u"$"},
        {LOCALE_ICURRDIGITS, u"2"},
        {LOCALE_ICURRENCY, u"0"},
        {LOCALE_STIME, u":"},
        {LOCALE_SSHORTDATE, u"M/d/yy"},
        {LOCALE_SLONGDATE, u"dddd, MMMM dd, yyyy"},
        {LOCALE_ITIME, u"0"},
        {LOCALE_ITLZERO, u"0"},
        {LOCALE_S1159, u"AM"},
        {LOCALE_S2359, u"PM"},
    };
    // A name the host has not installed must give the same device defaults as the plain C locale.
    for (const char* name : {"C", "POSIX", "xx_NOT.INSTALLED"}) {
        SetDeviceLocaleName(name);
        ExpectItems(items, std::size(items), name);
    }
    EXPECT_EQ(Item(LOCALE_SDECIMAL, LOCALE_SYSTEM_DEFAULT), u".");
    EXPECT_EQ(Item(LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE), u".");
}

TEST_F(DeviceLocale, ReportsSizesAndErrors) {
    SetDeviceLocaleName("C");
    // A size of zero asks for the length needed: 23 characters and the terminator make 24.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLANGUAGE, nullptr, 0), 24);
    WCHAR small[4] = {7, 7, 7, 7};
    struct Case {
        LCID locale;
        LCTYPE type;
        WCHAR* data;
        int size;
        DWORD error;
    };
    // Each row has one fault: a short buffer, an unknown type, an unknown locale, a null buffer
    // with a size, and a negative size.
    const Case cases[] = {
        {LOCALE_USER_DEFAULT, LOCALE_SLANGUAGE, small, 4, ERROR_INSUFFICIENT_BUFFER},
        {LOCALE_USER_DEFAULT, 0x7777, small, 4, ERROR_INVALID_FLAGS},
        {0x0123, LOCALE_SDECIMAL, small, 4, ERROR_INVALID_PARAMETER},
        {LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 4, ERROR_INVALID_PARAMETER},
        {LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, small, -1, ERROR_INVALID_PARAMETER},
    };
    for (const Case& k : cases) {
        // Cleared for each row, because several rows expect the same code and a stale one would
        // pass.
        SetLastError(0);
        EXPECT_EQ(GetLocaleInfoW(k.locale, k.type, k.data, k.size), 0);
        EXPECT_EQ(GetLastError(), k.error);
    }
    EXPECT_EQ(small[0], 7);
}

// A real host locale, compiled into a scratch folder when the host can.
TEST_F(DeviceLocale, ReadsAnInstalledHostLocale) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qwk_locale_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string command = "localedef -i de_DE -f UTF-8 " + (folder / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    // A host without the tool or the German source skips the test. The folder goes first because
    // GTEST_SKIP returns from the test.
    if (std::system(command.c_str()) != 0) {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "localedef cannot build de_DE here";
    }
    // LOCPATH makes the C library look for locales in the scratch folder, so it must be set before
    // the first item is read.
    setenv("LOCPATH", folder.c_str(), 1);
    setenv("QWK_LOCALE", "de_DE.UTF-8", 1);
    const Expected items[] = {
        {LOCALE_SLANGUAGE, u"German (Germany)"},
        {LOCALE_ICOUNTRY, u"49"},
        {LOCALE_SLIST, u";"},
        {LOCALE_IMEASURE, u"0"},
        {LOCALE_SDECIMAL, u","},
        {LOCALE_STHOUSAND, u"."},
        {LOCALE_SCURRENCY, u"\u20ac"},
        {LOCALE_ICURRDIGITS, u"2"},
        {LOCALE_ICURRENCY, u"3"},
        {LOCALE_STIME, u":"},
        {LOCALE_ITIME, u"1"},
        {LOCALE_ITLZERO, u"1"},
        {LOCALE_SSHORTDATE, u"dd.MM.yyyy"},
        {LOCALE_SLONGDATE, u"dddd, d. MMMM yyyy"},
        {LOCALE_S1159, u""},
    };
    ExpectItems(items, std::size(items), "de_DE");
    // The setter wins over the environment.
    SetDeviceLocaleName("C");
    EXPECT_EQ(Item(LOCALE_SDECIMAL), u".");
    // Both variables would otherwise stay set for later tests in this process.
    unsetenv("QWK_LOCALE");
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
}
