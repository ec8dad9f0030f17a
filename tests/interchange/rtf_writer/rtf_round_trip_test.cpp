// Documents built through the model, written as RTF and read back.
#include <algorithm>
#include <cstring>

#include "base/system/program_folders.h"
#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/inline_codes.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "fields/fields.h"
#include "language/language_table.h"
#include "layout/formatter/text_wrap.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "tables/interface/table_insertion.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"
#include "tests/interchange/rtf_writer/rtf_writer_fixture.h"
#include "tests/support/cell_tables.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/rtf_read.h"
#include "tests/support/test_flow.h"

namespace {

// Builds the bytes of a bookmark code as they stand in paragraph text: an opening 0x03, the
// payload length 2 in two bytes low first, the field kind, the bookmark's index low byte first,
// then 0xFF, the length again and a closing 0x03. Index 258 would be stored as 02 01, and the
// whole code is ten bytes long. The document must be the one whose text receives the code, because
// the index refers to its bookmark table.
std::string Bookmark(Document* document, const char* name) {
    const int index = AddBookmark(document, name);
    std::string code = "\x03\x02";
    // Zero bytes are appended one by one, since appending a string literal stops at its first zero
    // and would shorten the code.
    code += '\0';
    code += static_cast<char>(kFieldBookmark);
    code += static_cast<char>(index);
    code += static_cast<char>(index >> 8);
    code += "\xFF\x02";
    code += '\0';
    code += '\x03';
    return code;
}

// Replaces the text of the frame's first paragraph; further paragraphs stay as they are. The
// length goes through uint16_t, so the text has to stay below 65536 bytes.
void SetFrameText(TextFrameObject* frame, const std::string& text) {
    Paragraph* p = frame->flow->firstParagraph;
    // The length is set before p->text is used, so that the copy goes into a buffer already sized
    // for the new text. The final zero lies one byte past the counted length.
    SetParagraphTextLength(p, static_cast<uint16_t>(text.size()));
    std::memcpy(p->text, text.data(), text.size());
    p->text[text.size()] = 0;
}

class RtfRoundTripTest : public RtfWriterTest {
protected:
    // Writes the fixture's doc and reads the result into a second document held by the returned
    // value. The fixture's doc is not replaced, so a test can go on comparing with the objects it
    // built.
    RtfReadResult WriteAndRead() { return ReadRtfText(folder, Write()); }
};

TEST_F(RtfRoundTripTest, TextFormatsAndBookmarksComeBack) {
    ParaFormat centred = doc->paraFormats.records[0];
    // The old alignment bits are cleared before 2 is put in, otherwise an alignment already in
    // record 0 would mix with it. The first paragraph keeps alignment 0 and serves as the contrast
    // below.
    centred.flags = static_cast<uint16_t>((centred.flags & ~kParaAlignMask) | 2 | kParaKeepWithNext);
    centred.leftIndent = 600;
    // Paragraphs refer to formats by index, so the changed copy is entered in the document's table
    // and the paragraph is given the number that comes back.
    const int centredIndex = InternParagraphFormat(doc.get(), &centred, 0);
    // The first text holds the characters RTF uses for itself, braces and backslash, and one byte
    // above 0x7F. The third holds a line break inside a paragraph, which RTF would ignore if it
    // were written raw. The hex escape ends at the "s" of "slash", as that is no hex digit.
    SetFlowTexts(doc.get(), {"Plain {braces} and \\ back\xE4slash",
                             "x" + AttributeCodeText(kKindWeight, kAttrWeightBold) + "bold" +
                                 AttributeCodeText(kKindItalic, 1) + "both" + Bookmark(doc.get(), "Here{1}"),
                             "tab\there\nline"});
    // The format is assigned after SetFlowTexts, because the paragraphs it is set on come from
    // that call.
    doc->mainFlow->firstParagraph->next->next->paraFormat = static_cast<uint16_t>(centredIndex);
    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    // The texts are compared without their inline codes: the weight, italic and bookmark codes of
    // the second paragraph leave just "xboldboth".
    EXPECT_EQ(FlowTexts(back->mainFlow),
              (std::vector<std::string>{"Plain {braces} and \\ back\xE4slash", "xboldboth", "tab\there\nline"}));
    std::vector<Paragraph*> paragraphs = FlowParagraphs(back->mainFlow);
    ASSERT_EQ(paragraphs.size(), 3u);
    const ParaFormat& third = FormatOf(back, paragraphs[2]);
    EXPECT_EQ(third.flags & kParaAlignMask, 2);
    EXPECT_TRUE(third.flags & kParaKeepWithNext);
    EXPECT_EQ(third.leftIndent, 600);
    EXPECT_EQ(FormatOf(back, paragraphs[0]).flags & kParaAlignMask, 0);
    const auto codes = AttributeCodes(paragraphs[1]);
    // The bold code may stand anywhere among the codes; the test does not fix their number or
    // order.
    EXPECT_NE(std::find(codes.begin(), codes.end(), std::make_pair(int(kKindWeight), int(kAttrWeightBold))),
              codes.end());
    ASSERT_GE(back->bookmarks.count, 1);
    bool found = false;
    // The whole bookmark table is searched, so the bookmark may come back under another index. Its
    // name holds braces, which would open and close a group if they reached the file unescaped.
    for (int i = 0; i < back->bookmarks.count; ++i) found |= StrCmp(back->bookmarks.records[i].name, "Here{1}") == 0;
    EXPECT_TRUE(found);
}

TEST_F(RtfRoundTripTest, PageBreaksAndLineSpacingComeBackAsTheyWere) {
    SetFlowTexts(doc.get(), {"one", "two", "three"});
    Paragraph* second = doc->mainFlow->firstParagraph->next;
    // The break is set on the second paragraph and the spacing on the third, so that a property
    // which spreads to a neighbour shows up in the checks below.
    second->flags |= kParaPageBreakBefore;
    ParaFormat spaced = doc->paraFormats.records[0];
    spaced.lineSpacing = 150;
    second->next->paraFormat = static_cast<uint16_t>(InternParagraphFormat(doc.get(), &spaced, 0));

    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(back->mainFlow);
    EXPECT_EQ(FlowTexts(back->mainFlow), (std::vector<std::string>{"one", "two", "three"}));
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_FALSE(paragraphs[0]->flags & kParaPageBreakBefore);
    EXPECT_TRUE(paragraphs[1]->flags & kParaPageBreakBefore);
    // The paragraph before the spaced one must still have 100; a spacing written too early would
    // turn it into 150.
    EXPECT_EQ(FormatOf(back, paragraphs[1]).lineSpacing, 100);
    EXPECT_EQ(FormatOf(back, paragraphs[2]).lineSpacing, 150);
}

TEST_F(RtfRoundTripTest, TablesSectionsAndHeadersComeBack) {
    SetFlowTexts(doc.get(), {"before", "", "after"});
    Table* table = CreateTable(doc.get(), 2, 4);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            // Cells are reached through their row's firstCell, so the column number counts from
            // the start of that row and not from the start of the table.
            TableCell& cell = table->rows[r].firstCell[c];
            cell.flags = kCellText;
            cell.width = 2400;
            // The text carries its own row and column, "cell 01" for row 0 and column 1, so that
            // exchanged cells are noticed and not just missing ones.
            cell.flow = MakeTextFlow(doc.get(), kFlowCell, {"cell " + std::to_string(r) + std::to_string(c)}, table);
        }
    auto* object = static_cast<TableObject*>(DocumentAlloc(doc.get(), sizeof(TableObject)));
    object->kind = kObjectTable;
    object->table = table;
    object->anchorFlow = doc->mainFlow;
    Paragraph* anchor = doc->mainFlow->firstParagraph->next;
    // The empty second paragraph becomes the table's place in the text. It gets the anchors for
    // two rows here and the table flag next; the reading side looks for both, the flag first and
    // then the object behind the anchor.
    ASSERT_EQ(FillTableRowAnchors(anchor, object, 2), 1);
    anchor->flags |= kParaTable;

    Section copy = doc->sections.records[0];
    // The copied section must not keep the first one's list of page objects. With the same value
    // in both, the header added below would not belong to the second section alone.
    copy.pageObjectLists = 0;
    copy.margins[0] = 2400;
    const int second = AddSection(doc.get(), &copy);
    // The new section begins at the paragraph after the table, so the table itself still belongs
    // to the first section.
    anchor->next->section = static_cast<uint16_t>(second);
    const int16_t rect[4] = {0, 0, 9000, 600};
    // The header is created without a page, with -1 where the frame placed on a page in a later
    // test passes 0. AddSectionPageObject then ties it to the second section.
    TextFrameObject* header = CreateFrameObject(doc.get(), nullptr, rect, nullptr, -1, kObjectHeaderFrame, false, 0);
    ASSERT_NE(header, nullptr);
    SetFrameText(header, "Second header");
    ASSERT_EQ(AddSectionPageObject(doc.get(), second, header), 1);

    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    std::vector<Paragraph*> paragraphs = FlowParagraphs(back->mainFlow);
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "before");
    ASSERT_TRUE(paragraphs[1]->flags & kParaTable);
    // The anchor stands at the very start of the table's paragraph, so the whole text and its
    // whole length are handed over.
    DocObject* readObject = ReadObjectAnchor(back, paragraphs[1]->text, paragraphs[1]->length);
    ASSERT_NE(readObject, nullptr);
    ASSERT_EQ(readObject->kind, kObjectTable);
    const Table* readTable = static_cast<TableObject*>(readObject)->table;
    ASSERT_EQ(readTable->rowCount, 2);
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(readTable->rows[r].cellCount, 2);
        for (int c = 0; c < 2; ++c) {
            const TableCell& cell = readTable->rows[r].firstCell[c];
            ASSERT_NE(cell.flow, nullptr);
            EXPECT_EQ(FlowTexts(cell.flow), std::vector<std::string>{"cell " + std::to_string(r) + std::to_string(c)});
            EXPECT_EQ(cell.width, 2400);
        }
    }
    EXPECT_EQ(VisibleText(paragraphs[2]), "after");
    // The section is looked up through the paragraph that uses it, so the test does not depend on
    // the number the reader gives it.
    const Section& readSecond = back->sections.records[paragraphs[2]->section];
    EXPECT_EQ(readSecond.margins[0], 2400);
    TextFrameObject* readHeader = FindSectionHeaderFooter(back, paragraphs[2]->section, kObjectHeaderFrame);
    ASSERT_NE(readHeader, nullptr);
    EXPECT_EQ(FlowTexts(readHeader->flow), std::vector<std::string>{"Second header"});
}

// A table at the limits comes back whole as one table: 900 rows of three
// cells (2700) and 1000 rows of two.
TEST_F(RtfRoundTripTest, TablesAtTheLimitsComeBackAsOneTable) {
    const struct { int rows, columns; } cases[] = {{900, 3}, {1000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows of " << c.columns);
        // Each size starts from a fresh document, so that nothing of the 900 rows is left when the
        // 1000 rows are built.
        doc.reset(CreateDocument(nullptr, 0));
        SetFlowTexts(doc.get(), {"before", "", "after"});
        Table* table = MakeTable(c.rows, c.columns, "r");
        ASSERT_NE(table, nullptr);
        // The table needs a paragraph to stand in, so SetFlowTexts has to come first. It is
        // expected back in the empty one between "before" and "after".
        AnchorTable(table);
        RtfReadResult read = WriteAndRead();
        ASSERT_EQ(read.result, 1);
        std::vector<Paragraph*> paragraphs = FlowParagraphs(read.document->mainFlow);
        // Three paragraphs mean one table: if the reader had split it, there would be more
        // paragraphs between the two texts.
        ASSERT_EQ(paragraphs.size(), 3u);
        DocObject* object = ReadObjectAnchor(read.document.get(), paragraphs[1]->text, paragraphs[1]->length);
        ASSERT_NE(object, nullptr);
        const Table* back = static_cast<TableObject*>(object)->table;
        ASSERT_EQ(back->rowCount, c.rows);
        ASSERT_EQ(back->cellCount, c.rows * c.columns);
        const int last = c.rows - 1, column = c.columns - 1;
        // The last cell is the one lost first if rows are dropped at the end. For 900 rows of
        // three its text is "r8992", from row 899 and column 2; for 1000 rows of two it is
        // "r9991".
        EXPECT_EQ(FlowTexts(back->rows[last].firstCell[column].flow),
                  std::vector<std::string>{"r" + std::to_string(last) + std::to_string(column)});
        EXPECT_EQ(VisibleText(paragraphs[2]), "after");
    }
}

// The padding above and below a cell's text was read and not written: each
// save and reopen left the cells only their lines' widths.
TEST_F(RtfRoundTripTest, CellPaddingAboveAndBelowComesBackBesideTheLines) {
    // Lengths in RTF are twentieths of a point and become units of which 1200 make an inch, so
    // five sixths of the number is left. The first cell has border lines and padding on both
    // sides, the second 24 below, which gives 20, and the third nothing. The padding above is
    // given by \\clpadl: 72 becomes 60.
    const char* rtf =
        "{\\rtf1\\trowd\\clbrdrt\\brdrs\\brdrw15\\clbrdrb\\brdrdb\\brdrw30\\clpadl72\\clpadb144\\cellx3000"
        "\\clpadb24\\cellx6000\\cellx9000\\pard\\intbl a\\cell b\\cell c\\cell\\row\\pard after\\par}";
    // Collects the margins above and below for the cells in the first row of the first table in
    // the text. Without a table the result is empty, which the size check after the first reading
    // turns into a failure. The pairs are copies and outlive the document.
    auto margins = [](Document* d) {
        std::vector<std::pair<int, int>> out;
        for (const Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next) {
            if (!(p->flags & kParaTable)) continue;
            const DocObject* object = ReadObjectAnchor(d, p->text, p->length);
            if (!object || object->kind != kObjectTable) continue;
            const Table* table = static_cast<const TableObject*>(object)->table;
            for (int c = 0; c < table->rows[0].cellCount; ++c)
                out.emplace_back(table->rows[0].firstCell[c].margins[1], table->rows[0].firstCell[c].margins[3]);
            break;
        }
        return out;
    };
    RtfReadResult first = ReadRtfText(folder, rtf);
    ASSERT_EQ(first.result, 1);
    const std::vector<std::pair<int, int>> read = margins(first.document.get());
    ASSERT_EQ(read.size(), 3u);
    // The first cell's borders take room of their own beside the padding, so the margins must
    // exceed 60 and 120. Were they equal, the line widths would have been lost; were they smaller,
    // the padding.
    EXPECT_GT(read[0].first, 60);
    EXPECT_GT(read[0].second, 120);
    EXPECT_EQ(read[1], std::make_pair(0, 20));
    EXPECT_EQ(read[2], std::make_pair(0, 0));
    // The document just read becomes the fixture's doc, because Write takes its text from there.
    // The margins were taken out before this, so they can still be compared.
    doc = std::move(first.document);
    const std::string written = Write();
    RtfReadResult second = ReadRtfText(folder, written);
    ASSERT_EQ(second.result, 1);
    EXPECT_EQ(margins(second.document.get()), read);
    doc = std::move(second.document);
    // Writing what was read back must give the same bytes, so further saves cannot add to the
    // padding or take from it.
    EXPECT_EQ(Write(), written);
}

// The words written after the list's sorted part (nested tables, highlighting,
// bitmaps in hex) are read back as what they were written for.
TEST_F(RtfRoundTripTest, NestedTablesHighlightingAndBitmapsComeBack) {
    PictureObject* picture = MakeBitmapPicture();
    ASSERT_NE(picture, nullptr);
    char anchor[kAnchorCodeLength];
    // The anchor is a run of kAnchorCodeLength raw bytes without a closing zero. It is therefore
    // put into the text below with its explicit size and not as a C string.
    WriteObjectAnchor(doc.get(), 0, picture, anchor);
    const int marker = 5;  // a palette colour, as background index + 1
    SetFlowTexts(doc.get(), {"see " + std::string(anchor, sizeof anchor) + " and " +
                                 AttributeCodeText(kKindBackground, marker + 1) + "marked" +
                                 AttributeCodeText(kKindBackground, 0) + " text",
                             "", "after"});
    Table* outer = MakeTable(1, 2, "o");
    TableCell& host = outer->rows[0].firstCell[1];
    // A cell holds either a text flow or a nested table. The flow that MakeTable gave this cell is
    // taken away before the inner table is put in its place.
    host.flags = kCellNestedTable;
    host.flow = nullptr;
    host.nested = MakeTable(2, 2, "n");
    AnchorTable(outer);

    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    std::vector<Paragraph*> paragraphs = FlowParagraphs(back->mainFlow);
    ASSERT_EQ(paragraphs.size(), 3u);

    // The anchor is no visible text, so the two spaces that stood around the picture come back
    // next to each other.
    EXPECT_EQ(VisibleText(paragraphs[0]), "see  and marked text");
    const auto codes = AttributeCodes(paragraphs[0]);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].first, kKindBackground);
    ASSERT_GT(codes[0].second, 0);
    // The colours are compared and not their numbers, since the reader may choose another palette
    // entry with the same colour. The code holds the index plus one, as 0 ends the highlighting.
    EXPECT_EQ(GetPaletteColor(nullptr, codes[0].second - 1), GetPaletteColor(nullptr, marker));
    EXPECT_EQ(codes[1], std::make_pair(int(kKindBackground), 0));
    // The search stops at the first zero byte. It finds the anchor because nothing but the plain
    // text "see " stands before it.
    const char* at = std::strchr(paragraphs[0]->text, kCodeAnchor);
    ASSERT_NE(at, nullptr);
    // The length passed on is what remains from the anchor to the end of the paragraph, not the
    // length of the whole text.
    DocObject* readPicture = ReadObjectAnchor(back, at, paragraphs[0]->length - (at - paragraphs[0]->text));
    ASSERT_NE(readPicture, nullptr);
    ASSERT_EQ(readPicture->kind, kObjectPicture);
    const PictureRef& ref = static_cast<PictureObject*>(readPicture)->picture;
    EXPECT_EQ(ref.pixelWidth, 2);
    EXPECT_EQ(ref.pixelHeight, 1);
    EXPECT_EQ(readPicture->width, 1200);
    EXPECT_EQ(readPicture->height, 600);

    DocObject* readObject = ReadObjectAnchor(back, paragraphs[1]->text, paragraphs[1]->length);
    ASSERT_NE(readObject, nullptr);
    ASSERT_EQ(readObject->kind, kObjectTable);
    const Table* readOuter = static_cast<TableObject*>(readObject)->table;
    ASSERT_EQ(readOuter->rowCount, 1);
    ASSERT_EQ(readOuter->rows[0].cellCount, 2);
    // The cell holding a table holds it alone: its text is the table and nothing beside it.
    EXPECT_EQ(CellTexts(back, readOuter), "[o00|{[n00|n01][n10|n11]}]");
    const Table* readNested = CellTable(back, readOuter->rows[0].firstCell[1]);
    ASSERT_NE(readNested, nullptr);
    for (int r = 0; r < readNested->rowCount; ++r)
        for (int c = 0; c < readNested->rows[r].cellCount; ++c) EXPECT_EQ(readNested->rows[r].firstCell[c].width, 1200);
    EXPECT_EQ(VisibleText(paragraphs[2]), "after");
}

TEST_F(RtfRoundTripTest, FormFieldsTitlePagesAndNoteSettingsComeBack) {
    // Makes a form field in the document and returns its anchor bytes, ready to be joined into a
    // paragraph's text. The entries are strings laid end to end, each with its closing zero. The
    // size counts those zeros, and a check box uses the same block for its label with a count of
    // 0.
    auto formField = [&](uint8_t kind, int32_t value, const char* name, const std::string& entries, int32_t count) {
        auto* field = static_cast<FormFieldObject*>(DocumentAlloc(doc.get(), sizeof(FormFieldObject)));
        field->kind = kind;
        field->width = field->height = 300;
        field->orderNumber = -1;
        field->flags = kObjectInline;
        field->value = value;
        StrCopy(field->name, name);
        // The entries lie in a block of their own from the document, so the field does not point
        // into the caller's temporary string.
        field->entries = static_cast<char*>(DocumentAlloc(doc.get(), static_cast<uint32_t>(entries.size())));
        std::memcpy(field->entries, entries.data(), entries.size());
        field->entriesSize = static_cast<int32_t>(entries.size());
        field->entryCount = count;
        // EXPECT is used because the lambda returns a string, and ASSERT can only leave functions
        // that return nothing.
        EXPECT_TRUE(AddObject(doc.get(), field, kAddObjectBulk));
        char anchor[kAnchorCodeLength];
        WriteObjectAnchor(doc.get(), 0, field, anchor);
        return std::string(anchor, sizeof anchor);
    };
    SetFlowTexts(doc.get(),
                 {"box " + formField(kObjectCheckBox, 1, "Agree", std::string("I agree\0", 8), 0) + " list " +
                  formField(kObjectDropDown, 1, "Pick", std::string("Eins\0Zwei\0Drei\0", 15), 3)});
    doc->sections.records[0].headerlessPages = 1;
    doc->hasNotes = 1;
    doc->notePlacement = 2;
    doc->noteRestartNumbering = 1;
    doc->noteFirstNumber = 3;

    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    std::vector<Paragraph*> paragraphs = FlowParagraphs(back->mainFlow);
    ASSERT_EQ(paragraphs.size(), 1u);
    // The check box's label follows it as text; the fields' shown results are not text.
    EXPECT_EQ(VisibleText(paragraphs[0]), "box  I agree list ");
    std::vector<FormFieldObject*> fields;
    const Paragraph* p = paragraphs[0];
    // The text is walked unit by unit and not byte by byte, because a byte inside another code's
    // data could have the same value as kCodeAnchor.
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at))
        if (p->text[at] == kCodeAnchor)
            fields.push_back(static_cast<FormFieldObject*>(ReadObjectAnchor(back, p->text + at, p->length - at)));
    ASSERT_EQ(fields.size(), 2u);
    ASSERT_NE(fields[0], nullptr);
    EXPECT_EQ(fields[0]->kind, kObjectCheckBox);
    EXPECT_EQ(fields[0]->value, 1);
    EXPECT_STREQ(fields[0]->name, "Agree");
    ASSERT_NE(fields[1], nullptr);
    EXPECT_EQ(fields[1]->kind, kObjectDropDown);
    EXPECT_EQ(fields[1]->value, 1);
    EXPECT_STREQ(fields[1]->name, "Pick");
    ASSERT_EQ(fields[1]->entryCount, 3);
    // The block is compared by its stored size; a comparison of C strings would stop after "Eins"
    // and miss the two other entries.
    EXPECT_EQ(std::string(fields[1]->entries, static_cast<size_t>(fields[1]->entriesSize)),
              std::string("Eins\0Zwei\0Drei\0", 15));

    EXPECT_EQ(back->sections.records[paragraphs[0]->section].headerlessPages, 1);
    EXPECT_EQ(back->notePlacement, 2);
    EXPECT_EQ(back->noteRestartNumbering, 1);
    EXPECT_EQ(back->noteFirstNumber, 3);
}

}  // namespace

namespace {

// A language table of German (language 1) and English (language 2).
std::string LanguageTable() {
    // The file is a head of 16 + 100 * 88 = 8816 bytes followed by records of 950 bytes. With two
    // records it is 10716 bytes long.
    std::string file(16 + 100 * 88, '\0');
    // Stores a number in two bytes, low byte first, over bytes that must already exist: 0x0409
    // becomes 09 04.
    auto put16 = [](std::string& s, size_t at, uint16_t v) {
        s[at] = char(v);
        s[at + 1] = char(v >> 8);
    };
    put16(file, 0, 0x564D);
    put16(file, 2, 0xFF00);
    put16(file, 6, 21);
    put16(file, 12, 2);
    // The order of the records decides the language numbers used in the test: the first becomes
    // language 1, the second language 2. Each record has its identifier at byte 40.
    for (uint16_t id : {0x0407, 0x0409}) {
        std::string record(950, '\0');
        put16(record, 40, id);
        file += record;
    }
    return file;
}

}  // namespace

TEST_F(RtfRoundTripTest, LanguagesOfParagraphsComeBackByTheirIdentifiers) {
    folder.write("language.inf", LanguageTable());
    // The table is looked for in the program folder, so that folder is pointed at the test's own
    // before loading. The backslash is needed because the file name is put directly behind it.
    StrCopy(TheProgramFolders()->programFolder, (folder.text() + "\\").c_str());
    ASSERT_EQ(LoadLanguageTable(), 1);
    SetFlowTexts(doc.get(), {"English", "Unchecked", "Default"});
    // One paragraph for each way a language can be given: a number from the table, no proofing at
    // all, and 0 for the default.
    const uint8_t languages[] = {2, kNoProofingLanguage, 0};
    std::vector<Paragraph*> written = FlowParagraphs(doc->mainFlow);
    for (int i = 0; i < 3; ++i) {
        CharFormat base = doc->charFormats.records[0];
        base.language = languages[i];
        ParaFormat format = doc->paraFormats.records[0];
        // The language belongs to the character format, which the paragraph format refers to by
        // index. So the character format has to be entered first, and the paragraph format that
        // names it second.
        format.charFormat = static_cast<int16_t>(InternCharFormat(doc.get(), &base, -1));
        written[i]->paraFormat = static_cast<uint16_t>(InternParagraphFormat(doc.get(), &format, 0));
    }
    const std::string rtf = Write();
    // 1033 is 0x0409, the identifier in the second record. 1024 is the number RTF uses for text
    // without proofing.
    EXPECT_NE(rtf.find("\\lang1033"), std::string::npos);
    EXPECT_NE(rtf.find("\\lang1024"), std::string::npos);
    RtfReadResult read = ReadRtfText(folder, rtf);
    // The table is still needed during reading, to turn identifiers back into language numbers. It
    // is freed before the first ASSERT that follows, so a failed reading does not leave it loaded.
    FreeLanguageTable();
    ASSERT_EQ(read.result, 1);
    std::vector<Paragraph*> paragraphs = FlowParagraphs(read.document->mainFlow);
    ASSERT_EQ(paragraphs.size(), 3u);
    // RTF has no word for "the default language": it is named, and reads back as that language.
    const uint8_t expected[] = {2, kNoProofingLanguage, 1};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(BaseCharFormatOf(read.document.get(), paragraphs[i]).language, expected[i]);
}

TEST_F(RtfRoundTripTest, FramesPlacedOnPagesComeBackAsPositionedText) {
    SetFlowTexts(doc.get(), {"Body text"});
    const int16_t rect[4] = {2400, 3600, 7200, 4800};
    TextFrameObject* frame = CreateFrameObject(doc.get(), nullptr, rect, nullptr, 0, 0, false, 0);
    ASSERT_NE(frame, nullptr);
    SetFrameText(frame, "Framed words");

    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    // The frame's words must not appear in the main text as well; they belong to the frame alone.
    EXPECT_EQ(FlowTexts(back->mainFlow), std::vector<std::string>{"Body text"});
    const TextFrameObject* readFrame = nullptr;
    for (int i = 0; i < back->objectCount; ++i) {
        DocObject* object = back->objectList[i];
        // Headers and footers are text frames too, told apart by their flags, so they are passed
        // over when looking for the placed frame.
        if (object->kind == kObjectTextFrame && !(object->flags & (kObjectHeaderFrame | kObjectFooterFrame)))
            readFrame = static_cast<TextFrameObject*>(object);
    }
    ASSERT_NE(readFrame, nullptr);
    EXPECT_EQ(FlowTexts(readFrame->flow), std::vector<std::string>{"Framed words"});
    // The position is compared with the frame in the document that was written, which still exists
    // beside the one read back.
    EXPECT_EQ(readFrame->x, frame->x);
    EXPECT_EQ(readFrame->y, frame->y);
    EXPECT_EQ(readFrame->width, frame->width);
}

TEST_F(RtfRoundTripTest, PicturesPlacedOnPagesKeepHowTextFlowsAroundThem) {
    SetFlowTexts(doc.get(), {"Body text"});
    for (uint32_t wrap : {kWrapAboveAndBelow, kWrapAround}) {
        PictureObject* picture = MakeBitmapPicture();
        ASSERT_NE(picture, nullptr);
        picture->flags = (picture->flags & ~kObjectWrapMask) | wrap;
        // The height on the page is derived from the wrap value, so the two pictures stand at
        // different places and can be told apart after reading.
        picture->y = static_cast<int32_t>(2400 * wrap);
        ASSERT_EQ(LinkObjectToPage(doc.get(), picture, nullptr, 0, 0), 1);
    }
    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    // Each comes back in a frame of its own where it was.
    std::vector<std::pair<int32_t, uint32_t>> wraps;
    for (int i = 0; i < back->objectCount; ++i) {
        const DocObject* o = back->objectList[i];
        if (o->kind == kObjectTextFrame) wraps.emplace_back(o->y, o->flags & kObjectWrapMask);
    }
    // Sorting by y makes the test independent of the order in the object list. It puts the smaller
    // wrap value first, the same order in which the two were placed.
    std::sort(wraps.begin(), wraps.end());
    ASSERT_EQ(wraps.size(), 2u);
    EXPECT_EQ(wraps[0].second, kWrapAboveAndBelow);
    EXPECT_EQ(wraps[1].second, kWrapAround);
}

TEST_F(RtfRoundTripTest, EveryIndexRegionIsWrittenAsAnIndexField) {
    constexpr uint16_t kIndexResult = 0x0100;
    SetFlowTexts(doc.get(), {"one", "Apple 1", "between", "Pear 2", "end"});
    std::vector<Paragraph*> written = FlowParagraphs(doc->mainFlow);
    // The marked paragraphs are separated by an unmarked one, so they form two regions. A writer
    // that joined them, or wrote just the first, would fail the count below.
    written[1]->flags |= kIndexResult;
    written[3]->flags |= kIndexResult;
    const std::string rtf = Write();
    size_t fields = 0;
    // Counts the word in the written file; none of the document's own texts contains it in
    // capitals, so a hit can only come from a field.
    for (size_t at = rtf.find("INDEX"); at != std::string::npos; at = rtf.find("INDEX", at + 1)) ++fields;
    EXPECT_EQ(fields, 2u);
    RtfReadResult read = ReadRtfText(folder, rtf);
    ASSERT_EQ(read.result, 1);
    std::vector<Paragraph*> paragraphs = FlowParagraphs(read.document->mainFlow);
    ASSERT_EQ(paragraphs.size(), 5u);
    // The mark must return on the second and fourth paragraphs and on no others. The index is
    // printed to show which one failed.
    for (int i = 0; i < 5; ++i) EXPECT_EQ((paragraphs[i]->flags & kIndexResult) != 0, i == 1 || i == 3) << i;
}

// What a read file holds of its tables, its first section and its runs: written
// and read again, it is the same.
struct ReadShape {
    std::vector<int32_t> tableIndents;            // left indent of each table's paragraph
    std::vector<std::vector<int16_t>> minimums;   // each table's rows' minimum heights
    std::vector<std::vector<uint16_t>> rowFlags;  // each table's rows' exact, header and unbroken flags
    uint32_t firstSectionStart = 0;
    std::vector<std::pair<int, int>> codes;  // attribute codes of the text paragraphs
    // The weight bits of each text paragraph's base format, kept apart from the codes so that bold
    // moving from a run into the paragraph's format is noticed.
    std::vector<uint16_t> baseWeights;

    // Copies plain values out of the document and keeps no pointers into it, so a shape stays
    // usable after its document has been moved or freed.
    explicit ReadShape(Document* d) {
        for (Paragraph* p : FlowParagraphs(d->mainFlow)) {
            if (!(p->flags & kParaTable)) {
                const auto own = AttributeCodes(p);
                codes.insert(codes.end(), own.begin(), own.end());
                baseWeights.push_back(BaseCharFormatOf(d, p).attributes & kAttrWeight);
                continue;
            }
            const DocObject* object = ReadObjectAnchor(d, p->text, p->length);
            // A paragraph marked as a table without a readable table behind it adds nothing. The
            // lists then come out shorter, and the comparison with the expected ones fails.
            if (!object || object->kind != kObjectTable) continue;
            const Table* table = static_cast<const TableObject*>(object)->table;
            tableIndents.push_back(FormatOf(d, p).leftIndent);
            // A new inner list is started for each table, so that place n in all three lists
            // speaks of the same table.
            minimums.emplace_back();
            rowFlags.emplace_back();
            for (int r = 0; r < table->rowCount; ++r) {
                minimums.back().push_back(table->rows[r].minHeight);
                rowFlags.back().push_back(table->rows[r].flags & (kRowExactHeight | kRowHeader | kRowNoBreak));
            }
        }
        firstSectionStart = d->sections.records[0].flags & kSectionStartMask;
    }
};

TEST_F(RtfRoundTripTest, TableRowsFramesSectionStartsAndWeightsComeBackAsRead) {
    const struct {
        const char* name;
        const char* rtf;
        // Five sixths of the \\trleft value: 720 gives 600 and 360 gives 300. A table without the
        // word gets 0, even after text indented by \\li1200. The frame at 720 gives 600 less the
        // 120 taken off.
        std::vector<int32_t> indents;
        // Row heights by the same rule: 600 gives 500, and -900 gives 750, its sign meaning an
        // exact height. Rows without a height of their own come out as 300, while \\trrh1200 gives
        // 1000 and the frame's \\absh1440 gives 1200.
        std::vector<std::vector<int16_t>> minimums;
        // \\trhdr makes a header row, a negative \\trrh an exact one and \\trkeep an unbroken one.
        // Rows without these words must have none of the flags.
        std::vector<std::vector<uint16_t>> rowFlags;
    } cases[] = {
        {"rows of their own heights: a header row of a least height, an exact row kept whole",
         "{\\rtf1 before\\par\\trowd\\trhdr\\trleft720\\trrh600\\cellx2880\\cellx5760\\pard\\intbl a\\cell b\\cell\\row"
         "\\trowd\\trleft720\\trrh-900\\trkeep\\cellx2880\\cellx5760\\pard\\intbl c\\cell d\\cell\\row"
         "\\pard after\\par}",
         {600},
         {{500, 750}},
         {{kRowHeader, kRowExactHeight | kRowNoBreak}}},
        {"a table after text of another indent, then a second table",
         "{\\rtf1\\li2400 text\\par\\pard\\trowd\\trleft360\\cellx2000\\intbl a\\cell\\row"
         "\\trowd\\trleft360\\cellx2000\\intbl b\\cell\\row\\pard\\li1200 between\\par\\pard"
         "\\trowd\\trrh1200\\cellx2000\\intbl c\\cell\\row\\pard after\\par}",
         {300, 0},
         {{300, 300}, {1000}},
         {{0, 0}, {0}}},
        {"a frame relative to its paragraph: a table of one cell at the frame's place and height",
         "{\\rtf1 before\\par\\pard\\pvpara\\posx720\\absw2880\\absh1440 inside\\par more\\par\\pard after\\par}",
         {600 - 120},
         {{1200}},
         {{0}}},
        {"a peer's first section going on without a break, and runs set back from bold",
         "{\\rtf1\\sectd\\sbknone a\\b0 b\\b c\\b0 d\\par}",
         {},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ways of reading, with laidOut off and on, have to give the same shape.
        for (bool laidOut : {false, true}) {
            RtfReadResult first = ReadRtfText(folder, c.rtf, 0, laidOut);
            ASSERT_EQ(first.result, 1);
            const ReadShape read(first.document.get());
            EXPECT_EQ(read.tableIndents, c.indents);
            EXPECT_EQ(read.minimums, c.minimums);
            EXPECT_EQ(read.rowFlags, c.rowFlags);
            // This holds for the file with \\sbknone too: a first section has nothing before it to
            // go on from.
            EXPECT_EQ(read.firstSectionStart, 2u);  // the next page
            // Bold in the runs has to appear as codes; the paragraph's base weight stays normal,
            // or the text after \\b0 could not be told from the rest.
            for (uint16_t weight : read.baseWeights) EXPECT_EQ(weight, kAttrWeightNormal);
            for (const auto& code : read.codes)
                EXPECT_TRUE(code.first != kKindWeight || code.second == 4 || code.second == 7) << code.second;

            // Moving the document into doc lets Write produce the file for the second reading. The
            // shape taken before does not depend on it.
            doc = std::move(first.document);
            RtfReadResult second = ReadRtfText(folder, Write(), 0, laidOut);
            ASSERT_EQ(second.result, 1);
            const ReadShape back(second.document.get());
            EXPECT_EQ(back.tableIndents, read.tableIndents);
            EXPECT_EQ(back.minimums, read.minimums);
            EXPECT_EQ(back.rowFlags, read.rowFlags);
            EXPECT_EQ(back.firstSectionStart, read.firstSectionStart);
            EXPECT_EQ(back.codes, read.codes);
            EXPECT_EQ(back.baseWeights, read.baseWeights);
        }
    }
}

TEST_F(RtfRoundTripTest, WhatFollowsANoteWithAMarkOfSeveralCharactersComesBack) {
    // Readers skip the plain group after such a note (here the empty one); an index entry is written in one.
    const char* rtf = "{\\rtf1 Text{ab{\\footnote\\pard{ab} Own.}{}}{\\xe here} end\\par}";
    RtfReadResult first = ReadRtfText(folder, rtf);
    ASSERT_EQ(first.result, 1);
    // The document is written straight from the reading and not through the fixture's doc. Two
    // passes are made, so that an entry which survives the first writing but is put where readers
    // skip it is missing from the third file.
    ASSERT_EQ(WriteRtfDocument(first.document.get(), folder.text("again.rtf").c_str(), kRtfModeOrdinary), 1);
    RtfReadResult again = ReadRtfText(folder, folder.read("again.rtf"));
    ASSERT_EQ(again.result, 1);
    ASSERT_EQ(WriteRtfDocument(again.document.get(), folder.text("third.rtf").c_str(), kRtfModeOrdinary), 1);
    EXPECT_TRUE(Contains(folder.read("third.rtf"), "\\xe")) << "the entry's code stays in the text";
}

namespace {

// Makes an object with the given corners and margins, enters it in the document's list and then
// links it to the first page. The template type must fit the kind, as nothing checks the cast.
// Callers fill in line, border or table details afterwards.
template <typename Kind>
Kind* DrawnOnFirstPage(Document* d, ObjectKind kind, const int16_t rect[4], int16_t margin) {
    auto* object = static_cast<Kind*>(DocumentAlloc(d, sizeof(Kind)));
    InitObjectGeometry(kind, object, rect, 0, margin, nullptr);
    object->orderNumber = -1;
    // EXPECT and not ASSERT, since the function returns a pointer and ASSERT could not leave it.
    EXPECT_EQ(AddObject(d, object, kAddObjectNormal), 1);
    EXPECT_EQ(LinkObjectToPage(d, object, nullptr, 0, 0), 1);
    return object;
}

// Gathers the first page's own objects of one kind, in the order of the page's list. Members of a
// group are not found, because they hang on the group and not on the page. The document must
// already have a page.
template <typename Kind>
std::vector<const Kind*> OfKind(const Document* d, ObjectKind kind) {
    std::vector<const Kind*> found;
    for (DocObject* o = d->pages[0].objects; o; o = o->next)
        if (o->kind == kind) found.push_back(static_cast<const Kind*>(o));
    return found;
}

// An embedded object of another program in the text comes back with its
// data byte for byte and its size; its place in the text stays.
TEST_F(RtfRoundTripTest, AnEmbeddedObjectComesBackWithItsDataAndSize) {
    auto* ole = static_cast<OleObject*>(DocumentAlloc(doc.get(), sizeof(OleObject)));
    ASSERT_NE(ole, nullptr);
    // The object is cleared first, so that the fields not set below hold zeros and not whatever
    // the memory contained.
    std::memset(static_cast<void*>(ole), 0, sizeof(OleObject));
    ole->kind = kObjectOle;
    ole->flags = kObjectInline;
    ole->orderNumber = -1;
    ole->width = 2400;
    ole->height = 1200;
    // Every byte value, and more than a line of hex.
    const uint32_t size = 600;
    ole->data = static_cast<uint8_t*>(MemAlloc(size));
    ASSERT_NE(ole->data, nullptr);
    // Steps of 7 reach each of the 256 byte values, because 7 and 256 have no common factor; index
    // 37 gives 259 and so wraps to 3. With 600 bytes the pattern runs through more than twice.
    for (uint32_t i = 0; i < size; ++i) ole->data[i] = static_cast<uint8_t>(i * 7);
    ole->dataSize = size;
    ASSERT_EQ(AddObject(doc.get(), ole, kAddObjectBulk), 1);
    char anchor[kAnchorCodeLength];
    WriteObjectAnchor(doc.get(), 0, ole, anchor);
    SetFlowTexts(doc.get(), {"before " + std::string(anchor, sizeof anchor) + " after"});

    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    std::vector<Paragraph*> paragraphs = FlowParagraphs(back->mainFlow);
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "before  after");
    const char* at = std::strchr(paragraphs[0]->text, kCodeAnchor);
    ASSERT_NE(at, nullptr);
    // "before " is seven characters long, so the object has kept its place if the anchor stands at
    // offset 7.
    EXPECT_EQ(at - paragraphs[0]->text, 7);
    DocObject* object = ReadObjectAnchor(back, at, paragraphs[0]->length - (at - paragraphs[0]->text));
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->kind, kObjectOle);
    const auto* readOle = static_cast<const OleObject*>(object);
    EXPECT_TRUE(readOle->flags & kObjectInline);
    EXPECT_EQ(readOle->width, 2400);
    EXPECT_EQ(readOle->height, 1200);
    ASSERT_EQ(readOle->dataSize, size);
    EXPECT_EQ(std::memcmp(readOle->data, ole->data, size), 0);
}

}  // namespace

TEST_F(RtfRoundTripTest, LinesRectanglesAndEllipsesComeBackAsDrawnShapes) {
    SetFlowTexts(doc.get(), {"Text beside the shapes"});
    Document* d = doc.get();
    const int16_t box[4] = {1200, 2400, 3600, 3000};
    auto* backwards = DrawnOnFirstPage<LineObject>(d, kObjectLine, box, 0);
    backwards->lineWidth = 25;  // odd: the halves before and after the end points differ
    backwards->colour = 4;
    // The line is drawn from its lower right end to its upper left one. That sets both direction
    // flags, which are checked after reading.
    const int32_t dragged[4] = {3600, 3000, 1200, 2400};
    // Called after the width is set, as the object's rectangle depends on the line's width as well
    // as on its end points.
    NormaliseLineObject(backwards, dragged);
    const int16_t second[4] = {1200, 3600, 4800, 4800};
    auto* rectangle = DrawnOnFirstPage<ShapeObject>(d, kObjectRectangle, second, 120);
    rectangle->outline.kind = kBorderSingle;
    rectangle->outline.width = 36;
    rectangle->outline.colour = 2;
    rectangle->fill.pattern = 1;
    rectangle->fill.percent = 100;
    rectangle->fill.foreground = 6;
    rectangle->cornerWidth = rectangle->cornerHeight = 300;
    const int16_t third[4] = {6000, 1200, 7200, 2400};
    // The ellipse gets neither outline nor fill, to show that a shape without them does not come
    // back with some default.
    auto* ellipse = DrawnOnFirstPage<ShapeObject>(d, kObjectEllipse, third, 60);

    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    ASSERT_NE(back->pages, nullptr);
    const auto lines = OfKind<LineObject>(back, kObjectLine);
    ASSERT_EQ(lines.size(), 1u);
    const LineObject* l = lines[0];
    // Place and size are compared as one list, so a failure prints all four numbers together.
    EXPECT_EQ(std::vector<int32_t>({l->x, l->y, l->width, l->height}),
              std::vector<int32_t>({backwards->x, backwards->y, backwards->width, backwards->height}));
    EXPECT_EQ(l->flags & (kLineMirrored | kLineFlipped), kLineMirrored | kLineFlipped);
    EXPECT_EQ(l->lineWidth, 25);
    EXPECT_EQ(lines[0]->colour, 4);
    const auto rectangles = OfKind<ShapeObject>(back, kObjectRectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    const ShapeObject* r = rectangles[0];
    EXPECT_EQ(std::vector<int32_t>({r->x, r->y, r->width, r->height}),
              std::vector<int32_t>({rectangle->x, rectangle->y, rectangle->width, rectangle->height}));
    EXPECT_EQ(std::vector<int16_t>(r->margins, r->margins + 4), std::vector<int16_t>(4, 120));
    EXPECT_EQ(r->outline.kind, kBorderSingle);
    EXPECT_EQ(r->outline.width, 36);
    EXPECT_EQ(r->outline.colour, 2);
    EXPECT_EQ(r->fill.pattern, 1);
    EXPECT_EQ(r->fill.percent, 100);
    EXPECT_EQ(r->fill.foreground, 6);
    EXPECT_EQ(r->cornerWidth, 300);
    const auto ellipses = OfKind<ShapeObject>(back, kObjectEllipse);
    ASSERT_EQ(ellipses.size(), 1u);
    const ShapeObject* e = ellipses[0];
    EXPECT_EQ(std::vector<int32_t>({e->x, e->y, e->width, e->height}),
              std::vector<int32_t>({ellipse->x, ellipse->y, ellipse->width, ellipse->height}));
    EXPECT_EQ(std::vector<int16_t>(e->margins, e->margins + 4), std::vector<int16_t>(4, 60));
    EXPECT_EQ(e->outline.kind, kBorderNone) << "no outline, no fill";
    EXPECT_EQ(e->fill.pattern, 0);
    // They stand in front of each other as they did.
    std::vector<int> kinds;
    for (DocObject* o = back->pages[0].objects; o; o = o->next) kinds.push_back(o->kind);
    // The page's list starts with the object linked last, so the kinds appear in the reverse of
    // the order in which they were drawn.
    EXPECT_EQ(kinds, (std::vector<int>{kObjectEllipse, kObjectRectangle, kObjectLine}));
}

TEST_F(RtfRoundTripTest, APictureKeptInsideTheDocumentAndPlacedOnAPageIsWritten) {
    SetFlowTexts(doc.get(), {"Body text"});
    PictureObject* picture = MakeBitmapPicture();
    ASSERT_NE(picture, nullptr);
    // The flag shares its bit with a frame's footer mark.
    picture->flags |= kPictureEmbedded;
    ASSERT_EQ(LinkObjectToPage(doc.get(), picture, nullptr, 0, 0), 1);
    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    // Pictures are counted over the whole object list and not over the page, because a placed
    // picture comes back inside a frame.
    int pictures = 0;
    for (int i = 0; i < read.document->objectCount; ++i)
        pictures += read.document->objectList[i]->kind == kObjectPicture ? 1 : 0;
    EXPECT_EQ(pictures, 1);
}

TEST_F(RtfRoundTripTest, AGroupOfShapesComesBackWithItsMembers) {
    SetFlowTexts(doc.get(), {"Text beside the group"});
    Document* d = doc.get();
    const int16_t box[4] = {1200, 1200, 6000, 4800};
    auto* group = DrawnOnFirstPage<GroupObject>(d, kObjectGroup, box, 120);
    group->referenceX = 1200;
    group->referenceY = 1200;
    auto* line = static_cast<LineObject*>(DocumentAlloc(d, sizeof(LineObject)));
    line->kind = kObjectLine;
    line->lineWidth = 12;
    // From the upper right to the lower left, so the line is reversed in one direction only and
    // the two flags must not be mistaken for each other.
    const int32_t dragged[4] = {6000, 1200, 1200, 4800};
    NormaliseLineObject(line, dragged);
    auto* ellipse = static_cast<ShapeObject*>(DocumentAlloc(d, sizeof(ShapeObject)));
    const int16_t oval[4] = {2400, 2400, 3600, 3600};
    InitObjectGeometry(kObjectEllipse, ellipse, oval, 0, 60, nullptr);
    // The members are entered in the document's object list but not linked to the page; they are
    // reached through the group alone.
    for (DocObject* member : {static_cast<DocObject*>(line), static_cast<DocObject*>(ellipse)}) {
        member->orderNumber = -1;
        member->page = 0;
        ASSERT_EQ(AddObject(d, member, kAddObjectNormal), 1);
    }
    // The group points to its first member and the members are chained by next, while previous
    // leads each of them back to the group. memberCount has to agree with the length of that
    // chain.
    group->firstMember = line;
    line->previous = group;
    line->next = ellipse;
    ellipse->previous = group;
    group->memberCount = 2;

    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    const auto groups = OfKind<GroupObject>(back, kObjectGroup);
    ASSERT_EQ(groups.size(), 1u);
    const GroupObject* g = groups[0];
    EXPECT_EQ(std::vector<int32_t>({g->x, g->y, g->width, g->height}),
              std::vector<int32_t>({group->x, group->y, group->width, group->height}));
    ASSERT_EQ(g->memberCount, 2);
    const DocObject* first = g->firstMember;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->kind, kObjectLine);
    EXPECT_EQ(first->previous, g);
    EXPECT_EQ(first->page, 0);
    int32_t points[4];
    LineObjectEndpoints(static_cast<const LineObject*>(first), points);
    // Comparing the end points in their original order checks the direction as well as the place;
    // the rectangle alone would look the same for the other diagonal.
    EXPECT_EQ(std::vector<int32_t>(points, points + 4), std::vector<int32_t>(dragged, dragged + 4));
    const DocObject* second = first->next;
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->kind, kObjectEllipse);
    EXPECT_EQ(std::vector<int32_t>({second->x, second->y, second->width, second->height}),
              std::vector<int32_t>({ellipse->x, ellipse->y, ellipse->width, ellipse->height}));
    EXPECT_TRUE(OfKind<LineObject>(back, kObjectLine).empty()) << "members hang in their group, not on the page";
}

TEST_F(RtfRoundTripTest, FormulaFieldsComeBackWithTheirFormulas) {
    std::string data(494, '\0');
    data[2] = static_cast<char>(240);
    // The formula contains quotes, braces and a backslash, which have to be escaped in the file
    // and restored on reading.
    const std::string formula = "X=IF(1;\"a{b}\";\"c\\d\")";
    // As many bytes are replaced as are put in, so the data stays 494 bytes long and the zeros
    // behind the formula end it.
    data.replace(34, formula.size(), formula);
    // The length 494 is 0x01EE, so the low byte is 0xEE and the high byte 1. Both stand at the
    // front and again at the end of the code.
    const auto size = static_cast<char>(data.size() & 0xFF), high = static_cast<char>(data.size() >> 8);
    const std::string code = std::string{'\x03', size, high, 8} + data + std::string{'\xFF', size, high, '\x03'};
    SetFlowTexts(doc.get(), {"before " + code + " after"});
    RtfReadResult read = WriteAndRead();
    ASSERT_EQ(read.result, 1);
    const Paragraph* p = FlowParagraphs(read.document->mainFlow).at(0);
    // The string is built with the paragraph's length, because the field's data is full of zeros
    // that would otherwise cut it short.
    const std::string text(p->text, p->length);
    const size_t at = text.find('\x03');
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(FieldKind(text.data() + at), 8);
    EXPECT_STREQ(FieldData(text.data() + at) + 34, formula.c_str());
    EXPECT_EQ(text.substr(0, at), "before ");
}

// A table drawn on a page is written as rows whose paragraphs carry the page position;
// read back it stands on its page again instead of in the text.
TEST_F(RtfRoundTripTest, ATableDrawnOnAPageComesBackOnItsPage) {
    SetFlowTexts(doc.get(), {"Text beside the table", "more text"});
    Document* d = doc.get();
    Table* table = MakeTable(2, 2, "p");
    ASSERT_NE(table, nullptr);
    for (int r = 0; r < 2; ++r) table->rows[r].minHeight = kNewTableRowHeight;
    const int16_t box[4] = {2400, 3000, 4800, 3720};
    auto* object = DrawnOnFirstPage<TableObject>(d, kObjectTable, box, 120);
    object->table = table;
    // The table and its object refer to each other. Both links are set before the object is fitted
    // to the table's size.
    table->ownerKind = kTableOwnedByObject;
    table->owner = object;
    ASSERT_EQ(FitTableObject(d, object, 0), 1);
    // Place and column widths are noted after fitting, since that step may change what was asked
    // for in the box.
    const std::vector<int32_t> place = {object->x, object->y, object->width, object->height};
    const int16_t widths[2] = {table->rows[0].firstCell[0].width, table->rows[0].firstCell[1].width};

    const std::string written = Write();
    RtfReadResult read = ReadRtfText(folder, written);
    ASSERT_EQ(read.result, 1);
    Document* back = read.document.get();
    // The table's rows are written as paragraphs in the text, so the reader must take them out
    // again; one left behind would show as a flagged paragraph here.
    for (const Paragraph* p = back->mainFlow->firstParagraph; p; p = p->next)
        EXPECT_FALSE(p->flags & kParaTable) << "no table in the text: " << written;
    EXPECT_EQ(FlowTexts(back->mainFlow), (std::vector<std::string>{"Text beside the table", "more text"}));
    ASSERT_NE(back->pages, nullptr);
    const auto tables = OfKind<TableObject>(back, kObjectTable);
    ASSERT_EQ(tables.size(), 1u) << written;
    const TableObject* t = tables[0];
    // On a page the object is neither inline nor tied to a flow, unlike a table that stands in the
    // text.
    EXPECT_FALSE(t->flags & kObjectInline);
    EXPECT_EQ(t->anchorFlow, nullptr);
    EXPECT_EQ(t->page, 0);
    EXPECT_EQ(std::vector<int16_t>(t->margins, t->margins + 4), std::vector<int16_t>(4, 120));
    EXPECT_EQ(std::vector<int32_t>({t->x, t->y, t->width, t->height}), place);
    const Table* readTable = t->table;
    ASSERT_NE(readTable, nullptr);
    ASSERT_EQ(readTable->rowCount, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const TableCell& cell = readTable->rows[r].firstCell[c];
            ASSERT_NE(cell.flow, nullptr);
            EXPECT_EQ(FlowTexts(cell.flow), std::vector<std::string>{"p" + std::to_string(r) + std::to_string(c)});
            EXPECT_EQ(cell.width, widths[c]);
        }
}

// The break before a table that moves to a page goes on to the text after it.
TEST_F(RtfRoundTripTest, TheBreakBeforeATableOnAPageStaysWithTheText) {
    // Each case is a break written before the table and the flag it should leave on the text that
    // follows.
    const struct {
        const char* words;
        uint16_t flag;
    } cases[] = {{"\\page", kParaPageBreakBefore}, {"\\sect\\sectd\\margl2400", kParaSectionStart}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // The break comes directly before the table's first row. Once the table has moved to its
        // page, no paragraph of its own is left in the text to carry the break, so "two" must take
        // it over.
        const std::string rtf = std::string("{\\rtf1 one\\par") + c.words +
                                "\\trowd\\cellx2880\\pard\\intbl\\absw3120\\absh-720\\phpg\\pvpg\\posx1440"
                                "\\posy1440 cell\\cell\\pard\\intbl\\row\\pard two\\par}";
        RtfReadResult read = ReadRtfText(folder, rtf);
        ASSERT_EQ(read.result, 1);
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(read.document->mainFlow);
        ASSERT_EQ(FlowTexts(read.document->mainFlow), (std::vector<std::string>{"one", "two"}));
        EXPECT_TRUE(paragraphs[1]->flags & c.flag);
        int onPages = 0;
        for (int i = 0; i < read.document->objectCount; ++i) {
            const DocObject* o = read.document->objectList[i];
            // Only tables that are not inline count, so one that stayed in the text would leave
            // the number at 0.
            onPages += o->kind == kObjectTable && !(o->flags & kObjectInline) ? 1 : 0;
        }
        EXPECT_EQ(onPages, 1);
    }
}
