/*
 * Drives the registry calls against a text file in a scratch folder and checks the returned codes
 * as well as the file. The fixture attaches the registry to that file before each test and
 * detaches it afterwards. Calling QwkSetRegistryFile again with the same path reads the file
 * afresh, which stands for a program restart. A successful change reaches the file at once, so
 * tests can read it while keys are still open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_folder.h"
#include "tests/support/write_limit.h"
#include "wince/api/error.h"
#include "wince/api/registry.h"

namespace {

class Registry : public ::testing::Test {
protected:
    void SetUp() override { QwkSetRegistryFile(file().c_str()); }
    void TearDown() override { QwkSetRegistryFile(nullptr); }
    std::string file() const { return dir.host("registry.reg"); }

    // The size is in bytes and includes the terminator, so "550" is stored as (3 + 1) * 2 = 8
    // bytes.
    static LONG SetText(HKEY key, const char16_t* name, const std::u16string& text) {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * 2));
    }
    // The buffer starts as zeros, so a short value stored without a terminator still ends. Any
    // failure gives "<missing>", including a value larger than the 512 bytes of the buffer.
    static std::u16string GetText(HKEY key, const char16_t* name) {
        char16_t buffer[256] = {};
        DWORD size = sizeof buffer, type = 0;
        if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
            return u"<missing>";
        return buffer;
    }

    // Built before SetUp and destroyed after TearDown, so the registry is detached before the
    // folder object goes away.
    HostFolder dir;
};

TEST_F(Registry, ValuesSurviveARestartAndKeysIgnoreLetterCase) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // One call creates both levels of the path.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Ostrabyte\\Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(SetText(key, u"User", u"Ann \"Q\" \\ Müller"), ERROR_SUCCESS);
    DWORD number = 0x12345678;
    EXPECT_EQ(RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4), ERROR_SUCCESS);
    const BYTE odd[] = {0x41, 0x00, 0x0A, 0x00, 0x00};  // text with a line break and an odd length
    // The five bytes are a letter, a line feed and half a character. Storage by whole characters
    // or lines would lose part of them, so both type and exact bytes are compared later.
    EXPECT_EQ(RegSetValueExW(key, u"Odd", 0, REG_SZ, odd, sizeof odd), ERROR_SUCCESS);
    // A null name means the key's default value, which is read back below under an empty name.
    EXPECT_EQ(SetText(key, nullptr, u"default"), ERROR_SUCCESS);
    RegCloseKey(key);

    // A fresh read of the file, as the next start of the program would do.
    QwkSetRegistryFile(file().c_str());
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"OSTRABYTE\\sub", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(GetText(key, u"user"), u"Ann \"Q\" \\ Müller");
    EXPECT_EQ(GetText(key, u""), u"default");
    BYTE data[16];
    DWORD size = sizeof data, type = 0;
    ASSERT_EQ(RegQueryValueExW(key, u"Count", nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    // The number is stored with its lowest byte first: 78 56 34 12.
    EXPECT_EQ(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24, 0x12345678);
    // The previous query replaced the capacity with the value's size of 4, so it has to be set
    // again.
    size = sizeof data;
    ASSERT_EQ(RegQueryValueExW(key, u"Odd", nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(std::string(data, data + size), std::string(odd, odd + sizeof odd));
    RegCloseKey(key);
    // Searching backwards from position 0 can match only at the start of the file.
    EXPECT_EQ(dir.read("registry.reg").rfind("REGEDIT4\r\n", 0), 0u);
}

TEST_F(Registry, SettingTheValueAKeyHoldsLeavesTheFileAlone) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Same", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, u"v", u"one"), ERROR_SUCCESS);
    // Another writer's file, which an unchanged value must not overwrite.
    const std::string marked = dir.read("registry.reg") + "; kept\r\n";
    dir.write("registry.reg", marked);
    // The file now differs from what a save would write, so finding it unchanged shows that no
    // save took place.
    EXPECT_EQ(SetText(key, u"v", u"one"), ERROR_SUCCESS);
    EXPECT_EQ(dir.read("registry.reg"), marked);
    EXPECT_EQ(SetText(key, u"v", u"two"), ERROR_SUCCESS);
    EXPECT_NE(dir.read("registry.reg"), marked);
    RegCloseKey(key);
}

TEST_F(Registry, QueriesReportSizesAndMissingValues) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"windows", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    SetText(key, u"DoubleClickSpeed", u"550");
    DWORD size = 0;
    // A null buffer asks for the size alone and counts as success.
    EXPECT_EQ(RegQueryValueExW(key, u"DoubleClickSpeed", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u);
    BYTE small[4];
    size = sizeof small;
    // The size goes in as the capacity, 4, and comes back as the 8 bytes needed, so a caller can
    // retry with a larger buffer.
    EXPECT_EQ(RegQueryValueExW(key, u"DoubleClickSpeed", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(RegQueryValueExW(key, u"Nothing", nullptr, nullptr, small, &size), ERROR_FILE_NOT_FOUND);
    HKEY missing = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"NoSuchKey", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);
    RegCloseKey(key);
    // A handle closed before must still be recognised as invalid.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, EnumerationAndDeletion) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Files", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // B is set before A, so finding B at index 0 shows that values are listed in the order they
    // were added, not by name.
    SetText(key, u"B", u"2");
    SetText(key, u"A", u"1");
    char16_t name[8];
    DWORD nameSize = 8;
    ASSERT_EQ(RegEnumValueW(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"B");
    EXPECT_EQ(nameSize, 1u);
    // The name size counts the terminator on the way in but not on the way out. "A" needs room for
    // 2, so 1 is too small.
    nameSize = 1;
    EXPECT_EQ(RegEnumValueW(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    nameSize = 8;
    EXPECT_EQ(RegEnumValueW(key, 2, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegDeleteValueW(key, u"b"), ERROR_SUCCESS);
    EXPECT_EQ(GetText(key, u"B"), u"<missing>");
    EXPECT_EQ(RegDeleteValueW(key, u"b"), ERROR_FILE_NOT_FOUND);

    HKEY child = nullptr;
    RegCreateKeyExW(key, u"Deep\\Deeper", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr);
    SetText(child, u"X", u"y");
    // The key goes together with its subkeys, although handles to both are still open.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"files"), ERROR_SUCCESS);
    // Handles of a deleted key see it gone; the key and its subkeys are gone from the file.
    EXPECT_EQ(GetText(key, u"A"), u"<missing>");
    EXPECT_EQ(dir.read("registry.reg").find("Deeper"), std::string::npos);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"files"), ERROR_FILE_NOT_FOUND);
    // Handles of deleted keys are still closed like others.
    RegCloseKey(child);
    RegCloseKey(key);
}

// A name the file format cannot hold is not read, so that no save renames
// it into another value.
TEST_F(Registry, ANulInANameRenamesNothing) {
    using namespace std::string_literals;
    // The s suffix keeps the NULs inside the literal. Cut at the NUL, the second name would become
    // x and replace "kept", and the second key would become K.
    dir.write("registry.reg",
              "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\S]\r\n\"x\"=\"kept\"\r\n"
              "\"x\0y\"=\"other\"\r\n\"@\"=\"at\"\r\n[HKEY_CLASSES_ROOT\\S\\K\0L]\r\n\"v\"=\"1\"\r\n"s);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"S", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // This save writes out everything that was read, so a wrongly cut name would appear in the
    // fresh read below.
    ASSERT_EQ(SetText(key, u"z", u"saved"), ERROR_SUCCESS);
    QwkSetRegistryFile(file().c_str());  // read the saved file afresh
    EXPECT_EQ(GetText(key, u"x"), u"kept");
    // The quoted "@" is an ordinary value name, unlike the bare @ that marks a default value in
    // this format.
    EXPECT_EQ(GetText(key, u"@"), u"at");
    EXPECT_EQ(GetText(key, u"z"), u"saved");
    HKEY sub = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"S\\K", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
    // Names that would split a line or change in the file are refused.
    const std::u16string lineFeed = u"a\nb", halfPair(1, u'\xD800');
    EXPECT_EQ(SetText(key, lineFeed.c_str(), u"v"), ERROR_INVALID_PARAMETER);
    // Half a surrogate pair is not a valid character, so it could not come back from the file as
    // the same name. The complete pair below is accepted.
    EXPECT_EQ(SetText(key, halfPair.c_str(), u"v"), ERROR_INVALID_PARAMETER);
    // Key names follow the same rule as value names.
    EXPECT_EQ(RegCreateKeyExW(key, lineFeed.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetText(key, u"\xD83D\xDE00 pair", u"v"), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(Registry, AFailedWriteIsReportedAndKeepsThePreviousFile) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Ostrabyte", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, u"Language", u"1"), ERROR_SUCCESS);
    std::string before = dir.read("registry.reg");
    {
        // The limit holds only inside these braces, so the reads and checks after them are not
        // affected.
        WriteLimit full(16);
        EXPECT_EQ(SetText(key, u"Language", u"2"), ERROR_CANTWRITE);
    }
    // The value in memory must go back to the old one as well, or it would disagree with the file.
    EXPECT_EQ(GetText(key, u"Language"), u"1");
    EXPECT_EQ(dir.read("registry.reg"), before);
    // With the registry file itself removed, anything still in the folder is a leftover of the
    // failed write.
    std::filesystem::remove(dir.host("registry.reg"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0) << "no temporary file left";
    RegCloseKey(key);
}

}  // namespace
