// The rulers of a document frame: their layout in the frame, their
// properties, and what dragging their markers does to the paragraphs.
#include <gtest/gtest.h>

#include "base/numbers/regional_settings.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_commands.h"
#include "layout/painter/display_options.h"
#include "tests/support/program_resources.h"
#include "tests/support/ruler_frame.h"
#include "views/input/view_tools.h"
#include "views/rulers/guide_lists.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_drag.h"
#include "views/rulers/vertical_ruler.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

RECT RectIn(HWND window, HWND parent) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(RulerScale, SubdivisionsFollowTheZoomAndUnits) {
    struct Case {
        int32_t zoom, ppi;
        bool metric;
        int32_t subdivisions, labelInterval;
    } const cases[] = {
        {1200, 96, false, 16, 1},  // 75 units = 6 pixels
        {2400, 96, false, 8, 1},  {600, 96, false, 32, 1},
        {12000, 96, false, 1, 1}, {1200, 96, true, 4, 1},  // a millimetre is 4 pixels: quarter centimetres
        {600, 96, true, 10, 1},   {2400, 96, true, 2, 1},
        {4800, 96, true, 1, 2},   {12000, 96, true, 1, 4},
    };
    for (const Case& c : cases) {
        const RulerScale s = ComputeRulerScale(c.zoom, c.ppi, c.metric);
        EXPECT_EQ(s.subdivisions, c.subdivisions) << c.zoom << (c.metric ? " metric" : " inch");
        EXPECT_EQ(s.labelInterval, c.labelInterval) << c.zoom << (c.metric ? " metric" : " inch");
    }
    // A centimetre of ten ticks keeps its fraction: 47.244 units a tick.
    EXPECT_EQ(RulerTickStep({10, 1}, true) * 10 >> 16, 472);
    EXPECT_EQ(RulerTickStep({16, 1}, false) >> 16, 75);
}

class Rulers : public RulerFrame {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        SetUpSuite();
    }
    HorizontalRuler* R() { return RulerOfWindow(ruler); }
    int32_t Px(int32_t units) { return RulerPixels(units, TheScreenMetrics().pixelsPerInchX, R()->zoom); }
    int32_t At(int32_t units) { return R()->origin + Px(units); }
    Paragraph* First() { return document->mainFlow->firstParagraph; }
    const TabStopSet& TabsOf(const Paragraph* p) { return document->tabSets.records[FormatOf(p).tabSet]; }
};

TEST_F(Rulers, FrameLaysOutBothRulersAndTheCommandsHideThem) {
    RECT h = RectIn(ruler, frame), v = RectIn(verticalRuler, frame), w = RectIn(viewWindow, frame);
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.right, kVerticalRulerWidth);
    EXPECT_EQ(h.left, kVerticalRulerWidth);
    EXPECT_EQ(h.bottom - h.top, kRulerHeight);
    EXPECT_EQ(w.left, kVerticalRulerWidth);
    EXPECT_EQ(w.top, kRulerHeight);
    EXPECT_EQ(VerticalRulerOfWindow(verticalRuler)->topClip, kRulerHeight);

    // Without the vertical ruler the horizontal one and the view start at x 0.
    SendMessageW(frame, WM_COMMAND, 5819, 0);
    Drain();
    EXPECT_FALSE(TheDisplayOptions()->viewOptions & kViewVerticalRuler);
    EXPECT_EQ(SetVerticalRulerProperty(verticalRuler, kRulerExtent, 0, 0), 0);
    EXPECT_EQ(RectIn(ruler, frame).left, 0);
    EXPECT_EQ(RectIn(viewWindow, frame).left, 0);
    SendMessageW(frame, WM_COMMAND, 5813, 0);
    Drain();
    EXPECT_EQ(SetRulerProperty(ruler, kRulerIsShown, 0, 0), 0);
    EXPECT_EQ(RectIn(viewWindow, frame).top, 0);
    SendMessageW(frame, WM_COMMAND, 5813, 0);
    Drain();
    EXPECT_EQ(RectIn(viewWindow, frame).top, kRulerHeight);
}

TEST_F(Rulers, PropertiesChangeWhatTheRulerShows) {
    EXPECT_EQ(SetRulerProperty(nullptr, kRulerExtent, 0, 0), 0);
    EXPECT_EQ(SetRulerProperty(ruler, kRulerExtent, 0, 0), kRulerHeight);
    EXPECT_EQ(SetVerticalRulerProperty(verticalRuler, kRulerExtent, 0, 0), kVerticalRulerWidth);
    // A mixed value shows the value in extra, hollow.
    SetRulerProperty(ruler, kRulerLeftIndent, kRulerMixed, 600);
    EXPECT_EQ(R()->leftIndent, 600);
    EXPECT_EQ(R()->leftMixed, 1);
    SetRulerProperty(ruler, kRulerLeftIndent, 300, 0);
    EXPECT_EQ(R()->leftMixed, 0);
    // The column left also sets the reach; the origin adds its offset.
    SetRulerProperty(ruler, kRulerColumnLeft, 1800, 900);
    EXPECT_EQ(R()->leftReach, 1800);
    EXPECT_EQ(R()->rightReach, 900);
    SetRulerProperty(ruler, kRulerOriginOffset, 5, 0);
    SetRulerProperty(ruler, kRulerOrigin, 100, 0);
    EXPECT_EQ(R()->origin, 105);
    SetRulerProperty(ruler, kRulerZoom, 2400, 0);
    EXPECT_EQ(R()->subdivisions,
              ComputeRulerScale(2400, TheScreenMetrics().pixelsPerInchX, MetricUnits()).subdivisions);
    // The vertical ruler's page geometry: height in the low half, gap in the high half.
    SetVerticalRulerProperty(verticalRuler, kRulerPageGeometry, -200, (120 << 16) | 15840);
    const VerticalRuler* vr = VerticalRulerOfWindow(verticalRuler);
    EXPECT_EQ(vr->firstPageTop, -200);
    EXPECT_EQ(vr->pageHeight, 15840);
    EXPECT_EQ(vr->pageGap, 120);
}

TEST_F(Rulers, DraggingTheIndentMarkersSetsTheParagraphIndents) {
    ASSERT_NE(TheScreenMetrics().pixelsPerInchX, 0);
    // The idle step has shown the cursor paragraph on the ruler.
    EXPECT_EQ(R()->leftIndent, FormatOf(First()).leftIndent);
    EXPECT_GT(R()->origin, 0);

    // The box under the left indent moves both markers: only the left indent changes.
    DragOnRuler(ruler, {At(0), 23}, {At(600), 23});
    EXPECT_EQ(FormatOf(First()).leftIndent, 600);
    EXPECT_EQ(FormatOf(First()).firstIndent, 0);
    EXPECT_EQ(R()->leftIndent, 600);

    // The first-line marker: its offset from the left indent.
    DragOnRuler(ruler, {At(600), 6}, {At(300), 6});
    EXPECT_EQ(FormatOf(First()).firstIndent, -300);

    // The left marker alone keeps the first line where it stands.
    DragOnRuler(ruler, {At(600), 16}, {At(900), 16});
    EXPECT_EQ(FormatOf(First()).leftIndent, 900);
    EXPECT_EQ(FormatOf(First()).firstIndent, -600);

    // The right indent, from the column's right edge: the column scrolled into sight.
    SetRulerProperty(ruler, kRulerOrigin, width - kVerticalRulerWidth - 40 - Px(R()->columnWidth), 0);
    const int32_t columnEnd = At(R()->columnWidth);
    const int32_t column = R()->columnWidth;
    DragOnRuler(ruler, {columnEnd, 16}, {columnEnd - Px(600), 16});
    // The marker stands on a whole sixteenth of an inch from the column's left edge.
    EXPECT_EQ(FormatOf(First()).rightIndent, column - (column - 600 + 37) / 75 * 75);
    // The other paragraphs keep theirs.
    EXPECT_EQ(FormatOf(First()->next).leftIndent, 0);
    Shot("ruler_indents_dragged");
}

// Undoing a paragraph step puts the text tool back through the tool switch:
// the rulers leave object mode and show the paragraph's indents again.
TEST_F(Rulers, AnUndoThatReturnsToTheTextToolTakesTheRulersOutOfObjectMode) {
    DragOnRuler(ruler, {At(0), 23}, {At(600), 23});
    ASSERT_EQ(FormatOf(First()).leftIndent, 600);
    SetViewTool(view, kToolObjects, 0);
    ASSERT_EQ(R()->objectMode, 1);
    ASSERT_EQ(VerticalRulerOfWindow(verticalRuler)->objectMode, 1);
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    Drain();
    EXPECT_EQ(FormatOf(First()).leftIndent, 0);
    EXPECT_EQ(view->tool, kFirstTextTool);
    EXPECT_EQ(view->previousTool, kToolObjects);
    EXPECT_EQ(R()->objectMode, 0);
    EXPECT_EQ(VerticalRulerOfWindow(verticalRuler)->objectMode, 0);
}

TEST_F(Rulers, ClicksAddTabStopsOfTheChosenKindAndDraggingOneOffDeletesIt) {
    DragOnRuler(ruler, {At(1200), 8}, {At(1200), 8});
    ASSERT_EQ(TabsOf(First()).count, 1);
    EXPECT_EQ(TabsOf(First()).stops[0].position, 1200);
    EXPECT_EQ(TabsOf(First()).stops[0].kind, 0);

    // The tab-kind command: the next click adds a right-aligned stop, snapped.
    SendMessageW(frame, WM_COMMAND, 7731, 0);
    Drain();
    EXPECT_EQ(R()->tabKind, 2);
    DragOnRuler(ruler, {At(2400) + 1, 8}, {At(2400) + 1, 8});
    ASSERT_EQ(TabsOf(First()).count, 2);
    EXPECT_EQ(TabsOf(First()).stops[1].position, 2400);
    EXPECT_EQ(TabsOf(First()).stops[1].kind, 2);
    Shot("ruler_tab_stops");

    // A stop dragged along moves; dragged below the ruler it goes.
    DragOnRuler(ruler, {At(1200), 8}, {At(1500), 8});
    ASSERT_EQ(TabsOf(First()).count, 2);
    EXPECT_EQ(TabsOf(First()).stops[0].position, 1500);
    EXPECT_EQ(TabsOf(First()).stops[0].kind, 0);
    DragOnRuler(ruler, {At(1500), 8}, {At(1500), 60});
    ASSERT_EQ(TabsOf(First()).count, 1);
    EXPECT_EQ(TabsOf(First()).stops[0].position, 2400);
}

TEST_F(Rulers, ALockedRulerIgnoresThePen) {
    SetRulerProperty(ruler, kRulerLocked, 1, 0);
    DragOnRuler(ruler, {At(0), 23}, {At(600), 23});
    DragOnRuler(ruler, {At(1200), 8}, {At(1200), 8});
    EXPECT_EQ(FormatOf(First()).leftIndent, 0);
    EXPECT_EQ(TabsOf(First()).count, 0);
}

TEST_F(Rulers, RulersPaintTheColumnAndTheScale) {
    const uint32_t white = 0xFFFFFF;
    EXPECT_EQ(Pixel(ruler, At(600) + 3, 8), white);   // inside the column
    EXPECT_NE(Pixel(ruler, At(-100), 8), white);      // the margin is grey
    EXPECT_EQ(Pixel(ruler, At(0) - 2, 24), 0u);       // the black line below
    EXPECT_EQ(Pixel(ruler, At(600), 13), 0u);         // a tick at half an inch
    EXPECT_NE(Pixel(verticalRuler, 12, 200), white);  // the vertical band
    Shot("rulers_100");
    SetRulerProperty(ruler, kRulerObjectMode, 1, 0);
    Drain();
    EXPECT_NE(Pixel(ruler, At(600) + 3, 8), white);  // object mode: all grey
}

TEST_F(Rulers, GuidesDraggedOutOfTheRulersInObjectMode) {
    SetVerticalRulerProperty(verticalRuler, kRulerObjectMode, 1, 0);
    SetRulerProperty(ruler, kRulerObjectMode, 1, 0);
    PageObjectList& page = document->pages[0];
    // Released over the ruler itself: nothing.
    DragOnRuler(verticalRuler, {8, 200}, {12, 220});
    EXPECT_EQ(page.verticalGuides, nullptr);
    DragOnRuler(verticalRuler, {8, 200}, {150, 220});
    ASSERT_NE(page.verticalGuides, nullptr);
    EXPECT_EQ(page.verticalGuides[0], 1);
    DragOnRuler(ruler, {100, 10}, {100, 120});
    ASSERT_NE(page.horizontalGuides, nullptr);
    EXPECT_EQ(page.horizontalGuides[0], 1);
    EXPECT_EQ(TheRulerDrag().kind, kRulerDragNone);
    EXPECT_TRUE(document->modified);

    // Each guide is one undo step; a moved guide too.
    const int16_t at = page.horizontalGuides[1];
    ASSERT_EQ(MoveHorizontalGuide(document, view, 0, 0, at + 240), 1);
    EXPECT_EQ(page.horizontalGuides[1], at + 240);
    const auto step = [&](WPARAM command) {
        SendMessageW(frame, WM_COMMAND, command, 0);
        Drain();
    };
    step(1204);
    EXPECT_EQ(page.horizontalGuides[1], at);
    step(1204);
    EXPECT_EQ(page.horizontalGuides == nullptr ? 0 : page.horizontalGuides[0], 0);
    EXPECT_EQ(page.verticalGuides[0], 1);
    step(1205);
    ASSERT_NE(page.horizontalGuides, nullptr);
    EXPECT_EQ(page.horizontalGuides[0], 1);
    EXPECT_EQ(page.horizontalGuides[1], at);
}

TEST_F(Rulers, GuideListsKeepOrderMergeAndSnap) {
    int16_t* list = AddGuide(document, nullptr, 500);
    list = AddGuide(document, list, 100);
    list = AddGuide(document, list, 507);  // within 7 units: the same guide
    list = AddGuide(document, list, 300);
    list = AddGuide(document, list, 92);  // 8 units away: a guide of its own
    ASSERT_EQ(list[0], 4);
    EXPECT_EQ(list[1], 92);
    EXPECT_EQ(list[2], 100);
    EXPECT_EQ(list[3], 300);
    EXPECT_EQ(list[4], 500);
    list = MoveGuideEntry(list, 3, 100);  // onto another: they merge
    ASSERT_EQ(list[0], 3);
    list = MoveGuideEntry(list, 0, 400);
    EXPECT_EQ(GuidePosition(list, 2), 400);
    EXPECT_EQ(GuidePosition(list, 0), 100);
    list = RemoveGuideNear(list, 305);
    ASSERT_EQ(list[0], 2);

    const int16_t snaps[] = {2, 100, 120};
    EXPECT_EQ(SnapToGuide(110, snaps, 10), 100);  // equal distances: the first
    EXPECT_EQ(SnapToGuide(125, snaps, 10), 120);
    EXPECT_EQ(SnapToGuide(140, snaps, 10), kNoGuide);
    EXPECT_EQ(SnapToGuide(140, nullptr, 10), kNoGuide);

    // Off the page nothing is added; locked guides are never hit.
    const PageRecord& record = document->mainFlow->pageRecords[0];
    EXPECT_EQ(AddHorizontalGuide(document, 0, 0), 0);
    EXPECT_EQ(AddHorizontalGuide(document, 0, record.rect[3]), 0);
    EXPECT_EQ(AddHorizontalGuide(document, 0, 1440), 1);
    document->fileSettings.snapDistance = 4;
    EXPECT_EQ(HitTestGuides(document, view, 0, 3000, 1441), kHitHorizontalGuide);
    EXPECT_EQ(GuideHitReference(), 0);
    document->options |= 0x0200;
    EXPECT_EQ(HitTestGuides(document, view, 0, 3000, 1441), 0);
}

}  // namespace
