/*
 * Tests section and key settings kept in a registry that is backed by a file, and two helpers that
 * read registry text and the program's path. The fixture gives each test its own registry file and
 * detaches it afterwards. Values go in through the set call and come back through the get calls,
 * which also return lists of key names.
 */
#include "base/settings/registry_profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/settings/registry_text.h"
#include "tests/support/host_folder.h"
#include "tests/support/write_limit.h"

namespace {

// Splits a list of terminated names, which has to end with an empty name; without it the loop
// would run past the buffer.
std::vector<std::string> ListOf(const char* list) {
    std::vector<std::string> names;
    for (const char* p = list; *p; p += strlen(p) + 1) names.push_back(p);
    return names;
}

class RegistryProfile : public ::testing::Test {
protected:
    void SetUp() override { QwkSetRegistryFile(dir.host("registry.reg").c_str()); }
    // Takes the registry off this test's file, so that later code does not go on using it.
    void TearDown() override { QwkSetRegistryFile(nullptr); }
    HostFolder dir;
};

TEST_F(RegistryProfile, DefaultsStandForWhatIsMissing) {
    char out[64] = "junk";
    EXPECT_EQ(RegProfileGet("Ostrabyte", "User", "", out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(RegProfileGetInt("windows", "DoubleClickSpeed", 550), 550);
    ASSERT_EQ(RegProfileSet("windows", "DoubleClickSpeed", "-20"), 1);
    EXPECT_EQ(RegProfileGetInt("windows", "DoubleClickSpeed", 550), 0);
    ASSERT_EQ(RegProfileSet("Ostrabyte", "User", "Anna"), 1);
    EXPECT_EQ(RegProfileGet("ostrabyte", "user", "", out, sizeof out), 4);
    EXPECT_STREQ(out, "Anna");
    // The result counts the characters copied, here 2 of 4, and not the full length of the value.
    EXPECT_EQ(RegProfileGet("Ostrabyte", "User", "", out, 3), 2);
    EXPECT_STREQ(out, "An");
}

TEST_F(RegistryProfile, ListsDeletesAndReportsWriteFailures) {
    RegProfileSet("Files", "B", "2");
    RegProfileSet("Files", "A", "1");
    char out[64];
    // A null key asks for the names, in the order they were set rather than sorted. "B", a
    // terminator and "A" make 3; the closing terminators are not counted.
    EXPECT_EQ(RegProfileGet("Files", nullptr, nullptr, out, sizeof out), 3);
    EXPECT_EQ(ListOf(out), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(RegProfileGet("Files", nullptr, nullptr, out, 3), 1) << "a name that does not fit is left out";
    EXPECT_EQ(ListOf(out), (std::vector<std::string>{"B"}));
    EXPECT_EQ(RegProfileGet("None", nullptr, nullptr, out, sizeof out), 0);
    // An empty list still gets both terminators, so a caller can walk it like any other.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(RegProfileSet("Files", "B", nullptr), 1);
    EXPECT_EQ(RegProfileGet("Files", "B", "gone", out, sizeof out), 4);
    // A null key with a null value deletes the whole section.
    EXPECT_EQ(RegProfileSet("Files", nullptr, nullptr), 1);
    EXPECT_EQ(RegProfileGet("Files", "A", "gone", out, sizeof out), 4);
    {
        WriteLimit full(8);
        EXPECT_EQ(RegProfileSet("Files", "C", "3"), 0);
    }
    EXPECT_EQ(RegProfileGet("Files", "C", "none", out, sizeof out), 4);
}

TEST_F(RegistryProfile, TextValuesThroughTheWrappers) {
    ASSERT_EQ(RegSetSubkeyValue(HKEY_CLASSES_ROOT, "qwdfile\\shell\\open\\command", REG_SZ,
                                reinterpret_cast<const BYTE*>("\"\\prog\\qwk32\" \"%1\""), 40),
              ERROR_SUCCESS);
    char out[64];
    DWORD size = sizeof out;
    ASSERT_EQ(RegQueryText(HKEY_CLASSES_ROOT, "QWDFILE\\shell\\open\\command", nullptr, out, &size), ERROR_SUCCESS);
    EXPECT_STREQ(out, "\"\\prog\\qwk32\" \"%1\"");
    // The size comes back as the text length without the terminator.
    EXPECT_EQ(size, strlen(out));
    EXPECT_EQ(RegQueryText(HKEY_CLASSES_ROOT, "missing", nullptr, out, &size), ERROR_FILE_NOT_FOUND);
    char path[261];
    EXPECT_GT(GetProgramPath(nullptr, path, sizeof path), 0);
    EXPECT_EQ(path[0], '\\');
}

}  // namespace
