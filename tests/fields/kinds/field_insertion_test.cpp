// Fields inserted at the cursor carry exactly the data their kind fixes, and
// flag the document as their kind asks.
#include "fields/kinds/field_insertion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/undo_commands.h"
#include "editing/undo_history.h"
#include "fields/kinds/field_kinds.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/document_view.h"
#include "views/selection.h"
#include "views/view_context.h"
#include "views/view_list.h"

namespace {

class FieldInsertion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ReserveEmergencyMemory(0);
        if (!ReferenceContext) {
            ASSERT_EQ(CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight), 1);
        }
        paragraph_ = d_.Add("ab");
        ASSERT_EQ(d_.Layout(), 1);
        view_ = CreateView(nullptr, d_.doc());
        ASSERT_NE(view_, nullptr);
        TextPosition at{};
        at.paragraph = paragraph_;
        at.ordinal = paragraph_->ordinal;
        at.offset = 1;
        SetSelection(d_.doc()->mainFlow, view_, &at, &at);
    }
    void TearDown() override {
        ClearDocumentUndo(d_.doc());
        UnlinkView(view_);
    }

    // The field code inserted last, after the a; the cursor goes back before it.
    std::string Inserted() {
        const std::string text(paragraph_->text, paragraph_->length);
        EXPECT_EQ(text.front(), 'a');
        EXPECT_EQ(text.back(), 'b');
        // Format codes may stand around the field: the cursor's format is not the text's.
        size_t from = 1;
        while (from < text.size() && static_cast<uint8_t>(text[from]) == kCodeAttribute) from += kAttributeCodeLength;
        const size_t length = InlineUnitLength(text.data() + from, text.size() - from);
        TextPosition at{};
        at.paragraph = paragraph_;
        at.ordinal = paragraph_->ordinal;
        at.offset = 1;
        SetSelection(d_.doc()->mainFlow, view_, &at, &at);
        return text.substr(from, length);
    }

    LayoutDocument d_;
    Paragraph* paragraph_ = nullptr;
    DocumentView* view_ = nullptr;
};

TEST_F(FieldInsertion, EachKindWritesItsLayoutAndFlags) {
    Document* doc = d_.doc();
    const struct {
        const char* name;
        std::function<int()> insert;
        uint8_t kind;
        int length;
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
        doc->flags = 0;
        ASSERT_EQ(c.insert(), 1);
        const std::string code = Inserted();
        ASSERT_EQ(code.size(), static_cast<size_t>(c.length + kFieldOverhead));
        EXPECT_EQ(FieldKind(code.data()), c.kind);
        EXPECT_EQ(FieldDataLength(code.data()), c.length);
        std::string expected = c.namedBytes + std::string(c.length - c.namedBytes.size(), '\0');
        EXPECT_EQ(code.substr(4, c.length), expected);
        EXPECT_EQ(doc->flags, c.flags);
    }
    EXPECT_NE(doc->summary, nullptr);
}

TEST_F(FieldInsertion, DateFieldsKeepTheirPictureAndFlagTheDocumentByType) {
    Document* doc = d_.doc();
    for (int type : {0, 2, 3, 5}) {
        SCOPED_TRACE(type);
        doc->flags = 0;
        ASSERT_EQ(InsertDateTimeField(view_, "dd.MM.yyyy", 0, type), 1);
        const std::string code = Inserted();
        const char* data = code.data() + 4;
        ASSERT_EQ(FieldDataLength(code.data()), 10 + 71);
        EXPECT_EQ(GetU16LE(data), 10 + 11);
        EXPECT_EQ(GetU16LE(data + 2), 40);
        EXPECT_GT(GetU32LE(data + 4), 1600000000u);
        EXPECT_EQ(data[9], type);
        EXPECT_EQ(std::string(data + 10), "dd.MM.yyyy");
        EXPECT_EQ(doc->flags, (type == 2 || type == 3) ? 0x440 : 0x400);
    }
}

TEST_F(FieldInsertion, AFormulaKeepsAtMost255Characters) {
    const std::string formula(300, '1');
    ASSERT_EQ(InsertFormulaField(d_.doc(), view_, 240, 0, 0, formula.c_str()), 1);
    const std::string code = Inserted();
    const std::string stored = code.substr(4 + kFormulaFieldText, kFormulaTextSize);
    EXPECT_EQ(stored, std::string(255, '1') + '\0');
}

}  // namespace
