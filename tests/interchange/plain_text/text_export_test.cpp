/*
 * Exports documents as text and checks the exact bytes of the file, or reads them back with
 * ImportTextFile and compares paragraphs. The fixture supplies a document and a scratch folder;
 * SetFlowTexts fills the one and Export writes to the other and returns the bytes. The tests cover
 * what is dropped or converted on the way out, the encodings in both directions, and failures,
 * which must leave the earlier file whole and come back as a message number.
 */
#include "interchange/plain_text/text_export.h"

#include <filesystem>

#include "dialogs/message_boxes.h"
#include "document/model/inline_codes.h"
#include "interchange/plain_text/text_import.h"
#include "tests/interchange/plain_text/plain_text_fixture.h"
#include "tests/support/write_limit.h"

namespace {

class TextExportTest : public PlainTextTest {
protected:
    std::string Export(TextEncoding encoding) {
        EXPECT_EQ(ExportTextFile(doc.get(), folder.text("out.txt").c_str(), encoding), 1);
        return folder.read("out.txt");
    }
};

std::string AttributeCode() {
    char code[kAttributeCodeLength];
    WriteAttributeCode(kKindWeight, 7, code);
    // Built with an explicit length, so a zero byte within the code does not cut it short.
    return std::string(code, sizeof code);
}

std::string FieldCode(const std::string& data) {
    std::string code = "\x03";
    // The length is written as one byte followed by a zero, at both ends, so the data must stay
    // below 256 bytes. Six bytes of data give a code of 4 + 6 + 4 = 14 bytes.
    code += static_cast<char>(data.size());
    code += '\0';
    code += '\x02';
    code += data;
    code += '\xFF';
    code += static_cast<char>(data.size());
    code += '\0';
    code += '\x03';
    return code;
}

TEST_F(TextExportTest, ParagraphsAreJoinedByCrLfAndCodesLeftOut) {
    // The first paragraph holds an attribute code, a field code and a single-byte code, of which
    // nothing may reach the file. The literal is split before "d" because that letter would
    // otherwise be read as part of the hex escape.
    SetFlowTexts(doc.get(), {"a" + AttributeCode() + "b" + FieldCode(std::string("12.3\0\0", 6)) +
                                 "c\x04"
                                 "d",
                             "x\xA0y\nz\tw", ""});
    // Three paragraphs give two line ends, so the empty last one shows as a closing CR LF. The
    // line feed inside the second paragraph stays alone, and 0xA0 becomes an ordinary space.
    EXPECT_EQ(Export(kTextEightBit), "abcd\r\nx y\nz\tw\r\n");
}

TEST_F(TextExportTest, EmptyDocumentGivesAnEmptyFile) { EXPECT_EQ(Export(kTextEightBit), ""); }

TEST_F(TextExportTest, DosTextConvertsTheCharactersButNotTheLineEnds) {
    SetFlowTexts(doc.get(), {"\xE4\xA0", "b"});
    EXPECT_EQ(Export(kTextDos), "\x84 \r\nb");
}

// Each form read back gives the same bytes as the file it came from.
TEST_F(TextExportTest, EveryFormRoundTrips) {
    // Strings with zero bytes are given their length, which a plain literal would lose. The first
    // UTF-16 case has 2 bytes of mark and 6 units of 2 bytes, 14 in all.
    const struct {
        const char* name;
        std::string bytes;
        int32_t type;
    } cases[] = {
        {"8-bit",
         "Stra\xDF"
         "e \x80 5\r\n\tTab\r\n\r\nlast",
         kFileTypeText},
        {"dos",
         "Stra\xE1"
         "e \x84\r\nzwei",
         kFileTypeDosText},
        {"utf-16 le",
         std::string("\xFF\xFE"
                     "a\0\xE4\0\xAC\x20\r\0\n\0b\0",
                     14),
         kFileTypeText},
        {"utf-16 be", std::string("\xFE\xFF\0a\0\xE4\x20\xAC\0\r\0\n\0b", 14), kFileTypeText},
        {"utf-16 le unmarked", std::string("a\0b\0\xE4\0\r\0\n\0c\0", 12), kFileTypeText},
        {"utf-16 be unmarked", std::string("\0a\0b\0\xE4\0\r\0\n\0c", 12), kFileTypeText},
        {"utf-8", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F\r\n\xE2\x82\xAC", kFileTypeText},
        // A line end at the end: an empty last paragraph, written back as it was.
        {"8-bit, a last empty paragraph", "a\r\n\r\n", kFileTypeText},
        {"dos, a last empty paragraph", "ab\r\n", kFileTypeDosText},
        {"utf-16 le, a last empty paragraph",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0",
                     8),
         kFileTypeText},
        {"utf-16 be unmarked, a last empty paragraph", std::string("\0a\0b\0\r\0\n", 8), kFileTypeText},
        {"utf-8, a last empty paragraph", "\xEF\xBB\xBF\xC3\xBC\r\n", kFileTypeText},
    };
    for (const auto& c : cases) {
        doc.reset(CreateDocument(nullptr, 0));
        folder.write("in.txt", c.bytes);
        TextEncoding form = kTextEightBit;
        // The import reports the form it recognised, and the export is given just that. An
        // unmarked UTF-16 file must therefore be told from a marked one, or it would come back
        // with a mark.
        ASSERT_EQ(ImportTextFile(doc.get(), folder.text("in.txt").c_str(), c.type, &form), 1) << c.name;
        EXPECT_EQ(Export(form), c.bytes) << c.name;
    }
}

// A document saved as text and opened again has the paragraphs it had, in
// every form: a last empty one, a short word and an empty document too.
TEST_F(TextExportTest, EveryDocumentReadsBackAsItWasWritten) {
    // A closing empty paragraph exists in the file only as a line end, so {"a", ""} is written as
    // "a" and CR LF. The word "ab" is two bytes long and could also be taken for one 16-bit
    // character.
    const Texts documents[] = {{"a", ""}, {"a", "", ""}, {"", ""}, {""}, {"ab"}, {"\xE4", "x"}};
    for (const TextEncoding form : {kTextEightBit, kTextDos, kTextUtf16Le, kTextUtf16Be, kTextUtf8}) {
        for (const Texts& texts : documents) {
            SCOPED_TRACE(::testing::Message() << "form " << form << ", " << texts.size() << " paragraphs");
            doc.reset(CreateDocument(nullptr, 0));
            SetFlowTexts(doc.get(), texts);
            Export(form);
            DocumentPtr back(CreateDocument(nullptr, 0));
            // DOS text has no mark to recognise it by, so the type has to be named: 0xE4 is
            // written as 0x84 and must be converted back.
            const int32_t type = form == kTextDos ? kFileTypeDosText : kFileTypeText;
            ASSERT_EQ(ImportTextFile(back.get(), folder.text("out.txt").c_str(), type, nullptr), 1);
            EXPECT_EQ(FlowTexts(back.get()), texts);
        }
    }
}

// 8-bit text whose first bytes are those of a byte-order mark goes out as
// UTF-8 with its mark: read back, it is the same text.
TEST_F(TextExportTest, TextBeginningWithTheBytesOfAMarkReadsBackWhole) {
    // In the last case the two bytes of the mark are separated by codes and meet only once those
    // are left out. The check must therefore look at the text as written, and the codes are
    // missing from what is read back.
    const struct {
        const char* name;
        Texts paragraphs;
        Texts readBack;
    } cases[] = {
        {"utf-8 mark", {"\xEF\xBB\xBFword"}, {"\xEF\xBB\xBFword"}},
        {"utf-16 le mark", {"\xFF\xFEword", "two"}, {"\xFF\xFEword", "two"}},
        {"utf-16 be mark", {"\xFE\xFF"}, {"\xFE\xFF"}},
        {"mark between codes", {AttributeCode() + "\xFF" + AttributeCode() + "\xFEx"}, {"\xFF\xFEx"}},
    };
    for (const auto& c : cases) {
        doc.reset(CreateDocument(nullptr, 0));
        SetFlowTexts(doc.get(), c.paragraphs);
        Export(kTextEightBit);
        DocumentPtr back(CreateDocument(nullptr, 0));
        ASSERT_EQ(ImportTextFile(back.get(), folder.text("out.txt").c_str(), kFileTypeText, nullptr), 1) << c.name;
        EXPECT_EQ(FlowTexts(back.get()), c.readBack) << c.name;
    }
    // Text that only resembles a mark stays 8-bit.
    doc.reset(CreateDocument(nullptr, 0));
    // The first two bytes of the UTF-8 mark without the third do not count, nor does 0xFF at the
    // start of a later paragraph.
    SetFlowTexts(doc.get(), {"\xEF\xBBx", "\xFF"});
    EXPECT_EQ(Export(kTextEightBit), "\xEF\xBBx\r\n\xFF");
}

TEST_F(TextExportTest, AFailedSaveKeepsThePreviousFile) {
    folder.write("out.txt", "previous");
    // Each paragraph fits the 16-bit length, and together they come to 180004 bytes with line
    // ends, far beyond the limit of 4096.
    SetFlowTexts(doc.get(), {std::string(60000, 'x'), std::string(60000, 'y'), std::string(60000, 'z')});
    int boxes = LastMessageBox()->count;
    uint32_t failureText = 0;
    {
        // The limit ends with this block, before the folder is examined.
        WriteLimit limit(4096);
        EXPECT_EQ(ExportTextFile(doc.get(), folder.text("out.txt").c_str(), kTextEightBit, &failureText), 0);
    }
    EXPECT_EQ(failureText, uint32_t(kTextWriteFailed));
    EXPECT_EQ(LastMessageBox()->count, boxes) << "the caller shows the failure";
    EXPECT_EQ(folder.read("out.txt"), "previous");
    // One entry means that the failed save has left no partly written file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(TextExportTest, AFileThatCannotBeCreatedReturnsItsMessage) {
    int boxes = LastMessageBox()->count;
    uint32_t failureText = 0;
    // The folder "missing" was never made, so creating the file fails before any text is written.
    // The reason comes back through failureText, and no box appears.
    EXPECT_EQ(ExportTextFile(doc.get(), folder.text("missing\\out.txt").c_str(), kTextEightBit, &failureText), 0);
    EXPECT_EQ(failureText, uint32_t(kTextCannotCreateFile));
    EXPECT_EQ(LastMessageBox()->count, boxes);
}

}  // namespace
