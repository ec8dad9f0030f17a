// The plain text of a selection and of a paragraph: codes are left out, a
// selection gives only its first paragraph's part, and fields give their
// shown text without reading beyond their data.
#include <gtest/gtest.h>

#include <string>

#include <cstring>
#include "base/files/little_endian.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/view_list.h"
#include "resources/resource_ids.h"
#include "shell/user_data.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/window/view_messages.h"
#include "views/window/view_text.h"

namespace {

std::string FormulaData(const std::string& shown) {
    std::string data(392, 'x');  // the formula itself; its result follows
    return data + shown + std::string(1, '\0');
}

TextPosition At(Paragraph* p, uint16_t offset) {
    TextPosition position{};
    position.paragraph = p;
    position.ordinal = p->ordinal;
    position.offset = offset;
    return position;
}

class ViewText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        first = d.Add("One " + AttributeCodeText(kKindWeight, 7) + "bold\x04word");
        second = d.Add("second");
        third = d.Add("third");
        view = CreateView(nullptr, d.doc());
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { UnlinkView(view); }
    void Select(Paragraph* p, uint16_t a, Paragraph* q, uint16_t b) {
        const TextPosition cursor = At(q, b), anchor = At(p, a);
        SetSelection(d.doc()->mainFlow, view, &cursor, &anchor);
    }
    LayoutDocument d;
    Paragraph *first = nullptr, *second = nullptr, *third = nullptr;
    DocumentView* view = nullptr;
};

}  // namespace

TEST_F(ViewText, SelectedTextStaysInTheFirstParagraphWithoutCodes) {
    char buffer[64];
    Select(first, 0, third, 2);  // over three paragraphs
    EXPECT_EQ(GetSelectedText(view, buffer, sizeof buffer), 12);
    EXPECT_STREQ(buffer, "One boldword");

    Select(first, 4, first, 4 + kAttributeCodeLength + 2);  // "bo" behind the bold code
    EXPECT_EQ(GetSelectedText(view, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "bo");

    char small[4];  // cut to size - 1 characters and terminated
    Select(second, 0, second, 6);
    EXPECT_EQ(GetSelectedText(view, small, sizeof small), 3);
    EXPECT_STREQ(small, "sec");
}

TEST_F(ViewText, ParagraphTextShowsFieldResultsOnly) {
    const std::string database = std::string("\x04\0", 2) + "ab" + "Smith" + std::string(1, '\0');
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {"Total " + FieldCodeText(8, FormulaData("42")), "Total 42"},
        {"mis" + FieldCodeText(18, "ab") + "spelt", "misspelt"},  // a spelling mark shows nothing
        {"Page " + FieldCodeText(1, std::string("\0\0\0\0", 4) + "7" + std::string(1, '\0')), "Page 7"},
        {"Dear " + FieldCodeText(0, database) + ",", "Dear Smith,"},
        // A database field whose offset points beyond its data shows nothing.
        {"x" + FieldCodeText(0, std::string("\xF0\x00zz", 4)) + "y", "xy"},
        // A formula field too short for its result shows nothing.
        {"short" + FieldCodeText(8, "12"), "short"},
        // A result without its NUL ends with the field's data.
        {FieldCodeText(1, std::string("\0\0\0\0", 4) + "12"), "12"},
    };
    for (const Case& c : cases) {
        Paragraph* p = d.Add(c.text);
        char buffer[600];
        EXPECT_EQ(GetParagraphPlainText(p, buffer, sizeof buffer), static_cast<int32_t>(strlen(c.expected)));
        EXPECT_STREQ(buffer, c.expected);
    }
    char small[6];  // at most size - 2 characters
    EXPECT_EQ(GetParagraphPlainText(second, small, sizeof small), 4);
    EXPECT_STREQ(small, "seco");
}

TEST(ViewMessages, FormattedErrorFillsInTheTextAndRefusesOtherConversions) {
    ASSERT_EQ(OpenProgramResources(), 1);
    const int before = LastMessageBox()->count;
    ShowFormattedError(nullptr, kTextCannotOpenNamedFile, "\\My Documents\\a.qwd");
    EXPECT_EQ(LastMessageBox()->count, before + 1);
    EXPECT_STREQ(LastMessageBox()->text, "The file \\My Documents\\a.qwd cannot be opened.");
    EXPECT_EQ(LastMessageBox()->type, 16u);
    // Two conversions where one text is given: the format is shown as it stands.
    ShowFormattedError(nullptr, kTextMeasurementRange, "1");
    EXPECT_STREQ(LastMessageBox()->text, "Please enter a value from %s to %s.");
    // A missing text shows nothing.
    EXPECT_EQ(ShowFormattedError(nullptr, 9999, "x"), 0);
    EXPECT_EQ(LastMessageBox()->count, before + 2);
}

TEST(DocumentEditor, FirstChangeRecordsTheBusinessNameElseThePrivateOne) {
    ASSERT_EQ(OpenProgramResources(), 1);
    const bool started = !TheUserData();
    if (started) {
        ASSERT_EQ(StartUserData(), 1);
    }
    UserData* data = TheUserData();
    ASSERT_NE(data, nullptr);
    SetUserDataField(data, 0, "Berger");
    SetUserDataField(data, 1, "Anna");
    SetUserDataField(data, 10, "");
    SetUserDataField(data, 11, "");
    LayoutDocument d;
    Document* document = d.doc();
    document->editorRecorded = 0;
    MarkDocumentChanged(document);
    ASSERT_NE(document->lastEditorName, nullptr);
    EXPECT_STREQ(document->lastEditorName, "Berger");
    EXPECT_STREQ(document->lastEditorFirstName, "Anna");
    // The document keeps copies: the user data may change or go.
    EXPECT_NE(document->lastEditorName, GetUserDataField(data, 0));

    SetUserDataField(data, 10, "Kunz");
    MarkDocumentChanged(document);  // only the first change records
    EXPECT_STREQ(document->lastEditorName, "Berger");
    document->editorRecorded = 0;
    MarkDocumentChanged(document);
    EXPECT_STREQ(document->lastEditorName, "Kunz");
    EXPECT_STREQ(document->lastEditorFirstName, "");
    if (started) StopUserData();
}
