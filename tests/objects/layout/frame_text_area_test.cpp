// A text frame's text area follows its rectangle, margins and turns; frames
// that fit their text grow into the room the area gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/format_queue.h"
#include "objects/layout/frame_text_area.h"
#include "tests/support/frame_layout_fixture.h"
#include "tests/support/program_resources.h"

namespace {

// The fixtures' documents are made before their SetUp: the resources open first.
const auto* const programResources = ::testing::AddGlobalTestEnvironment(new ProgramResourcesEnvironment);

using FrameTextArea = FrameLayoutTest;

}  // namespace

// The last two arguments of Frame are the fit of the width and of the height. Both frames have a
// fixed width; the header holds its top edge and grows down, the footer holds its bottom edge and
// grows up.
TEST_F(FrameTextArea, AFooterFitsUpwardsAndAHeaderDownwards) {
    const int16_t headerArea[4] = {1200, 300, 9000, 700};
    const int16_t footerArea[4] = {1200, 15000, 9000, 15400};
    TextFrameObject* header =
        Frame(headerArea, 0, kObjectPageObject | kObjectHeaderFrame, kFrameInnerMargin, kFitFixed, kFitKeepStart);
    TextFrameObject* footer =
        Frame(footerArea, 0, kObjectPageObject | kObjectFooterFrame, kFrameInnerMargin, kFitFixed, kFitKeepEnd);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(footer, nullptr);
    // Placed on its page, each may grow into the page's margin.
    ReformatFrameText(header, true);
    ReformatFrameText(footer, true);
    // Taken after the frames are placed and before they get text: these are the two edges that
    // must not move.
    const int32_t headerTop = header->y, footerBottom = footer->y + footer->height;
    SetText(header, {"Head"});
    SetText(footer, {"Foot"});
    const int32_t oneRow = footer->height;
    // 240 is what the top and bottom margins add to the height of the text.
    EXPECT_EQ(oneRow, 240 + TextBottom(footer));
    SetText(header, {"Head", "second", "third"});
    SetText(footer, {"Foot", "second", "third"});
    EXPECT_EQ(header->y, headerTop);
    EXPECT_EQ(header->height, 240 + TextBottom(header));
    EXPECT_EQ(footer->y + footer->height, footerBottom);
    EXPECT_GT(footer->height, oneRow);
    EXPECT_EQ(footer->height, 240 + TextBottom(footer));
    // The block follows the frame's new top.
    EXPECT_EQ(Block(footer).rect[1], footer->y + footer->margins[1]);
}

// The width keeps its left edge and the height its bottom edge, so the frame widens to the right
// and then grows upwards.
TEST_F(FrameTextArea, AnInlineFrameFitsItsWidthAndGrowsUpwards) {
    const int16_t area[4] = {0, 0, 1416, 200};
    TextFrameObject* frame = Frame(area, -1, kWrapAround, 0, kFitKeepStart, kFitKeepEnd);
    ASSERT_NE(frame, nullptr);
    // The same as the width in area, so a text as short as "Hi" cannot make the frame narrower
    // than it began.
    frame->minimumTextWidth = 1416;
    // Anchored in text, it may grow to the room of the text area around it.
    frame->maximumTextWidth = 6000;
    frame->maximumTextHeight = 3000;
    ReformatFrameText(frame, true);

    // A short text keeps the width it was made with.
    SetText(frame, {"Hi"});
    EXPECT_EQ(frame->width, 1416);
    const int32_t bottom = frame->y + frame->height;
    const int32_t oneRow = frame->height;
    // This frame is made with a margin of 0, so its height is that of the text alone, without the
    // 240 of the header and footer.
    EXPECT_EQ(oneRow, TextBottom(frame));

    // A longer one widens it to the text and no further than the maximum.
    const std::string line = "A line of text that is wider than the start";
    SetText(frame, {line});
    // The exact width below holds only if the line fits the maximum; a wider font would make it
    // wrap, and this stops the test first.
    ASSERT_LT(TextWidth(line), 6000);
    EXPECT_EQ(frame->width, TextWidth(line));
    EXPECT_EQ(frame->x, 0);  // never moves sideways
    SetText(frame, {line + " and goes on to wrap at the maximum width of the frame's room"});
    EXPECT_LE(frame->width, 6000);
    EXPECT_GT(frame->width, TextWidth(line));
    // The text no longer fits one row of at most 6000 and wraps into two, which doubles the height
    // of a frame without margins.
    EXPECT_EQ(frame->height, 2 * oneRow);
    EXPECT_EQ(frame->height, TextBottom(frame));
    EXPECT_EQ(frame->y + frame->height, bottom);
}

// The area is 2000 high inside the margins; each case places its rows within that height, counted
// from the top of the text.
TEST_F(FrameTextArea, FixedFramesAlignTheirTextVertically) {
    const int16_t area[4] = {1000, 1000, 4000, 3000};
    struct Case {
        int alignment;
        std::vector<std::string> text;
    } cases[] = {{kAlignBottom, {"Short"}}, {kAlignCentre, {"Short"}}, {kAlignJustified, {"a", "b", "c"}}};
    for (const Case& c : cases) {
        TextFrameObject* frame = Frame(area, -1, kWrapAround, kFrameInnerMargin, kFitFixed, kFitFixed);
        ASSERT_NE(frame, nullptr);
        // The alignment is kept in the flow's flags from bit 11 up. It is only ORed in, which
        // needs those bits clear; a new frame for each case keeps the previous alignment out.
        frame->flow->flags |= static_cast<uint16_t>(c.alignment << 11);
        ReformatFrameText(frame, true);
        SetText(frame, c.text);
        const Paragraph* first = frame->flow->firstParagraph;
        const int32_t rowHeight = first->lines[0].rowAdvance;
        switch (c.alignment) {
            case kAlignBottom:
                EXPECT_EQ(TextBottom(frame), 2000);
                break;
            case kAlignCentre:
                // The room left over is halved: a row 240 high, for example, would start at 880.
                EXPECT_EQ(first->lines[0].rowTop, (2000 - rowHeight) / 2);
                break;
            default:
                // The rows spread over the height; the first stays at the top.
                EXPECT_EQ(first->lines[0].rowTop, 0);
                // One gap value serves the whole flow. The three paragraphs have two spaces
                // between them to take up the spare height, and the tolerance of 2 below allows
                // for rounding.
                EXPECT_GT(frame->flow->paragraphGap, 0);
                EXPECT_NEAR(TextBottom(frame), 2000, 2);
                break;
        }
        // The flag must be clear again once the layout is done.
        EXPECT_FALSE(frame->flow->flags & kFlowAligning);
        // Laid out again unchanged, the text stays where the alignment put it.
        const int32_t settled = TextBottom(frame);
        // A full second layout starts from the rows again. If the alignment added its shift to
        // rows already shifted, the text would end lower than settled.
        ASSERT_EQ(InvalidateFlowLayout(frame->flow, nullptr, kInvalidateNoReuse), 1);
        ASSERT_EQ(FormatFlowCompletely(frame->flow, nullptr), 1);
        EXPECT_EQ(TextBottom(frame), settled);
    }
}

// The origin is the corner of the inner area where the turned text begins, and the size is
// measured along the text, so width and height change places at one and three turns.
TEST_F(FrameTextArea, TheTextAreaTurnsWithTheFrame) {
    const int16_t area[4] = {1000, 1000, 3000, 2000};  // inner size 2000 x 1000
    TextFrameObject* frame = Frame(area, -1, kWrapAround, kFrameInnerMargin, kFitFixed, kFitFixed);
    ASSERT_NE(frame, nullptr);
    // The block takes its page from the frame; the last check in the loop expects this 0.
    frame->page = 0;
    struct Case {
        int turns;
        int32_t origin[2];
        int32_t size[2];
    } cases[] = {{1, {2000, 0}, {1000, 2000}},
                 {2, {2000, 1000}, {2000, 1000}},
                 {3, {0, 1000}, {1000, 2000}},
                 {0, {0, 0}, {2000, 1000}}};
    for (const Case& c : cases) {
        frame->rotation = c.turns * kQuarterTurnAngle;
        ASSERT_EQ(ReformatFrameText(frame, false), 1);
        EXPECT_EQ(frame->textOrigin[0], c.origin[0]) << c.turns;
        EXPECT_EQ(frame->textOrigin[1], c.origin[1]) << c.turns;
        EXPECT_EQ(frame->textArea[0], c.size[0]) << c.turns;
        EXPECT_EQ(frame->textArea[1], c.size[1]) << c.turns;
        const PageRecord& block = Block(frame);
        EXPECT_EQ(block.rect[0], 1000 + c.origin[0]);
        EXPECT_EQ(block.rect[1], 1000 + c.origin[1]);
        // The block starts at the turned origin but its rectangle is not turned: after one turn it
        // runs from 3000 to 4000, to the right of the inner area.
        EXPECT_EQ(block.rect[2] - block.rect[0], c.size[0]);
        EXPECT_EQ(block.textWidth, c.size[0]);
        EXPECT_EQ(block.pageIndex, 0);
    }
}

TEST_F(FrameTextArea, ReformattingLaysTheTextOutAgainOnlyWhenTheBlockChanged) {
    const int16_t area[4] = {1000, 1000, 3000, 2000};
    TextFrameObject* frame = Frame(area, -1, kWrapAround, kFrameInnerMargin, kFitFixed, kFitFixed);
    ASSERT_NE(frame, nullptr);
    SetText(frame, {"Some words in the frame"});
    ReformatFrameText(frame, false);
    EXPECT_EQ(frame->flow->formatState, kFlowFormatted);
    // A marker that tells whether the flow was reset: the reformat after the change of width must
    // bring it back to 0.
    frame->flow->paragraphGap = 99;
    // The margins stay as they are, so the text width falls from 2000 to 1200 and the block no
    // longer matches the frame.
    frame->width -= 800;
    ReformatFrameText(frame, false);
    // A state above kFlowVisibleFormatted means that text is still waiting for layout;
    // ReformatFrameText leaves that work to FormatFlowCompletely here.
    EXPECT_GT(frame->flow->formatState, kFlowVisibleFormatted);
    EXPECT_EQ(frame->flow->paragraphGap, 0);
    ASSERT_EQ(FormatFlowCompletely(frame->flow, nullptr), 1);
    EXPECT_EQ(Block(frame).textWidth, 1200);
    // The block is unchanged this time, but true asks for a new layout all the same.
    ReformatFrameText(frame, true);
    EXPECT_GT(frame->flow->formatState, kFlowVisibleFormatted);
}
