// Splitting a paragraph in two: where a cut is allowed, and that a refused
// cut leaves the text as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/resources/resource_file.h"
#include "dialogs/message_boxes.h"
#include "document/formats/sections.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/text/paragraph_edits.h"
#include "resources/resource_ids.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

// Takes the raw bytes by length, so codes are compared along with the letters. There is one entry
// per paragraph, the final one included, so an extra paragraph shows as well as a changed text.
std::vector<std::string> Texts(const TextFlow* flow) {
    std::vector<std::string> texts;
    for (const Paragraph* p = flow->firstParagraph; p; p = p->next) texts.emplace_back(p->text, p->length);
    return texts;
}

class ParagraphSplit : public ::testing::Test {
protected:
    // The document is a member and is constructed before SetUp runs, so the resources are opened
    // once, ahead of the first test.
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override { ASSERT_EQ(PrepareWindowlessEditing(), 1); }
    // Returns what SplitParagraph does: 1 for a cut, 0 for a refusal.
    int SplitAt(Paragraph* p, uint16_t offset) {
        TextPosition at{};
        at.paragraph = p;
        at.ordinal = p->ordinal;
        at.offset = offset;
        return SplitParagraph(d.doc()->mainFlow, &at, 0);
    }
    LayoutDocument d;
};

TEST_F(ParagraphSplit, APositionInsideACodeIsRefusedAndChangesNothing) {
    // "ab", a bold code (bytes 2 to 8), "cd".
    const std::string bold = AttributeCodeText(kKindWeight, 700);
    ASSERT_EQ(bold.size(), size_t{kAttributeCodeLength});
    Paragraph* p = d.Add("ab" + bold + "cd");
    ASSERT_EQ(d.Layout(), 1);
    const std::vector<std::string> before = Texts(d.doc()->mainFlow);
    // Offset 2 lies before the code and 2 + kAttributeCodeLength after it; the loop takes the
    // positions between them, 3 to 8.
    for (uint16_t offset = 3; offset < 2 + kAttributeCodeLength; ++offset) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(SplitAt(p, offset), 0);
        EXPECT_EQ(Texts(d.doc()->mainFlow), before);
    }
}

TEST_F(ParagraphSplit, APositionBesideACodeCutsBetweenWholeUnits) {
    const std::string bold = AttributeCodeText(kKindWeight, 700);
    for (uint16_t offset : {uint16_t{2}, uint16_t{2 + kAttributeCodeLength}}) {
        SCOPED_TRACE(offset);
        // A new document for each offset, since a successful cut changes the text.
        LayoutDocument document;
        Paragraph* p = document.Add("ab" + bold + "cd");
        ASSERT_EQ(document.Layout(), 1);
        TextPosition at{};
        at.paragraph = p;
        at.ordinal = p->ordinal;
        at.offset = offset;
        ASSERT_EQ(SplitParagraph(document.doc()->mainFlow, &at, 0), 1);
        ASSERT_NE(p->next, nullptr);
        // This holds for both offsets: even when the cut is made after the code, the code does not
        // stay at the end of the first paragraph.
        EXPECT_EQ(std::string(p->text, p->length), "ab");
        for (Paragraph* q : {p, p->next}) EXPECT_EQ(CheckParagraphText(document.doc(), q->text, q->length), 1);
    }
}

// A document holds kMaxSections sections: a section break beyond them is
// refused with a message and changes nothing; a released section makes room.
TEST_F(ParagraphSplit, ASectionBreakPastTheLastSectionADocumentHoldsIsRefused) {
    Document* document = d.doc();
    Paragraph* p = d.Add("abcd");
    ASSERT_EQ(d.Layout(), 1);
    // A copy, not a reference into the records that AddSection adds to.
    const Section first = document->sections.records[0];
    while (document->sections.count < kMaxSections) ASSERT_GE(AddSection(document, &first), 0);
    DocumentView* view = CreateView(nullptr, document);
    ASSERT_NE(view, nullptr);
    view->tool = 1;
    TextFlow* flow = document->mainFlow;
    // BreakParagraph gets no position of its own and works at the view's selection, so an empty
    // selection is placed at the offset first.
    const auto breakAt = [&](uint16_t offset) {
        TextPosition at{};
        at.paragraph = p;
        at.ordinal = p->ordinal;
        at.offset = offset;
        // ASSERT returns without a value, which does not fit a lambda that returns a result.
        EXPECT_EQ(SetSelection(flow, view, &at, &at), 1);
        return BreakParagraph(flow, view, kParagraphBreakSection);
    };
    const std::vector<std::string> before = Texts(flow);
    const int shown = LastMessageBox()->count;
    // Cleared because building the document may have set it; a refused break must leave it at 0.
    document->modified = 0;
    EXPECT_EQ(breakAt(2), 0);
    EXPECT_EQ(Texts(flow), before);
    EXPECT_EQ(document->modified, 0);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    char expected[256];
    // Loaded from the resources, so the test does not depend on the wording.
    LoadResString(nullptr, kTextNoMoreSections, expected, sizeof expected);
    EXPECT_STREQ(LastMessageBox()->text, expected);

    // No paragraph was put in section 5. The break below takes up the freed index, where the same
    // break failed before.
    ReleaseSection(document, 5);
    ASSERT_EQ(breakAt(2), 1);
    ASSERT_NE(p->next, nullptr);
    EXPECT_TRUE(p->next->flags & kParaSectionStart);
    EXPECT_EQ(p->next->section, 5);
    // The view refers to the document, so it is unlinked before the fixture destroys that.
    UnlinkView(view);
}

}  // namespace
