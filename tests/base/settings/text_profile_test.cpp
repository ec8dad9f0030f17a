/*
 * Tests settings kept in a text file of [section] headers and key=value lines, mostly by writing
 * the file, making one call and comparing the exact bytes. A change goes through a temporary file
 * in the device's Temp folder. The fixture therefore maps that folder to a host folder of its own,
 * where tests can look for leftovers. Many cases check that the writer and the reader agree on
 * where a line or section ends.
 */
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
    // Cuts values to 255 characters, which one test relies on. The fallback has a form that no
    // test stores, so it marks a missing key.
    std::string get(const char* section, const char* key) const {
        char out[256];
        IniGetString(section, key, "<default>", out, sizeof out, file().c_str());
        return out;
    }
    // A null key asks for the key names and a null section for the lines of the file; both come as
    // terminated texts that end with an empty one.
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
    // A new key goes to the end of its section, before the next header, and a new section to the
    // end of the file. A replaced key keeps the spelling it has in the file: setting "b" gives
    // "B=9". Line ends become CR LF, also where the last line had none.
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

// A line that begins with '[' ends a section for the reader, and the first
// copy of a section is the one it reads: a write must land where it looks.
TEST_F(TextProfile, WritesLandWhereTheReaderLooks) {
    using namespace std::string_literals;
    // In each text a line starting with '[' follows x=1 and ends the first [A], so k has to go in
    // before it. The s suffix keeps the NUL byte inside one of them, where a plain C string would
    // end.
    const std::string cases[] = {
        "[A]\r\nx=1\r\n[not a header\r\n"s, "[A]\r\nx=1\r\n[B]\rjunk\r\n"s,           "[A]\r\nx=1\r\n[B\0]\r\n"s,
        "[A]\r\nx=1\r\n[A]\r\nk=old\r\n"s,  "[A]\r\nx=1\r\n[B]\r\n[A]\r\nk=old\r\n"s,
    };
    for (const std::string& before : cases) {
        dir.write("QWK32SAV.INI", before);
        EXPECT_EQ(IniSetString("A", "k", "new", file().c_str()), 1);
        EXPECT_EQ(get("A", "k"), "new") << before;
        EXPECT_EQ(get("A", "x"), "1") << before;
        EXPECT_EQ(IniSetString("A", "k", nullptr, file().c_str()), 1);
        EXPECT_EQ(get("A", "k"), "<default>") << before;
        // If only the first copy of [A] went, a later one with k=old would become the first and
        // bring the old value back.
        EXPECT_EQ(IniSetString("A", nullptr, nullptr, file().c_str()), 1);
        EXPECT_EQ(get("A", "x"), "<default>") << before;
        EXPECT_EQ(get("A", "k"), "<default>") << "every copy of a deleted section goes: " << before;
    }
}

// What the reader could not give back as written is refused, and the file
// stays as it was.
TEST_F(TextProfile, RefusesWritesThatCouldNotBeReadBack) {
    // A line break would split the entry into two lines. The key "k=1" would read back as k with
    // the value "1=v", and "[B]" would turn into a header. The last case shows that a bad section
    // name is refused for deletion too.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"A", "k", "two\r\nlines"}, {"A", "k", "cr\r"}, {"A", "k\n", "v"},         {"A\nB", "k", "v"},
        {"A", "k=1", "v"},          {"A", "[B]", "v"},  {"A\r", nullptr, nullptr},
    };
    const std::string before = "[A]\r\nk=old\r\n";
    dir.write("QWK32SAV.INI", before);
    for (const Case& c : cases) {
        EXPECT_EQ(IniSetString(c.section, c.key, c.value, file().c_str()), 0) << c.section << "/" << c.key;
        EXPECT_EQ(content(), before);
    }
}

TEST_F(TextProfile, ANulByteKeepsItsLineWhole) {
    using namespace std::string_literals;
    dir.write("QWK32SAV.INI", "[A]\r\nx=1\0tail\r\ny=2\r\n"s);
    EXPECT_EQ(IniSetString("A", "z", "3", file().c_str()), 1);
    EXPECT_EQ(get("A", "y"), "2");
    // The reader returns the value up to the NUL, but the rewrite copies the line with its tail.
    EXPECT_EQ(get("A", "x"), "1");
    EXPECT_EQ(content(), "[A]\r\nx=1\0tail\r\ny=2\r\nz=3\r\n"s);
}

TEST_F(TextProfile, LongValuesReadBackWhole) {
    // The value has 2505 characters, more than one read takes, and ends in text that would look
    // like a header if the line were split.
    const std::string value = std::string(2500, 'v') + "[end]";
    ASSERT_EQ(IniSetString("A", "k", value.c_str(), file().c_str()), 1);
    ASSERT_EQ(IniSetString("A", "next", "2", file().c_str()), 1);
    std::vector<char> out(4096);
    EXPECT_EQ(IniGetString("A", "k", "", out.data(), static_cast<int>(out.size()), file().c_str()),
              static_cast<int>(value.size()));
    EXPECT_EQ(std::string(out.data()), value);
    EXPECT_EQ(get("A", "next"), "2");
    EXPECT_EQ(list("A"), (std::vector<std::string>{"k", "next"}));
    // Cut to the buffer like any value.
    EXPECT_EQ(get("A", "k"), value.substr(0, 255));
}

TEST_F(TextProfile, ReadsValuesKeysAndLines) {
    // Line ends are mixed on purpose, and "noise" has no '=': it is not listed as a key but does
    // appear among the lines.
    dir.write("QWK32SAV.INI", "[Files]\r\nB=2\nA=1=x\r\nnoise\r\n[Other]\r\nD=3\r\n");
    EXPECT_EQ(get("files", "a"), "1=x");
    EXPECT_EQ(get("Files", "D"), "<default>");
    EXPECT_EQ(get("Missing", "A"), "<default>");
    EXPECT_EQ(list("Files"), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(list(nullptr), (std::vector<std::string>{"[Files]", "B=2", "A=1=x", "noise", "[Other]", "D=3"}));
    char out[4];
    // Three characters and the terminator fill the buffer exactly, so nothing is cut.
    EXPECT_EQ(IniGetString("Files", "A", "", out, sizeof out, file().c_str()), 3);
    EXPECT_STREQ(out, "1=x");
    EXPECT_EQ(IniGetString("Other", "D", "", out, 2, file().c_str()), 1);
    EXPECT_STREQ(out, "3");
    std::remove(dir.host("QWK32SAV.INI").c_str());
    EXPECT_EQ(get("Files", "A"), "<default>");
    EXPECT_TRUE(list("Files").empty());
}

TEST_F(TextProfile, AFailedRewriteKeepsThePreviousProfile) {
    // The long key makes the rewritten file far larger than the limit of 100 bytes, so the write
    // fails partway.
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
    // The target folder does not exist, so the new text cannot be put in place, and the temporary
    // file must be gone after that failure as well.
    EXPECT_EQ(IniSetString("Files", "A", "1", missing.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

}  // namespace
