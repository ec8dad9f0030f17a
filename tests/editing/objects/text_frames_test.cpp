// Text frames made for the user: their look, distances and place, the frame
// tool's click and the inline frame put in at the cursor.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/memory/allocator.h"
#include "document/formats/sections.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "editing/objects/text_frames.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/model/object_placement.h"
#include "tests/support/frame_layout_fixture.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"

namespace {

// The fixtures' documents are made before their SetUp: the resources open first.
const auto* const programResources = ::testing::AddGlobalTestEnvironment(new ProgramResourcesEnvironment);

struct Frames : FrameLayoutTest {
    DefaultFrameLook savedLook = *TheDefaultFrameLook();

    Frames() {
        ReserveEmergencyMemory(0);  // as at start-up: copies of text refuse to start without it
    }
    ~Frames() override { *TheDefaultFrameLook() = savedLook; }

    bool Listed(const DocObject* object) const {
        for (int i = 0; i < d.doc()->objectCount; ++i)
            if (d.doc()->objectList[i] == object) return true;
        return false;
    }
};

constexpr Border kThinLine = {kBorderSingle, 0, 17, 0, 0, 0};

}  // namespace

TEST_F(Frames, AFrameGetsItsLookDistancesFlowAndPlaceOnItsPage) {
    for (Border& border : TheDefaultFrameLook()->borders) border = kThinLine;
    TheDefaultFrameLook()->shading.pattern = 1;
    const int16_t area[4] = {1000, 2000, 4000, 3000};
    const int16_t space[4] = {10, 20, 30, 40};
    TextFrameObject* frame = CreateFrameObject(d.doc(), nullptr, area, space, 0, kObjectPageObject, false, 0);
    ASSERT_NE(frame, nullptr);
    // The rectangle is the text area, the inner margins lie around it.
    EXPECT_EQ(frame->x, 880);
    EXPECT_EQ(frame->y, 1880);
    EXPECT_EQ(frame->width, 3240);
    EXPECT_EQ(frame->height, 1240);
    EXPECT_EQ(frame->textArea[0], 3000);
    EXPECT_EQ(frame->textArea[1], 1000);
    const int16_t distances[4] = {27, 37, 47, 57};
    EXPECT_TRUE(std::equal(distances, distances + 4, frame->distances));
    EXPECT_EQ(frame->shading.pattern, 1);
    EXPECT_EQ(frame->fitModes, 0);
    // Its flow is laid out, marked as page-object text and takes the page's section.
    EXPECT_EQ(frame->flow->formatState, kFlowFormatted);
    EXPECT_TRUE(frame->flow->flags & kFlowPageObjectText);
    EXPECT_EQ(frame->flow->owner, frame);
    // Laid out, the frame carries the changed mark the document writer reads.
    EXPECT_TRUE(frame->listPosition & kObjectChangedMark);
    PageObjectList* list = GetSectionPageObjectList(d.doc(), 0, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objects, frame);
    EXPECT_EQ(frame->page, 0);
    EXPECT_TRUE(Listed(frame));

    // Destroyed, it leaves the list and the section's chain.
    DestroyObject(d.doc(), frame);
    EXPECT_EQ(list->objects, nullptr);
    EXPECT_FALSE(Listed(frame));
}

TEST_F(Frames, DistancesAreCutSoThatTextRoomRemains) {
    struct Case {
        int16_t area[4];
        int16_t space[4];
        int16_t expected[4];
    } cases[] = {
        {{0, 0, 1000, 500}, {600, 0, 600, 0}, {600, 0, 399, 0}},
        {{0, 0, 1000, 500}, {2000, 400, 0, 400}, {998, 400, 0, 99}},
        {{0, 0, 1000, 500}, {100, 100, 100, 100}, {100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        TextFrameObject* frame = CreateFrameObject(d.doc(), nullptr, c.area, c.space, -1, 2, false, 0);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(std::equal(c.expected, c.expected + 4, frame->distances))
            << frame->distances[0] << " " << frame->distances[1] << " " << frame->distances[2] << " "
            << frame->distances[3];
        EXPECT_EQ(frame->page, -1);
    }
}

// Header and footer frames keep the edge that faces the page's text while
// they fit their height; the section finds them among its page objects.
TEST_F(Frames, AHeaderFitsDownwardsAFooterUpwardsAndTheSectionFindsThem) {
    const int16_t headerArea[4] = {1200, 300, 9000, 700};
    const int16_t footerArea[4] = {1200, 15000, 9000, 15400};
    TextFrameObject* header =
        CreateFrameObject(d.doc(), nullptr, headerArea, nullptr, 0, kObjectPageObject | kObjectHeaderFrame, false, 0);
    TextFrameObject* footer =
        CreateFrameObject(d.doc(), nullptr, footerArea, nullptr, 0, kObjectPageObject | kObjectFooterFrame, false, 0);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(HeightFitMode(header), kFitKeepStart);
    EXPECT_EQ(WidthFitMode(header), kFitFixed);
    EXPECT_EQ(HeightFitMode(footer), kFitKeepEnd);
    EXPECT_EQ(WidthFitMode(footer), kFitFixed);
    EXPECT_EQ(FindSectionHeaderFooter(d.doc(), 0, kObjectHeaderFrame), header);
    EXPECT_EQ(FindSectionHeaderFooter(d.doc(), 0, kObjectFooterFrame), footer);
}

// An inline frame fits its width from its start and its height from its
// bottom, never narrower than it was made; it lies on no page.
TEST_F(Frames, AnInlineFrameFitsFromItsWidthAndBottom) {
    const int16_t area[4] = {0, 0, 1416, 200};
    TextFrameObject* frame = CreateInlineFrameObject(d.doc(), nullptr, area, -1, 2, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->minimumTextWidth, 1416);
    EXPECT_EQ(frame->baselineOffset, 48);
    EXPECT_EQ(WidthFitMode(frame), kFitKeepStart);
    EXPECT_EQ(HeightFitMode(frame), kFitKeepEnd);
    EXPECT_EQ(frame->page, -1);
    EXPECT_TRUE(Listed(frame));
}

TEST_F(Frames, TheTextRectIsTheCursorsBlockOrThePage) {
    const int16_t area[4] = {1000, 1000, 3000, 2000};
    TextFrameObject* frame = CreateFrameObject(d.doc(), nullptr, area, nullptr, -1, 2, false, 0);
    ASSERT_NE(frame, nullptr);
    frame->maximumTextWidth = 5000;
    DocumentView view = MakeView(d.doc(), frame->flow);
    int16_t g[8];
    GetFlowTextRect(&view, g, false);
    const PageRecord& block = Block(frame);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g[i], block.rect[i]);
        EXPECT_EQ(g[4 + i], block.insets[i]);
    }
    GetFlowTextRect(&view, g, true);
    EXPECT_EQ(g[2], g[0] + 5000);
    EXPECT_EQ(g[3], block.rect[3]);

    DocumentView main = MakeView(d.doc(), d.doc()->mainFlow);
    GetFlowTextRect(&main, g, true);
    const Section& section = d.doc()->sections.records[0];
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g[i], section.pageRect[i]);
        EXPECT_EQ(g[4 + i], section.margins[i]);
    }
}

TEST_F(Frames, AClickWithTheFrameToolMakesAStandardFrameCutAtThePageEdge) {
    DocumentView view = MakeView(d.doc(), d.doc()->mainFlow);
    const int16_t pageRight = d.doc()->mainFlow->pageRecords[0].rect[2];
    struct Case {
        int16_t dragged[4];
        int32_t width, height;
    } cases[] = {
        {{1200, 1500, 1205, 1503}, 1890, 1890},
        {{static_cast<int16_t>(pageRight - 500), 1500, static_cast<int16_t>(pageRight - 498), 1500}, 500, 1890},
        {{1200, 1500, 4200, 2500}, 3000, 1000}};
    for (const Case& c : cases) {
        DraggedFrame* dragged = TheDraggedFrame();
        std::copy(c.dragged, c.dragged + 4, dragged->rect);
        dragged->page = 0;
        const int before = d.doc()->objectCount;
        ASSERT_EQ(InsertDrawnFrame(d.doc(), &view), 1);
        ASSERT_EQ(d.doc()->objectCount, before + 1);
        auto* frame = static_cast<TextFrameObject*>(d.doc()->objectList[before]);
        EXPECT_EQ(frame->textArea[0], c.width);
        EXPECT_EQ(frame->textArea[1], c.height);
        EXPECT_EQ(frame->x, c.dragged[0] - kFrameInnerMargin);
        EXPECT_EQ(frame->page, 0);
        // The view is in the new frame's text with the text tool.
        EXPECT_EQ(view.currentFlow, frame->flow);
        EXPECT_EQ(view.currentObject, frame);
        EXPECT_EQ(view.tool, 1);
    }
}

TEST_F(Frames, AnInlineFrameIsAnchoredBeforeTheFinalParagraphAndEntered) {
    TextFlow* main = d.doc()->mainFlow;
    Paragraph* text = main->firstParagraph;
    Paragraph* final = text->next;
    ASSERT_NE(final, nullptr);
    DocumentView view = MakeView(d.doc(), main);
    view.cursor.position = view.anchor.position = PositionIn(final, 0);
    const uint16_t length = text->length;
    // When the undo step cannot be made the new frame goes again and the text stays.
    ReleaseEmergencyReserve();
    const int objects = d.doc()->objectCount;
    EXPECT_EQ(InsertInlineFrame(&view, nullptr), 0);
    EXPECT_EQ(d.doc()->objectCount, objects);
    EXPECT_EQ(text->length, length);
    ASSERT_EQ(ReserveEmergencyMemory(0), 1);
    ASSERT_EQ(InsertInlineFrame(&view, nullptr), 1);
    ASSERT_EQ(text->length, length + kAnchorCodeLength);
    DocObject* anchored = ReadObjectAnchor(d.doc(), text->text + length, kAnchorCodeLength);
    ASSERT_NE(anchored, nullptr);
    auto* frame = static_cast<TextFrameObject*>(anchored);
    EXPECT_TRUE(frame->flags & kObjectInline);
    EXPECT_EQ(frame->width, 1416);
    EXPECT_EQ(frame->minimumTextWidth, 1416);
    EXPECT_EQ(frame->minimumTextHeight, text->lines[0].ascent & kAscentMask);
    // It may grow to the page's text area.
    const Section& section = d.doc()->sections.records[0];
    EXPECT_EQ(frame->maximumTextWidth,
              section.pageRect[2] - section.pageRect[0] - section.margins[0] - section.margins[2]);
    EXPECT_EQ(view.currentFlow, frame->flow);
    EXPECT_EQ(final->length, 0);
}
