#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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
#include "layout/formatter/format_queue.h"
#include "layout/formatter/frame_fitting.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/layout/frame_text_area.h"
#include "objects/model/object_placement.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"

namespace {

// The fixtures' documents are made before their SetUp: the resources open first.
const auto* const programResources = ::testing::AddGlobalTestEnvironment(new ProgramResourcesEnvironment);

struct Frames : ::testing::Test {
    LayoutDocument d;
    int font = 0;
    DefaultFrameLook savedLook = *TheDefaultFrameLook();

    Frames() {
        ReserveEmergencyMemory(0);  // as at start-up: copies of text refuse to start without it
        font = d.CharFormatOf("Arial", 167);
        d.Add("Main text.");
        d.Layout();
    }
    ~Frames() override { *TheDefaultFrameLook() = savedLook; }

    // Replaces the frame's text by one paragraph per string and lays it out.
    void SetText(TextFrameObject* frame, const std::vector<std::string>& paragraphs) {
        TextFlow* flow = frame->flow;
        Paragraph* p = flow->firstParagraph;
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            if (i > 0) {
                Paragraph* added = AllocParagraph(d.doc(), 0, 1);
                ASSERT_NE(added, nullptr);
                added->previous = p;
                added->next = p->next;
                p->next->previous = added;
                p->next = added;
                p = added;
            }
            ASSERT_EQ(SetParagraphTextLength(p, static_cast<uint16_t>(paragraphs[i].size())), 1);
            std::memcpy(p->text, paragraphs[i].data(), paragraphs[i].size());
            p->paraFormat = static_cast<uint16_t>(d.ParaFormatWith([&](ParaFormat& f) { f.charFormat = font; }));
        }
        ASSERT_EQ(InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse), 1);
        ASSERT_EQ(FormatFlowCompletely(flow, nullptr), 1);
    }

    int32_t TextWidth(const std::string& text) {
        int32_t width = 0;
        for (unsigned char c : text) width += CharWidth(d.doc(), font, c);
        return width;
    }

    // The bottom of the last row of the frame's text.
    static int32_t TextBottom(const TextFrameObject* frame) {
        int32_t bottom = 0;
        for (const Paragraph* p = frame->flow->firstParagraph; p && p->next; p = p->next)
            if (p->lineCount) bottom = p->lines[p->lineCount - 1].rowTop + p->lines[p->lineCount - 1].rowAdvance;
        return bottom;
    }

    static const PageRecord& Block(const TextFrameObject* frame) { return frame->flow->pageRecords[frame->blockIndex]; }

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

TEST_F(Frames, AFooterFitsUpwardsAndAHeaderDownwards) {
    const int16_t headerArea[4] = {1200, 300, 9000, 700};
    const int16_t footerArea[4] = {1200, 15000, 9000, 15400};
    TextFrameObject* header =
        CreateFrameObject(d.doc(), nullptr, headerArea, nullptr, 0, kObjectPageObject | kObjectHeaderFrame, false, 0);
    TextFrameObject* footer =
        CreateFrameObject(d.doc(), nullptr, footerArea, nullptr, 0, kObjectPageObject | kObjectFooterFrame, false, 0);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(HeightFitMode(header), kFitKeepStart);
    EXPECT_EQ(HeightFitMode(footer), kFitKeepEnd);
    EXPECT_EQ(WidthFitMode(footer), kFitFixed);
    EXPECT_EQ(FindSectionHeaderFooter(d.doc(), 0, kObjectHeaderFrame), header);
    // Placed on its page, each may grow into the page's margin.
    ReformatFrameText(header, true);
    ReformatFrameText(footer, true);
    const int32_t headerTop = header->y, footerBottom = footer->y + footer->height;
    SetText(header, {"Head"});
    SetText(footer, {"Foot"});
    const int32_t oneRow = footer->height;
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

TEST_F(Frames, AnInlineFrameFitsItsWidthAndGrowsUpwards) {
    const int16_t area[4] = {0, 0, 1416, 200};
    TextFrameObject* frame = CreateInlineFrameObject(d.doc(), nullptr, area, -1, 2, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->minimumTextWidth, 1416);
    EXPECT_EQ(frame->baselineOffset, 48);
    EXPECT_EQ(WidthFitMode(frame), kFitKeepStart);
    EXPECT_EQ(HeightFitMode(frame), kFitKeepEnd);
    EXPECT_EQ(frame->page, -1);
    EXPECT_TRUE(Listed(frame));
    // Anchored in text, it may grow to the room of the text area around it.
    frame->maximumTextWidth = 6000;
    frame->maximumTextHeight = 3000;
    ReformatFrameText(frame, true);

    // A short text keeps the width it was made with.
    SetText(frame, {"Hi"});
    EXPECT_EQ(frame->width, 1416);
    const int32_t bottom = frame->y + frame->height;
    const int32_t oneRow = frame->height;
    EXPECT_EQ(oneRow, TextBottom(frame));

    // A longer one widens it to the text and no further than the maximum.
    const std::string line = "A line of text that is wider than the start";
    SetText(frame, {line});
    ASSERT_LT(TextWidth(line), 6000);
    EXPECT_EQ(frame->width, TextWidth(line));
    EXPECT_EQ(frame->x, 0);  // never moves sideways
    SetText(frame, {line + " and goes on to wrap at the maximum width of the frame's room"});
    EXPECT_LE(frame->width, 6000);
    EXPECT_GT(frame->width, TextWidth(line));
    EXPECT_EQ(frame->height, 2 * oneRow);
    EXPECT_EQ(frame->height, TextBottom(frame));
    EXPECT_EQ(frame->y + frame->height, bottom);
}

TEST_F(Frames, FixedFramesAlignTheirTextVertically) {
    const int16_t area[4] = {1000, 1000, 4000, 3000};
    struct Case {
        int alignment;
        std::vector<std::string> text;
    } cases[] = {{kAlignBottom, {"Short"}}, {kAlignCentre, {"Short"}}, {kAlignJustified, {"a", "b", "c"}}};
    for (const Case& c : cases) {
        TextFrameObject* frame = CreateFrameObject(d.doc(), nullptr, area, nullptr, -1, 2, false, 0);
        ASSERT_NE(frame, nullptr);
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
                EXPECT_EQ(first->lines[0].rowTop, (2000 - rowHeight) / 2);
                break;
            default:
                // The rows spread over the height; the first stays at the top.
                EXPECT_EQ(first->lines[0].rowTop, 0);
                EXPECT_GT(frame->flow->paragraphGap, 0);
                EXPECT_NEAR(TextBottom(frame), 2000, 2);
                break;
        }
        EXPECT_FALSE(frame->flow->flags & kFlowAligning);
        // Laid out again unchanged, the text stays where the alignment put it.
        const int32_t settled = TextBottom(frame);
        ASSERT_EQ(InvalidateFlowLayout(frame->flow, nullptr, kInvalidateNoReuse), 1);
        ASSERT_EQ(FormatFlowCompletely(frame->flow, nullptr), 1);
        EXPECT_EQ(TextBottom(frame), settled);
    }
}

TEST_F(Frames, AJustifiedGapKeepsItsValueForSmallExtras) {
    const int16_t area[4] = {0, 0, 3000, 2000};
    TextFrameObject* frame = CreateFrameObject(d.doc(), nullptr, area, nullptr, -1, 2, false, 0);
    ASSERT_NE(frame, nullptr);
    SetText(frame, {"a", "b", "c"});
    TextFlow* flow = frame->flow;
    flow->paragraphGap = 12345;
    EXPECT_EQ(JustifiedParagraphGap(flow, 3), 12345);
    EXPECT_EQ(JustifiedParagraphGap(flow, -3), 12345);
    // Three rows share two gaps.
    EXPECT_EQ(JustifiedParagraphGap(flow, 100), 100 * 65536 / 2 + 12345);
    EXPECT_EQ(JustifiedParagraphGap(flow, -100000), 0);
    TextFrameObject* single = CreateFrameObject(d.doc(), nullptr, area, nullptr, -1, 2, false, 0);
    ASSERT_NE(single, nullptr);
    SetText(single, {"one row only"});
    single->flow->paragraphGap = 500;
    EXPECT_EQ(JustifiedParagraphGap(single->flow, 100), 0);
}

TEST_F(Frames, TheTextAreaTurnsWithTheFrame) {
    const int16_t area[4] = {1000, 1000, 3000, 2000};  // inner size 2000 x 1000
    TextFrameObject* frame = CreateFrameObject(d.doc(), nullptr, area, nullptr, -1, 2, false, 0);
    ASSERT_NE(frame, nullptr);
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
        EXPECT_EQ(block.rect[2] - block.rect[0], c.size[0]);
        EXPECT_EQ(block.textWidth, c.size[0]);
        EXPECT_EQ(block.pageIndex, 0);
    }
}

TEST_F(Frames, ReformattingLaysTheTextOutAgainOnlyWhenTheBlockChanged) {
    const int16_t area[4] = {1000, 1000, 3000, 2000};
    TextFrameObject* frame = CreateFrameObject(d.doc(), nullptr, area, nullptr, -1, 2, false, 0);
    ASSERT_NE(frame, nullptr);
    SetText(frame, {"Some words in the frame"});
    ReformatFrameText(frame, false);
    EXPECT_EQ(frame->flow->formatState, kFlowFormatted);
    frame->flow->paragraphGap = 99;
    frame->width -= 800;
    ReformatFrameText(frame, false);
    EXPECT_GT(frame->flow->formatState, kFlowVisibleFormatted);
    EXPECT_EQ(frame->flow->paragraphGap, 0);
    ASSERT_EQ(FormatFlowCompletely(frame->flow, nullptr), 1);
    EXPECT_EQ(Block(frame).textWidth, 1200);
    ReformatFrameText(frame, true);
    EXPECT_GT(frame->flow->formatState, kFlowVisibleFormatted);
}

TEST_F(Frames, MeasuringReportsTheWidestRowAndTheLastRowsBottom) {
    const int16_t area[4] = {0, 0, 5000, 3000};
    TextFrameObject* frame = CreateFrameObject(d.doc(), nullptr, area, nullptr, -1, 2, false, 0);
    ASSERT_NE(frame, nullptr);
    SetText(frame, {"short", "the longest row here", "mid row"});
    int32_t width = 0, height = 0, raw = 0;
    ASSERT_EQ(MeasureFrameText(frame->flow, 0, &width, &height, &raw), 1);
    EXPECT_EQ(raw, TextWidth("the longest row here"));
    EXPECT_EQ(width, raw);
    EXPECT_EQ(height, TextBottom(frame));
    EXPECT_EQ(MeasureFrameText(frame->flow, 1, &width, &height, &raw), 0);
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
