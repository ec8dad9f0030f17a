#include "language/hyphenation.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/system/program_folders.h"
#include "dialogs/message_boxes.h"
#include "kits/hyphenation/hyphenation_exports.h"
#include "language/language_table.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "tests/support/language_table_image.h"
#include "tests/support/program_resources.h"

namespace {

constexpr int kGerman = 1;
constexpr int kEnglishUs = 8;
constexpr int kBritish = 5;

// Runs with the program folder of the build or of a test folder.
class HyphenationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        std::strcpy(saved_, TheProgramFolders()->programFolder);
        UseFolder(QWK_PROGRAM_DIR);
    }
    void TearDown() override {
        ResetHyphenation();
        FreeLanguageTable();
        std::strcpy(TheProgramFolders()->programFolder, saved_);
    }
    void UseFolder(const std::string& host) {
        ResetHyphenation();
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(host).c_str());
        LoadLanguageTable();
    }
    // The word with "=" at every break the binding offers, found by asking
    // with ever smaller limits.
    static std::string Breaks(const std::string& word, int language) {
        std::vector<int> at;
        for (int limit = static_cast<int>(word.size());;) {
            const int before = Hyphenate(word.c_str(), limit, language);
            if (before <= 0) break;
            at.push_back(before);
            limit = before - 1;
        }
        std::string out = word;
        for (int b : at) out.insert(static_cast<size_t>(b), "=");
        return out;
    }
    char saved_[sizeof TheProgramFolders()->programFolder];
};

// Fixtures: words hyphenated by libhyphen itself (data/make_hyphenation_fixture.c),
// German in ISO 8859-1, which is code page 1252 for these letters.
TEST_F(HyphenationTest, BreaksAreThoseOfLibhyphenForEveryWordOfTheLists) {
    const struct {
        const char* file;
        int language;
    } lists[] = {{"hyphenation_en_us.txt", kEnglishUs}, {"hyphenation_de.txt", kGerman}};
    for (const auto& list : lists) {
        std::ifstream in(std::string(QWK_SOURCE_DIR) + "/tests/language/data/" + list.file);
        int words = 0;
        for (std::string expected; std::getline(in, expected); ++words) {
            std::string word = expected;
            std::erase(word, '=');
            EXPECT_EQ(Breaks(word, list.language), expected) << list.file;
        }
        EXPECT_GT(words, 200) << list.file;
    }
    // Words met before are remembered with the patterns they were hyphenated by.
    EXPECT_EQ(Breaks("democracy", kEnglishUs), "democ=racy");
    EXPECT_EQ(Breaks("democracy", kBritish), "demo=cracy");
    EXPECT_EQ(Breaks("democracy", kEnglishUs), "democ=racy");
    // Capitals and a hard hyphen: the parts are hyphenated on their own.
    EXPECT_EQ(Breaks("Example", kEnglishUs), "Ex=am=ple");
    EXPECT_EQ(Breaks("example-example", kEnglishUs), "ex=am=ple-ex=am=ple");
}

TEST_F(HyphenationTest, LanguagesOutsideTheTableAndAnswersAboveTheLimitGiveNoBreak) {
    EXPECT_EQ(Hyphenate("example", 7, 0), -1);
    EXPECT_EQ(Hyphenate("example", 7, LanguageCount() + 1), -1);
    EXPECT_EQ(Hyphenate("example", 1, kEnglishUs), -1);  // the first break is after 2 letters
    EXPECT_EQ(Hyphenate("example", 2, kEnglishUs), 2);
    // Only the first 79 characters reach the library.
    const std::string longWord = std::string(76, 'x') + "example";
    EXPECT_EQ(Hyphenate(longWord.c_str(), 200, kEnglishUs), -1);
    // A word of another language unloads the library; coming back loads it again.
    EXPECT_EQ(Hyphenate("Beispiel", 8, kGerman), 3);
    EXPECT_EQ(Hyphenate("example", 7, kEnglishUs), 4);
}

TEST_F(HyphenationTest, AFailedLoadTellsOnceAndSwitchesHyphenationOffForEveryLanguage) {
    HostFolder folder;
    std::filesystem::copy(std::string(QWK_PROGRAM_DIR) + "/libqwkhyph.so", folder.host("libqwkhyph.so"));
    std::filesystem::copy(std::string(QWK_PROGRAM_DIR) + "/english.hyp", folder.host("english.hyp"));
    const struct {
        const char* library;
        const char* patterns;
        const char* why;
    } cases[] = {
        {"libqwkhyph.so", "german.hyp", "the patterns are missing"},
        {"missing.so", "english.hyp", "the library is missing"},
        {"english.hyp", "english.hyp", "not a library"},
        {"libqwkhyph%s.so", "english.hyp", "a name that is a format"},
        {"..\\libqwkhyph.so", "english.hyp", "a name with a folder"},
    };
    for (const auto& c : cases) {
        std::string table =
            LanguageTableImage({{"Neverland", "", c.patterns, ""}, {"Elsewhere", "", "english.hyp", ""}});
        table.replace(16 + 100 * 88 + 150, std::strlen(c.library), c.library);
        table.replace(16 + 100 * 88 + 950 + 150, 13, "libqwkhyph.so");
        folder.write("language.inf", table);
        UseFolder(folder.path());
        const int before = LastMessageBox()->count;
        EXPECT_EQ(Hyphenate("example", 7, 1), 0) << c.why;
        EXPECT_EQ(LastMessageBox()->count, before + 1) << c.why;
        EXPECT_STREQ(LastMessageBox()->text, "Hyphenation is not available for Neverland.") << c.why;
        // Off for every language, without a further message.
        EXPECT_EQ(Hyphenate("example", 7, 2), 0) << c.why;
        EXPECT_EQ(Hyphenate("example", 7, 1), 0) << c.why;
        EXPECT_EQ(LastMessageBox()->count, before + 1) << c.why;
        EXPECT_EQ(UnloadHyphenator(), 0) << c.why;  // nothing stays loaded
    }
}

TEST(HyphenationLibrary, ExportsLimitTheBreakAndRefuseWhatTheyCannotHyphenate) {
    void* library = dlopen((std::string(QWK_PROGRAM_DIR) + "/libqwkhyph.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    auto init = reinterpret_cast<InitHyphProc>(dlsym(library, "InitHyph"));
    auto exec = reinterpret_cast<ExecHyphProc>(dlsym(library, "ExecHyph"));
    ASSERT_TRUE(init && exec && dlsym(library, "ExitHyph"));
    init(nullptr, nullptr, "/no/such/patterns", 1);
    EXPECT_EQ(exec("example", 7), -2);  // the patterns cannot be opened
    init(nullptr, nullptr, (std::string(QWK_PROGRAM_DIR) + "/english.hyp").c_str(), 1);
    const struct {
        const char* word;
        unsigned limit;
        int result;
    } cases[] = {
        {"example", 7, 4},   {"example", 50, 4}, {"example", 3, 2}, {"example", 0, -1}, {"", 5, -1},  // the empty word
        {"a", 50, -1},        // one letter: the limit becomes 0
        {"\x87\x82", 5, -1},  // cp437 letters without a break
    };
    for (const auto& c : cases) EXPECT_EQ(exec(c.word, c.limit), c.result) << c.word << " " << c.limit;
    dlclose(library);
}

}  // namespace
