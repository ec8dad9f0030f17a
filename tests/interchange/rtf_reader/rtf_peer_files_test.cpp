// RTF written by another word processor (LibreOffice Writer's converter, from
// small HTML documents): the text, paragraphs, formatting and tables arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "objects/model/object_placement.h"
#include "tables/model/table.h"
#include "tests/support/cell_tables.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"

namespace {

using Texts = std::vector<std::string>;

// Binary mode keeps the file's bytes as they are. A file that can't be opened gives an empty
// string, which ReadFixture reports under the fixture's name.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QWK_SOURCE_DIR) + "/tests/data/rtf/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own folder and read result. The document belongs to read, so the pointer
// ReadFixture hands out lasts only until the next ReadFixture call or the end of the test.
class RtfPeerFilesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no fixture is read without the
    // program's resources.
    void SetUp() override { ASSERT_EQ(OpenProgramResources(), 1); }
    // The fixture of that name read into a new document; NULL when it was not read.
    Document* ReadFixture(const std::string& name) {
        const std::string rtf = Fixture(name);
        // EXPECT rather than ASSERT, because gtest's fatal checks can't be used in a function that
        // returns a value. Callers must therefore check the result for NULL themselves.
        EXPECT_FALSE(rtf.empty()) << name;
        read = ReadRtfText(folder, rtf);
        EXPECT_EQ(read.result, 1) << name;
        return read.result == 1 ? read.document.get() : nullptr;
    }
    // Declared before read, so it is destroyed after the document read through it.
    HostFolder folder;
    RtfReadResult read;
};

TEST_F(RtfPeerFilesTest, FormattedParagraphsKeepTheirTextStylesAndAttributes) {
    Document* d = ReadFixture("peer_formatted.rtf");
    ASSERT_NE(d, nullptr);
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
    // Letters outside ASCII are expected as single Windows-1252 bytes, \x96 being the en dash. The
    // third literal is split after \xDF because a hex escape takes in every hex digit that
    // follows, and the "e" of "Grüße" would become part of it.
    ASSERT_EQ(FlowTexts(d->mainFlow),
              (Texts{"Report Title", "Plain start, bold words, italic words and underlined end.", "Centred line",
                     "Gr\xFC\xDF"
                     "e aus K\xF6ln \x96 caf\xE9"}));
    EXPECT_EQ(FormatOf(d, paragraphs[0]).paraStyle, FindParaStyle(d, "Heading 1"));
    EXPECT_EQ(FormatOf(d, paragraphs[0]).outlineLevel, 1);
    EXPECT_EQ(FormatOf(d, paragraphs[2]).flags & kParaAlignMask, 2);
    std::vector<std::pair<int, int>> codes = AttributeCodes(paragraphs[1]);
    // The first entry spells out std::pair so that the list has a type; the braced ones after it
    // take theirs from it. Codes are looked up in any order, and further codes in the paragraph
    // don't fail the test.
    for (const std::pair<int, int>& wanted :
         {std::pair<int, int>{kKindWeight, 7}, {kKindItalic, 1}, {kKindUnderline, 1}})
        EXPECT_NE(std::find(codes.begin(), codes.end(), wanted), codes.end()) << wanted.first;
}

TEST_F(RtfPeerFilesTest, ATableArrivesCellByCell) {
    Document* d = ReadFixture("peer_table.rtf");
    ASSERT_NE(d, nullptr);
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
    // The whole table takes one paragraph of the main flow, the middle one, which holds its
    // anchor. The cells' texts are in flows of their own and don't add to this count.
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "Before the table");
    EXPECT_EQ(VisibleText(paragraphs[2]), "After the table");
    DocObject* object = ReadObjectAnchor(d, paragraphs[1]->text, paragraphs[1]->length);
    ASSERT_NE(object, nullptr);
    // The kind must be settled before the cast below, which checks nothing at run time.
    ASSERT_EQ(object->kind, kObjectTable);
    const Table* table = static_cast<TableObject*>(object)->table;
    ASSERT_EQ(table->rowCount, 2);
    const char* names[2][3] = {{"A1", "B1", "C1"}, {"A2", "B2", "C2"}};
    for (int r = 0; r < 2; ++r) {
        // Fatal, since the loop below indexes three cells from firstCell whatever the row really
        // holds.
        ASSERT_EQ(table->rows[r].cellCount, 3);
        for (int c = 0; c < 3; ++c) {
            const TableCell& cell = table->rows[r].firstCell[c];
            ASSERT_NE(cell.flow, nullptr);
            EXPECT_EQ(FlowTexts(cell.flow), Texts{names[r][c]});
            EXPECT_GT(cell.width, 0);
        }
    }
}

// The peer's form of nested tables, highlighting and notes.
TEST_F(RtfPeerFilesTest, NestedTablesHighlightingAndNotesArrive) {
    Document* d = ReadFixture("peer_nested.rtf");
    ASSERT_NE(d, nullptr);
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
    ASSERT_EQ(paragraphs.size(), 7u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "Mixed content");
    EXPECT_EQ(VisibleText(paragraphs[1]),
              "Plain, bold, italic, underlined, red and highlighted text with \xE4\xF6\xFC and a tab\there.");
    const std::vector<std::pair<int, int>> codes = AttributeCodes(paragraphs[1]);
    // A background code counts as highlighting only with a value above 0. The value is one more
    // than the palette index, so a code of 5 would mean entry 4; hence the subtraction below.
    const auto marked = std::find_if(codes.begin(), codes.end(), [](const std::pair<int, int>& code) {
        return code.first == kKindBackground && code.second > 0;
    });
    ASSERT_NE(marked, codes.end());
    EXPECT_EQ(GetPaletteColor(nullptr, marked->second - 1), 0x00FFFFu);  // yellow
    // The note shows as a field code in the paragraph's raw text. Only its presence is checked,
    // not which kind of field it is.
    EXPECT_NE(std::string(paragraphs[3]->text, paragraphs[3]->length).find(char(kCodeField)), std::string::npos);
    EXPECT_EQ(VisibleText(paragraphs[5]), "After the tables.");

    DocObject* object = ReadObjectAnchor(d, paragraphs[4]->text, paragraphs[4]->length);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->kind, kObjectTable);
    const Table* table = static_cast<TableObject*>(object)->table;
    ASSERT_EQ(table->rowCount, 2);
    ASSERT_EQ(table->rows[1].cellCount, 2);
    EXPECT_EQ(FlowTexts(table->rows[0].firstCell[1].flow), Texts{"B1"});
    EXPECT_EQ(FlowTexts(table->rows[1].firstCell[0].flow), Texts{"A2"});
    // The inner table is in the second cell of the second row, and is reached through that cell
    // rather than through the main flow.
    const Table* nested = CellTable(d, table->rows[1].firstCell[1]);
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(nested->rowCount, 2);
    const char* names[2][2] = {{"N1", "N2"}, {"N3", "N4"}};
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(nested->rows[r].cellCount, 2);
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(FlowTexts(nested->rows[r].firstCell[c].flow), Texts{names[r][c]});
            // Widths are in 1/1200 inch, so 1200 is one inch or 1440 twips; 1198 to 1202 passes.
            EXPECT_NEAR(nested->rows[r].firstCell[c].width, 1200, 2);  // the peer rounds its twips
        }
    }
}

TEST_F(RtfPeerFilesTest, EachSectionGetsItsOwnHeaderAtTheDistancesTheFileGives) {
    // Two page styles: portrait with a header and a footer, then landscape with
    // a header of its own, written after the section break and before its text.
    // (The peer writes the frames of its headers as shapes, which are not read.)
    Document* d = ReadFixture("peer_headers.rtf");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(FlowTexts(d->mainFlow), (Texts{"Body of section one.", "Body of section two."}));
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
    const int first = paragraphs[0]->section, second = paragraphs[1]->section;
    // Were both paragraphs in one section, the lookups below could not tell the two headers apart.
    ASSERT_NE(first, second);
    EXPECT_EQ(d->sections.records[second].pageRect[2], 13200);  // 11 inches wide
    const struct {
        int section;
        uint32_t which;
        const char* text;
    } frames[] = {{first, kObjectHeaderFrame, "Header of section one"},
                  {first, kObjectFooterFrame, "Footer of section one"},
                  {second, kObjectHeaderFrame, "Header of section two"}};
    // A twip is 1/1440 inch, so 720 twips are 720 * 1200 / 1440 = 600 units. The distance runs to
    // the text, not to the frame's edge: a header adds its top margin (index 1) and the inner
    // margin to y, while a footer takes its bottom margin (index 3) and the inner margin from its
    // lower edge, which gives 13200 - 600 = 12600.
    for (const auto& f : frames) {
        const TextFrameObject* frame = FindSectionHeaderFooter(d, f.section, f.which);
        ASSERT_NE(frame, nullptr) << f.text;
        EXPECT_EQ(FlowTexts(frame->flow), Texts{f.text});
        // 720 twips from the page's top edge, or from the bottom edge of a page 11 inches high.
        if (f.which == kObjectHeaderFrame)
            EXPECT_EQ(frame->y + frame->margins[1] + kFrameInnerMargin, 600) << f.text;
        else
            EXPECT_EQ(frame->y + frame->height - frame->margins[3] - kFrameInnerMargin, 13200 - 600) << f.text;
    }
    // The second section must not show the first one's footer as its own: the lookup gives NULL
    // for it.
    EXPECT_EQ(FindSectionHeaderFooter(d, second, kObjectFooterFrame), nullptr);
}

}  // namespace
