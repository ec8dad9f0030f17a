// What fitting a frame to its text measures: the widest row and the last
// row's bottom, and the gap that spreads a justified frame's rows.
#include <gtest/gtest.h>

#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/frame_fitting.h"
#include "tests/support/frame_layout_fixture.h"
#include "tests/support/program_resources.h"

namespace {

// The fixtures' documents are made before their SetUp: the resources open first.
const auto* const programResources = ::testing::AddGlobalTestEnvironment(new ProgramResourcesEnvironment);

using FrameFitting = FrameLayoutTest;

}  // namespace

TEST_F(FrameFitting, AJustifiedGapKeepsItsValueForSmallExtras) {
    const int16_t area[4] = {0, 0, 3000, 2000};
    TextFrameObject* frame = Frame(area, -1, kWrapAround, kFrameInnerMargin, kFitFixed, kFitFixed);
    ASSERT_NE(frame, nullptr);
    SetText(frame, {"a", "b", "c"});
    TextFlow* flow = frame->flow;
    flow->paragraphGap = 12345;
    EXPECT_EQ(JustifiedParagraphGap(flow, 3), 12345);
    EXPECT_EQ(JustifiedParagraphGap(flow, -3), 12345);
    // Three rows share two gaps.
    EXPECT_EQ(JustifiedParagraphGap(flow, 100), 100 * 65536 / 2 + 12345);
    EXPECT_EQ(JustifiedParagraphGap(flow, -100000), 0);
    TextFrameObject* single = Frame(area, -1, kWrapAround, kFrameInnerMargin, kFitFixed, kFitFixed);
    ASSERT_NE(single, nullptr);
    SetText(single, {"one row only"});
    single->flow->paragraphGap = 500;
    EXPECT_EQ(JustifiedParagraphGap(single->flow, 100), 0);
}

TEST_F(FrameFitting, MeasuringReportsTheWidestRowAndTheLastRowsBottom) {
    const int16_t area[4] = {0, 0, 5000, 3000};
    TextFrameObject* frame = Frame(area, -1, kWrapAround, kFrameInnerMargin, kFitFixed, kFitFixed);
    ASSERT_NE(frame, nullptr);
    SetText(frame, {"short", "the longest row here", "mid row"});
    int32_t width = 0, height = 0, raw = 0;
    ASSERT_EQ(MeasureFrameText(frame->flow, 0, &width, &height, &raw), 1);
    EXPECT_EQ(raw, TextWidth("the longest row here"));
    EXPECT_EQ(width, raw);
    EXPECT_EQ(height, TextBottom(frame));
    EXPECT_EQ(MeasureFrameText(frame->flow, 1, &width, &height, &raw), 0);
}
