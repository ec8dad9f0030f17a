#include "base/settings/text_profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/host_folder.h"
#include "tests/support/write_limit.h"
#include "wince/api/file.h"

namespace {

class TextProfile : public ::testing::Test {
protected:
    void SetUp() override { QwkSetDeviceFolder(u"\\Temp", temp.path().c_str()); }
    void TearDown() override { QwkSetDeviceFolder(u"\\Temp", nullptr); }
    std::string file() const { return dir.text("QWK32SAV.INI"); }
    std::string content() const { return dir.read("QWK32SAV.INI"); }
    std::string get(const char* section, const char* key) const {
        char out[256];
        IniGetString(section, key, "<default>", out, sizeof out, file().c_str());
        return out;
    }
    std::vector<std::string> list(const char* section) const {
        char out[256];
        IniGetString(section, nullptr, nullptr, out, sizeof out, file().c_str());
        std::vector<std::string> names;
        for (const char* p = out; *p; p += strlen(p) + 1) names.push_back(p);
        return names;
    }
    HostFolder dir, temp;
};

TEST_F(TextProfile, WritesKeepOtherSectionsAndDropEmptyLines) {
    struct Case {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {nullptr, "Files", "A", "1", "[Files]\r\nA=1\r\n"},
        {"[Files]\r\nB=2\r\n[Other]\r\nD=3\r\n", "Files", "A", "1", "[Files]\r\nB=2\r\nA=1\r\n[Other]\r\nD=3\r\n"},
        {"[Files]\r\nB=2\r\n\r\n[Other]\nD=3", "files", "b", "9", "[Files]\r\nB=9\r\n[Other]\r\nD=3\r\n"},
        {"[Files]\r\nB=2\r\nA=1\r\n[Other]\r\nD=3\r\n", "Files", nullptr, nullptr, "[Other]\r\nD=3\r\n"},
        {"[Files]\r\nB=2\r\nA=1\r\n", "Files", "B", nullptr, "[Files]\r\nA=1\r\n"},
        {"[Other]\r\nD=3\r\n", "Files", "A", "x=y", "[Other]\r\nD=3\r\n[Files]\r\nA=x=y\r\n"},
    };
    for (const Case& c : cases) {
        std::remove(dir.host("QWK32SAV.INI").c_str());
        if (c.before) dir.write("QWK32SAV.INI", c.before);
        EXPECT_EQ(IniSetString(c.section, c.key, c.value, file().c_str()), 1);
        EXPECT_EQ(content(), c.after) << (c.before ? c.before : "(no file)");
    }
    EXPECT_TRUE(std::filesystem::is_empty(temp.path())) << "no temporary file is left behind";
}

TEST_F(TextProfile, LinesLongerThanOneReadStayWhole) {
    // The second piece of each long line looks like a key line and a header.
    std::string longKeep = std::string(2047, 'k') + "A=piece", longDrop = "B=" + std::string(2045, 'v') + "[Other]";
    dir.write("QWK32SAV.INI", "[Files]\r\n" + longKeep + "\r\n" + longDrop + "\r\nC=3\r\n");
    EXPECT_EQ(get("Files", "A"), "<default>");
    EXPECT_EQ(get("Files", "C"), "3");
    EXPECT_EQ(IniSetString("Files", "B", "2", file().c_str()), 1);
    EXPECT_EQ(content(), "[Files]\r\n" + longKeep + "\r\nB=2\r\nC=3\r\n");
}

TEST_F(TextProfile, ReadsValuesKeysAndLines) {
    dir.write("QWK32SAV.INI", "[Files]\r\nB=2\nA=1=x\r\nnoise\r\n[Other]\r\nD=3\r\n");
    EXPECT_EQ(get("files", "a"), "1=x");
    EXPECT_EQ(get("Files", "D"), "<default>");
    EXPECT_EQ(get("Missing", "A"), "<default>");
    EXPECT_EQ(list("Files"), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(list(nullptr), (std::vector<std::string>{"[Files]", "B=2", "A=1=x", "noise", "[Other]", "D=3"}));
    char out[4];
    EXPECT_EQ(IniGetString("Files", "A", "", out, sizeof out, file().c_str()), 3);
    EXPECT_STREQ(out, "1=x");
    EXPECT_EQ(IniGetString("Other", "D", "", out, 2, file().c_str()), 1);
    EXPECT_STREQ(out, "3");
    std::remove(dir.host("QWK32SAV.INI").c_str());
    EXPECT_EQ(get("Files", "A"), "<default>");
    EXPECT_TRUE(list("Files").empty());
}

TEST_F(TextProfile, AFailedRewriteKeepsThePreviousProfile) {
    std::string before = "[Files]\r\n" + std::string(3000, 'k') + "=1\r\n";
    dir.write("QWK32SAV.INI", before);
    {
        WriteLimit full(100);
        EXPECT_EQ(IniSetString("Files", "A", "1", file().c_str()), 0);
    }
    EXPECT_EQ(content(), before);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
    // A profile folder that cannot take the new file: the old one stays too.
    std::string missing = dir.text("nofolder\\x.ini");
    EXPECT_EQ(IniSetString("Files", "A", "1", missing.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

}  // namespace
