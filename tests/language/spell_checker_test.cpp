#include "language/spell_checker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/system/program_folders.h"
#include "dialogs/message_boxes.h"
#include "dictionary_writer.h"
#include "language/language_table.h"
#include "language/spelling_dictionary.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "tests/support/language_table_image.h"
#include "tests/support/program_resources.h"

namespace {

constexpr int kGermanTable = 1;
constexpr int kEnglishUsTable = 8;
constexpr int kSpanish = 10;

// Runs in the program folder of the build, with its language table and dictionaries.
class SpellCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        std::strcpy(saved_, TheProgramFolders()->programFolder);
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(QWK_PROGRAM_DIR).c_str());
        ASSERT_EQ(LoadLanguageTable(), 1);
    }
    void TearDown() override {
        CloseAllSpellCheckers();
        FreeLanguageTable();
        std::strcpy(TheProgramFolders()->programFolder, saved_);
    }
    // A checker over a dictionary of the given words (no user words).
    SpellChecker* Small(const std::vector<std::string>& words) {
        DictionaryStats stats;
        const std::vector<uint8_t> bytes = WriteSpellingDictionary(words, &stats);
        folder_.write("small.dcn", std::string(bytes.begin(), bytes.end()));
        auto* checker = static_cast<SpellChecker*>(std::calloc(1, sizeof(SpellChecker)));
        int error = -1;
        checker->mainPath = strdup(mainPath_.c_str());
        checker->dictionary =
            LoadSpellingDictionary(folder_.text("small.dcn").c_str(), folder_.text("small.udc").c_str(), &error);
        small_ = checker;
        return checker;
    }
    std::vector<std::string> Suggestions(SpellChecker* checker, const char* word) {
        std::vector<std::string> out;
        CheckWord(checker, word);
        char s[kMaxWordLength + 1];
        while (NextSuggestion(checker, s))
            if (s[0]) out.push_back(s);
        return out;
    }
    void FreeSmall() {
        FreeSpellingDictionary(small_->dictionary);
        std::free(small_->mainPath);
        std::free(small_);
    }
    char saved_[sizeof TheProgramFolders()->programFolder];
    HostFolder folder_;
    std::string mainPath_ = "english.dcn";
    SpellChecker* small_ = nullptr;
};

// Samples of the Debian word lists, the same words with a typing error, and
// the words of a text (a licence; for Spanish the opening of a public-domain
// novel), each marked with hunspell's verdict by data/make_spelling_fixture.c
// (+ or -; ~ where hunspell accepts a word only as a compound, which the
// program's dictionaries do not form). Code page 1252. Words with apostrophes
// are where the two may differ: the checker takes a word with "'s" or a final
// apostrophe when the word before it is right (beams', Scotty's) and a word
// whose parts between apostrophes are words, which hunspell's English does
// not; every difference must be one of these.
TEST_F(SpellCheckerTest, TheBuiltDictionariesAgreeWithHunspell) {
    const struct {
        const char* file;
        int language;
    } samples[] = {
        {"spelling_en_us.txt", kEnglishUsTable}, {"spelling_de.txt", kGermanTable}, {"spelling_es.txt", kSpanish}};
    for (const auto& sample : samples) {
        SpellChecker* checker = GetSpellChecker(sample.language);
        ASSERT_NE(checker, nullptr) << sample.file;
        std::ifstream in(std::string(QWK_SOURCE_DIR) + "/tests/language/data/" + sample.file, std::ios::binary);
        int accepted = 0;
        int rejected = 0;
        int rejectedToo = 0;
        for (std::string line; std::getline(in, line);) {
            const std::string word = line.substr(1);
            if (line[0] == '+') {
                ++accepted;
                EXPECT_EQ(CheckWord(checker, word.c_str()), 0) << sample.file << ": " << word;
            } else if (line[0] == '-') {
                ++rejected;
                if (CheckWord(checker, word.c_str())) {
                    ++rejectedToo;
                    continue;
                }
                ASSERT_NE(word.find('\''), std::string::npos)
                    << sample.file << ": " << word << " is taken but hunspell refuses it";
            }
        }
        EXPECT_GT(accepted, 500) << sample.file;
        std::printf("%s: %d of %d refused by hunspell refused too\n", sample.file, rejectedToo, rejected);
        EXPECT_GE(rejectedToo * 1000, rejected * 985) << sample.file << ": " << rejectedToo << " of " << rejected;
    }
}

TEST_F(SpellCheckerTest, WordFormsFollowTheirStoredCaseAndTheirParts) {
    SpellChecker* c = Small({"paris", "Paris", "word", "well", "known", "homme", "Peter", "z.B.", "z", "NATO", "B"});
    const struct {
        const char* word;
        int rejected;
    } cases[] = {
        {"word", 0}, {"Word", 0},  {"WORD", 0},       {"worD", 1},       {"wOrd", 1},    {"NATO", 0},
        {"Nato", 1}, {"nato", 1},  {"well-known", 0}, {"well-knwn", 1},  {"l'homme", 0}, {"Peter's", 0},
        {"z.B.", 0}, {"well.", 0}, {"'word'", 0},     {"0x1F", 0},       {"10x", 0},     {"125", 0},
        {"x", 0},    {"wordy", 1}, {"-", 0},          {"well/known", 0}, {"10xx", 1},
    };
    for (const auto& k : cases) EXPECT_EQ(CheckWord(c, k.word), k.rejected) << k.word;
    FreeSmall();
}

TEST_F(SpellCheckerTest, SuggestionsComeFromSingleEditsOfEachVariantOfTheWord) {
    SpellChecker* c = Small({"the", "then", "than", "other", "house", "mouse", "horse", "Berlin"});
    const struct {
        const char* word;
        std::vector<std::string> expected;
    } cases[] = {
        {"teh", {"the"}},
        {"hte", {"the"}},
        {"thne", {"then", "the"}},
        {"hose", {"horse", "house"}},
        {"HOUSS", {"HOUSE", "house"}},     // capitals: from the lower-case run, in capitals
        {"berlin", {"Berlin", "Berlin"}},  // from the capital first letter and from the replacement
        {"xyzzy", {}},
    };
    for (const auto& k : cases) EXPECT_EQ(Suggestions(c, k.word), k.expected) << k.word;
    FreeSmall();
    // German: both spellings of the sharp s are tried.
    mainPath_ = "german.dcn";
    c =
        Small({"Stra\xDF"
               "e",
               "strasse",
               "Ma\xDF"
               "e"});
    EXPECT_EQ(Suggestions(c, "Strase"), (std::vector<std::string>{"Stra\xDF"
                                                                  "e",
                                                                  "strasse"}));
    FreeSmall();
}

TEST_F(SpellCheckerTest, WordListsMatchInAnyCaseAndWithAFinalDot) {
    char* list = nullptr;
    int size = 0;
    for (const char* text : {"Colour", "color", "Neighbour", "neighbor"}) {
        char* grown = AppendToWordList(text, list, &size);
        ASSERT_NE(grown, nullptr);
        list = grown;
    }
    EXPECT_STREQ(FindInWordList("COLOUR", list, 1, 0), "color");
    EXPECT_STREQ(FindInWordList("neighbour.", list, 1, 0), "neighbor");
    EXPECT_EQ(FindInWordList("color", list, 1, 0), nullptr);  // replacements are not entries
    EXPECT_STREQ(FindInWordList("color", list, 0, 0), "Neighbour");
    EXPECT_NE(FindInWordList("colour", list, 1, 1), nullptr);  // marked: matches no more
    EXPECT_EQ(FindInWordList("colour", list, 1, 0), nullptr);
    MemFree(list);
    // A list stops growing at its limit and stays as it was.
    list = nullptr;
    size = 0;
    const std::string big(30000, 'x');
    list = AppendToWordList(big.c_str(), list, &size);
    list = AppendToWordList(big.c_str(), list, &size);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(AppendToWordList(big.c_str(), list, &size), nullptr);
    EXPECT_EQ(size, 60003);
    MemFree(list);
}

TEST_F(SpellCheckerTest, CheckersLoadPerLanguageAndAcceptEverythingWhereTheyCannot) {
    EXPECT_EQ(GetSpellChecker(0), nullptr);
    EXPECT_EQ(GetSpellChecker(kLanguageSlots), nullptr);
    EXPECT_EQ(IsWordAcceptable("qqqzx", nullptr, 0), 1);  // text that is not proofed
    EXPECT_EQ(IsWordAcceptable("q", nullptr, kEnglishUsTable), 1);
    EXPECT_EQ(IsWordAcceptable("qqqzx", nullptr, kEnglishUsTable), 0);
    EXPECT_EQ(IsWordAcceptable("qqqzx", "QQQZX\0", kEnglishUsTable), 1);
    // Dutch names a dictionary that the build does not make: one message, then silence.
    const int dutch = 14;
    const int before = LastMessageBox()->count;
    EXPECT_EQ(IsWordAcceptable("qqqzx", nullptr, dutch), 1);
    EXPECT_EQ(IsWordAcceptable("qqqzx", nullptr, dutch), 1);
    EXPECT_EQ(LastMessageBox()->count, before + 1);
    EXPECT_EQ(SkipWordForSpelling("(word"), 1);
    EXPECT_EQ(SkipWordForSpelling("\"word"), 1);
    EXPECT_EQ(SkipWordForSpelling("'word"), 0);
    EXPECT_EQ(SkipWordForSpelling("9"), 0);
    EXPECT_EQ(SkipWordForSpelling(""), 1);
}

}  // namespace
