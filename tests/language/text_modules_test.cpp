#include "language/textmodules/text_modules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/system/program_folders.h"
#include "dialogs/message_boxes.h"
#include "language/textmodules/text_module_editing.h"
#include "shell/app_record.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/write_limit.h"

namespace {

// The table reads and writes QWK.txm in a settings folder of its own.
class TextModules : public ::testing::Test {
protected:
    void SetUp() override {
        OpenProgramResources();
        ASSERT_EQ(CreateAppRecords(nullptr, nullptr, nullptr, nullptr), 1);
        std::filesystem::create_directories(folder_.host("settings"));
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(folder_.host("settings")).c_str());
        FreeTextModules();
    }
    void TearDown() override {
        FreeTextModules();
        CreateAppRecords(nullptr, nullptr, nullptr, nullptr);
    }
    void WriteFile(const std::string& content) const { folder_.write("settings/QWK.txm", content); }
    std::string File() const { return folder_.read("settings/QWK.txm"); }
    bool FileExists() const { return std::filesystem::exists(folder_.host("settings/QWK.txm")); }
    static std::string Modules() {
        std::string all;
        for (int i = 0; i < TextModuleCount(); i++)
            all += std::string(TextModuleName(i)) + (IsFormattedTextModule(TextModuleName(i)) ? "+" : "-") + "=" +
                   TextModuleText(i) + "|";
        return all;
    }
    HostFolder folder_;
};

// Lines with a code, lines of the older form, lines without a text and a last
// line without its line feed; names in capitals, in order, written back in
// the current form.
TEST_F(TextModules, TheFileIsReadAndWrittenBack) {
    WriteFile(
        "zz;last\n"
        "abc:+   ;Hello\n"
        "\n"
        "no separator here\n"
        "def;World\r\n"
        "ab:cd;x\n"
        "k:xyz;semi;colons\n"
        "mfg:-   ;\\b1 kind\\b0 regards\\par \n"
        "tail;no feed");
    ASSERT_EQ(LoadTextModules(), 1);
    EXPECT_EQ(
        Modules(),
        "AB:CD-=x|ABC+=Hello|DEF-=World|K:XYZ-=semi;colons|MFG-=\\b1 kind\\b0 regards\\par |TAIL-=no feed|ZZ-=last|");
    EXPECT_EQ(SaveTextModules(), 1);
    EXPECT_EQ(File(),
              "AB:CD:-   ;x\nABC:+   ;Hello\nDEF:-   ;World\nK:XYZ:-   ;semi;colons\n"
              "MFG:-   ;\\b1 kind\\b0 regards\\par \nTAIL:-   ;no feed\nZZ:-   ;last\n");
}

// A line longer than a line may be is dropped whole; before, its pieces came
// back as modules of their own. A line that just fits is kept.
TEST_F(TextModules, AnOverlongLineIsDroppedWhole) {
    const std::string fits = "fits;" + std::string(kTextModuleLineMax - 6, 'a') + "\n";
    const std::string tooLong = "long;" + std::string(20000, 'b') + "x;y:z;\n";
    const std::string exactlyOneOver = "over;" + std::string(kTextModuleLineMax - 5, 'c') + "\n";
    WriteFile(tooLong + "ok;fine\n" + fits + exactlyOneOver + "end;done\n");
    ASSERT_EQ(LoadTextModules(), 1);
    ASSERT_EQ(TextModuleCount(), 3) << Modules().substr(0, 200);
    EXPECT_STREQ(TextModuleName(0), "END");
    EXPECT_STREQ(TextModuleName(1), "FITS");
    EXPECT_EQ(std::strlen(TextModuleText(1)), static_cast<size_t>(kTextModuleLineMax - 6));
    EXPECT_STREQ(TextModuleName(2), "OK");
    // A module whose line would not fit is refused, and the table keeps what it had.
    const std::string text(kTextModuleLineMax - 11, 'd');  // with ABCD, ':', code, ';' and feed: full
    EXPECT_EQ(SetTextModule("ABCD", "-   ", text.c_str()), 1);
    EXPECT_EQ(SetTextModule("ABCDE", "-   ", text.c_str()), 0);
    EXPECT_EQ(TextModuleCount(), 4);
}

// A save that cannot be written keeps the old file as it was and says so;
// before, the file was emptied first and the failure reported as success.
TEST_F(TextModules, AFailedSaveKeepsTheOldFile) {
    const std::string old = "OLD:-   ;text\n";
    WriteFile(old);
    ASSERT_EQ(LoadTextModules(), 1);
    ASSERT_EQ(SetTextModule("NEW", "-   ", std::string(100000 - 20, 'n').c_str()), 0);
    std::string big(8000, 'n');
    for (int i = 0; i < 20; i++) ASSERT_EQ(SetTextModule(("N" + std::to_string(i)).c_str(), "-   ", big.c_str()), 1);
    const int boxes = LastMessageBox()->count;
    {
        WriteLimit limit(50000);
        EXPECT_EQ(SaveTextModules(), 0);
    }
    EXPECT_EQ(File(), old);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_NE(std::string(LastMessageBox()->text).find("QWK.txm"), std::string::npos) << LastMessageBox()->text;
    // No temporary file is left beside it.
    const auto files = std::filesystem::directory_iterator(folder_.host("settings"));
    EXPECT_EQ(std::distance(begin(files), end(files)), 1);
    EXPECT_EQ(SaveTextModules(), 1);
    // Each line: its name, ':', the code, ';', 8000 bytes and the line feed.
    EXPECT_EQ(File().size(), old.size() + 10 * (2 + 8007) + 10 * (3 + 8007));
}

// Adding, replacing, renaming and deleting keep the names in order ignoring
// case; lookups ignore case; the last module deleted deletes the file.
TEST_F(TextModules, ModulesAreChangedAndFound) {
    EXPECT_EQ(FindTextModule("none"), nullptr);  // loads the missing file as an empty table
    EXPECT_EQ(IsTextModuleTableLoaded(), 1);
    EXPECT_EQ(IsTextModuleTableModified(), 0);
    ASSERT_EQ(SetTextModule("mfg", "-   ", "Kind regards"), 1);
    ASSERT_EQ(SetTextModule("Addr", "+   ", "\\b1 Main Street"), 1);
    ASSERT_EQ(SetTextModule("ZIP", "-   ", nullptr), 1);
    ASSERT_EQ(SetTextModule("MFG", "-   ", "Best wishes\n"), 1);
    EXPECT_EQ(IsTextModuleTableModified(), 1);
    EXPECT_EQ(Modules(), "Addr+=\\b1 Main Street|MFG-=Best wishes\n|ZIP-=|");
    EXPECT_STREQ(FindTextModule("mfG"), "Best wishes\n");
    EXPECT_EQ(RenameTextModule("zip", "code"), 1);
    EXPECT_EQ(RenameTextModule("addr", "ADDR"), 1);
    EXPECT_EQ(RenameTextModule("gone", "x"), 0);
    EXPECT_EQ(Modules(), "Addr+=\\b1 Main Street|code-=|MFG-=Best wishes\n|");
    EXPECT_EQ(TextModuleName(3), nullptr);
    EXPECT_EQ(TextModuleText(-1), nullptr);
    ASSERT_EQ(SaveTextModules(), 1);
    // A text ending with a line feed gets no second one.
    EXPECT_EQ(File(), "Addr:+   ;\\b1 Main Street\ncode:-   ;\nMFG:-   ;Best wishes\n");
    EXPECT_EQ(DeleteTextModule("nothing"), 0);
    for (const char* name : {"ADDR", "Code", "mfg"}) EXPECT_EQ(DeleteTextModule(name), 1) << name;
    ASSERT_EQ(SaveTextModules(), 1);
    EXPECT_FALSE(FileExists());
}

// The first lookup after the start finds a module of the file; the 3001st
// module loads as the others do.
TEST_F(TextModules, TheFileIsLoadedOnFirstUse) {
    std::string lines;
    for (int i = 0; i < 3001; i++) lines += "m" + std::to_string(100000 + i) + ";t" + std::to_string(i) + "\n";
    WriteFile(lines);
    EXPECT_STREQ(FindTextModule("M103000"), "t3000");
    EXPECT_EQ(TextModuleCount(), 3001);
}

// Characters that end a typed word become '_'; a name of more than 79
// characters and the name of another module are refused.
TEST_F(TextModules, NamesAreValidated) {
    ASSERT_EQ(SetTextModule("TAKEN", "-   ", "x"), 1);
    const struct {
        std::string name;
        int accepted;
        const char* after;
    } cases[] = {
        {"a b\tc.d!e?f\"g'h\xA0i", 1, "a_b_c_d_e_f_g_h_i"},
        {std::string(79, 'n'), 1, nullptr},
        {std::string(80, 'n'), 0, nullptr},
        {"taken", 0, "taken"},
    };
    for (const auto& c : cases) {
        char name[200];
        std::strcpy(name, c.name.c_str());
        const int boxes = LastMessageBox()->count;
        EXPECT_EQ(ValidateTextModuleName(name), c.accepted) << c.name;
        if (c.after) {
            EXPECT_STREQ(name, c.after);
        }
        // Only the duplicate is told; a long name is refused silently.
        EXPECT_EQ(LastMessageBox()->count, boxes + (c.name == "taken")) << c.name;
    }
}

// What the dialog does with a typed name: capitals, and an existing module
// (case ignored) is chosen, not made again.
TEST_F(TextModules, TheDialogAddsModulesByName) {
    ASSERT_EQ(SetTextModule("MFG", "-   ", "Kind regards"), 1);
    EXPECT_EQ(AddNamedTextModule("sig", 1, "\\b1 J."), 1);
    EXPECT_EQ(AddNamedTextModule("Mfg", 0, "other"), 0);
    EXPECT_EQ(AddNamedTextModule("addr", 0, nullptr), 0);
    EXPECT_EQ(AddNamedTextModule("", 0, "x"), -1);
    EXPECT_EQ(AddNamedTextModule(std::string(80, 'n').c_str(), 0, "x"), -1);
    EXPECT_EQ(Modules(), "ADDR-=|MFG-=Kind regards|SIG+=\\b1 J.|");
}

// The editor's text stored in the shown module: with its code; an empty one
// or a single blank deletes the module and shows the one above; a text too
// long for the file leaves the module as it was.
TEST_F(TextModules, TheDialogStoresTheEditorsText) {
    const std::string tooLong(kTextModuleLineMax, 'x');
    const struct {
        int index;
        const char* text;
        int formatted;
        int next;
        const char* modules;
    } cases[] = {
        {1, "new", 1, 1, "A-=a|B+=new|C-=c|"},
        {1, "  ", 0, 1, "A-=a|B-=  |C-=c|"},
        {1, " ", 0, 0, "A-=a|C-=c|"},
        {0, "", 0, 0, "B-=b|C-=c|"},
        {2, nullptr, 0, 1, "A-=a|B-=b|"},
        {3, "x", 0, -1, "A-=a|B-=b|C-=c|"},
        {1, tooLong.c_str(), 0, -1, "A-=a|B-=b|C-=c|"},
    };
    for (const auto& c : cases) {
        FreeTextModules();
        for (const char* name : {"a", "b", "c"}) ASSERT_EQ(AddNamedTextModule(name, 0, name), name[0] - 'a');
        EXPECT_EQ(StoreTextModuleAt(c.index, c.text, c.formatted), c.next) << c.index;
        EXPECT_EQ(Modules(), c.modules) << c.index;
    }
}

// Closing the dialog drops the modules left empty, and only those.
TEST_F(TextModules, EmptyModulesAreDropped) {
    for (const char* text : {"", " ", "  ", "x"}) {
        const std::string name = "M" + std::to_string(TextModuleCount());
        ASSERT_EQ(SetTextModule(name.c_str(), "-   ", text), 1);
    }
    DeleteEmptyTextModules();
    EXPECT_EQ(Modules(), "M2-=  |M3-=x|");
}

}  // namespace
