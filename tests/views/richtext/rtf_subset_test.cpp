/*
 * Checks the RTF subset in both directions. WriteRtfSubset turns a flow's paragraphs, with the
 * attribute codes embedded in their text, into backslash words, and ParseRtfSubset turns such
 * words back into text, codes and breaks, which it hands to a sink. The helpers wrap the two calls
 * so that a test can compare plain strings or feed the output of one into the other. Fonts are
 * given as indexes into the document's font list, so a round trip has to use the same document
 * throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/richtext/rtf_subset.h"
#include "document/formats/char_formats.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "platform/drawing/font_list.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"

namespace {

// Builds the expected bytes of one attribute code. The string takes its length from the array, so
// a zero byte inside a code would not cut it short.
std::string Code(int kind, int value) {
    char code[kAttributeCodeLength];
    WriteAttributeCode(kind, value, code);
    return std::string(code, sizeof code);
}

// Calls the writer twice, first without a buffer to learn the size. Both calls have to agree on
// it, and the size includes the terminator that is removed here.
std::string Write(Document* document, TextFlow* flow, int withFormats) {
    const int32_t size = WriteRtfSubset(document, flow->firstParagraph, nullptr, withFormats);
    std::string text(static_cast<size_t>(size), '?');
    EXPECT_EQ(WriteRtfSubset(document, flow->firstParagraph, text.data(), withFormats), size);
    EXPECT_EQ(text.back(), '\0');
    text.pop_back();
    return text;
}

// What the reader hands on: paragraph texts, a page break marked by a leading "<page>".
struct Collector {
    // Starts with one empty paragraph, because Insert appends to the last entry and may be called
    // before any break.
    std::vector<std::string> paragraphs{""};
    std::vector<int32_t> insertions;
    static int Insert(void* context, const char* bytes, int32_t length) {
        auto* self = static_cast<Collector*>(context);
        self->paragraphs.back().append(bytes, static_cast<size_t>(length));
        self->insertions.push_back(length);
        return 1;
    }
    // The marker becomes the start of the new paragraph, so "a\page b" is collected as "a" and
    // "<page>b".
    static int Break(void* context, int pageBreak) {
        static_cast<Collector*>(context)->paragraphs.push_back(pageBreak ? "<page>" : "");
        return 1;
    }
};

std::vector<std::string> Read(Document* document, const std::string& text, int withFormats,
                              const CharFormat* base = nullptr, Collector* out = nullptr) {
    Collector local;
    // The sink keeps a bare pointer to the collector, which therefore has to live through the
    // parse. A test passes its own when it also needs the insertion lengths.
    Collector* c = out ? out : &local;
    RtfSubsetSink sink{c, Collector::Insert, Collector::Break};
    EXPECT_EQ(ParseRtfSubset(document, base, text.c_str(), withFormats, &sink), 1);
    return c->paragraphs;
}

TEST(RtfSubset, PlainTextIsWrittenWithItsBreaks) {
    TestDocument doc;
    TextFlow* flow = MakeTextFlow(doc.get(), 0, {"ab", "c"});
    const int32_t size = WriteRtfSubset(doc.get(), flow->firstParagraph, nullptr, 0);
    // Eight characters, "ab\par c", and the terminator.
    EXPECT_EQ(size, 9);
    EXPECT_EQ(Write(doc.get(), flow, 0), "ab\\par c");
    // The weight code between "c" and "d" leaves no trace when formats are not asked for.
    TextFlow* breaks = MakeTextFlow(doc.get(), 0, {"a\tb\nc" + Code(kKindWeight, 7) + "d"});
    EXPECT_EQ(Write(doc.get(), breaks, 0), "a\\tab b\\line cd");
}

TEST(RtfSubset, TextWithBackslashesBracesAndQuotesReadsBackAsItself) {
    TestDocument doc;
    // Holds text that looks like control words. Without doubled backslashes "\new" would be read
    // as the break \n followed by "ew", and the last "\par" as another break.
    const std::vector<std::string> texts = {"C:\\Documents\\new\\par", "{\\b bold?} \"quoted\" \\",
                                            "\\\\ two \\line \\tab", "plain", ""};
    TextFlow* flow = MakeTextFlow(doc.get(), 0, {texts[0], texts[1], texts[2], texts[3], texts[4]});
    for (int withFormats : {0, 1}) {
        // Read without formats in both rounds, so the format words written in the second are
        // dropped and the bare texts remain.
        std::vector<std::string> back = Read(doc.get(), Write(doc.get(), flow, withFormats), 0);
        EXPECT_EQ(back, texts) << withFormats;
    }
}

TEST(RtfSubset, FormatsAreWrittenAsTheyChange) {
    TestDocument doc;
    const int font = InternFontName(doc.get(), "Tahoma");
    doc->charFormats.records[0].font = static_cast<int16_t>(font);
    doc->charFormats.records[0].size = 240;
    doc->charFormats.records[0].colour = 0;
    doc->charFormats.records[0].attributes = 4;
    TextFlow* flow = MakeTextFlow(doc.get(), 0, {"x" + Code(kKindWeight, 7) + "y" + Code(kKindOffset, 20) + "z"});
    // The first run states the whole format, later ones just what changed: \b7 before "y" and \s2
    // before "z". The low bits of the attributes give the weight, here \b4, and the offset of 20
    // is written as \s2.
    EXPECT_EQ(Write(doc.get(), flow, 1), "\\fn\"Tahoma\"\\fs240 \\cf0 \\i0 \\b4 \\ul0 x\\b7 y\\s2 z");
    // Reading it back and writing it again gives the same text.
    std::vector<std::string> back = Read(doc.get(), Write(doc.get(), flow, 1), 1);
    ASSERT_EQ(back.size(), 1u);
    TextFlow* again = MakeTextFlow(doc.get(), 0, {back[0]});
    EXPECT_EQ(Write(doc.get(), again, 1), Write(doc.get(), flow, 1));
}

TEST(RtfSubset, ReadingControlWords) {
    TestDocument doc;
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"a\\par b", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\\nb", {"a", "b"}},
        {"a\\page b", {"a", "<page>b"}},
        {"\\s2 x", {Code(kKindRaisedSize, 80) + Code(kKindOffset, 20) + "x"}},
        {"\\s1 x", {Code(kKindOffset, 0) + "x"}},
        {"\\s0 x", {Code(kKindRaisedSize, 80) + Code(kKindOffset, -15) + "x"}},
        {"\\s- x", {Code(kKindOffset, 0x8000) + "x"}},
        {"\\ul32 x", {Code(kKindUnderline, 2) + "x"}},
        {"\\ul- x", {Code(kKindUnderline, 0x8000) + "x"}},
        {"\\fn- x", {Code(kKindFont, 0x8000) + "x"}},
        {"\\qx", {"\\qx"}},
        {"\\tab", {"\t"}},
        {"end\\", {"end\\"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(doc.get(), c.text, 1), c.expected) << c.text;
    // The quoted font name ends its word by itself, so "y" follows without a space.
    EXPECT_EQ(Read(doc.get(), "\\b7 x\\fn\"Arial\"y", 0), (std::vector<std::string>{"xy"}));
}

TEST(RtfSubset, FontsNamedInTheTextJoinTheDocument) {
    TestDocument doc;
    // The count before reading is also the index the new font will get, which the code in the text
    // has to carry.
    const int32_t before = doc->fonts.count;
    std::vector<std::string> back = Read(doc.get(), "\\fn\"Odd \\\"Name\\\"\"x", 1);
    ASSERT_EQ(doc->fonts.count, before + 1);
    EXPECT_STREQ(doc->fonts.records[before].name, "Odd \"Name\"");
    EXPECT_EQ(back[0], Code(kKindFont, before) + "x");
}

TEST(RtfSubset, ABaseFormatIsRestoredAfterTheText) {
    TestDocument doc;
    CharFormat base = {};
    base.font = 2;
    base.size = 200;
    base.colour = 5;
    base.attributes = 7 | 0x10 | kAttrItalic;
    base.offset = -15;
    std::vector<std::string> back = Read(doc.get(), "x", 1, &base);
    // The codes of the base follow the text, one for each property. The offset of -15 appears as
    // the byte 241, which is 256 - 15, and the attributes split into italic 1, weight 7 and
    // underline 1.
    EXPECT_EQ(back[0], "x" + Code(kKindFont, 2) + Code(kKindOffset, 241) + Code(kKindSize, 200) + Code(kKindColour, 5) +
                           Code(kKindItalic, 1) + Code(kKindWeight, 7) + Code(kKindUnderline, 1));
    // With no text there is nothing to restore after, so no codes are written.
    EXPECT_EQ(Read(doc.get(), "", 1, &base), (std::vector<std::string>{""}));
}

TEST(RtfSubset, ALongParagraphIsReadWhole) {
    TestDocument doc;
    Collector out;
    // Longer than a signed 16-bit length can hold, 32767. It still has to arrive in a single
    // insertion.
    const std::string text(40000, 'w');
    Read(doc.get(), text + "\\par z", 0, nullptr, &out);
    EXPECT_EQ(out.insertions, (std::vector<int32_t>{40000, 1}));
    EXPECT_EQ(out.paragraphs[0], text);
}

}  // namespace
