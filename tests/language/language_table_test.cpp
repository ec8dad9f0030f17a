#include "language/language_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/system/program_folders.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "tests/support/language_table_image.h"

namespace {

class LanguageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(saved_, TheProgramFolders()->programFolder);
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(folder_.path()).c_str());
    }
    void TearDown() override {
        FreeLanguageTable();
        std::strcpy(TheProgramFolders()->programFolder, saved_);
    }
    HostFolder folder_;
    char saved_[sizeof TheProgramFolders()->programFolder];
};

TEST_F(LanguageFiles, EveryNamedDictionaryMustBeAFileOfTheProgramFolder) {
    EXPECT_EQ(LanguageFilesPresent(nullptr, 0, 0), 0);  // no table loaded
    folder_.write("language.inf", LanguageTableImage({{"Deutsch", "german.dcn", "german.hyp", "german.thn"},
                                                      {"English", "english.dcn", "english.hyp", ""},
                                                      {"French", "french.dcn", "french.hyp", "french.thn"},
                                                      {"Nothing named", "", "", ""}}));
    ASSERT_EQ(LoadLanguageTable(), 1);
    for (const char* name : {"german.dcn", "german.hyp", "english.dcn", "english.hyp", "french.dcn", "french.thn"})
        folder_.write(name, "x");
    std::filesystem::create_directory(folder_.host("french.hyp"));  // a folder is no dictionary
    struct Case {
        const char* name;
        int index;
        int check;
        int present;
    } cases[] = {
        {nullptr, 0, 1, 0},                          // its thesaurus is missing
        {nullptr, 1, 1, 1},                          // no thesaurus named: the two dictionaries suffice
        {nullptr, 2, 1, 0},                          // the hyphenation dictionary is a folder
        {nullptr, 3, 1, 1},                          // names no files at all
        {nullptr, 0, 0, 1},                          // without the check, a language found is enough
        {nullptr, 4, 0, 0},                          // beyond the table
        {nullptr, -1, 0, 0},  {"ENGLISH", 0, 1, 1},  // by name in any case; the index is not used
        {"deutsch", 1, 1, 0}, {"Klingon", 1, 0, 0},  // a name not in the table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageFilesPresent(c.name, c.index, c.check), c.present)
            << (c.name ? c.name : "index") << " " << c.index << " " << c.check;
    }
    folder_.write("german.thn", "x");
    EXPECT_EQ(LanguageFilesPresent(nullptr, 0, 1), 1);
}

}  // namespace
