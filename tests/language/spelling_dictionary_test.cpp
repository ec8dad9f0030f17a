/*
 * Checks the spelling dictionary from file to lookup: words found and missed, damaged files, and
 * the user words kept in a second file. Each test first writes test.dcn into its own folder, then
 * loads it, looks words up and frees the dictionary. Freeing also appends added user words to
 * their file, so that file is read only after the dictionary is freed or saved.
 */
#include "language/spelling_dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/message_boxes.h"
#include "dictionary_writer.h"
#include "docfile/byte_cipher.h"
#include "tests/support/dialog_host.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class SpellingDictionaryTest : public ::testing::Test {
protected:
    // A dictionary file of the words in the folder; its bytes.
    std::string Write(const std::vector<std::string>& words) {
        DictionaryStats stats;
        const std::string bytes = Bytes(WriteSpellingDictionary(words, &stats));
        folder_.write("test.dcn", bytes);
        return bytes;
    }
    // The user dictionary need not exist: several tests load without a test.udc. A dictionary
    // returned here belongs to the caller, who must pass it to FreeSpellingDictionary.
    SpellingDictionary* Load(int* error) {
        return LoadSpellingDictionary(folder_.text("test.dcn").c_str(), folder_.text("test.udc").c_str(), error);
    }
    HostFolder folder_;
};

TEST_F(SpellingDictionaryTest, WordsAreFoundExactlyAsWrittenAcrossBlocksAndSuffixes) {
    // Enough words for many blocks, with stems that take suffix groups.
    std::vector<std::string> words;
    for (const char* stem : {"walk", "talk", "jump", "play", "look", "cook", "work", "help"}) {
        for (const char* suffix : {"", "ed", "ing", "s", "er", "ers"}) words.push_back(std::string(stem) + suffix);
    }
    // 7919 shares no factor with 100000, so the 3000 numbers all differ, and they come in no
    // sorted order: 12 gives 95028, 13 gives 2947. The largest product is below 24 million and
    // fits an int.
    for (int i = 0; i < 3000; ++i) words.push_back("w" + std::to_string(i * 7919 % 100000) + "q");
    words.push_back("\xE4rger");  // a letter above 0x7F
    words.push_back("Zebra");
    Write(words);
    int error = -1;
    SpellingDictionary* d = Load(&error);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(error, kDictionaryLoaded);
    for (const std::string& w : words) ASSERT_EQ(LookupWord(d, w.c_str()), 1) << w;
    // Near misses of stored words: a stem with part of a suffix or with two suffixes, the wrong
    // case, a word short of its last letter, and words that sort before or between the stored
    // ones.
    for (const char* absent : {"", "A", "walke", "walkings", "Walk", "zebra", "w1q1", "w", "\xE4rge", "~~~"})
        EXPECT_EQ(LookupWord(d, absent), 0) << absent;
    // A miss leaves the word that follows its place.
    d->nextMainWord[0] = 0;
    // "jumq" sorts behind every form of "jump", and the next stem in order is "look".
    EXPECT_EQ(LookupWord(d, "jumq"), 0);
    EXPECT_STREQ(d->nextMainWord, "look");
    // Before the first block's key: no block is searched.
    d->nextMainWord[0] = 0;
    // Capitals sort before small letters, so "Zebra" is the first word of the dictionary and
    // "Zebr" comes before even that.
    EXPECT_EQ(LookupWord(d, "Zebr"), 0);
    EXPECT_STREQ(d->nextMainWord, "");
    FreeSpellingDictionary(d);
}

TEST_F(SpellingDictionaryTest, DamagedFilesFailWithTheirErrorAndNeverReadPastTheData) {
    const std::string good = Write({"alpha", "beta", "gamma", "gammas", "gammaed", "delta"});
    // The file starts with two offsets, low byte first: the block index at 0 and the word data at
    // 4. Two bytes of each are enough for so small a dictionary.
    const uint32_t indexStart = static_cast<uint8_t>(good[0]) | static_cast<uint8_t>(good[1]) << 8;
    const uint32_t wordStart = static_cast<uint8_t>(good[4]) | static_cast<uint8_t>(good[5]) << 8;
    // The block index with a block count written in.
    auto withBlockCount = [&](uint32_t count) {
        std::string bytes = good;
        std::vector<uint8_t> head(7, 0);
        // The count takes bytes 3 to 6, low byte first: 4001 is 0x0FA1 and becomes A1 0F 00 00.
        for (int i = 0; i < 4; ++i) head[3 + i] = static_cast<uint8_t>(count >> (8 * i));
        // EncipherBytes takes the key by address, so each call starts from a fresh copy of the
        // constant.
        uint16_t key = kDictionaryCipherKey;
        EncipherBytes(head.data(), 7, &key);
        bytes.replace(indexStart, 7, std::string(head.begin(), head.end()));
        return bytes;
    };
    struct Case {
        std::string bytes;
        int error;
        const char* why;
    } cases[] = {
        {good.substr(0, 5), kDictionaryReadFailed, "no header"},
        {good.substr(0, 40), kDictionaryBadTokens, "token tables cut short"},
        {good.substr(0, indexStart + 5), kDictionaryBadIndex, "block index cut short"},
        {withBlockCount(4001), kDictionaryBadIndex, "more blocks than a dictionary holds"},
        {withBlockCount(0x7FFFFFFF), kDictionaryBadIndex, "a huge block count"},
        {std::string(8, '\xFF') + good.substr(8), kDictionaryBadTokens, "offsets not where the tables end"},
    };
    // A suffix group of more than 100 tokens.
    std::string manySuffixes = good;
    size_t at = 8;
    // Behind the offsets come entries of a length byte and that many bytes, so a length of 3 moves
    // on by 4. After 143 of them the position is on a group's count, and 101 is one more than
    // allowed.
    for (int i = 0; i < 143; ++i) at += 1 + static_cast<uint8_t>(good[at]);
    manySuffixes[at] = static_cast<char>(101);
    for (const Case& c : cases) {
        folder_.write("test.dcn", c.bytes);
        int error = -1;
        EXPECT_EQ(Load(&error), nullptr) << c.why;
        EXPECT_EQ(error, c.error) << c.why;
    }
    folder_.write("test.dcn", manySuffixes);
    int error = -1;
    EXPECT_EQ(Load(&error), nullptr);
    EXPECT_EQ(error, kDictionaryBadTokens);
    int missing = -1;
    EXPECT_EQ(LoadSpellingDictionary(folder_.text("none.dcn").c_str(), "", &missing), nullptr);
    EXPECT_EQ(missing, kDictionaryCannotOpen);
    // Flipped bytes in the word data: lookups stay inside the data.
    for (size_t i = wordStart; i < good.size(); ++i) {
        std::string bytes = good;
        // The XOR value is not zero, so the byte changes whatever it was. One byte is damaged at a
        // time, and the others stay good.
        bytes[i] = static_cast<char>(bytes[i] ^ 0xA5);
        folder_.write("test.dcn", bytes);
        SpellingDictionary* d = Load(&error);
        // Loading does not notice damage in the word data, so the lookups have to cope with it.
        // Their results are left unchecked, since a damaged word may rightly be missed.
        ASSERT_NE(d, nullptr);
        for (const char* w : {"alpha", "gammas", "zzz", "delta"}) LookupWord(d, w);
        FreeSpellingDictionary(d);
    }
}

TEST_F(SpellingDictionaryTest, UserWordsAreReadByLineAndAddedWordsAppendedOnRelease) {
    Write({"alpha"});
    // CR LF, an overlong line, and a last word without a line end; the file is in code page 437.
    folder_.write("test.udc", "zeta\r\n" + std::string(300, 'q') + "\n\x84rger\r\nomega");
    int error = -1;
    SpellingDictionary* d = Load(&error);
    ASSERT_NE(d, nullptr);
    // The lookup covers both files, as "alpha" is in the main dictionary only. Byte 0x84 of the
    // user file is found as 0xE4, the same letter in the code page of the program.
    for (const char* w : {"zeta", "\xE4rger", "omega", "alpha"}) EXPECT_EQ(LookupWord(d, w), 1) << w;
    EXPECT_EQ(IsUserWord(d, std::string(300, 'q').c_str()), 0);
    EXPECT_EQ(IsUserWord(d, std::string(255, 'q').c_str()), 0);  // not split into words
    EXPECT_EQ(IsUserWord(d, "zeta\r"), 0);
    // The literal is split because b and e are hexadecimal digits and would be read as part of the
    // \x escape.
    AddUserWord(d,
                "\xFC"
                "ber");
    AddUserWord(d,
                "\xFC"
                "ber");
    EXPECT_EQ(LookupWord(d,
                         "\xFC"
                         "ber"),
              1);
    FreeSpellingDictionary(d);
    EXPECT_EQ(folder_.read("test.udc"), "zeta\r\n" + std::string(300, 'q') +
                                            "\n\x84rger\r\nomega\x81"
                                            "ber\n\x81"
                                            "ber\n");
}

TEST_F(SpellingDictionaryTest, AUserDictionaryThatCannotBeWrittenIsReportedAndNotTakenAsWritten) {
    PrepareDialogTests();
    ASSERT_EQ(OpenProgramResources(), 1);
    Write({"alpha"});
    int error = -1;
    // A user dictionary path in a folder that does not exist does not keep the main dictionary
    // from loading.
    SpellingDictionary* d =
        LoadSpellingDictionary(folder_.text("test.dcn").c_str(), folder_.text("no-folder\\test.udc").c_str(), &error);
    ASSERT_NE(d, nullptr);
    AddUserWord(d, "beta");
    const int before = LastMessageBox()->count;
    // The keys are queued before the save, because the call does not return until its message
    // boxes are answered. Return makes it try and fail once more, Escape ends it, which makes two
    // boxes.
    QwkTestKey(VK_RETURN, 0);  // try again
    QwkTestKey(VK_ESCAPE, 0);  // then give up
    EXPECT_EQ(SaveUserDictionary(d), 0);
    EXPECT_EQ(LastMessageBox()->count, before + 2);
    // Once the folder exists the words are written.
    std::filesystem::create_directory(folder_.host("no-folder"));
    // The failed save kept "beta" as still to be written, so this one writes it without another
    // AddUserWord.
    EXPECT_EQ(SaveUserDictionary(d), 1);
    EXPECT_EQ(folder_.read("no-folder/test.udc"), "beta\n");
    FreeSpellingDictionary(d);
}

}  // namespace
