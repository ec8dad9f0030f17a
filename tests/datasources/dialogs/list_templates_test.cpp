/*
 * Checks the two halves behind list templates: turning template text into the text of a record,
 * and keeping templates in a file. Text goes through two steps. PrepareTemplateText replaces known
 * field names in braces by their numbers, counted from 1, and ExpandTemplateRecord then fills
 * those numbers with the values a callback supplies for one record. The store tests save, load,
 * rename and delete templates by name in a temporary settings folder, which must be set before the
 * profile file names are built.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "datasources/dialogs/list_template_store.h"
#include "datasources/dialogs/list_template_text.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"

namespace {

// Gives the run form as a string and frees the original, which the caller of PrepareTemplateText
// owns. The position in names decides the number: the first name becomes {1}.
std::string Prepared(const std::string& text, std::vector<const char*> names) {
    char* run =
        PrepareTemplateText(text.c_str(), const_cast<char* const*>(names.data()), static_cast<int32_t>(names.size()));
    EXPECT_NE(run, nullptr);
    std::string result = run ? run : "";
    MemFree(run);
    return result;
}

// Fields 1..n of one record; a field beyond them is unknown.
int32_t RecordField(int32_t field, char* buffer, int32_t size, void* context) {
    const auto& values = *static_cast<std::vector<std::string>*>(context);
    if (field < 1 || field > static_cast<int32_t>(values.size())) return 0;
    // strncpy writes no terminator when the value fills the space, so the last byte is set by
    // hand; the length returned is that of the shortened value.
    std::strncpy(buffer, values[field - 1].c_str(), static_cast<size_t>(size) - 1);
    buffer[size - 1] = 0;
    return static_cast<int32_t>(std::strlen(buffer));
}

// Builds the result from the reported length rather than up to the terminator, so a wrong length
// fails the comparison too.
std::string Expanded(const std::string& run, std::vector<std::string> values) {
    int32_t length = -1;
    char* text = ExpandTemplateRecord(run.c_str(), RecordField, &values, &length);
    EXPECT_NE(text, nullptr);
    std::string result = text ? std::string(text, static_cast<size_t>(length)) : "";
    MemFree(text);
    return result;
}

// Line ends come out as a single LF: CR LF becomes one, a lone LF stays and a lone CR disappears.
// The character 0xB7 becomes a tab.
TEST(ListTemplateText, RunFormNumbersKnownFieldsAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* run;
    } cases[] = {
        {"Dear {name},\r\n{CITY}", "Dear {1},\n{2}"},  // names without regard to case, CR LF one LF
        {"a\rb\nc", "a\nbc"},
        {"x\xB7y", "x\ty"},
        {"{Street} {Zip}", "{Street} {Zip}"},  // no such fields: kept as they are
        {"before {name", "before "},           // an unclosed brace ends the text
        {"{}", "{}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Prepared(c.text, {"Name", "City"}), c.run) << c.text;
}

TEST(ListTemplateText, TheRunFormMayOutgrowTheTemplateText) {
    // Ninety-nine fields: "{f}" becomes "{99}", longer than the name in braces.
    std::vector<std::string> names(99);
    // These point into the strings of names, which has its full size from the start; growing it
    // later could move the strings and leave the pointers dangling.
    std::vector<const char*> pointers;
    for (int i = 0; i < 99; i++) {
        names[i] = "f" + std::to_string(i);
        pointers.push_back(names[i].c_str());
    }
    names[98] = "g";
    // Fetched again, because assigning a new value may move the characters of the string.
    pointers[98] = names[98].c_str();
    std::string text, run;
    // Each pass adds three characters to the text and four to its run form. The loop ends at 10236
    // characters, or 3412 placeholders, for which the run form needs 13648.
    while (text.size() + 3 < 10239) {
        text += "{g}";
        run += "{99}";
    }
    EXPECT_EQ(Prepared(text, pointers), run);
}

// An empty field at the start of a line also takes the spaces and line breaks after it: with {2}
// empty, "{2}\n\nx" gives "x". Once the line has other text they stay, so "a {2}\nb" gives "a
// \nb". Unknown fields give nothing, and an unclosed brace drops the rest.
TEST(ListTemplateText, RecordsFillPlaceholdersAndEmptyOnesLeaveNoEmptyLines) {
    struct Case {
        const char* run;
        std::vector<std::string> values;
        const char* text;
    } cases[] = {
        {"Dear {1}\n{2}\n{3}", {"Ann", "", "Bonn"}, "Dear Ann\nBonn"},
        {"Dear {1}\n{2}\n{3}", {"Ann", "Main St", "Bonn"}, "Dear Ann\nMain St\nBonn"},
        {"{1} {2}, {3}", {"Ann", "", "Bonn"}, "Ann , Bonn"},  // only leading spaces go
        {"{2}  {3}", {"Ann", "", "Bonn"}, "Bonn"},
        {"{2}\n\nx", {"", "", ""}, "x"},         // at the start of the record
        {"a {2}\nb", {"Ann", "", ""}, "a \nb"},  // the line before goes on
        {"{1}{7}|{Street}|", {"Ann"}, "Ann||"},  // no such field: nothing
        {"{0}{x1}", {"Ann"}, ""},
        {"\t{1}\n", {"Ann"}, "\tAnn\n"},
        {"{1", {"Ann"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Expanded(c.run, c.values), c.text) << c.run;
}

TEST(ListTemplateText, AFieldGivesAtMost510Characters) {
    // The closing ">" shows that a long value is cut by itself and the template text after it
    // still follows.
    const std::string text = Expanded("<{1}>", {std::string(600, 'v')});
    EXPECT_EQ(text, "<" + std::string(510, 'v') + ">");
}

// Gives each test an empty settings folder, so no template from another test is found.
class ListTemplateStore : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(dir.path()).c_str());
        SetProfileFileNames();
        text.assign(kListTemplateTextSize, '\0');
    }
    ListTemplate Named(const char* name) {
        ListTemplate t{};
        std::strcpy(t.name, name);
        // Templates made here share one buffer, so loading or filling one changes the text seen
        // through the others.
        t.text = text.data();
        return t;
    }
    // The store takes a plain function pointer, so the lambda captures nothing and gets the vector
    // through the context argument.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        ForEachListTemplateName(
            [](const char* name, void* c) { static_cast<std::vector<std::string>*>(c)->push_back(name); }, &names);
        return names;
    }

    HostFolder dir;
    std::string text;
};

TEST_F(ListTemplateStore, ATemplateReadsBackWholeFromItsOwnFile) {
    std::string longText;
    for (int i = 0; longText.size() < 9000; i++) longText += "Line {Name} " + std::to_string(i) + "\r\n";
    ListTemplate t = Named("Letters");
    std::strcpy(t.path, "\\tmp\\people.dbf");
    // The template read back starts zeroed, so the values other than 0 set here can only reach it
    // through the file.
    t.kind = 5;
    t.firstRecordNames = 0;
    std::strcpy(t.text, longText.c_str());
    t.columns = 3;
    t.rowValue = 150;
    t.selection = 3;
    t.first = 2;
    t.last = 9;
    ASSERT_EQ(SaveListTemplate(&t), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.host("QWK.LBT")));
    EXPECT_FALSE(std::filesystem::exists(dir.host("KDV.cfg")));  // the settings file is left alone

    // The fixture's buffer still holds the long text; a second one proves that the load really
    // delivers it.
    std::string other(kListTemplateTextSize, '\0');
    ListTemplate back{};
    std::strcpy(back.name, "Letters");
    back.text = other.data();
    ASSERT_EQ(LoadListTemplate(&back), 1);
    EXPECT_STREQ(back.path, "\\tmp\\people.dbf");
    EXPECT_EQ(back.kind, 5);
    EXPECT_EQ(back.firstRecordNames, 0);
    EXPECT_EQ(std::string(back.text), longText);  // not cut at 255
    EXPECT_EQ(back.columns, 3);
    EXPECT_EQ(back.rowValue, 150);
    EXPECT_EQ(back.selection, 3);
    EXPECT_EQ(back.first, 2);
    EXPECT_EQ(back.last, 9);

    ListTemplate missing = Named("Nothing");
    // A mark that must survive: a load that finds no template leaves the structure as it was.
    missing.kind = 77;
    EXPECT_EQ(LoadListTemplate(&missing), 0);
    EXPECT_EQ(missing.kind, 77);
}

TEST_F(ListTemplateStore, DefaultsAndRangesLeftOut) {
    ListTemplate t = Named("Plain");
    t.first = t.last = kListTemplateNoRange;
    t.selection = 1;
    ASSERT_EQ(SaveListTemplate(&t), 1);
    // The range is preset to 4 and 6 to tell "left alone" from "set to a default".
    ListTemplate back = Named("Plain");
    back.first = 4;
    back.last = 6;
    ASSERT_EQ(LoadListTemplate(&back), 1);
    EXPECT_EQ(back.first, 4);  // not stored: unchanged
    EXPECT_EQ(back.last, 6);
}

TEST_F(ListTemplateStore, NamesKeepTheirKeysThroughSaveRenameAndDelete) {
    for (const char* name : {"One", "Two", "Three"}) {
        ListTemplate t = Named(name);
        ASSERT_EQ(SaveListTemplate(&t), 1);
    }
    // Saving under a name that differs only in case replaces the template in its place in the
    // order, and the new spelling is kept.
    ListTemplate again = Named("two");  // the same key, without regard to case
    std::strcpy(again.text, "new");
    ASSERT_EQ(SaveListTemplate(&again), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"One", "two", "Three"}));

    DeleteListTemplate("One");
    EXPECT_EQ(Names(), (std::vector<std::string>{"two", "Three"}));
    ListTemplate gone = Named("One");
    EXPECT_EQ(LoadListTemplate(&gone), 0);

    // Names are listed in the order of their keys, not of saving, so the newest template comes
    // first here.
    ListTemplate four = Named("Four");  // takes the freed first key
    ASSERT_EQ(SaveListTemplate(&four), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Four", "two", "Three"}));

    // Renaming keeps both the place in the list and the stored text.
    ASSERT_EQ(RenameListTemplate("two", "Second"), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Four", "Second", "Three"}));
    ListTemplate renamed = Named("Second");
    ASSERT_EQ(LoadListTemplate(&renamed), 1);
    EXPECT_STREQ(renamed.text, "new");
    ListTemplate old = Named("two");
    EXPECT_EQ(LoadListTemplate(&old), 0);
    EXPECT_EQ(RenameListTemplate("none", "x"), 0);
}

}  // namespace
