#include <cstring>

#include "document/model/inline_codes.h"
#include "objects/objects.h"
#include "pictures/pictures.h"
#include "tables/tables.h"
#include "tests/interchange/rtf_writer/rtf_writer_fixture.h"
#include "tests/support/test_flow.h"

namespace {

class RtfObjectsTest : public RtfWriterTest {
protected:
    // A table of rows x columns whose cells hold their names ("r0c1").
    Table* MakeTable(int rows, int columns, const std::string& prefix) {
        Table* table = CreateTable(doc.get(), rows, rows * columns);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                TableCell& cell = table->rows[r].firstCell[c];
                cell.flags = kCellText;
                cell.width = 1200;
                cell.flow = MakeTextFlow(doc.get(), kFlowCell, {prefix + std::to_string(r) + std::to_string(c)}, table);
            }
        return table;
    }
    // The table anchored in the main flow's second paragraph.
    void AnchorTable(Table* table) {
        auto* object = static_cast<TableObject*>(DocumentAlloc(doc.get(), sizeof(TableObject)));
        object->kind = kObjectTable;
        object->table = table;
        object->anchorFlow = doc->mainFlow;
        Paragraph* p = doc->mainFlow->firstParagraph->next;
        ASSERT_EQ(FillTableRowAnchors(p, object, table->rowCount), 1);
        p->flags |= kParaTable;
    }
    static size_t Count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(RtfObjectsTest, ATableWritesItsRowsAndCells) {
    SetFlowTexts(doc.get(), {"before", "", "after"});
    AnchorTable(MakeTable(2, 3, "r"));
    std::string body = Body();
    EXPECT_EQ(Count(body, "\\trowd"), 2u);
    EXPECT_EQ(Count(body, "\\cellx"), 6u);
    EXPECT_TRUE(Contains(body, "\\cellx1440\\cellx2880\\cellx4320")) << body;
    EXPECT_TRUE(Contains(body, "\\intbl")) << body;
    EXPECT_TRUE(Contains(body, " r00\\cell")) << body;
    EXPECT_TRUE(Contains(body, "\r\nr12\\cell\r\n\\pard\\intbl\\row")) << body;
    EXPECT_EQ(Count(body, "\\row"), 2u);
    // The paragraph after the table leaves it.
    EXPECT_TRUE(Contains(body.substr(body.rfind("\\row")), "\\pard")) << body;
}

TEST_F(RtfObjectsTest, ATableInACellStaysATable) {
    SetFlowTexts(doc.get(), {"before", "", "after"});
    Table* outer = MakeTable(1, 2, "o");
    TableCell& host = outer->rows[0].firstCell[1];
    host.flags = kCellNestedTable;
    host.nested = MakeTable(2, 2, "n");
    AnchorTable(outer);
    std::string body = Body();
    EXPECT_TRUE(Contains(body, "\\itap2")) << body;
    EXPECT_EQ(Count(body, "\\nestcell"), 4u) << body;
    EXPECT_EQ(Count(body, "\\nestrow"), 2u) << body;
    EXPECT_EQ(Count(body, "{\\*\\nesttableprops\\trowd"), 2u) << body;
    EXPECT_EQ(Count(body, "\\row"), 1u);
    // The outer cell that holds the nested table ends at the outer depth.
    EXPECT_TRUE(Contains(body, "{\\nonesttables\\par }\\pard\\intbl\\cell")) << body;
}

TEST_F(RtfObjectsTest, ARasterPictureIsWrittenWithItsData) {
    // A 2 x 1 bitmap of 24 bits: file header, info header, one padded row.
    std::string bmp = "BM";
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    bmp += u32(14 + 40 + 8) + u32(0) + u32(54);
    bmp += u32(40) + u32(2) + u32(1) + u16(1) + u16(24) + u32(0) + u32(8) + u32(2835) + u32(2835) + u32(0) + u32(0);
    bmp += std::string("\x11\x22\x33\x44\x55\x66\0\0", 8);
    folder.write("dots.bmp", bmp);
    PictureRef ref{};
    std::string path = folder.text("dots.bmp");
    std::memcpy(ref.path, path.c_str(), path.size() + 1);
    ref.kind = kPictureKindFile;
    ASSERT_EQ(LoadPictureData(nullptr, &ref), 0);
    const int32_t rect[4] = {0, 0, 1200, 600};
    PictureObject* picture = CreatePictureObject(doc.get(), &ref, rect, -1, 0, 0);
    ASSERT_NE(picture, nullptr);
    char anchor[kAnchorCodeLength];
    WriteObjectAnchor(doc.get(), 0, picture, anchor);
    SetFlowTexts(doc.get(), {"see " + std::string(anchor, sizeof anchor) + " here"});
    std::string body = Body();
    // The bitmap without its file header: the info header first, the pixels last.
    EXPECT_TRUE(Contains(body, "{\\pict\\dibitmap0\\picw2\\pich1\\picwgoal1440\\pichgoal720 2800000002000000")) << body;
    EXPECT_TRUE(Contains(body, "1122334455660000} here}")) << body;
}

}  // namespace
