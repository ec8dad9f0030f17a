/*
 * Checks the plain text import by writing raw bytes to a file, importing it into the fixture's
 * document and comparing the paragraphs of the main flow. The table tests run through line ends,
 * control bytes, encodings and very short files, with a new document for each case. The others
 * cover refusal, a missing file, an overlong line, paragraph links and line record room, and a
 * failure for want of memory. Where an import has to fail, the message box count taken beforehand
 * tells a silent refusal from a reported one.
 */
#include "interchange/plain_text/text_import.h"

#include "base/memory/pool.h"
#include "layout/layout.h"

#include "dialogs/message_boxes.h"
#include "tests/interchange/plain_text/plain_text_fixture.h"

namespace {

class TextImportTest : public PlainTextTest {
protected:
    // Returns the import's own result, 1 for success and 0 for failure. With found left null, the
    // call also covers callers that don't ask for the encoding.
    int Import(const std::string& bytes, int32_t type = kFileTypeText, TextEncoding* found = nullptr) {
        folder.write("in.txt", bytes);
        return ImportTextFile(doc.get(), folder.text("in.txt").c_str(), type, found);
    }
};

// Widens each char to two bytes by adding a zero, so it suits only text whose characters fit in
// one byte. "A" becomes 41 00 in little-endian order and 00 41 in big-endian order.
std::string Utf16(const std::string& text, bool bigEndian, bool mark) {
    std::string out;
    // The mark is U+FEFF in the byte order of the text that follows.
    if (mark) out += bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
    for (char c : text) out += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    return out;
}

TEST_F(TextImportTest, LineEndsAndFormsGiveTheParagraphs) {
    // type is what the caller asks for, while form and fileType are what the import must report. A
    // UTF-16 file asked for as plain text comes back as Unicode text, but a UTF-8 one stays plain
    // text. In "ab\n\rcd\r\r\n\nef" the pair \n\r is one end, then \r, \r\n and \n are three,
    // which leaves two empty paragraphs before "ef". Literals are split after a hex escape where
    // the next letter would otherwise be read as a hex digit.
    const struct {
        const char* name;
        std::string bytes;
        int32_t type;
        Texts texts;
        TextEncoding form;
        int32_t fileType;
    } cases[] = {
        {"crlf", "ab\r\ncd", kFileTypeText, {"ab", "cd"}, kTextEightBit, kFileTypeText},
        {"final crlf", "ab\r\ncd\r\n", kFileTypeText, {"ab", "cd", ""}, kTextEightBit, kFileTypeText},
        {"final cr", "ab\r\ncd\r", kFileTypeText, {"ab", "cd", ""}, kTextEightBit, kFileTypeText},
        {"lf cr and double ends",
         "ab\n\rcd\r\r\n\nef",
         kFileTypeText,
         {"ab", "cd", "", "", "ef"},
         kTextEightBit,
         kFileTypeText},
        {"control bytes",
         "a\x01\x02"
         "b\tc\x08",
         kFileTypeText,
         {"ab\tc"},
         kTextEightBit,
         kFileTypeText},
        {"control bytes inside long runs",
         "0123456789 abc\x01"
         "def\x7F\x80\xFFghijklmnop\tqrstuvwxyz\x1F!",
         kFileTypeText,
         {"0123456789 abcdef\x7F\x80\xFFghijklmnop\tqrstuvwxyz!"},
         kTextEightBit,
         kFileTypeText},
        {"dos",
         "\x84"
         "bc\r\nd\x81",
         kFileTypeDosText,
         {"\xE4"
          "bc",
          "d\xFC"},
         kTextDos,
         kFileTypeDosText},
        {"utf-16 le", Utf16("A\r\nB", false, true), kFileTypeText, {"A", "B"}, kTextUtf16Le, kFileTypeUnicodeText},
        {"utf-16 be", Utf16("A\r\nB", true, true), kFileTypeText, {"A", "B"}, kTextUtf16Be, kFileTypeUnicodeText},
        {"utf-16 final crlf",
         Utf16("A\r\nB\r\n", false, true),
         kFileTypeText,
         {"A", "B", ""},
         kTextUtf16Le,
         kFileTypeUnicodeText},
        {"utf-16 crlf lf",
         Utf16("A\r\n\nB", false, true),
         kFileTypeText,
         {"A", "", "B"},
         kTextUtf16Le,
         kFileTypeUnicodeText},
        {"utf-16 le unmarked",
         Utf16("Ab\r\ncd", false, false),
         kFileTypeText,
         {"Ab", "cd"},
         kTextUtf16LeNoMark,
         kFileTypeUnicodeText},
        {"utf-16 be unmarked",
         Utf16("Ab\r\ncd", true, false),
         kFileTypeText,
         {"Ab", "cd"},
         kTextUtf16BeNoMark,
         kFileTypeUnicodeText},
        {"utf-16 non-latin",
         std::string("\xFF\xFE"
                     "a\0\xAC\x20\x01\x04",
                     8),
         kFileTypeText,
         {"a\x80?"},
         kTextUtf16Le,
         kFileTypeUnicodeText},
        {"utf-8 decoded",
         "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F\r\n\xE2\x82\xAC",
         kFileTypeText,
         {"Gr\xFC\xDF", "\x80"},
         kTextUtf8,
         kFileTypeText},
        {"utf-8 sequences and control bytes inside long runs",
         "\xEF\xBB\xBF"
         "abcdefghij\xC3\xBCklmnopqr\x02stuvwxyz 12345\r\n0123456789",
         kFileTypeText,
         {"abcdefghij\xFCklmnopqrstuvwxyz 12345", "0123456789"},
         kTextUtf8,
         kFileTypeText},
        {"utf-8 broken sequences",
         "\xEF\xBB\xBF\xC3(\xE2\x82",
         kFileTypeText,
         {"\xC3(\xE2\x82"},
         kTextUtf8,
         kFileTypeText},
    };
    for (const auto& c : cases) {
        // The import fills the document it is given, so each case needs an empty one.
        doc.reset(CreateDocument(nullptr, 0));
        TextEncoding found = kTextEightBit;
        ASSERT_EQ(Import(c.bytes, c.type, &found), 1) << c.name;
        EXPECT_EQ(FlowTexts(doc.get()), c.texts) << c.name;
        EXPECT_EQ(found, c.form) << c.name;
        EXPECT_EQ(doc->fileType, c.fileType) << c.name;
        // Ordinals must run from 0 without gaps along the next links.
        uint16_t ordinal = 0;
        for (const Paragraph* p = doc->mainFlow->firstParagraph; p; p = p->next, ++ordinal)
            EXPECT_EQ(p->ordinal, ordinal) << c.name;
    }
}

TEST_F(TextImportTest, Utf32FilesAreRefusedWithoutAMessage) {
    // The explicit length of 8 keeps the zero bytes, at which a plain literal would end. The first
    // file opens with FF FE, just like little-endian UTF-16, and only the two zeros after it tell
    // them apart.
    for (const std::string& bytes : {std::string("\xFF\xFE\0\0a\0\0\0", 8), std::string("\0\0\xFE\xFF\0\0\0a", 8)}) {
        int boxes = LastMessageBox()->count;
        EXPECT_EQ(Import(bytes), 0);
        EXPECT_EQ(LastMessageBox()->count, boxes);
        EXPECT_EQ(FlowTexts(doc.get()), Texts{""});
    }
}

// Files too short to hold a mark are text as well.
TEST_F(TextImportTest, ShortFilesAreRead) {
    // An empty file or a lone mark still gives one empty paragraph, and a final line end opens
    // another after "a".
    const struct {
        std::string bytes;
        Texts texts;
    } cases[] = {
        {"", {""}}, {"abc", {"abc"}}, {"a\r\n", {"a", ""}}, {"\xFF\xFE", {""}}, {"\xEF\xBB\xBF", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        doc.reset(CreateDocument(nullptr, 0));
        ASSERT_EQ(Import(c.bytes), 1);
        EXPECT_EQ(FlowTexts(doc.get()), c.texts);
    }
}

TEST_F(TextImportTest, AMissingFileShowsTheOpenError) {
    int boxes = LastMessageBox()->count;
    EXPECT_EQ(ImportTextFile(doc.get(), folder.text("none.txt").c_str(), kFileTypeText, nullptr), 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
}

TEST_F(TextImportTest, AnOverlongLineIsSplitWithoutLosingABye) {
    // A paragraph takes at most 65023 bytes here, so this line of 65033 has to spill 10 into a
    // second one.
    std::string line(65023 + 10, 'x');
    // The two letters mark the split: y is the last byte that fits and z the first that doesn't,
    // so a byte lost or doubled there would show.
    line[65022] = 'y';
    line[65023] = 'z';
    ASSERT_EQ(Import(line + "\r\nend"), 1);
    Texts texts = FlowTexts(doc.get());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].size(), 65023u);
    EXPECT_EQ(texts[0].back(), 'y');
    EXPECT_EQ(texts[1], "z" + std::string(9, 'x'));
    EXPECT_EQ(texts[2], "end");
}

TEST_F(TextImportTest, TheFirstParagraphKeepsTheSectionAndTabsReserveLineRecords) {
    // The letters and tabs make 9 bytes, and 175 more give the length of 184 checked below.
    ASSERT_EQ(Import("a\tb\tc\td\te" + std::string(175, 'x') + "\r\nnext"), 1);
    const Paragraph* first = doc->mainFlow->firstParagraph;
    EXPECT_EQ(first->previous, nullptr);
    EXPECT_EQ(first->length, 184);
    EXPECT_EQ(first->next->previous, first);
    // 1 + 4 tabs + 184 / 90 records of room.
    EXPECT_GE(PoolBlockSize(first->lines), 7 * sizeof(LineRecord));
}

}  // namespace

namespace {

TEST_F(TextImportTest, ASpentMemoryReserveEndsTheImportAndLeavesTheFlowAsItWas) {
    // This has to come before the import, which then must fail with one message and keep none of
    // the three lines.
    ReleaseEmergencyReserve();
    int boxes = LastMessageBox()->count;
    EXPECT_EQ(Import("one\r\ntwo\r\nthree"), 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(FlowTexts(doc.get()), Texts{""});
    // Reads through next unchecked, so it relies on a paragraph following the first even when the
    // flow's text is a single empty string.
    EXPECT_EQ(doc->mainFlow->firstParagraph->next->previous, doc->mainFlow->firstParagraph);
}

}  // namespace
