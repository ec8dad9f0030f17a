// Fields inserted at the cursor carry exactly the data their kind fixes, and
// flag the document as their kind asks.
#include "fields/kinds/field_insertion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "fields/dialogs/date_pictures.h"
#include "fields/dialogs/date_time_dialog.h"
#include "fields/dialogs/field_categories.h"
#include "fields/kinds/field_kinds.h"
#include "fields/merge_database.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

// Gives each test a laid-out paragraph "ab" with the cursor between the two letters. A test
// inserts something there and reads it back with Inserted, which also resets the cursor for the
// next insertion.
class FieldInsertion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ReserveEmergencyMemory(0);
        // The reference context outlives a single test, so it is created only when none is there
        // yet.
        if (!ReferenceContext()) {
            ASSERT_EQ(CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight), 1);
        }
        paragraph_ = d_.Add("ab");
        // The layout runs before the view is created and the cursor is set in the laid-out
        // paragraph.
        ASSERT_EQ(d_.Layout(), 1);
        view_ = CreateView(nullptr, d_.doc());
        ASSERT_NE(view_, nullptr);
        TextPosition at{};
        at.paragraph = paragraph_;
        at.ordinal = paragraph_->ordinal;
        at.offset = 1;
        SetSelection(d_.doc()->mainFlow, view_, &at, &at);
    }
    // The undo history is cleared while the view is still linked; the document goes later, with
    // d_.
    void TearDown() override {
        ClearDocumentUndo(d_.doc());
        UnlinkView(view_);
    }

    // The field code inserted last, after the a; the cursor goes back before it.
    std::string Inserted() {
        // Works on a copy of the text, so the result stays valid when a later insertion changes
        // the paragraph. The letters at both ends prove that the insertion went between them and
        // overwrote neither.
        const std::string text(paragraph_->text, paragraph_->length);
        EXPECT_EQ(text.front(), 'a');
        EXPECT_EQ(text.back(), 'b');
        // Format codes may stand around the field: the cursor's format is not the text's.
        size_t from = 1;
        while (from < text.size() && static_cast<uint8_t>(text[from]) == kCodeAttribute) from += kAttributeCodeLength;
        // Measures the field as one unit, which leaves out the b, earlier fields and format codes
        // behind it.
        const size_t length = InlineUnitLength(text.data() + from, text.size() - from);
        TextPosition at{};
        at.paragraph = paragraph_;
        at.ordinal = paragraph_->ordinal;
        // Back at offset 1, the next insertion lands in front of the earlier fields. That is why
        // the search above can start right after the a and still meet the newest field first.
        at.offset = 1;
        SetSelection(d_.doc()->mainFlow, view_, &at, &at);
        return text.substr(from, length);
    }

    LayoutDocument d_;
    // Points into the document's flow. An undo puts a copy in the paragraph's place, so after one
    // the paragraph has to be fetched from the flow again.
    Paragraph* paragraph_ = nullptr;
    DocumentView* view_ = nullptr;
};

// Compares the whole data area of each field, not just the bytes that carry a parameter. A stray
// byte left in the unused rest would fail the test as surely as a wrong parameter.
TEST_F(FieldInsertion, EachKindWritesItsLayoutAndFlags) {
    Document* doc = d_.doc();
    const struct {
        const char* name;
        std::function<int()> insert;
        uint8_t kind;
        int length;
        // The strings are built with explicit lengths because some contain zero bytes, at which a
        // plain literal would be cut. In the formula row, 4 bytes and 30 zeros put the text "1+2"
        // at offset 34.
        std::string namedBytes;  // the first data bytes; every later one is 0
        uint16_t flags;
    } cases[] = {
        {"page number", [&] { return InsertPageNumberField(view_, 1, 1); }, 1, 24, std::string("\xFF\xFF\x01\x01", 4),
         0},
        {"page count", [&] { return InsertPageCountField(view_, 0, 1); }, 14, 24, std::string("\xFF\xFF\x01", 3), 0},
        {"numbering", [&] { return InsertNumberingField(view_, 1); }, 4, 64, std::string("\x01", 1), 0},
        {"file name", [&] { return InsertFileNameField(doc, view_, 1); }, 5, 258, std::string("\x01", 1), 0x10},
        {"user data", [&] { return InsertUserDataField(doc, view_, 23); }, 6, 258, std::string("\x17", 1), 0x10},
        {"record", [&] { return InsertRecordNumberField(view_, 2); }, 13, 258, std::string("\x02", 1), 0},
        {"summary", [&] { return InsertSummaryField(doc, view_, 4); }, 19, 258, std::string("\x04", 1), 0x10},
        {"name part", [&] { return InsertNamePartField(doc, view_, 2); }, 20, 258, std::string("\x02", 1), 0x10},
        {"formula", [&] { return InsertFormulaField(doc, view_, 2, 1, 1, "1+2"); }, 8, 494,
         std::string("\x01\x00\x02\x01", 4) + std::string(30, '\0') + "1+2", 0x40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Insertions only need to add flags, so the word is emptied first; otherwise the flags of
        // the previous case would show up in this one.
        doc->flags = 0;
        ASSERT_EQ(c.insert(), 1);
        const std::string code = Inserted();
        // The overhead is what surrounds the data in the paragraph, so a page number takes 24 +
        // kFieldOverhead bytes of text.
        ASSERT_EQ(code.size(), static_cast<size_t>(c.length + kFieldOverhead));
        EXPECT_EQ(FieldKind(code.data()), c.kind);
        EXPECT_EQ(FieldDataLength(code.data()), c.length);
        std::string expected = c.namedBytes + std::string(c.length - c.namedBytes.size(), '\0');
        EXPECT_EQ(code.substr(4, c.length), expected);
        EXPECT_EQ(doc->flags, c.flags);
    }
    EXPECT_NE(doc->summary, nullptr);
}

// The picture has a variable length and pushes the result behind it, so the offset stored in the
// field must follow from the picture: 10 fixed bytes, 10 characters of "dd.MM.yyyy" and a
// terminator give 21.
TEST_F(FieldInsertion, DateFieldsKeepTheirPictureAndFlagTheDocumentByType) {
    Document* doc = d_.doc();
    for (int type : {0, 2, 3, 5}) {
        SCOPED_TRACE(type);
        doc->flags = 0;
        ASSERT_EQ(InsertDateTimeField(view_, "dd.MM.yyyy", 0, type), 1);
        const std::string code = Inserted();
        const char* data = code.data() + 4;
        // The length is 81: the result starts at 21 and has 60 bytes behind it, of which its
        // capacity of 40 claims only a part.
        ASSERT_EQ(FieldDataLength(code.data()), 10 + 71);
        EXPECT_EQ(GetU16LE(data), 10 + 11);
        EXPECT_EQ(GetU16LE(data + 2), 40);
        // This value has only a lower bound, so the test does not depend on when it is run.
        EXPECT_GT(GetU32LE(data + 4), 1600000000u);
        EXPECT_EQ(data[9], type);
        EXPECT_EQ(std::string(data + 10), "dd.MM.yyyy");
        // Types 2 and 3 add 0x40, the same bit a formula sets, to the 0x400 that the tested types
        // share.
        EXPECT_EQ(doc->flags, (type == 2 || type == 3) ? 0x440 : 0x400);
    }
}

// Of 300 digits 255 are stored, and the last byte of the 256-byte area stays the terminator.
TEST_F(FieldInsertion, AFormulaKeepsAtMost255Characters) {
    const std::string formula(300, '1');
    ASSERT_EQ(InsertFormulaField(d_.doc(), view_, 240, 0, 0, formula.c_str()), 1);
    const std::string code = Inserted();
    const std::string stored = code.substr(4 + kFormulaFieldText, kFormulaTextSize);
    EXPECT_EQ(stored, std::string(255, '1') + '\0');
}

// The field dialog's categories, by their place in its list: each item
// inserts its kind with the parameter the item stands for.
TEST_F(FieldInsertion, EachCategoryOfTheFieldDialogInsertsItsKindAndParameter) {
    // The item's place is not the parameter. In category 12, item 2 gives field 23, item 9 gives
    // field 20 and item 12 gives field 21, so reordering the dialog's list without its mapping
    // would insert the wrong field.
    const struct {
        int position, item;
        uint8_t kind;
        std::string namedBytes;
    } cases[] = {
        {0, 1, 4, std::string("\x01", 1)},               // numbering, own level
        {3, 1, 5, std::string("\x01", 1)},               // path and file name
        {5, 3, 13, std::string("\x03", 1)},              // record count
        {6, 1, 1, std::string("\xFF\xFF\x01\x00", 4)},   // page number, roman
        {7, 0, 14, std::string("\xFF\xFF\x00\x00", 4)},  // page count
        {8, 1, 1, std::string("\xFF\xFF\x01\x01", 4)},   // section number, roman
        {11, 2, 6, std::string("\x16", 1)},              // private initials: field 22
        {11, 7, 6, std::string("\x08", 1)},              // private mobile: field 8
        {12, 2, 6, std::string("\x17", 1)},              // business initials: field 23
        {12, 9, 6, std::string("\x14", 1)},              // business mobile: field 20
        {12, 12, 6, std::string("\x15", 1)},             // business web page: field 21
        {13, 4, 19, std::string("\x04", 1)},             // comments
        {16, 2, 20, std::string("\x02", 1)},             // initials of the last editor
    };
    Document* doc = d_.doc();
    for (const auto& c : cases) {
        // The trace joins both numbers: 1207 would be item 7 of position 12.
        SCOPED_TRACE(c.position * 100 + c.item);
        // None of these categories takes a picture, so null is passed; a date category would
        // refuse it.
        ASSERT_EQ(InsertFieldOfCategory(doc, view_, FieldCategoryAt(c.position), c.item, nullptr), 1);
        const std::string code = Inserted();
        EXPECT_EQ(FieldKind(code.data()), c.kind);
        // Only the leading bytes are compared; the rest of the layout is checked for each kind by
        // the direct insertions above.
        EXPECT_EQ(code.substr(4, c.namedBytes.size()), c.namedBytes);
    }
}

// The six date categories are scattered over the list, yet their types run from 0 to 5 in list
// order: positions 9 and 10 give types 2 and 3, and 14 and 15 give 4 and 5.
TEST_F(FieldInsertion, DateCategoriesInsertTheirDateTypeWithThePicture) {
    const struct { int position, dateType; } cases[] = {{1, 0}, {2, 1}, {9, 2}, {10, 3}, {14, 4}, {15, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        ASSERT_EQ(InsertFieldOfCategory(d_.doc(), view_, FieldCategoryAt(c.position), 0, "yyyy"), 1);
        const std::string code = Inserted();
        ASSERT_EQ(FieldKind(code.data()), kFieldKindDateTime);
        EXPECT_EQ(code[4 + kDateFieldType], c.dateType);
        EXPECT_EQ(std::string(code.data() + 4 + kDateFieldPicture), "yyyy");
    }
}

// Item 12 of position 12 is valid in the test above, so 13 is the first one past its end. Position
// 9 is a date category and fails for want of a picture, not because of its item.
TEST_F(FieldInsertion, ItemsOutsideACategoryInsertNothing) {
    const struct {
        int position, item;
        const char* picture;
    } cases[] = {{11, 11, nullptr}, {12, 13, nullptr}, {11, -1, nullptr}, {9, 0, nullptr}};
    const uint16_t length = paragraph_->length;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position * 100 + c.item);
        EXPECT_EQ(InsertFieldOfCategory(d_.doc(), view_, FieldCategoryAt(c.position), c.item, c.picture), 0);
    }
    // Positions run from 0 to 16; the neighbours on both sides give null.
    EXPECT_EQ(FieldCategoryAt(17), nullptr);
    EXPECT_EQ(FieldCategoryAt(-1), nullptr);
    // The unchanged length shows that a refused insertion leaves no partial code or format code
    // behind.
    EXPECT_EQ(paragraph_->length, length);
}

// Without a data source the field gets room for 80 bytes, shows the
// current record, suppresses blank lines and names at most the last field.
TEST_F(FieldInsertion, ADatabaseFieldOfTheDialogIsCutToTheLoadedFields) {
    Document* doc = d_.doc();
    // With more than two names, item 1 is certainly not the last field, so the two cases cannot
    // give the same number.
    ASSERT_GT(doc->fieldNames.count, 2);
    const struct { int item, field; } cases[] = {{1, 1}, {1000, doc->fieldNames.count - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_EQ(InsertDatabaseFieldOfDialog(doc, view_, c.item), 1);
        const std::string code = Inserted();
        ASSERT_EQ(FieldKind(code.data()), kFieldKindDatabase);
        ASSERT_EQ(FieldDataLength(code.data()), 11 + 80);
        const auto* data = reinterpret_cast<const uint8_t*>(code.data() + 4);
        EXPECT_EQ(GetU16LE(data), 11);
        EXPECT_EQ(GetU16LE(data + 2), 80);
        EXPECT_EQ(GetU16LE(data + 4), 0x8001);
        EXPECT_EQ(data[6], 1);
        EXPECT_EQ(GetU16LE(data + 8), c.field);
        // The value area starts out empty; inserting the field does not fill in a value.
        EXPECT_EQ(std::string(code.data() + 4 + 11, 80), std::string(80, '\0'));
    }
}

TEST_F(FieldInsertion, WithoutADataSourceTheDialogOffersTheBuiltInFieldNames) {
    int32_t count = 0;
    char** names = GetDatabaseFieldNames(d_.doc(), &count);
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(count, 10);
    EXPECT_STREQ(names[0], "Title");
    EXPECT_STREQ(names[9], "E-mail");
    // One call releases the list; the names are not freed one by one.
    MemFree(names);
}

// The date and time dialog's items 9 to 12 and from 14 on are times: as
// fields they follow the clock as times, the others as dates.
TEST_F(FieldInsertion, TheDateAndTimeDialogInsertsDatesAndTimesThatFollowTheClock) {
    PictureBlock block{};
    ASSERT_EQ(LoadPictureBlock(kListDateTimePictures, &block), 1);
    // Fifteen pictures are items 0 to 14, which makes item 15 below the first without a picture.
    ASSERT_EQ(block.pictures, 15);
    // A fixed time keeps the previews the same from run to run.
    FormatPicturePreviews(&block, 1772719629, 0);
    const struct { int item, dateType; } cases[] = {{0, 2}, {8, 2}, {9, 3}, {12, 3}, {13, 2}, {14, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The last argument chooses the form: 1 inserts a field that keeps the picture, 0 inserts
        // the preview as plain text.
        ASSERT_EQ(InsertDateTimeChoice(view_, &block, c.item, 1), 1);
        const std::string code = Inserted();
        ASSERT_EQ(FieldKind(code.data()), kFieldKindDateTime);
        EXPECT_EQ(code[4 + kDateFieldType], c.dateType);
        EXPECT_STREQ(code.data() + 4 + kDateFieldPicture, BlockPicture(&block, c.item));
    }
    EXPECT_EQ(InsertDateTimeChoice(view_, &block, 15, 1), 0) << "the custom picture is not offered yet";
    FreePictureBlock(&block);
}

TEST_F(FieldInsertion, TheDateAsTextIsItsPreviewAndUndoneInOneStep) {
    PictureBlock block{};
    ASSERT_EQ(LoadPictureBlock(kListDateTimePictures, &block), 1);
    FormatPicturePreviews(&block, 1772719629, 0);
    const std::string before(paragraph_->text, paragraph_->length);
    // The preview is copied, and its size checked next, because an empty string would be found in
    // any text and prove nothing.
    const std::string preview = block.texts[5];
    ASSERT_EQ(preview.size(), 10u) << preview;
    ASSERT_EQ(InsertDateTimeChoice(view_, &block, 5, 0), 1);
    const std::string after(paragraph_->text, paragraph_->length);
    // Searches instead of comparing the whole text, since format codes may stand around the
    // inserted preview.
    EXPECT_NE(after.find(preview), std::string::npos) << after;
    // A single undo must take back the text together with any format codes inserted along with it,
    // as the comparison with the complete former text shows.
    ASSERT_EQ(UndoRedoCommand(view_, 1), 1);
    // The undo puts back a copy of the paragraph.
    const Paragraph* restored = d_.doc()->mainFlow->firstParagraph;
    EXPECT_EQ(std::string(restored->text, restored->length), before);
    FreePictureBlock(&block);
}

}  // namespace
