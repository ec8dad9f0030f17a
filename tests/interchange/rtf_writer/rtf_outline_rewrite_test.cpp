// Outline numbering in RTF's older numbering words: the labels printed are
// the ones the file's levels give, read from a file and from what was written.
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/list_labels.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

constexpr uint16_t kNumbered = 10;
constexpr int16_t kLastCountedStyle = 5;

// The label printed before each paragraph of the main text, once laid out.
std::vector<std::string> PrintedLabels(Document* d) {
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    d->fontContext = LayoutDevice();
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    EXPECT_EQ(FormatFlowCompletely(d->mainFlow, nullptr), 1);
    std::vector<std::string> labels;
    for (const Paragraph* p : FlowParagraphs(d->mainFlow)) {
        const int index = FormatOf(d, p).numbering;
        char label[kListLabelSize] = "";
        if (index > 0 && d->numberings.records[index].kind == kNumbered)
            FormatListNumber(&d->numberings.records[index], p->numberValue, label);
        labels.push_back(label);
    }
    FreeScreenFonts(d);
    return labels;
}

std::string Numbered(const std::string& numbering, const std::string& text) {
    return "\\pard{\\*\\pn" + numbering + "}" + text + "\\par ";
}

TEST_F(RtfRewriteTest, OutlineLevelsPrintTheLabelsOfTheirLevels) {
    const std::string level9 = "\\pnlvl9\\pnprev\\pndec{\\pntxta .}";
    const std::string body = "\\pnlvlbody\\pndec{\\pntxta .}";
    const struct {
        const char* name;
        std::string rtf;
        std::vector<std::string> labels;
        bool countedByTheDocument;  // every number is counted by the document, none kept as text
    } cases[] = {
        {"lists with a level under each item, the level above its number",
         "\\pard a\\par " + Numbered(body, "b") + Numbered(level9, "c") + Numbered(level9, "d") + Numbered(body, "e") +
             Numbered(level9, "f") + "\\pard g\\par " + Numbered(body, "h"),
         {"", "1.", "1.1.", "1.2.", "2.", "2.1.", "", "1."},
         false},
        {"outline levels named by the section go on past the text between them",
         "\\sectd{\\*\\pnseclvl1\\pnucrm\\pnstart1{\\pntxta .}}{\\*\\pnseclvl2\\pndec\\pnprev{\\pntxta .}}" +
             Numbered("\\pnlvl1", "One") + "\\pard text\\par " + Numbered("\\pnlvl2", "Two") +
             Numbered("\\pnlvl2", "Three") + Numbered("\\pnlvl1", "Four") + Numbered("\\pnlvl2", "Five"),
         {"I.", "", "I.1.", "I.2.", "II.", "II.1."},
         false},
        {"a deeper level that does not ask for the label above",
         Numbered("\\pnlvl1\\pndec{\\pntxtb (}{\\pntxta )}", "a") + Numbered("\\pnlvl3\\pnlcltr", "b") +
             Numbered("\\pnlvl3\\pnlcltr", "c") + Numbered("\\pnlvl1\\pndec{\\pntxtb (}{\\pntxta )}", "d"),
         {"(1)", "a", "b", "(2)"},
         false},
        {"a continued paragraph keeps its list counting",
         Numbered(body, "a") + Numbered("\\pnlvlcont\\pndec", "b") + Numbered(body, "c"),
         {"1.", "", "2."},
         true},
        {"simple lists count as before",
         Numbered(body, "a") + Numbered(body, "b") + "\\pard c\\par " + Numbered(body, "d"),
         {"1.", "2.", "", "1."},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RtfReadResult read = ReadRtfText(folder, "{\\rtf1 " + c.rtf + "}");
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(PrintedLabels(read.document.get()), c.labels);
        if (c.countedByTheDocument) {
            Document* d = read.document.get();
            for (const Paragraph* p : FlowParagraphs(d->mainFlow))
                EXPECT_LE(d->numberings.records[FormatOf(d, p).numbering].numberStyle, kLastCountedStyle);
        }
        // Written and read again, the labels stay.
        RtfReadResult again = ReadRtfText(folder, WriteDocument(read.document.get()));
        ASSERT_EQ(again.result, 1);
        EXPECT_EQ(PrintedLabels(again.document.get()), c.labels);
    }
}

// Each label kept as text is a numbering format of its own: where the
// document holds no more of them, the rest of the outline goes without
// numbers, and no paragraph is lost.
TEST_F(RtfRewriteTest, AnOutlineLongerThanTheNumberingFormatsKeepsItsText) {
    constexpr int kItems = 1300;
    std::string rtf = "{\\rtf1 " + Numbered("\\pnlvlbody\\pnucrm{\\pntxta .}", "top");
    for (int i = 0; i < kItems; ++i) rtf += Numbered("\\pnlvl9\\pnprev\\pndec{\\pntxta .}", "item");
    RtfReadResult read = ReadRtfText(folder, rtf + "}");
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(FlowParagraphs(read.document->mainFlow).size(), static_cast<size_t>(kItems + 1));
    const std::vector<std::string> labels = PrintedLabels(read.document.get());
    EXPECT_EQ(labels[2], "I.2.");
    // The last paragraphs that found room keep their labels; the rest go without numbers.
    EXPECT_EQ(labels[1000], "I.1000.");
    EXPECT_EQ(labels.back(), "");
}

}  // namespace
