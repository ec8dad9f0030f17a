#include <gtest/gtest.h>

#include <string>

#include "base/files/file_stream.h"
#include "base/text/strings.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "editing/text/option_values.h"
#include "interchange/rtf_reader/rtf_reader.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "platform/windows/status_text.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"

namespace {

using Texts = std::vector<std::string>;

class RtfRecognitionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(OpenProgramResources(), 1); }
    HostFolder folder;
};
using RtfTokenTest = RtfRecognitionTest;
using RtfGroupTest = RtfRecognitionTest;

TEST_F(RtfRecognitionTest, OnlyTheTwoHeadersAreRtf) {
    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"{\\rtf1 a}", 1},  {"{\\pwd1 a}", 1}, {"\xEF\xBB\xBF{\\rtf1 a}", 1}, {"{\\RTF1 a}", -1}, {"{\\rt", -1},
        {"plain text", -1}, {"{\\rtf2 a}", 0},  // a later version than the reader knows
    };
    for (const auto& c : cases) EXPECT_EQ(ReadRtfText(folder, c.text).result, c.result) << c.text;
}

TEST_F(RtfRecognitionTest, TheStatusFieldShowsTheProgressUpToTheEnd) {
    SetStatusText(kStatusMessageField, nullptr, 0);
    ASSERT_EQ(ReadRtfText(folder, "{\\rtf1 " + std::string(3 * kRtfInputBlock, 'x') + "}").result, 1);
    const char* shown = CurrentStatusText(kStatusMessageField);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(std::string(shown).ends_with(": 100 %")) << shown;
}

TEST_F(RtfRecognitionTest, AFileThatIsNotRtfLeavesTheDocumentAlone) {
    RtfReadResult read = ReadRtfText(folder, "Hello");
    ASSERT_EQ(read.result, -1);
    EXPECT_EQ(FlowParagraphs(read.document->mainFlow).size(), 1u);
}

TEST_F(RtfTokenTest, EscapesBecomeTheirCharacters) {
    const struct {
        const char* body;
        std::string text;
    } cases[] = {
        {"a\\'e4b",
         "a\xE4"
         "b"},
        {"\\'05x\\'00y", " x y"},                // bytes that would pose as codes become blanks
        {"a\\'0ab", "a\nb"},                     // the line-break byte
        {"a\\- b", std::string("a\x04") + "b"},  // optional hyphen swallows one blank
        {"a\\~b\\_c", "a b-c"},
        {"\\{\\}\\\\", "{}\\"},
        {"a;b", "a;b"},
        {"tab\\tab end", "tab\tend"},
        {"x\\line y", "x\ny"},
        {"\\bullet\\emdash\\endash", "\x95\x97\x96"},
        {"\\lquote\\rquote\\ldblquote\\rdblquote", "\x91\x92\x93\x94"},
        {"a\r\nb\x01"
         "c",
         "abc"},  // bytes below 0x20 in text are dropped
        {"\\unknownword1 keep", "keep"},
        {"\\B1 x", "x"},  // words in capitals are words too
    };
    // The quote words give the quotes of the chosen style: English here.
    const int32_t savedQuotes = TheOptionValues()->quoteStyle;
    TheOptionValues()->quoteStyle = kQuotesEnglish;
    for (const auto& c : cases) {
        RtfReadResult read = ReadRtfText(folder, std::string("{\\rtf1 ") + c.body + "}");
        EXPECT_EQ(read.result, 1) << c.body;
        if (read.result == 1) {
            EXPECT_EQ(FlowTexts(read.document->mainFlow), Texts{c.text}) << c.body;
        }
    }
    TheOptionValues()->quoteStyle = savedQuotes;
}

TEST_F(RtfTokenTest, ABackslashBeforeALineEndEndsTheParagraphAndATypedTabIsATab) {
    const struct {
        std::string body;
        Texts texts;
    } cases[] = {
        {"one\\\ntwo", {"one", "two"}},
        {"one\\\r\ntwo", {"one", "two"}},
        {"one\\\r\n\\\r\ntwo", {"one", "", "two"}},
        {"a\tb", {"a\tb"}},
        {std::string(130, 'x') + "\t" + "y", {std::string(130, 'x') + "\ty"}},  // a tab after a long run
        {"{\\b a}\t{\\i b}", {"a\tb"}},
    };
    for (const auto& c : cases) {
        RtfReadResult read = ReadRtfText(folder, "{\\rtf1 " + c.body + "}");
        ASSERT_EQ(read.result, 1) << c.body;
        EXPECT_EQ(FlowTexts(read.document->mainFlow), c.texts) << c.body;
    }
}

TEST_F(RtfTokenTest, CharactersGivenByNumberAndBytesOfOtherCodePages) {
    const struct {
        std::string rtf;
        std::string text;
    } cases[] = {
        {"{\\rtf1 caf\\u233?s}", "caf\xE9s"},
        {"{\\rtf1 E\\u8364 F}", "E\x80"},  // the blank ends the word; F stands in for the euro
        {"{\\rtf1\\uc0 E\\u8364 F}",
         "E\x80"
         "F"},  // nothing stands in
        {"{\\rtf1\\uc2 a\\u233\\'65\\'27b}",
         "a\xE9"
         "b"},                                       // escaped bytes count one each
        {"{\\rtf1 a{\\uc3\\u233 x}yz}", "a\xE9yz"},  // the group's end ends the stand-in
        {"{\\rtf1 \\u-3913?}", "?"},                 // above 32767 the number is negative; not in 1252
        {"{\\rtf1 \\u1046?x}", "?x"},                // Cyrillic: the stand-in text
        {"{\\rtf1 \\u1046\\'c6x}", "\xC6x"},
        {"{\\rtf1\\uc0 \\u321 ukasz}", "?ukasz"},  // without a stand-in the letter still shows
        // Control characters as escaped control bytes: a tab, a line break, others a blank.
        {"{\\rtf1 a\\u9?b\\u10?c\\u13?d\\u0?e}", "a\tb\nc d e"},
        // Fonts of other code pages: their bytes as the same characters of 1252.
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}\\f1 Prosz\\'ea \\'e9\\'8a}",
         "Prosz? \xE9\x8A"},
        {"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset0 Arial;}}\\'b9{\\f1\\'b9}}", "?\xB9"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}}\\'c0\\'e9\\'ab}", "??\xAB"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\'b7}", "\xB7"},                 // symbol glyphs stay
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset77 Times;}}\\'8e\\'fc\\'fb}", "\xE9\xB8?"},  // Mac Roman
        {"{\\rtf1\\ansi\\ansicpg437\\deff0{\\fonttbl{\\f0 Courier;}}\\'81\\'c9\\'e3}", "\xFC??"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}a\\'82\\'a0b}", "a?b"},  // one per character
    };
    for (const auto& c : cases) {
        RtfReadResult read = ReadRtfText(folder, c.rtf);
        ASSERT_EQ(read.result, 1) << c.rtf;
        EXPECT_EQ(FlowTexts(read.document->mainFlow), Texts{c.text}) << c.rtf;
    }
}

TEST_F(RtfTokenTest, TextAfterTheUtf8MarkIsDecoded) {
    const struct {
        std::string rtf;
        std::string text;
    } cases[] = {
        {"\xEF\xBB\xBF{\\rtf1 Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC}", "Gr\xFC\xDF \x80"},
        // Escaped bytes are of the code page; broken sequences stay as they are.
        {"\xEF\xBB\xBF{\\rtf1 a\\'e4\xC3(\xE2\x82}", "a\xE4\xC3(\xE2\x82"},
        // A sequence across a long run and after a word.
        {"\xEF\xBB\xBF{\\rtf1 " + std::string(127, 'x') + "\xC3\xA9\\b \xC3\xA9}", std::string(127, 'x') + "\xE9\xE9"},
        // Without the mark the bytes are 8-bit text.
        {"{\\rtf1 Gr\xC3\xBC}", "Gr\xC3\xBC"},
    };
    for (const auto& c : cases) {
        RtfReadResult read = ReadRtfText(folder, c.rtf);
        ASSERT_EQ(read.result, 1) << c.rtf;
        EXPECT_EQ(FlowTexts(read.document->mainFlow), Texts{c.text}) << c.rtf;
    }
}

TEST_F(RtfTokenTest, OversizedWordsAndNumbersAreCutNotOverrun) {
    const std::string longWord = "\\" + std::string(400, 'q') + "123 ";
    const std::string longNumber = "\\fs" + std::string(300, '9') + " ";
    RtfReadResult read = ReadRtfText(folder, "{\\rtf1 a" + longWord + longNumber + "b}");
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(FlowTexts(read.document->mainFlow), Texts{"ab"});
}

TEST_F(RtfTokenTest, LongRunsArriveWhole) {
    const std::string run(1000, 'x');
    RtfReadResult read = ReadRtfText(folder, "{\\rtf1 " + run + "}");
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(FlowTexts(read.document->mainFlow), Texts{run});
}

TEST_F(RtfTokenTest, TokensAcrossTheEndOfAnInputBlockReadAlike) {
    // Words, numbers, dropped line ends, semicolons and runs of every length
    // around eight, with the file's 4096-byte block ending at each byte of them.
    const std::string body =
        "ab\\fs20 cdefghijk;lm\r\nnopqrstuvwxyz0123\\b\\fs-24\\cf1\\ul  x\\ulnone{\\i yz}0123456789abcdef\\'e4\\par "
        "end";
    const auto read = [&](size_t pad) {
        return ReadRtfText(folder, "{\\rtf1{\\*\\ignored " + std::string(pad, 'p') + "}" + body + "}");
    };
    RtfReadResult whole = read(0);
    ASSERT_EQ(whole.result, 1);
    const std::vector<Paragraph*> expected = FlowParagraphs(whole.document->mainFlow);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(VisibleText(expected[0]), "abcdefghijk;lmnopqrstuvwxyz0123 xyz0123456789abcdef\xE4");
    const size_t before = std::string("{\\rtf1{\\*\\ignored }").size();
    for (size_t pad = 4096 - before - body.size(); pad <= 4096 - before; ++pad) {
        RtfReadResult shifted = read(pad);
        ASSERT_EQ(shifted.result, 1) << pad;
        const std::vector<Paragraph*> got = FlowParagraphs(shifted.document->mainFlow);
        ASSERT_EQ(got.size(), expected.size()) << pad;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(VisibleText(got[i]), VisibleText(expected[i])) << pad;
            EXPECT_EQ(AttributeCodes(got[i]), AttributeCodes(expected[i])) << pad;
        }
    }
}

TEST_F(RtfTokenTest, AParagraphMarkAtTheEndMakesNoEmptyParagraph) {
    const struct {
        const char* rtf;
        Texts texts;
    } cases[] = {
        {"{\\rtf1 a\\par b}", {"a", "b"}},
        {"{\\rtf1 a\\par b\\par}", {"a", "b"}},
        {"{\\rtf1 a\\par\\par}", {"a", ""}},
        {"{\\rtf1 }", {""}},
    };
    for (const auto& c : cases) {
        RtfReadResult read = ReadRtfText(folder, c.rtf);
        ASSERT_EQ(read.result, 1) << c.rtf;
        EXPECT_EQ(FlowTexts(read.document->mainFlow), c.texts) << c.rtf;
    }
}

TEST_F(RtfTokenTest, ATruncatedFileKeepsWhatWasRead) {
    const char* cases[] = {"{\\rtf1 one\\par two", "{\\rtf1 one\\par {\\b two", "{\\rtf1 one\\par two\\",
                           "{\\rtf1 one\\par two\\'4"};
    for (const char* text : cases) {
        RtfReadResult read = ReadRtfText(folder, text);
        ASSERT_EQ(read.result, 1) << text;
        const Texts texts = FlowTexts(read.document->mainFlow);
        ASSERT_EQ(texts.size(), 2u) << text;
        EXPECT_EQ(texts[0], "one");
        EXPECT_EQ(texts[1].substr(0, 3), "two");
    }
}

TEST_F(RtfTokenTest, AFileThatEndsBeforeItsSizeIsAReadError) {
    folder.write("in.rtf", "{\\rtf1 " + std::string(12000, 'x') + "}");
    DocumentPtr document(CreateDocument(nullptr, 0));
    StrCopy(document->path, folder.text("in.rtf").c_str());
    uint8_t block[kRtfInputBlock];
    for (int32_t size : {12008, 20000}) {
        FileStream* stream = OpenStream(folder.text("in.rtf").c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        RtfReaderState state = {};
        state.inputBuffer = block;
        state.input = stream;
        state.document = document.get();
        state.prereading = 1;   // no progress display
        state.fileSize = size;  // as measured when the read began
        const int boxes = LastMessageBox()->count;
        uint32_t read = 0;
        while (RtfGetChar(&state) >= 0) ++read;
        FileClose(stream);
        const bool shrank = size > 12008;
        EXPECT_EQ(read, shrank ? uint32_t{2 * kRtfInputBlock} : 12008u) << size;
        EXPECT_EQ(state.readFailed, shrank ? 1 : 0) << size;
        EXPECT_EQ(LastMessageBox()->count, boxes + (shrank ? 1 : 0)) << size;
    }
    EXPECT_NE(std::string(LastMessageBox()->text).find(folder.text("in.rtf")), std::string::npos);
}

// A note's number word made the next note numbered too: its own mark stayed in the text as well.
TEST_F(RtfGroupTest, ANoteOfItsOwnMarkAfterANumberedNoteKeepsItsMarkOutOfTheText) {
    for (const char* body :
         {"a{\\chftn{\\footnote x}}{*{\\footnote y}}b", "a{\\chftn{\\footnote {\\chftn}}}{*{\\footnote y}}b",
          "a{\\chftn{\\footnote {\\chftn}x}}{*{\\footnote y}}b"}) {
        RtfReadResult read = ReadRtfText(folder, std::string("{\\rtf1 ") + body + "\\par}");
        ASSERT_EQ(read.result, 1) << body;
        EXPECT_EQ(FlowTexts(read.document->mainFlow), Texts{"ab"}) << body;
    }
}

TEST_F(RtfGroupTest, IgnorableAndUnknownDestinationsAreDropped) {
    const struct {
        const char* body;
        const char* text;
    } cases[] = {
        {"a{\\*\\unknowndest hidden}b", "ab"},
        {"a{\\*\\unknowndest{\\inner\\page}hidden}b", "ab"},  // known words inside it do nothing
        {"a{\\unknownword kept}b", "akeptb"},
        {"a{\\colortbl;\\red1\\green2\\blue3;}b", "ab"},  // a second table in the body
        {"a{\\fonttbl{\\f0 Arial;}}b", "ab"},
        {"a{\\*\\bkmkstart mark}b", "ab"},
        {"a{\\pntext 1.\\tab}b", "ab"},
        {"a{\\object{\\*\\objdata 0102}{\\result x}}b", "ab"},
        // A field word that does not open its group makes nothing around it a field.
        {"a\\field b", "ab"},
        {"a{\\b c\\field d}e", "acde"},
        // So does an ignorable mark: the text after it stays.
        {"a\\*b", "ab"},
        {"a{c\\*\\unknowndest d}e", "acde"},
        // And a picture word: the text read before it in its group stays.
        {"{\\b i}\\pict\\tab x", "i\tx"},
        {"a{\\b c\\pict d}e", "acde"},
        // A picture's data makes no tab or paragraph of the text around it.
        {"a{\\pict\\dibitmap0\t\\tab\\par 00}b", "ab"},
    };
    for (const auto& c : cases) {
        RtfReadResult read = ReadRtfText(folder, std::string("{\\rtf1 ") + c.body + "}");
        ASSERT_EQ(read.result, 1) << c.body;
        EXPECT_EQ(FlowTexts(read.document->mainFlow), Texts{c.text}) << c.body;
    }
}

}  // namespace
