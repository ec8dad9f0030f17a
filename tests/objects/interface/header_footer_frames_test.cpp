// Headers and footers are frames on their section's page-object lists: the
// header and footer commands make them where a section has none, between the
// margins and in the page's top or bottom margin, and take the cursor into
// them; the insertion is undone and redone.
#include <gtest/gtest.h>

#include "dialogs/message_boxes.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/flow_cursor.h"
#include "editing/undo/undo_commands.h"
#include "layout/painter/object_drawing.h"
#include "objects/interface/header_footer_frames.h"
#include "objects/interface/selection/object_finding.h"
#include "tests/support/dialog_ruler_frame.h"
#include "views/commands/command_table.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Checks the frame's geometry first on a hand-filled section and page, then runs the commands on a
// laid-out document with a view. Those tests call EditHeaderFooterCommand, look the frame up by
// page with FindHeaderFooterFrame and compare it with the section's margins. The view's cursor is
// shared state: its page record picks the page the command works for, and a successful command
// leaves the cursor inside the frame. A test that needs the main text again therefore calls
// ResetViewToFlow first.
TEST(HeaderFooterFrameRect, SpansTheMarginsAndStaysInThePageMargin) {
    Section section{};
    section.pageRect[2] = 10200;
    section.margins[0] = 1000;
    section.margins[2] = 600;  // unequal margins: the right edge follows the right one
    // With list -1 the gutter moves neither edge. With list 0 it is added on the left, 1000 + 200
    // = 1200, and with list 1 it comes off the right, 10200 - 600 - 200 = 9400.
    section.gutter = 200;
    const struct {
        int header;
        int16_t topMargin, bottomMargin;
        int32_t list;
        // Left, top, right, bottom. A header ends at the top margin and a footer starts at the
        // page's height less the bottom margin, 13200 - 1440 = 11760. Where that leaves under 300
        // units the frame gives way: a bottom margin of 100 would start the footer at 13100, so it
        // is moved up to 12900.
        int16_t expected[4];
    } cases[] = {
        {1, 1440, 1440, -1, {1000, 300, 9600, 1440}},
        {1, 400, 1440, -1, {1000, 100, 9600, 400}},  // at least 300 high
        {1, 200, 1440, -1, {1000, 0, 9600, 300}},    // and not above the page
        {0, 1440, 1440, -1, {1000, 11760, 9600, 12900}},
        {0, 1440, 500, -1, {1000, 12700, 9600, 13000}},
        {0, 1440, 100, -1, {1000, 12900, 9600, 13200}},  // and not below it
        // Separate odd and even pages: the gutter on the inner side.
        {1, 1440, 1440, 0, {1200, 300, 9600, 1440}},
        {1, 1440, 1440, 1, {1000, 300, 9400, 1440}},
    };
    for (const auto& c : cases) {
        PageRecord page{};
        // The page's bottom edge, from which footers are measured; the top edge stays at 0 for the
        // headers.
        page.rect[3] = 13200;
        page.insets[1] = c.topMargin;
        page.insets[3] = c.bottomMargin;
        int16_t rect[4] = {};
        HeaderFooterFrameRect(section, page, c.header, c.list, rect);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rect[i], c.expected[i]) << "header " << c.header << " margins " << c.topMargin << "/"
                                              << c.bottomMargin << " list " << c.list << " edge " << i;
    }
}

class HeaderFooterFrames : public DialogRulerFrame {
protected:
    // A reference to the document's own record, so what a test writes through it is what the next
    // command reads.
    Section& FirstSection() { return document->sections.records[0]; }

    // The frame's text rectangle against the margins of the section.
    void ExpectSpans(const TextFrameObject* frame, int32_t left, int32_t right) {
        RECT content;
        ObjectRectangle(frame, &content, 0);
        EXPECT_EQ(content.left, left);
        EXPECT_EQ(content.right, right);
    }

    // Runs the command, answering a question it asks with the key.
    int RunAnswering(int header, BYTE key) {
        // Stays -1 if the command never gets to return, which matches neither the 0 nor the 1 that
        // callers expect.
        int result = -1;
        WhileDialogRuns([&](HWND) { QwkTestKey(key, 0); }, [&] { result = EditHeaderFooterCommand(view, header); });
        return result;
    }
};

TEST_F(HeaderFooterFrames, TheFirstEditMakesTheFrameAndTheNextEntersIt) {
    Section& s = FirstSection();
    // Unequal margins make a mix-up of left and right show in ExpectSpans.
    s.margins[2] = static_cast<int16_t>(s.margins[0] + 300);
    const int32_t objects = document->objectCount;
    // The footer is asked for while the cursor still stands in the header just made, as nothing
    // goes back to the main text in between.
    for (int header : {1, 0}) {
        ASSERT_EQ(EditHeaderFooterCommand(view, header), 1) << header;
        TextFrameObject* frame = FindHeaderFooterFrame(document, header, 0);
        ASSERT_NE(frame, nullptr) << header;
        // The low 16 bits must hold exactly the frame's kind and the page-object mark; higher
        // flags are masked off and not compared.
        EXPECT_EQ(frame->flags & 0xFFFF, (header ? kObjectHeaderFrame : kObjectFooterFrame) | kObjectPageObject);
        EXPECT_EQ(view->currentFlow, frame->flow) << header;
        EXPECT_EQ(view->tool, 1) << header;
        ExpectSpans(frame, s.margins[0], s.pageRect[2] - s.margins[2]);
        // Both the header and the footer lie in their page margins.
        RECT content;
        ObjectRectangle(frame, &content, 0);
        const PageRecord& page = document->mainFlow->pageRecords[0];
        if (header)
            EXPECT_LE(content.bottom, page.insets[1]);
        else
            EXPECT_GE(content.top, page.rect[3] - page.insets[3]);
    }
    EXPECT_EQ(document->objectCount, objects + 2);

    // From the main text the header is entered again, not made again; a
    // later page of the section shows the same one.
    ASSERT_EQ(ResetViewToFlow(document->mainFlow, view, true), 1);
    // The cursor is put on page record 1 next, so the document must have a second page.
    ASSERT_GT(document->mainFlow->pageCount, 1);
    view->cursor.pageRecord = 1;
    ASSERT_EQ(EditHeaderFooterCommand(view, 1), 1);
    EXPECT_EQ(document->objectCount, objects + 2);
    EXPECT_EQ(view->currentFlow, FindHeaderFooterFrame(document, 1, 1)->flow);
    // One object serves several pages: its page field now names the page it was entered from,
    // while the object count has not grown.
    EXPECT_EQ(FindHeaderFooterFrame(document, 1, 1)->page, 1);
}

TEST_F(HeaderFooterFrames, MakingAHeaderIsUndoneAndRedone) {
    ASSERT_EQ(EditHeaderFooterCommand(view, 1), 1);
    const TextFrameObject* made = FindHeaderFooterFrame(document, 1, 0);
    ASSERT_NE(made, nullptr);
    // The argument 1 undoes and 0 redoes. The frame is looked up anew after each step, not reached
    // through the earlier pointer.
    UndoRedoCommand(view, 1);
    EXPECT_EQ(FindHeaderFooterFrame(document, 1, 0), nullptr);
    UndoRedoCommand(view, 0);
    EXPECT_NE(FindHeaderFooterFrame(document, 1, 0), nullptr);
}

TEST_F(HeaderFooterFrames, TheCommandsAreOfferedWhereTheyLeadElsewhere) {
    EXPECT_EQ(TestCommandStateClass(view, StateClass::kHeaderOfPage), 1) << "no header yet";
    ASSERT_EQ(EditHeaderFooterCommand(view, 1), 1);
    EXPECT_EQ(TestCommandStateClass(view, StateClass::kHeaderOfPage), 0) << "the cursor is in the header";
    EXPECT_EQ(TestCommandStateClass(view, StateClass::kFooterOfPage), 1);
    // Pages that all go without headers and footers offer neither.
    FirstSection().headerlessPages = static_cast<int16_t>(document->mainFlow->pageCount);
    // The cursor has to leave the header first: standing in it already makes the header's state 0,
    // which would hide whether the headerless pages do.
    ASSERT_EQ(ResetViewToFlow(document->mainFlow, view, true), 1);
    EXPECT_EQ(TestCommandStateClass(view, StateClass::kHeaderOfPage), 0);
    EXPECT_EQ(TestCommandStateClass(view, StateClass::kFooterOfPage), 0);
}

TEST_F(HeaderFooterFrames, SeparateOddAndEvenPagesGetAFrameEachWithTheGutterInside) {
    Section& s = FirstSection();
    s.flags |= kSectionOddEvenLists;
    s.gutter = 240;
    ASSERT_GT(document->mainFlow->pageCount, 1);
    // One command makes the frames of both lists, but only the one shown on the cursor's page is
    // entered; record 1 makes that the odd one.
    view->cursor.pageRecord = 1;
    ASSERT_EQ(EditHeaderFooterCommand(view, 1), 1);
    TextFrameObject* even = FindHeaderFooterFrame(document, 1, 0);
    TextFrameObject* odd = FindHeaderFooterFrame(document, 1, 1);
    ASSERT_NE(even, nullptr);
    ASSERT_NE(odd, nullptr);
    ASSERT_NE(even, odd);
    const int32_t right = s.pageRect[2] - s.margins[2];
    // The gutter of 240 narrows both frames alike, on the left for the first page and on the right
    // for the second.
    ExpectSpans(even, s.margins[0] + s.gutter, right);
    ExpectSpans(odd, s.margins[0], right - s.gutter);
    EXPECT_EQ(view->currentFlow, odd->flow) << "the page's own frame is entered";
}

TEST_F(HeaderFooterFrames, AViewModeThatHidesThemAsksToSwitchFirst) {
    document->kind = 2;
    const int32_t objects = document->objectCount;
    // The refusal is tried first, because accepting leaves the document in page layout. Escape
    // must give 0 and change neither the object count nor the kind.
    EXPECT_EQ(RunAnswering(1, VK_ESCAPE), 0);
    EXPECT_EQ(document->objectCount, objects);
    EXPECT_EQ(document->kind, 2);
    EXPECT_EQ(RunAnswering(1, VK_RETURN), 1);
    EXPECT_EQ(document->kind, kDocumentPageLayout);
    EXPECT_NE(FindHeaderFooterFrame(document, 1, 0), nullptr);
}

}  // namespace

TEST_F(HeaderFooterFrames, ThePenFindsAHeaderUnlessPageObjectsAreLockedOrThePageShowsNone) {
    ASSERT_EQ(EditHeaderFooterCommand(view, 1), 1);
    TextFrameObject* frame = FindHeaderFooterFrame(document, 1, 0);
    ASSERT_NE(frame, nullptr);
    RECT content;
    ObjectRectangle(frame, &content, 0);
    // The middle of the frame, so that a miss comes from the setting under test and not from an
    // edge.
    const int32_t x = (content.left + content.right) / 2, y = (content.top + content.bottom) / 2;
    const struct {
        bool locked;
        int16_t headerlessPages;
        bool found;
    } cases[] = {{false, 0, true}, {true, 0, false}, {false, 1, false}};
    for (const auto& c : cases) {
        // Both settings are written in each round, so the lock of the second case does not carry
        // over into the third.
        document->options =
            c.locked ? document->options | kDocPageObjectsLocked : document->options & ~kDocPageObjectsLocked;
        // A count of 1 already covers the first page, the one searched below.
        FirstSection().headerlessPages = c.headerlessPages;
        EXPECT_EQ(FindSectionObjectAt(document, view, 0, x, y, 0), c.found ? frame : nullptr)
            << c.locked << " " << c.headerlessPages;
    }
}
