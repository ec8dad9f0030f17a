/*
 * Builds small documents in memory, has WriteRtfDocument turn them into a file, and compares the
 * text of that file with the exact RTF expected. Write() returns the whole file, which the checks
 * of styles and fonts need, while Body() cuts off everything before the first \sectd so that
 * header tables cannot match by accident. Where the wording of the RTF matters less than its
 * meaning, the file is read back with ReadRtfText and the resulting paragraphs are compared.
 */
#include <cstring>

#include "base/text/strings.h"
#include "dialogs/message_boxes.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document_summary.h"
#include "document/model/inline_codes.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "fields/fields.h"
#include "objects/model/object_placement.h"
#include "tests/interchange/rtf_writer/rtf_writer_fixture.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/rtf_read.h"
#include "tests/support/write_limit.h"

namespace {

// Packs a field as it stands inside paragraph text: 0x03, the data length with its low byte first,
// the kind, the data, 0xFF, the length again and a closing 0x03. The length counts the data alone,
// so 24 bytes of data give 18 00 at both ends and a code of 32 bytes. Two bytes hold the length,
// so data must stay below 65536 bytes.
std::string FieldCode(uint8_t kind, const std::string& data) {
    std::string code = "\x03";
    code += static_cast<char>(data.size() & 0xFF);
    code += static_cast<char>(data.size() >> 8);
    code += static_cast<char>(kind);
    code += data;
    code += '\xFF';
    code += static_cast<char>(data.size() & 0xFF);
    code += static_cast<char>(data.size() >> 8);
    code += '\x03';
    return code;
}

// Works on a copy of format 0, so the default that other paragraphs use stays as it is. The result
// is the index a paragraph stores in paraFormat.
int FormatWith(Document* document, uint16_t setFlags) {
    ParaFormat format = document->paraFormats.records[0];
    format.flags |= setFlags;
    return InternParagraphFormat(document, &format, 0);
}

TEST_F(RtfWriterTest, ParagraphsEndWithParExceptTheLast) {
    SetFlowTexts(doc.get(), {"one", "two", "three"});
    std::string body = Body();
    // The space before "one" ends the last control word. After \par the line break does that, so
    // "two" and "three" follow without a space.
    EXPECT_TRUE(Contains(body, " one\\par\r\ntwo\\par\r\nthree}")) << body;
    EXPECT_EQ(body.substr(body.size() - 6), "three}");
}

TEST_F(RtfWriterTest, TextAndNamesAreEscaped) {
    StrCopy(doc->paraStyles.records[0].name, "My {Style}\\");
    AddBookmark(doc.get(), "mark}{x");
    // The length is given because a literal of zero bytes would otherwise end at the first one and
    // leave the field without data.
    std::string bookmark = FieldCode(kFieldBookmark, std::string("\0\0", 2));
    SetFlowTexts(doc.get(), {"a{b}\\c \xE4x" + bookmark});
    std::string rtf = Write();
    // The style name stands before the first \sectd, so this needs the whole file. The last
    // semicolon is not escaped, as it ends the style's entry.
    EXPECT_TRUE(Contains(rtf, " My \\{Style\\}\\\\;")) << rtf;
    EXPECT_TRUE(Contains(rtf, "a\\{b\\}\\\\c \\'e4x")) << rtf;
    EXPECT_TRUE(Contains(rtf, "{\\*\\bkmkstart mark\\}\\{x}{\\*\\bkmkend mark\\}\\{x}")) << rtf;
}

// Control bytes other than the tab and the line break are written as the blanks readers make of them.
TEST_F(RtfWriterTest, ControlBytesInTheTextAreWrittenAsBlanks) {
    // The literals are split because b, c and d are hex digits: written in one piece, "\x0Bb"
    // would be read as a single longer escape.
    SetFlowTexts(doc.get(), {"a\x0B"
                             "b\x0D"
                             "c\x1F"
                             "d\te\nf"});
    std::string rtf = Write();
    EXPECT_TRUE(Contains(rtf, "a b c d\\tab e\\line f")) << rtf;
}

// Every byte a paragraph may hold reads back as itself, control bytes as blanks.
TEST_F(RtfWriterTest, EveryTextByteReadsBack) {
    std::string text, expected;
    // Starts above the optional hyphen because the low bytes include inline codes, such as the
    // 0x03 that opens a field, and would not count as text.
    for (int c = kCodeOptionalHyphen + 1; c < 0x100; ++c) {
        text += static_cast<char>(c);
        expected += c < 0x20 && c != kCharTab && c != kCharLineBreak ? ' ' : static_cast<char>(c);
    }
    SetFlowTexts(doc.get(), {text});
    RtfReadResult read = ReadRtfText(folder, Write());
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(FlowTexts(read.document->mainFlow), std::vector<std::string>{expected});
}

TEST_F(RtfWriterTest, AFontNameCannotEndItsEntryEarly) {
    InternFontName(doc.get(), "Odd;Font}");
    std::string rtf = Write();
    // A semicolon ends an entry of the font table, so the one in the name goes out as \'3b. The
    // brace needs only a backslash, and the unescaped semicolon after it is the real end of the
    // entry.
    EXPECT_TRUE(Contains(rtf, " Odd\\'3bFont\\};}")) << rtf;
}

TEST_F(RtfWriterTest, CharacterFormattingIsWrittenByDifferenceBeforeItsText) {
    SetFlowTexts(doc.get(), {AttributeCodeText(kKindWeight, kAttrWeightBold) + "bold" +
                             AttributeCodeText(kKindWeight, kValueToBase) + "\x04plain" +
                             AttributeCodeText(kKindBackground, 3) + "marked"});
    std::string body = Body();
    // The optional hyphen stands after the change back to plain: read back, it keeps that format.
    EXPECT_TRUE(Contains(body, "\\b1 bold\\b0 \\-plain\\highlight")) << body;
    // The colour number after \highlight is left open: the two checks cover the word before it and
    // the text after it.
    EXPECT_TRUE(Contains(body, " marked}")) << body;
}

TEST_F(RtfWriterTest, ParagraphFormatsAreWrittenByDifference) {
    const int centred = FormatWith(doc.get(), 2);
    const int breakBefore = FormatWith(doc.get(), kParaPageBreak);
    SetFlowTexts(doc.get(), {"a", "b", "c", "d", "e"});
    Paragraph* p = doc->mainFlow->firstParagraph;
    // Paragraph c is centred and d has the page break, while a, b and e keep format 0. The steps
    // therefore cover no change (a to b), one property set (b to c), one exchanged for another (c
    // to d) and one taken away (d to e).
    p->next->next->paraFormat = static_cast<uint16_t>(centred);
    p->next->next->next->paraFormat = static_cast<uint16_t>(breakBefore);
    std::string body = Body();
    // Equal formats write nothing; an alignment change one word; the break
    // before a paragraph is the paragraph property (not a hard break), and
    // taking it away again needs a reset.
    EXPECT_TRUE(Contains(body, " a\\par\r\nb\\par\r\n\\qc c\\par\r\n\\pagebb\\ql d\\par\r\n\\pard")) << body;
    EXPECT_FALSE(Contains(body, "\\pagebb0"));
    // The space in the searched text keeps \pagebb, which must be there, from matching as \page.
    EXPECT_FALSE(Contains(body, "\\page ")) << body;
}

TEST_F(RtfWriterTest, PageNumbersAndIndexEntriesBecomeTheirRtfForms) {
    int subEntry = 0;
    AddIndexReference(doc.get(), 0, 0, "Main{1}", &subEntry);
    std::string entry(kIndexEntryCodeData, '\0');
    SetFlowTexts(doc.get(), {"p" + FieldCode(1, std::string(24, '\0')) + "x" + FieldCode(kFieldIndexEntry, entry)});
    std::string body = Body();
    // The index entry goes out at its place in the text, inside a \v group that keeps it hidden,
    // and its braces are escaped like those of ordinary text.
    EXPECT_TRUE(Contains(body, " p\\chpgn x{\\v {\\xe {Main\\{1\\}}}}")) << body;
}

TEST_F(RtfWriterTest, EverySectionWritesItsHeaderAndFooter) {
    SetFlowTexts(doc.get(), {"first", "second"});
    Section copy = doc->sections.records[0];
    // The copy must not carry over the page object lists of the first section, because the frames
    // of each section are added separately below.
    copy.pageObjectLists = 0;
    const int second = AddSection(doc.get(), &copy);
    ASSERT_GT(second, 0);
    doc->mainFlow->firstParagraph->next->section = static_cast<uint16_t>(second);
    const int16_t rect[4] = {0, 0, 9000, 600};
    const struct {
        int section;
        uint32_t flag;
        const char* text;
    } frames[] = {{0, kObjectHeaderFrame, "head one"},
                  {0, kObjectFooterFrame, "foot one"},
                  {second, kObjectHeaderFrame, "head two"}};
    for (const auto& f : frames) {
        TextFrameObject* frame = CreateFrameObject(doc.get(), nullptr, rect, nullptr, -1, f.flag, false, 0);
        ASSERT_NE(frame, nullptr);
        Paragraph* p = frame->flow->firstParagraph;
        // The length is set before p->text is used, and the copy takes the terminating zero along
        // with the text.
        SetParagraphTextLength(p, static_cast<uint16_t>(std::strlen(f.text)));
        std::memcpy(p->text, f.text, std::strlen(f.text) + 1);
        ASSERT_EQ(AddSectionPageObject(doc.get(), f.section, frame), 1);
    }
    std::string body = Body();
    size_t headOne = body.find("{\\header"), footOne = body.find("{\\footer"), sect = body.find("\\sect\\sectd");
    // The search begins at the section break, as one from the start would find the header of the
    // first section again.
    size_t headTwo = body.find("{\\header", sect);
    ASSERT_NE(headOne, std::string::npos) << body;
    ASSERT_NE(sect, std::string::npos) << body;
    ASSERT_NE(headTwo, std::string::npos) << body;
    // No separate check for a missing footer is needed: find then gives npos, the largest size_t,
    // and the comparison fails.
    EXPECT_LT(footOne, sect);
    EXPECT_TRUE(Contains(body.substr(headTwo), "head two\\par")) << body;
    // A header must come before the text of its own section, so "head two" has to precede the last
    // paragraph.
    EXPECT_LT(body.find("head two"), body.find(" second}"));
}

TEST_F(RtfWriterTest, BulletsUseTheSymbolFontWithoutAddingItToTheDocument) {
    NumberingFormat bullets{};
    bullets.kind = 2;
    bullets.indent = 360;
    const int numbering = InternNumbering(doc.get(), &bullets);
    ASSERT_GT(numbering, 0);
    ParaFormat format = doc->paraFormats.records[0];
    format.numbering = static_cast<int16_t>(numbering);
    const int bulleted = InternParagraphFormat(doc.get(), &format, 0);
    SetFlowTexts(doc.get(), {"item"});
    doc->mainFlow->firstParagraph->paraFormat = static_cast<uint16_t>(bulleted);
    const int32_t fonts = doc->fonts.count;
    std::string rtf = Write();
    EXPECT_EQ(doc->fonts.count, fonts);
    // The symbol font takes the first number after the document's own fonts: with fonts 0 to 2 in
    // the document it would be \f3. The font table, the label and the list properties must all use
    // that number.
    const std::string symbolFont = "{\\f" + std::to_string(fonts) + "\\fnil Wingdings;}";
    EXPECT_TRUE(Contains(rtf, symbolFont)) << rtf;
    EXPECT_TRUE(Contains(rtf, "{\\pntext\\pard\\plain\\f" + std::to_string(fonts))) << rtf;
    EXPECT_TRUE(Contains(rtf, "{\\*\\pn\\pnlvlblt\\pnf" + std::to_string(fonts))) << rtf;
    // A font left behind by the first write would raise the count and shift the number here.
    EXPECT_EQ(Write(), rtf);  // writing again changes nothing
}

// The texts of the list labels written, in order.
std::vector<std::string> Labels(const std::string& rtf) {
    std::vector<std::string> labels;
    for (size_t at = rtf.find("{\\pntext"); at != std::string::npos; at = rtf.find("{\\pntext", at + 1)) {
        // A label lies between the last space before "\tab}" and that word, so
        // "{\pntext\pard\plain\f0 3.\tab}" gives "3.". This holds only for labels without a space
        // of their own.
        const size_t end = rtf.find("\\tab}", at);
        const size_t start = rtf.rfind(' ', end);
        labels.push_back(rtf.substr(start + 1, end - start - 1));
    }
    return labels;
}

TEST_F(RtfWriterTest, ListLabelsOfATextNotLaidOutShowTheNumbersOfTheNumbering) {
    NumberingFormat numbered{};
    numbered.kind = kNumberingNumbered;
    numbered.numberStyle = 1;
    numbered.start = 3;
    StrCopy(numbered.suffix, ".");
    ParaFormat format = doc->paraFormats.records[0];
    format.numbering = static_cast<int16_t>(InternNumbering(doc.get(), &numbered));
    ASSERT_GT(format.numbering, 0);
    const auto listed = static_cast<uint16_t>(InternParagraphFormat(doc.get(), &format, 0));
    SetFlowTexts(doc.get(), {"one", "two", "three", "between", "again"});
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(doc->mainFlow);
    // Index 3, "between", keeps the default format, so five paragraphs give four labels.
    for (int i : {0, 1, 2, 4}) paragraphs[i]->paraFormat = listed;
    // A paragraph outside the list starts it again.
    EXPECT_EQ(Labels(Write()), (std::vector<std::string>{"3.", "4.", "5.", "3."}));
}

TEST_F(RtfWriterTest, AFailedWriteKeepsThePreviousFileAndEachFailureReturnsItsMessage) {
    folder.write("out.rtf", "previous");
    // 40 paragraphs of 2000 bytes make 80,000 bytes of text, far above the limit of 8192, so the
    // write cannot complete.
    std::vector<std::string> texts(40, std::string(2000, 'x'));
    SetFlowTexts(doc.get(), texts);
    int boxes = LastMessageBox()->count;
    uint32_t failureText = 0;
    {
        WriteLimit limit(8192);
        EXPECT_EQ(WriteRtfDocument(doc.get(), folder.text("out.rtf").c_str(), kRtfModeOrdinary, &failureText), 0);
    }
    EXPECT_EQ(failureText, uint32_t(kTextWriteFailed));
    EXPECT_EQ(folder.read("out.rtf"), "previous");
    // Nothing here creates the folder "none", so the file cannot even be opened, which must give a
    // different message from a write that breaks off.
    EXPECT_EQ(WriteRtfDocument(doc.get(), folder.text("none\\out.rtf").c_str(), kRtfModeOrdinary, &failureText), 0);
    EXPECT_EQ(failureText, uint32_t(kTextCannotCreateFile));
    EXPECT_EQ(LastMessageBox()->count, boxes) << "the caller shows the failure";
}

}  // namespace

TEST_F(RtfWriterTest, AFieldWithoutAnRtfWordIsWrittenAsTheTextItShows) {
    StrCopy(EnsureDocumentSummary(doc.get())->title, "Notes{1}");
    std::string data(24, '\0');  // a summary field showing the title
    SetFlowTexts(doc.get(), {"From " + FieldCode(19, data) + " today"});
    const std::string rtf = Write();
    // The title stands directly between the words around it, with no field group, and is escaped
    // as ordinary text is.
    EXPECT_NE(rtf.find("From Notes\\{1\\} today"), std::string::npos) << rtf;
}

// A file-name field goes out as a field that shows the name, with or without its folder, so that a reader
// makes the field again where one written as its text came back as that text.
TEST_F(RtfWriterTest, AFileNameFieldIsWrittenAsAFieldShowingTheName) {
    StrCopy(doc->path, "\\Docs\\Letter{1}.qwd");
    std::string name(24, '\0'), path(24, '\0');
    // The first data byte selects what the field shows: 0 the name alone, 1 the name with its
    // folder, which becomes the \p switch in the instruction.
    path[0] = 1;
    SetFlowTexts(doc.get(), {"From " + FieldCode(5, name) + FieldCode(5, path)});
    const std::string rtf = Write();
    EXPECT_NE(rtf.find("{\\*\\fldinst FILENAME}{\\fldrslt Letter\\{1\\}.qwd}}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\*\\fldinst FILENAME \\\\p}{\\fldrslt \\\\Docs\\\\Letter\\{1\\}.qwd}}"), std::string::npos)
        << rtf;
    RtfReadResult read = ReadRtfText(folder, rtf);
    ASSERT_EQ(read.result, 1);
    const Paragraph* p = read.document->mainFlow->firstParagraph;
    std::vector<int> flags;
    // Steps from unit to unit, not byte to byte, so that bytes inside a field's data are not
    // mistaken for codes.
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at))
        if (static_cast<uint8_t>(p->text[at]) == kCodeField && FieldKind(p->text + at) == 5)
            flags.push_back(FieldData(p->text + at)[0]);
    EXPECT_EQ(flags, (std::vector<int>{0, 1}));
    // The shown names must not come back as text beside the fields, or they would appear twice.
    EXPECT_EQ(VisibleText(p), "From ");
}
