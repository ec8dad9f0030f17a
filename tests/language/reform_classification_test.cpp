/*
 * Checks which marks CheckWordForMarks gives old and new German spellings with the reform check
 * off and on. The fixture points the shared program folder at the built one, loads the language
 * table and keeps the edit options, then puts folder and options back. The test asks about each
 * word twice, switching one option bit in between.
 */
#include "language/reform_classification.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/system/program_folders.h"
#include "language/background_spelling.h"
#include "language/language_table.h"
#include "language/spell_checker.h"
#include "layout/painter/display_options.h"
#include "tests/support/file_images.h"
#include "tests/support/program_resources.h"

namespace {

constexpr int kOldGerman = 1;
constexpr int kNewGerman = 2;

// The built German dictionary (new spelling) and reform table of the program folder.
class ReformClassification : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        std::strcpy(saved_, TheProgramFolders()->programFolder);
        // The folder has to be switched before LoadLanguageTable runs, so that the built program
        // folder is the one in use.
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(QWK_PROGRAM_DIR).c_str());
        ASSERT_EQ(LoadLanguageTable(), 1);
        options_ = TheDisplayOptions()->editOptions;
    }
    void TearDown() override {
        TheDisplayOptions()->editOptions = options_;
        CloseConversionTables(0);
        CloseAllSpellCheckers();
        FreeLanguageTable();
        std::strcpy(TheProgramFolders()->programFolder, saved_);
    }
    // sizeof does not evaluate its operand, so nothing is called here; the array is as large as
    // the field it saves, and the copy fits with its terminating zero.
    char saved_[sizeof TheProgramFolders()->programFolder];
    uint32_t options_ = 0;
};

TEST_F(ReformClassification, OldSpellingsAreMarkedAsReformedWhenTheCheckIsOn) {
    const struct {
        const char* word;
        int language;
        int off;  // the reform check off
        int on;
    } cases[] = {
        {"Abflu\xDF", kNewGerman, kMarkNotAcceptable, kMarkReformChanged},
        {"Abfluss", kNewGerman, 0, 0},
        // A capital at a sentence's start finds the entry of the small form.
        {"Da\xDF", kNewGerman, kMarkNotAcceptable, kMarkReformChanged},
        {"xqzt", kNewGerman, kMarkNotAcceptable, kMarkNotAcceptable},
        // Only the new spelling is checked for the reform.
        {"Abflu\xDF", kOldGerman, kMarkNotAcceptable, kMarkNotAcceptable},
    };
    for (const auto& c : cases) {
        // Both settings start from the saved options, so the two calls differ in this bit alone.
        TheDisplayOptions()->editOptions = options_ & ~kEditShowSpellClass2;
        EXPECT_EQ(CheckWordForMarks(c.word, nullptr, c.language), c.off) << c.word;
        TheDisplayOptions()->editOptions = options_ | kEditShowSpellClass2;
        EXPECT_EQ(CheckWordForMarks(c.word, nullptr, c.language), c.on) << c.word;
    }
}

}  // namespace
