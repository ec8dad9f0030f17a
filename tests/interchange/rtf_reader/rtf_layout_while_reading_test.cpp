// Text the reader lays out as it reads (each paragraph from the last row laid
// out before it) stands where a layout of the whole document from scratch
// puts it: the main text, cells of rows that break over pages, headers,
// footers and notes.
#include "document/objects/text_frames.h"
#include "layout/formatter/object_layout.h"
#include "objects/model/object_placement.h"
#include "tests/interchange/rtf_reader/rtf_objects_fixture.h"

namespace {

std::string Repeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// Headers and footers of several paragraphs, a note, and two tables whose
// cells hold several paragraphs, the first long enough to break over pages.
std::string MultiFlowDocument() {
    const std::string words = "words that wrap over more than one line of a narrow column of a table ";
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\paperw12240\\paperh15840"
        "{\\header\\pard\\qc Head one\\par Head two " +
        words +
        "\\par Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}"
        "{\\footer\\pard Foot one\\par Foot two\\par}\n";
    for (int p = 0; p < 12; ++p) rtf += "\\pard Body " + std::to_string(p) + " " + Repeat(words, 3) + "\\par\n";
    rtf += "\\pard Noted{\\super\\chftn}{\\footnote\\pard {\\super\\chftn} Note one\\par Note two " + words +
           "\\par Note three}\\par\n";
    for (int table = 0; table < 2; ++table) {
        for (int row = 0; row < (table ? 6 : 30); ++row) {
            rtf += "\\trowd\\trgaph108\\cellx2500\\cellx5000\\cellx9000\n";
            for (int cell = 0; cell < 3; ++cell) {
                rtf += "\\pard\\intbl ";
                for (int p = 0; p <= (row + cell) % 4; ++p) rtf += (p ? "\\par " : "") + words.substr(0, 20 + 15 * p);
                rtf += "\\cell\n";
            }
            rtf += "\\row\n";
        }
        rtf += "\\pard Between " + Repeat(words, 4) + "\\par\n";
    }
    return rtf + "}";
}

// Every flow's rows: where each line starts in its text, its top and its page.
std::string LayoutOf(Document* d) {
    std::vector<const TextFlow*> flows = {d->mainFlow};
    std::vector<const Table*> tables;
    for (int i = 0; i < d->objectCount; ++i) {
        DocObject* o = d->objectList[i];
        if (o->kind == kObjectTextFrame) flows.push_back(static_cast<TextFrameObject*>(o)->flow);
        if (o->kind == kObjectTable) tables.push_back(static_cast<TableObject*>(o)->table);
    }
    for (const Table* table : tables)
        for (int c = 0; c < table->cellCount; ++c) flows.push_back(table->cells[c].flow);
    for (int section = 0; section < d->sections.count; ++section)
        for (uint32_t which : {kObjectHeaderFrame, kObjectFooterFrame})
            if (TextFrameObject* frame = FindSectionHeaderFooter(d, section, which)) flows.push_back(frame->flow);
    std::string out;
    for (const TextFlow* flow : flows) {
        if (!flow) continue;
        out += "flow of " + std::to_string(flow->pageCount) + " blocks:";
        for (const Paragraph* p = flow->firstParagraph; p; p = p->next) {
            out += "\n ";
            for (int i = 0; i < p->lineCount; ++i)
                out += " " + std::to_string(p->lines[i].textOffset) + "@" + std::to_string(p->lines[i].rowTop) + "/" +
                       std::to_string(LinePage(p->lines[i]));
        }
        out += "\n";
    }
    return out;
}

TEST_F(RtfObjectsTest, TextLaidOutWhileReadStandsWhereALayoutFromScratchPutsIt) {
    read = ReadRtfText(folder, MultiFlowDocument(), 0, true);
    ASSERT_EQ(read.result, 1);
    ASSERT_TRUE(FormatFlowCompletely(doc()->mainFlow, nullptr));
    ASSERT_TRUE(FormatQueuedFlows(doc(), nullptr));
    ASSERT_GE(doc()->mainFlow->pageCount, 3) << "the first table breaks over pages";
    ASSERT_NE(FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame), nullptr);
    ASSERT_NE(FindSectionHeaderFooter(doc(), 0, kObjectFooterFrame), nullptr);
    const std::string asRead = LayoutOf(doc());

    ASSERT_TRUE(ReformatDocument(doc(), nullptr));
    ASSERT_TRUE(FormatQueuedFlows(doc(), nullptr));
    EXPECT_EQ(LayoutOf(doc()), asRead);
    FreeScreenFonts(doc());
}

// A frame read after a page or section break, before the paragraph the break begins, stands on that
// paragraph's page: the page the text had reached was the one before the break.
TEST_F(RtfObjectsTest, AFrameReadAfterABreakStandsOnThePageItBegins) {
    for (const char* brk : {"\\page", "\\sect", "\\sect\\sectd\\margl2000"}) {
        SCOPED_TRACE(brk);
        read = ReadRtfText(folder, std::string("{\\rtf1 a") + brk + "\\pvpg y\\par\\pard b\\par}", 0, true);
        ASSERT_EQ(read.result, 1);
        const Paragraph* b = doc()->mainFlow->firstParagraph->next;
        ASSERT_TRUE(b && b->lineCount > 0);
        const TextFlow* main = doc()->mainFlow;
        const int32_t page = main->pageRecords[LinePage(b->lines[0])].pageIndex;
        EXPECT_GT(page, 0);
        int frames = 0;
        for (int i = 0; i < doc()->objectCount; ++i) {
            const DocObject* o = doc()->objectList[i];
            if (o->kind != kObjectTextFrame || (o->flags & (kObjectHeaderFrame | kObjectFooterFrame))) continue;
            ++frames;
            EXPECT_EQ(o->page, page);
        }
        EXPECT_EQ(frames, 1);
        FreeScreenFonts(doc());
    }
}

}  // namespace
