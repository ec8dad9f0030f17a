// A created document, written as RTF into a scratch folder.
#pragma once
#include <cstring>

#include "document/formats/palette.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "pictures/pictures.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"
#include "tests/interchange/plain_text/plain_text_fixture.h"
#include "tests/support/test_flow.h"

class RtfWriterTest : public PlainTextTest {
protected:
    void SetUp() override {
        PlainTextTest::SetUp();
        ASSERT_EQ(LoadBuiltinPalette(), 1);
    }
    void TearDown() override { FreeBuiltinPalette(); }
    std::string Write(int32_t mode = kRtfModeOrdinary) {
        EXPECT_EQ(WriteRtfDocument(doc.get(), folder.text("out.rtf").c_str(), mode), 1);
        return folder.read("out.rtf");
    }
    // A table of rows x columns whose cells hold their names ("r0c1" for prefix "r").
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
    // A picture object 1200 x 600 of a 2 x 1 bitmap of 24 bits (file header,
    // info header, one padded row) in the scratch folder.
    PictureObject* MakeBitmapPicture() {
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
        if (LoadPictureData(nullptr, &ref) != 0) return nullptr;
        const int32_t rect[4] = {0, 0, 1200, 600};
        return CreatePictureObject(doc.get(), &ref, rect, -1, 0, 0);
    }
    // The text after the header (from the first paragraph's formatting on).
    std::string Body() {
        std::string rtf = Write();
        size_t at = rtf.find("\\sectd");
        return at == std::string::npos ? rtf : rtf.substr(at);
    }
};

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
