#include "interchange/plain_text/text_recovery.h"

#include "tests/interchange/plain_text/plain_text_fixture.h"

namespace {

class TextRecoveryTest : public PlainTextTest {
protected:
    Texts Recover(const std::string& bytes) {
        folder.write("damaged.bin", bytes);
        EXPECT_EQ(RecoverTextFromFile(doc.get(), folder.text("damaged.bin").c_str()), 1);
        EXPECT_EQ(doc->fileType, kFileTypeRecovered);
        return FlowTexts(doc.get());
    }
};

TEST(LooksLikeTextTest, JudgesCandidates) {
    const struct {
        std::string text;
        int expected;
    } cases[] = {
        {"Hello world", 1},
        {"abcd", 0},                                  // too short
        {"   \t   ", 0},                              // only white space
        {"a" + std::string(30, ' ') + "bcdefgh", 0},  // more than half blanks
        {"Gr\xFC\xDF"
         "e aus K\xF6ln",
         1},                                // a few accented letters
        {"\x81\x82xyz\x83", 0},             // 0x80-0xBF without blanks
        {"title ----- here", 0},            // five equal bytes
        {"ab \xC4\xC5\xC6 cd", 0},          // three high bytes in a row
        {"ab \xE4xy\xE4xy cd", 0},          // a repeated high triple
        {"\xE4\xF6 \xFC\xE9 \xE8\xE0", 0},  // too many high bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeText(c.text.data(), static_cast<uint32_t>(c.text.size())), c.expected) << c.text;
}

TEST_F(TextRecoveryTest, TextLinesAreKeptAndShortOrBinaryRunsDropped) {
    EXPECT_EQ(Recover("First line here\r\nok\r\nSecond line of text\n"),
              (Texts{"First line here", "Second line of text"}));
}

TEST_F(TextRecoveryTest, SixteenBitTextComesBackAsEightBit) {
    std::string wide;
    for (char c : std::string("Wide text line")) wide += std::string(1, c) + '\0';
    EXPECT_EQ(Recover(wide), Texts{"Wide text line"});
}

TEST_F(TextRecoveryTest, AfterAControlByteALineEndStartsNoCandidate) {
    EXPECT_EQ(Recover("\x01\x02\r\nvisible words\x05\r\nmore words here"), (Texts{"visible words", "more words here"}));
}

// The text of a document file whose structure is damaged: a binary header,
// paragraph texts between zeros and records, and a cut-off end.
TEST_F(TextRecoveryTest, PullsTheTextOutOfADamagedDocumentFile) {
    std::string file("QWK\x1A\x02\x00\x10\x00\xFF\xFF\xFF\xFF\x7F\x01\x80\x90\x00", 17);
    file += std::string("The quarterly report is ready.\0", 31);
    file += std::string("\x01\x08\x07\x00\x00\x01\x00\x00\x12\x34\x56\x00", 12);
    file += std::string("Please send comments by Friday.\0\x03\x04", 34);
    file += std::string(300, '\xFF');
    file += "Cut off in the middle of a sent";
    EXPECT_EQ(Recover(file), (Texts{"The quarterly report is ready.", "Please send comments by Friday.",
                                    "Cut off in the middle of a sent"}));
}

TEST_F(TextRecoveryTest, ABinaryFileWithoutTextGivesOneEmptyParagraph) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) >> 3);
    EXPECT_EQ(Recover(binary), Texts{""});
}

TEST_F(TextRecoveryTest, AMissingFileFails) {
    EXPECT_EQ(RecoverTextFromFile(doc.get(), folder.text("none.bin").c_str()), 0);
}

}  // namespace
