// Building the table of contents: the headings up to the depth with the
// pages they stand on once the contents are laid out, their text stripped,
// and replacing the contents as one undo step that never loses them.
#include "fields/contents_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "editing/undo/undo_commands.h"
#include "fields/field_results.h"
#include "fields/kinds/field_kinds.h"
#include "layout/formatter/format_queue.h"
#include "tests/fields/index_frame_test.h"
#include "tests/support/inline_code_text.h"

namespace {

// The helpers turn paragraphs of the inherited document into headings and read the contents back
// by their flag. Paragraph numbers passed to At count the contents too once they are built, so a
// heading moves on by the number of entries placed before it.
class ContentsBuilder : public IndexFrameTest {
protected:
    // Paragraph formats are shared records that a paragraph names by index. The level is therefore
    // set in a copy, and the paragraph gets the index of the interned copy; a change to record 0
    // itself would reach each paragraph that uses it.
    void Heading(int paragraph, uint8_t level) {
        ParaFormat format = document->paraFormats.records[0];
        format.outlineLevel = level;
        const int index = InternParagraphFormat(document, &format, 0);
        ASSERT_GE(index, 0);
        At(paragraph)->paraFormat = static_cast<uint16_t>(index);
    }
    std::vector<Paragraph*> Contents() {
        std::vector<Paragraph*> out;
        for (Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next)
            if (p->flags & kParaContentsResult) out.push_back(p);
        return out;
    }
    std::string Text(const Paragraph* p) { return std::string(p->text, p->length); }
    // The page comes from the paragraph's first line, so the flow must have been laid out before
    // this is called.
    std::string Page(const Paragraph* p) {
        return std::to_string(GetPrintedPageNumber(document, LinePage(p->lines[0]), 0));
    }
};

TEST_F(ContentsBuilder, HeadingsUpToTheDepthAreListedWithThePagesTheyStandOnOnceTheContentsAreLaidOut) {
    Heading(2, 1);
    Heading(20, 2);
    // Level 3 lies below the depth of 2 set next, so this heading must be missing from the result.
    Heading(45, 3);
    document->contentsDepth = 2;
    // The texts are taken before the build, while the headings still have the numbers 2 and 20.
    const std::string first = Text(At(2)), second = Text(At(20));
    PutCaret(0, 0);
    ASSERT_EQ(BuildContentsAt(view, 1), 1);
    const std::vector<Paragraph*> contents = Contents();
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(document->mainFlow->firstParagraph, contents[0]) << "before the cursor's paragraph";
    // The expected pages have to come from a layout that includes the contents, since the new
    // paragraphs can push the headings to later pages.
    ASSERT_NE(FormatFlowCompletely(document->mainFlow, view), 0);
    // Two entries now stand in front, so the heading that was paragraph 2 is found at 4 and the
    // one at 20 is found at 22.
    EXPECT_EQ(Text(contents[0]), first + "\t" + Page(At(2 + 2)));
    EXPECT_EQ(Text(contents[1]), second + "\t" + Page(At(20 + 2)));
    // Each level has its style, with a right tab stop for the page number.
    const ParaFormat& style2 = document->paraFormats.records[contents[1]->paraFormat];
    EXPECT_STREQ(document->paraStyles.records[style2.paraStyle].name, "Contents 2");
    ASSERT_EQ(document->tabSets.records[style2.tabSet].count, 1);
    EXPECT_EQ(document->tabSets.records[style2.tabSet].stops[0].kind, 1);

    document->contentsDepth = 1;
    ASSERT_EQ(BuildContentsAt(view, 0), 1);
    ASSERT_EQ(Contents().size(), 1u) << "replaced, not added";
    // Just the heading's text is compared, because no full layout has run since this build to take
    // a page number from.
    EXPECT_EQ(Text(Contents()[0]).substr(0, first.size()), first);
}

TEST(ContentsEntryText, FormatCodesGoNumbersStayAsTextAndATabMayEndTheEntry) {
    std::string number(40, '\0');
    // The bytes behind the four characters stay zero and end the numbering text inside its field.
    number.replace(kNumberingFieldResult, 4, "2.1 ");
    const std::string bold = AttributeCodeText(kKindWeight, kAttrWeightBold);
    // The weight codes split a word, so a code byte left behind would show up in the middle of
    // "Introduction".
    const std::string text = FieldCodeText(kFieldKindNumbering, number) + "Intro" + bold + "duction" +
                             AttributeCodeText(kKindWeight, kValueToBase) + "\tpart";
    struct Case {
        int stopAtTab;
        const char* expected;
    };
    for (const Case c : {Case{0, "2.1 Introduction\tpart"}, Case{1, "2.1 Introduction"}}) {
        // The text is stripped in place, so each case starts from a fresh copy. The zero byte
        // added at the end is not part of the length passed, and the returned length says how much
        // of the buffer is the entry.
        std::string buffer = text + '\0';
        const int length = ContentsEntryText(buffer.data(), static_cast<int>(text.size()), c.stopAtTab);
        EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(length)), c.expected);
    }
}

TEST_F(ContentsBuilder, WithoutHeadingsTheOldContentsGoAsOneUndoStepThatBringsThemBack) {
    Heading(10, 1);
    PutCaret(5, 0);
    ASSERT_EQ(BuildContentsAt(view, 1), 1);
    ASSERT_EQ(Contents().size(), 1u);
    const std::string entry = Text(Contents()[0]);
    // One entry stands before the heading, which moved from paragraph 10 to 11.
    At(10 + 1)->paraFormat = 0;  // the heading is body text again
    // Taking the old contents away is a change of its own, so the result is 1 even though no
    // heading is left to list.
    ASSERT_EQ(BuildContentsAt(view, 0), 1);
    EXPECT_TRUE(Contents().empty());
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    ASSERT_EQ(Contents().size(), 1u);
    EXPECT_EQ(Text(Contents()[0]), entry);
    // Nothing to list and nothing to replace: nothing happens.
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    // The redo has removed the contents again, so this build finds no work and returns 0.
    EXPECT_EQ(BuildContentsAt(view, 1), 0);
}

}  // namespace
