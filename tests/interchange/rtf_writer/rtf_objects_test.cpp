#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "document/formats/borders.h"
#include "document/model/inline_codes.h"
#include "document/objects/doc_object.h"
#include "layout/formatter/paragraph_settings.h"
#include "tables/model/table.h"
#include "tests/interchange/rtf_writer/rtf_writer_fixture.h"
#include "tests/support/rtf_read.h"
#include "tests/support/test_flow.h"

namespace {

class RtfObjectsTest : public RtfWriterTest {
protected:
    static size_t Count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // The picture in the text of a one-paragraph document.
    void AnchorInText(PictureObject* picture) {
        char anchor[kAnchorCodeLength];
        WriteObjectAnchor(doc.get(), 0, picture, anchor);
        SetFlowTexts(doc.get(), {"see " + std::string(anchor, sizeof anchor) + " here"});
    }
    // The picture of the first paragraph of the RTF text read into read; NULL when there is none.
    const PictureObject* ReadPictureBack(const std::string& rtf, RtfReadResult& read) {
        const std::vector<Paragraph*> paragraphs = ReadRtfParagraphs(folder, read, rtf);
        if (paragraphs.size() != 1u) return nullptr;
        const auto* code =
            static_cast<const char*>(std::memchr(paragraphs[0]->text, kCodeAnchor, paragraphs[0]->length));
        if (!code) return nullptr;
        DocObject* object =
            ReadObjectAnchor(read.document.get(), code, paragraphs[0]->length - (code - paragraphs[0]->text));
        return object && object->kind == kObjectPicture ? static_cast<PictureObject*>(object) : nullptr;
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
    PictureObject* picture = MakeBitmapPicture();
    ASSERT_NE(picture, nullptr);
    char anchor[kAnchorCodeLength];
    WriteObjectAnchor(doc.get(), 0, picture, anchor);
    SetFlowTexts(doc.get(), {"see " + std::string(anchor, sizeof anchor) + " here"});
    std::string body = Body();
    // The bitmap without its file header: the info header first, the pixels last.
    EXPECT_TRUE(Contains(body, "{\\pict\\dibitmap0\\picw2\\pich1\\picwgoal1440\\pichgoal720 2800000002000000")) << body;
    EXPECT_TRUE(Contains(body, "1122334455660000\r\n} here}")) << body;
}

// A bitmap whose file was cut short within its file header is written as a picture without data, at its place
// and size: its pixels began past the bytes there are.
TEST_F(RtfObjectsTest, ABitmapCutShortIsWrittenWithoutData) {
    PictureObject* picture = MakeBitmapPicture();
    ASSERT_NE(picture, nullptr);
    folder.write("dots.bmp", "BMa");
    AnchorInText(picture);
    const std::string body = Body();
    EXPECT_TRUE(Contains(body, "{\\pict\\wmetafile8\\picwgoal1440\\pichgoal720 } here}")) << body;
}

// A metafile read from RTF leaves with all its bytes and its size, save after save: its data
// starts with the header the reader put before it. Also where its goal is so small beside its own
// extent that its units per inch do not fit the header.
TEST_F(RtfObjectsTest, AMetafileKeepsItsDataWholeSaveAfterSave) {
    std::string data;
    for (int i = 1; i <= 30; ++i) data += "0123456789abcdef"[i >> 4], data += "0123456789abcdef"[i & 15];
    for (const char* words : {"\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 ",
                              "\\wmetafile8\\picw30000\\pich15000\\picwgoal288\\pichgoal144 "}) {
        std::string rtf = std::string("{\\rtf1 a{\\pict") + words + data + "}b}";
        for (int save = 0; save < 2; ++save) {
            SCOPED_TRACE(rtf);
            RtfReadResult read;
            ASSERT_NE(ReadPictureBack(rtf, read), nullptr);
            ASSERT_EQ(WriteRtfDocument(read.document.get(), folder.text("again.rtf").c_str(), kRtfModeOrdinary), 1);
            rtf = folder.read("again.rtf");
            std::string joined = rtf;
            joined.erase(std::remove_if(joined.begin(), joined.end(), [](char ch) { return ch == '\r' || ch == '\n'; }),
                         joined.end());
            EXPECT_TRUE(Contains(joined, std::string("{\\pict") + words + data + "}")) << rtf;
        }
    }
}

// A metafile whose header gives no units per inch (a reader took it without a mapping mode), or a width or
// height that comes to no twips, sizes nothing: it leaves at the size it is shown at, where a goal of nothing
// made it a picture without size, left out when read.
TEST_F(RtfObjectsTest, AMetafileWhoseHeaderSizesNothingKeepsTheSizeItIsShownAt) {
    const struct {
        uint16_t right, bottom, unitsPerInch;
        const char* words;
    } cases[] = {
        {25, 1, 0, "\\wmetafile8\\picw25\\pich1\\picwgoal1440\\pichgoal720 "},
        {25, 0, 96, "\\wmetafile8\\picw25\\pich0\\picwgoal1440\\pichgoal720 "},
        {0, 1, 96, "\\wmetafile8\\picw0\\pich1\\picwgoal1440\\pichgoal720 "},
        {25, 1, 30000, "\\wmetafile8\\picw25\\pich1\\picwgoal1440\\pichgoal720 "},
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        std::string header = std::string("\xd7\xcd\xc6\x9a", 4) + u16(0) + u16(0) + u16(0) + u16(c.right) +
                             u16(c.bottom) + u16(c.unitsPerInch);
        header += std::string(4, '\0');
        uint16_t checksum = 0;
        for (size_t i = 0; i < header.size(); i += 2)
            checksum ^=
                static_cast<uint16_t>(static_cast<uint8_t>(header[i]) | static_cast<uint8_t>(header[i + 1]) << 8);
        header += u16(checksum);
        // The metafile itself: its header of nine words and the record that ends it.
        const std::string metafile = u16(1) + u16(9) + u16(0x300) + u16(12) + u16(0) + u16(0) + u16(3) + u16(0) +
                                     u16(0) + u16(3) + u16(0) + u16(0);
        folder.write("shape.wmf", header + metafile);
        PictureRef ref{};
        const std::string path = folder.text("shape.wmf");
        std::memcpy(ref.path, path.c_str(), path.size() + 1);
        ref.kind = kPictureKindFile;
        ref.storedForm = kPicturePlaceableMetafile;
        const int32_t rect[4] = {0, 0, 1200, 600};
        PictureObject* picture = CreatePictureObject(doc.get(), &ref, rect, -1, 0, 0);
        ASSERT_NE(picture, nullptr);
        AnchorInText(picture);
        const std::string rtf = Write();
        EXPECT_TRUE(Contains(rtf, c.words)) << rtf;
        RtfReadResult read;
        const PictureObject* back = ReadPictureBack(rtf, read);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->width, 1200);
        EXPECT_EQ(back->height, 600);
    }
}

// A metafile sized by its own extent alone is read at the size the goal written for it gives: taken to
// units straight from the extent, it came back a unit larger, and a frame sized by it with it. Its scale is
// written as the reader applies it, to the goal in units: one taken from the twips shown (58 of a goal of
// 57, where the extent comes to 57.6) came back a unit larger too.
TEST_F(RtfObjectsTest, AMetafileSizedByItsExtentKeepsItsSizeSaveAfterSave) {
    for (const char* extent : {"\\picw1040\\pich10", "\\picw1234\\pich2000", "\\picw100\\pich1"}) {
        SCOPED_TRACE(extent);
        RtfReadResult first;
        const PictureObject* read =
            ReadPictureBack(std::string("{\\rtf1{\\pict\\wmetafile8") + extent + " 0100}}", first);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(WriteRtfDocument(first.document.get(), folder.text("again.rtf").c_str(), kRtfModeOrdinary), 1);
        RtfReadResult second;
        const PictureObject* back = ReadPictureBack(folder.read("again.rtf"), second);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->width, read->width);
        EXPECT_EQ(back->height, read->height);
    }
}

// A crop set on the picture (the form its sheet and the document file keep)
// leaves as RTF crops of the whole picture and comes back the same.
TEST_F(RtfObjectsTest, APicturesCropsAreWrittenAndReadBack) {
    PictureObject* picture = MakeBitmapPicture();
    ASSERT_NE(picture, nullptr);
    const int16_t crops[4] = {2500, 1000, 0, 3000};
    std::memcpy(picture->picture.cropShare, crops, sizeof crops);
    AnchorInText(picture);
    const std::string rtf = Write();
    // Where the writer breaks its lines depends on what it wrote before: a line end there is no part of the text.
    std::string oneLine = rtf;
    oneLine.erase(std::remove(oneLine.begin(), oneLine.end(), '\n'), oneLine.end());
    // Shown 1440 x 720 twips, which are 75 % and 60 % of the whole picture.
    const std::string words = "\\picwgoal1920\\pichgoal1200\\piccropl480\\piccropt120\\piccropb360";
    const size_t at = oneLine.find(words);
    ASSERT_NE(at, std::string::npos) << rtf;
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(oneLine[at + words.size()]))) << rtf;

    RtfReadResult read;
    const PictureObject* back = ReadPictureBack(rtf, read);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::vector<int16_t>(back->picture.cropShare, back->picture.cropShare + 4),
              std::vector<int16_t>(crops, crops + 4));
    EXPECT_EQ(back->width, 1200);
    EXPECT_EQ(back->height, 600);
}

// A picture's lines (the Borders sheet's four sides) leave as the picture's
// shape properties, which other word processors draw, and come back the same,
// with the picture inside them as large as it was.
TEST_F(RtfObjectsTest, APicturesLinesAreWrittenAndReadBack) {
    const Border none = {};
    const Border thin = {kBorderSingle, 0, 17, 17, 17, 5};  // red
    const Border twice = {kBorderDouble, 0, 8, 8, 8, 2};
    const struct {
        const char* what;
        Border sides[4];       // top, bottom, left, right
        const char* expected;  // in what is written, without blanks and line ends
    } cases[] = {
        {"one line all round",
         {thin, thin, thin, thin},
         "{\\pict{\\*\\picprop{\\sp{\\snfLine}{\\sv1}}{\\sp{\\snlineColor}{\\sv255}}{\\sp{\\snlineWidth}{\\sv12954}}}"
         "\\dibitmap0"},
        {"a double line all round", {twice, twice, twice, twice}, "{\\sp{\\snlineStyle}{\\sv1}}}"},
        {"sides of their own", {thin, none, twice, thin}, "{\\sp{\\snfBottomLine}{\\sv0}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.reset(CreateDocument(nullptr, 0));
        ASSERT_NE(doc, nullptr);
        PictureObject* picture = MakeBitmapPicture();
        ASSERT_NE(picture, nullptr);
        std::copy(c.sides, c.sides + 4, picture->borders);
        for (int i = 0; i < 4; ++i)
            picture->insets[i] = static_cast<int16_t>(BorderExtent(&c.sides[kSideOfMargin[i]], 0));
        AnchorInText(picture);
        const std::string rtf = Write();
        std::string squeezed = rtf;
        squeezed.erase(std::remove_if(squeezed.begin(), squeezed.end(), [](char ch) { return std::isspace(ch); }),
                       squeezed.end());
        EXPECT_TRUE(Contains(squeezed, c.expected)) << rtf;

        RtfReadResult read;
        const PictureObject* back = ReadPictureBack(rtf, read);
        ASSERT_NE(back, nullptr);
        for (int side = 0; side < 4; ++side) {
            SCOPED_TRACE(side);
            EXPECT_EQ(MatchBorders(&back->borders[side], &c.sides[side]), 1);
            EXPECT_EQ(back->borders[side].colour, c.sides[side].kind ? c.sides[side].colour : 0);
            EXPECT_EQ(back->insets[side], picture->insets[side]);
        }
        EXPECT_EQ(back->width, picture->width);
        EXPECT_EQ(back->height, picture->height);
        // What is read back is written the same.
        EXPECT_EQ(WriteRtfDocument(read.document.get(), folder.text("again.rtf").c_str(), kRtfModeOrdinary), 1);
        EXPECT_EQ(folder.read("again.rtf"), rtf);
    }
}

// Double lines and the fills of cells come back as they were drawn. A cell
// filled wholly with a colour is written as the cell's colour alone (which
// other word processors show in that colour); a tint keeps its percent.
TEST_F(RtfObjectsTest, DoubleCellLinesAndCellFillsComeBack) {
    SetFlowTexts(doc.get(), {"before", "", "after"});
    Table* table = MakeTable(1, 3, "c");
    CellBorders drawn[3];
    for (CellBorders& b : drawn) {
        InitCellBorders(&b);
        InitShading(&b.shading);
    }
    drawn[0].sides[0] = Border{kBorderDouble, 0, 20, 20, 20, 0};
    drawn[1].shading.pattern = 1;
    drawn[1].shading.foreground = 3;
    drawn[2].shading.pattern = 1;
    drawn[2].shading.percent = 20;
    for (int c = 0; c < 3; ++c) {
        const int index = InternCellBorders(doc.get(), &drawn[c]);
        ASSERT_GT(index, 0);
        table->rows[0].firstCell[c].borders = static_cast<int16_t>(index);
    }
    AnchorTable(table);
    const std::string rtf = Body();
    EXPECT_TRUE(Contains(rtf, "\\clbrdrt\\brdrdb\\brdrw24")) << rtf;
    EXPECT_FALSE(Contains(rtf, "\\clshdng10000")) << rtf;
    EXPECT_TRUE(Contains(rtf, "\\clshdng2000")) << rtf;

    RtfReadResult read = ReadRtfText(folder, Write());
    ASSERT_EQ(read.result, 1);
    const Paragraph* p = read.document->mainFlow->firstParagraph;
    while (p && !(p->flags & kParaTable)) p = p->next;
    ASSERT_NE(p, nullptr);
    const DocObject* object = ReadObjectAnchor(read.document.get(), p->text, p->length);
    ASSERT_TRUE(object && object->kind == kObjectTable);
    const TableRow& row = static_cast<const TableObject*>(object)->table->rows[0];
    ASSERT_EQ(row.cellCount, 3);
    for (int c = 0; c < 3; ++c) {
        const CellBorders& back = read.document->cellBorders.records[row.firstCell[c].borders];
        EXPECT_EQ(back.sides[0].kind, drawn[c].sides[0].kind) << c;
        EXPECT_EQ(back.shading.pattern, drawn[c].shading.pattern) << c;
        if (drawn[c].shading.pattern == 0) continue;
        EXPECT_EQ(back.shading.percent, drawn[c].shading.percent) << c;
        EXPECT_EQ(back.shading.foreground, drawn[c].shading.foreground) << c;
    }
}

// A cell whose text has no paragraph before its closing mark is still ended, at its depth: without its end
// the cells after it would move one to the left when read.
TEST_F(RtfObjectsTest, ACellWithoutParagraphsIsStillEnded) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "nested" : "outermost");
        SetFlowTexts(doc.get(), {"before", "", "after"});
        Table* table = MakeTable(1, 3, "c");
        TextFlow* emptied = table->rows[0].firstCell[1].flow;
        Paragraph* gone = emptied->firstParagraph;
        emptied->firstParagraph = gone->next;
        emptied->firstParagraph->previous = nullptr;
        gone->next = nullptr;
        FreeParagraph(doc.get(), gone, 0);
        if (nested) {
            Table* outer = MakeTable(1, 1, "o");
            TableCell& host = outer->rows[0].firstCell[0];
            host.flags = kCellNestedTable;
            host.nested = table;
            table = outer;
        }
        AnchorTable(table);
        const std::string body = Body();
        const size_t ends = nested ? Count(body, "\\nestcell") : Count(body, "\\cell") - Count(body, "\\cellx");
        EXPECT_EQ(ends, 3u) << body;
        EXPECT_TRUE(Contains(body, nested ? "c02\\nestcell" : "c02\\cell")) << body;
    }
}

}  // namespace
