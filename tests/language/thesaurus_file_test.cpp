/*
 * Reads back a thesaurus file built for each test: three hand-made headwords and 3000 generated
 * ones are written to a host folder, and the program folder is pointed there. A lookup leaves its
 * result in the open handle, and the item and meaning calls then walk it, so each walk follows a
 * lookup on the same handle. The last test damages copies of the bytes to see what is refused and
 * whether the rest can still be walked.
 */
#include "language/thesaurus_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/system/program_folders.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "thesaurus_writer.h"

namespace {

class ThesaurusFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder is shared state, so its old value must be copied out before it is
        // overwritten; TearDown puts it back.
        std::strcpy(saved_, TheProgramFolders()->programFolder);
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(folder_.path()).c_str());
        // apple and Apple differ only by case yet are separate headwords. The escape \xE4 ends
        // before the r, which is no hex digit.
        std::vector<ThesaurusEntry> entries = {
            {"apple", {{'0', "apple,fruit,pome"}, {'0', "apple tree"}}},
            {"Apple", {{'0', "Apple,company"}}},
            {"\xE4rger", {{'0', "\xE4rger,Verdruss"}}},
        };
        // Enough headwords for many blocks of the index.
        for (int i = 0; i < 3000; ++i) {
            // The numbers run from 100000 to 120993, all six digits, so text order equals number
            // order; steps of 7 leave gaps for missing words.
            const std::string word = "w" + std::to_string(100000 + i * 7);
            entries.push_back({word, {{'2', word + ",same"}}});
        }
        const std::vector<uint8_t> bytes = WriteThesaurusFile(entries);
        bytes_.assign(bytes.begin(), bytes.end());
        folder_.write("test.thn", bytes_);
    }
    void TearDown() override { std::strcpy(TheProgramFolders()->programFolder, saved_); }
    // The items of the last lookup, "class:item" with a '|' before each meaning's first.
    static std::string Items(ThesaurusFile* f) {
        std::string out;
        char buffer[256];
        int meaning = 0;
        uint8_t itemClass = 0;
        int start = 0;
        // A nonzero start marks the first item of a meaning and picks the separator.
        for (char* item = FirstThesaurusItem(f, buffer, &meaning, &itemClass, &start, 1); item;
             item = NextThesaurusItem(f, buffer, &meaning, &itemClass, &start))
            out += std::string(start ? "|" : ",") + static_cast<char>(itemClass) + ":" + item;
        return out;
    }
    char saved_[sizeof TheProgramFolders()->programFolder];
    HostFolder folder_;
    std::string bytes_;
};

TEST_F(ThesaurusFileTest, HeadwordsAreFoundWithTheirMeaningsItemByItem) {
    ThesaurusFile* f = OpenThesaurusFile("test.thn");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ThesaurusLookup(f, "apple"), 1);
    EXPECT_EQ(Items(f), "|0:apple,0:fruit,0:pome|0:apple tree");
    EXPECT_EQ(ThesaurusLookup(f, "Apple"), 1);
    EXPECT_EQ(Items(f), "|0:Apple,0:company");
    EXPECT_EQ(ThesaurusLookup(f, "\xE4rger"), 1);
    for (int i = 0; i < 3000; i += 37) {
        const std::string word = "w" + std::to_string(100000 + i * 7);
        ASSERT_EQ(ThesaurusLookup(f, word.c_str()), 1) << word;
        EXPECT_EQ(Items(f), "|2:" + word + ",2:same");
    }
    // Whole meanings with their commas.
    ThesaurusLookup(f, "apple");
    char buffer[256];
    int meaning = -1;
    uint8_t itemClass = 0;
    int start = 0;
    EXPECT_STREQ(FirstThesaurusMeaning(f, buffer, &meaning, &itemClass, &start), "apple,fruit,pome");
    EXPECT_STREQ(NextThesaurusMeaning(f, buffer, &meaning, &itemClass, &start), "apple tree");
    EXPECT_EQ(meaning, 1);
    EXPECT_EQ(NextThesaurusMeaning(f, buffer, &meaning, &itemClass, &start), nullptr);
    CloseThesaurusFile(f);
}

TEST_F(ThesaurusFileTest, AMissingWordGivesItsNeighboursOrNothingBeforeTheFirst) {
    ThesaurusFile* f = OpenThesaurusFile("test.thn");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ThesaurusFindWord(f, "aardvark", nullptr, nullptr, nullptr), kThesaurusNotFound);
    EXPECT_EQ(ThesaurusLookup(f, "aardvark"), 0);
    EXPECT_EQ(Items(f), "");
    // Equal but for its case: placed among its neighbours, not found.
    EXPECT_EQ(ThesaurusFindWord(f, "APPLE", nullptr, nullptr, nullptr), kThesaurusPlaced);
    // A result of 0 does not mean an empty walk: unlike aardvark, this word has neighbours to
    // list.
    EXPECT_EQ(ThesaurusLookup(f, "w100008"), 0);
    const std::string items = Items(f);
    // Each neighbour as "@" and its headword; class A: its meaning starts with the headword.
    EXPECT_NE(items.find("|A:@,A:w100007|"), std::string::npos) << items;
    EXPECT_NE(items.find("|A:@,A:w100014|"), std::string::npos) << items;
    // The eighth word after the gap: 100014 + 7 * 7 = 100063. It may end the list, so no closing
    // '|' is asked for.
    EXPECT_NE(items.find("|A:@,A:w100063"), std::string::npos) << items;
    EXPECT_EQ(items.find("w100070"), std::string::npos) << items;  // at most 8 after the place
    CloseThesaurusFile(f);
}

TEST_F(ThesaurusFileTest, DamagedFilesAreRefusedOrReadWithinTheirBytes) {
    // Stores v low byte first: 801 is 0x321, written as 21 03 00 00.
    auto put32 = [](std::string& s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
    };
    std::string manyIndex = bytes_;
    put32(manyIndex, 16, 801);
    std::string longText = bytes_;
    put32(longText, 24, 1025);
    for (const std::string& bytes : {manyIndex, longText, bytes_.substr(0, 100)}) {
        folder_.write("bad.thn", bytes);
        EXPECT_EQ(OpenThesaurusFile("bad.thn"), nullptr);
    }
    EXPECT_EQ(OpenThesaurusFile("missing.thn"), nullptr);
    // Cut anywhere or with bytes flipped: lookups end inside the file.
    for (size_t cut = 150; cut < bytes_.size(); cut += bytes_.size() / 40) {
        // Each round inverts one byte and drops cut / 3 bytes from the end: at cut 150, byte 150
        // is inverted and the last 50 bytes go.
        std::string bytes = bytes_;
        bytes[cut] = static_cast<char>(~bytes[cut]);
        folder_.write("bad.thn", bytes.substr(0, bytes.size() - cut / 3));
        // Either outcome of the open is accepted; a file that opens must let the lookups and walks
        // return, whatever they find.
        if (ThesaurusFile* f = OpenThesaurusFile("bad.thn")) {
            for (const char* word : {"apple", "w100700", "zzz", "w1"}) {
                ThesaurusLookup(f, word);
                Items(f);
            }
            CloseThesaurusFile(f);
        }
    }
}

}  // namespace
