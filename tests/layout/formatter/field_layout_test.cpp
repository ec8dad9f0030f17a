/*
 * Paragraphs with binary field codes in their text are laid out, and the resulting line records
 * and text are checked. In normal layout a field's result is written into the data area of its own
 * code and shown by a separate record marked kLineNotText; in replacement mode layout edits the
 * paragraph's text itself and may remove the paragraph. The helpers build the codes and read the
 * shown text back through the offsets in the records, so Layout must have run before lines or Rows
 * are examined.
 */
#include "layout/formatter/field_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fields/field_names.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

// A field code of the kind whose data area holds `size` zero bytes.
std::string Field(uint8_t kind, uint16_t size) {
    // The code takes size + 8 bytes: four in front, the data, and four behind that repeat the size
    // and the code byte, so it can be recognised from either end. Field(1, 24) is 32 bytes long,
    // with its data at indexes 4 to 27. The size is stored low byte first.
    std::string code;
    code += static_cast<char>(kCodeField);
    code += static_cast<char>(size & 0xFF);
    code += static_cast<char>(size >> 8);
    code += static_cast<char>(kind);
    code += std::string(size, '\0');
    code += static_cast<char>(0xFF);
    code += static_cast<char>(size & 0xFF);
    code += static_cast<char>(size >> 8);
    code += static_cast<char>(kCodeField);
    return code;
}

std::string Attribute() {
    char code[kAttributeCodeLength];
    WriteAttributeCode(kKindItalic, 1, code);
    // The length is passed explicitly because the buffer holds just the code and no ending zero.
    return std::string(code, kAttributeCodeLength);
}

std::string RecordText(const Paragraph* p, const LineRecord& r) {
    // An open record has the marker kLineOpen in place of a length. It is read as empty here,
    // since using the marker as a count would take in text that is not the record's.
    return std::string(p->text + r.textOffset, r.textLength == kLineOpen ? 0 : r.textLength);
}

int ParagraphCount(const TextFlow* flow) {
    int n = 0;
    for (const Paragraph* p = flow->firstParagraph; p; p = p->next) ++n;
    return n;
}

class Fields : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    LayoutDocument d;
};

TEST_F(Fields, APageNumberShowsThePrintedNumberOfItsPageInARecordOfItsOwn) {
    d.Add("first");
    // The page break puts the paragraph on the second page, so the expected number differs from
    // that of the first page.
    const int broken = d.ParaFormatWith([](ParaFormat& f) { f.flags |= kParaPageBreak; });
    Paragraph* p = d.Add("Page " + Field(1, 24) + " end", broken);
    ASSERT_EQ(d.Layout(), 1);
    // LinePage counts from 0, while the printed number for the same page is 2.
    ASSERT_EQ(LinePage(p->lines[0]), 1);
    std::string shown;
    bool plainAfter = false;
    for (int i = 0; i < p->lineCount; ++i) {
        const LineRecord& r = p->lines[i];
        if (r.flags & kLineNotText) shown += RecordText(p, r);
        // The text after the field must begin a plain record of its own and not be joined to the
        // result.
        if (!(r.flags & kLineNotText) && RecordText(p, r) == " end") plainAfter = true;
    }
    EXPECT_EQ(shown, "2");
    EXPECT_TRUE(plainAfter);
    // The row is laid out anew every time: its size may change.
    bool variable = false;
    for (int i = 0; i < p->lineCount; ++i) variable |= (p->lines[i].flags & kLineVariable) != 0;
    EXPECT_TRUE(variable);
}

// The style and mode bytes of page numbers and page counts: an odd style
// writes roman numerals, mode 1 the section's number instead of the page's.
TEST_F(Fields, PageNumbersShowInTheirStyleAndMode) {
    // Styles 1 and 3 are both odd and give II. With mode 1 the same page shows 1, because the page
    // break starts no new section. Kind 14 gives the count of pages, which is also two.
    const struct {
        uint8_t kind, style, mode;
        const char* shown;
    } cases[] = {
        {1, 0, 0, "2"}, {1, 1, 0, "II"}, {1, 3, 0, "II"}, {1, 0, 1, "1"}, {1, 1, 1, "I"}, {14, 1, 0, "II"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.style) + "/" + std::to_string(c.mode));
        // Each case has a document of its own, since paragraphs left from earlier cases would move
        // the field to a later page.
        LayoutDocument doc;
        doc.Add("first");
        const int broken = doc.ParaFormatWith([](ParaFormat& f) { f.flags |= kParaPageBreak; });
        std::string field = Field(c.kind, 24);
        // The data begins after four bytes, so the style is at index 6 of the code and the mode at
        // index 7.
        field[4 + 2] = static_cast<char>(c.style);
        field[4 + 3] = static_cast<char>(c.mode);
        Paragraph* p = doc.Add(field, broken);
        ASSERT_EQ(doc.Layout(), 1);
        std::string shown;
        for (int i = 0; i < p->lineCount; ++i)
            if (p->lines[i].flags & kLineNotText) shown += RecordText(p, p->lines[i]);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(Fields, KindsWithoutAResultShowNothingAndTheRowGoesOn) {
    // Paragraphs from earlier rounds stay in the document; only the one just added is examined.
    // The kind is widened to int in the messages because a uint8_t would print as a character.
    for (const uint8_t kind : {3, 7, 15, 17, 18, 21}) {
        Paragraph* p = d.Add("a" + Field(kind, 24) + "b");
        ASSERT_EQ(d.Layout(), 1) << int{kind};
        std::string shown;
        for (int i = 0; i < p->lineCount; ++i) {
            EXPECT_FALSE(p->lines[i].flags & kLineNotText) << int{kind};
            shown += RecordText(p, p->lines[i]);
        }
        EXPECT_EQ(shown.front(), 'a');
        EXPECT_EQ(shown.back(), 'b');
        EXPECT_EQ(d.Rows(p).size(), 1u);
    }
}

TEST_F(Fields, ARowMayBreakRightAfterAFieldResult) {
    // Page numbers fill the row; each row after the first begins with the
    // result of a field (the code's ninth byte), the one before ends a result.
    std::string text;
    // Two hundred codes of 32 bytes make 6400 bytes, enough for several rows and well within the
    // 16-bit text offsets.
    for (int i = 0; i < 200; ++i) text += Field(1, 24);
    Paragraph* p = d.Add(text);
    ASSERT_EQ(d.Layout(), 1);
    const auto rows = d.Rows(p);
    ASSERT_GT(rows.size(), 1u);
    for (size_t i = 1; i < rows.size(); ++i) {
        const uint16_t at = rows[i]->textOffset;
        // This must hold before the next line reads eight bytes back, or the index would fall
        // before the text.
        ASSERT_GE(at, 8);
        EXPECT_EQ(static_cast<uint8_t>(p->text[at - 8]), kCodeField) << i;
        // Rows gives pointers into the paragraph's own array of records, so index -1 is the last
        // record of the row before. The loop starts at 1 because the first row has none.
        const LineRecord& before = rows[i][-1];
        // A result ends with a zero byte in the data area, so a zero right after the record shows
        // that it took the whole result.
        EXPECT_EQ(p->text[before.textOffset + before.textLength], 0) << i;
    }
}

TEST_F(Fields, ReplacementModeReplacesAMergeFieldAndRemovesAParagraphLeftEmpty) {
    d.doc()->fieldReplacement = 1;
    FreeFieldNameTable(d.doc());  // no record loaded: the merge fields are empty
    // The empty field goes together with the three blanks behind it, while the blank after Dear
    // stays, which leaves exactly one between the words.
    Paragraph* kept = d.Add("Dear " + Field(0, 40) + "   Smith");
    // An attribute code, blanks and a tab do not count as content, so once its field is empty this
    // whole paragraph goes.
    d.Add(Attribute() + Field(0, 40) + "  \t");
    Paragraph* after = d.Add("after");
    // The count is taken before Layout, which itself changes the list of paragraphs.
    const int before = ParagraphCount(d.doc()->mainFlow);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(std::string(kept->text, kept->length), "Dear Smith");
    EXPECT_EQ(ParagraphCount(d.doc()->mainFlow), before - 1);
    EXPECT_EQ(kept->next, after);
    EXPECT_EQ(after->previous, kept);
    // The next paragraph starts right where the kept row ends, so the removed one leaves no gap.
    EXPECT_EQ(after->lines[0].rowTop, kept->lines[0].rowTop + kept->lines[0].rowAdvance);
}

TEST_F(Fields, ReplacementModeRemovesTheOnlyTextParagraphAndLaysOutTheRest) {
    d.doc()->fieldReplacement = 1;
    FreeFieldNameTable(d.doc());  // no record loaded: the merge fields are empty
    d.Add(Field(0, 40));
    ASSERT_EQ(d.Layout(), 1);
    // The paragraph that remains is the one the flow had besides the added text; it must still get
    // its line.
    EXPECT_EQ(ParagraphCount(d.doc()->mainFlow), 1);
    EXPECT_EQ(d.doc()->mainFlow->firstParagraph->lineCount, 1);
}

}  // namespace
