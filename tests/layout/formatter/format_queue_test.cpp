/*
 * Tests of formatting a text flow in steps: an invalidation marks the flow and queues its
 * document, and later calls lay it out row by row. The fixture's tests start from a finished
 * layout, invalidate the main flow, drive one formatting call and read the flow's state, the
 * document's queue state and the view's repaint state. The queue, formatter state, display options
 * and pointer state are shared between tests, so they have to be put back. The last two tests use
 * a painted window to check scrolling and visibility.
 */
#include "layout/formatter/format_queue.h"
#include "document/model/document_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/formatter_state.h"
#include "platform/windows/display_facts.h"
#include "tests/support/layout_document.h"
#include "tests/support/painted_view.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "views/cursor/scrolling.h"
#include "views/input/pen_pointer.h"

namespace {

class Queue : public ::testing::Test {
protected:
    // The document is a member and is built before SetUp runs, so the resources have to be opened
    // for the suite, ahead of it.
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_NE(d.doc(), nullptr);
        const int row = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
        for (int i = 0; i < 40; ++i) paragraphs.push_back(d.Add("row " + std::to_string(i), row));
        ASSERT_EQ(d.Layout(), 1);
        flow = d.doc()->mainFlow;
        view = MakeView(d.doc(), flow);
    }
    // The queue outlives the fixture's document, so work left pending by a test must not stay in
    // it.
    void TearDown() override {
        while (FormatQueueHead()) DequeueDocumentFormatting(FormatQueueHead());
    }
    TextPosition At(int paragraph) { return PositionIn(paragraphs[static_cast<size_t>(paragraph)], 0); }
    LayoutDocument d;
    std::vector<Paragraph*> paragraphs;
    TextFlow* flow = nullptr;
    // Not linked to the document: tests that need it found there set firstView, and clear it again
    // because the view is destroyed before the document.
    DocumentView view{};
};

TEST_F(Queue, TheEarlierOfTwoInvalidationsStaysAndALaterOneLeavesTheViewsAlone) {
    view.cursor.state = 2;
    const TextPosition late = At(20), early = At(5);
    ASSERT_EQ(InvalidateFlowLayout(flow, &late, 0), 1);
    // The restart has to lie at or before both changes, so 5 replaces 20 here, and asking for 20
    // again changes nothing.
    ASSERT_EQ(InvalidateFlowLayout(flow, &early, 0), 1);
    EXPECT_EQ(flow->restartPosition.paragraph, paragraphs[5]);
    ASSERT_EQ(InvalidateFlowLayout(flow, &late, 0), 1);
    EXPECT_EQ(flow->restartPosition.paragraph, paragraphs[5]);
    EXPECT_EQ(flow->formatState, kFlowQueued);
    EXPECT_NE(d.doc()->queueState, 0);
    ASSERT_EQ(FormatQueuedFlows(d.doc(), nullptr), 1);
    EXPECT_EQ(flow->formatState, kFlowFormatted);
    EXPECT_EQ(d.doc()->pendingFlows, nullptr);
}

TEST_F(Queue, FormattingUntilAPageLineStopsOnThatPageAtTheLine) {
    // Eleven rows of 1000 fit a page: page 2 begins with paragraph 22.
    ASSERT_EQ(InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse), 1);
    // The line lies three rows down page 2, after paragraphs 22 to 24; 15 of the 40 are left, so
    // the flow must still be unfinished.
    FormatUntilPageLine(flow, nullptr, 2, 0, 945 + 3000);
    const FormatterState& f = formatterState;
    EXPECT_EQ(f.pageIndex, 2);
    EXPECT_EQ(FormatterY(), 945 + 3000);
    EXPECT_GT(flow->formatState, 2);
    // On a finished flow nothing runs.
    ASSERT_EQ(FormatFlowCompletely(flow, nullptr), 1);
    FormatUntilPageLine(flow, nullptr, 0, 0, 0);
    EXPECT_EQ(flow->formatState, kFlowFormatted);
}

TEST_F(Queue, DrawingStepsRunUntilTheFlowIsFinished) {
    ASSERT_EQ(InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse), 1);
    // Counts the steps that leave work to do, which a result above 2 means. Forty one-row
    // paragraphs need at least forty.
    int steps = 0;
    while (FormatStepAndDraw(flow, &view) > 2) ++steps;
    EXPECT_EQ(flow->formatState, kFlowFormatted);
    EXPECT_GE(steps, 40);
    EXPECT_EQ(FormatStepAndDraw(flow, &view), kFlowFormatted);
}

TEST_F(Queue, ALongJobIsOneMoreThanFivePagesAheadUnlessStatusIsOff) {
    ASSERT_EQ(InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse | kInvalidatePosition), 1);
    // A job's length is the asked page less the formatter's current one; with 0 here the arguments
    // are the distances themselves.
    ASSERT_EQ(formatterState.pageIndex, 0);
    const uint16_t options = TheDisplayFacts()->optionWord;
    EXPECT_FALSE(IsLongFormatJob(5));
    EXPECT_TRUE(IsLongFormatJob(6));
    TheDisplayFacts()->optionWord = options | kOptionQuietFormatting;
    EXPECT_FALSE(IsLongFormatJob(60));
    TheDisplayFacts()->optionWord = options;
}

TEST_F(Queue, AnIdleStepInsideAStepDoesNothing) {
    ASSERT_EQ(InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse), 1);
    // A non-zero count stands for a step already running. It is global, so it must return to 0
    // before the next call can work.
    formatterState.busyCount = 1;
    IdleFormatStep(d.doc(), flow, &view);
    EXPECT_EQ(flow->formatState, kFlowQueued);
    formatterState.busyCount = 0;
    IdleFormatStep(d.doc(), flow, &view);
    EXPECT_NE(flow->formatState, kFlowQueued);
}

TEST_F(Queue, TheViewIsRepaintedOnceAfterTheVisibleRowsAndOnlyThenDoesTheDocumentLeaveTheQueue) {
    Document* doc = d.doc();
    doc->firstView = &view;
    ASSERT_EQ(InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse), 1);
    int steps = 0, repaints = 0;
    // This and the repaint state read before each step tell what the step found. Going from 2 to 3
    // raises a repaint request of 2; the next step finds 3 and 2, serves the request and leaves
    // the queue at 3; later steps bring it to 0. The limit of 1000 keeps a stuck queue from
    // hanging the test.
    int32_t before = doc->queueState;
    while (doc->queueState != 0 && steps < 1000) {
        const int32_t repaint = view.repaintState;
        IdleFormatStep(doc, flow, &view);
        ++steps;
        if (doc->queueState == 3 && before == 2) {
            EXPECT_EQ(view.repaintState, 2) << "a repaint is asked for";
        }
        if (before == 3 && repaint == 2) {
            ++repaints;
            EXPECT_EQ(doc->queueState, 3) << "the repaint step does not also advance the queue";
            EXPECT_EQ(view.repaintState, 0);
        }
        before = doc->queueState;
    }
    doc->firstView = nullptr;
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(flow->formatState, kFlowFormatted);
    EXPECT_EQ(doc->queueState, 0);
}

TEST_F(Queue, NoRepaintWhileThePointerIsTracked) {
    Document* doc = d.doc();
    doc->firstView = &view;
    ASSERT_EQ(InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse), 1);
    for (int steps = 0; doc->queueState != 3 && steps < 1000; ++steps) IdleFormatStep(doc, flow, &view);
    ASSERT_EQ(doc->queueState, 3);
    ASSERT_EQ(view.repaintState, 2);
    // The request stays pending through the drag and the queue waits at 3; the first step after
    // the drag serves it.
    ThePointerState().dragState = kDragText;
    IdleFormatStep(doc, flow, &view);
    EXPECT_EQ(view.repaintState, 2) << "no repaint during the drag";
    EXPECT_EQ(doc->queueState, 3);
    ThePointerState().dragState = kDragNone;
    IdleFormatStep(doc, flow, &view);
    EXPECT_EQ(view.repaintState, 0);
    doc->firstView = nullptr;
}

}  // namespace

namespace {

TEST(QueueView, ALayoutThatShortensTheDocumentBringsTheViewBackWithinIt) {
    OpenProgramResources();
    LayoutDocument d;
    const int tall = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 3000; });
    const int low = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 300; });
    std::vector<Paragraph*> rows;
    for (int i = 0; i < 60; ++i) rows.push_back(d.Add("row", tall));
    ASSERT_EQ(d.Layout(), 1);
    PaintedView screen(d.doc(), 1200);
    DocumentView* view = screen.view();
    UpdateScrollBars(view);
    ScrollToBottom(view);
    const int32_t bottom = view->scrollY;
    ASSERT_GT(bottom, 20000);
    for (Paragraph* p : rows) p->paraFormat = static_cast<int16_t>(low);
    // The formats were changed directly, so rows recorded at 3000 must not be reused. Three rows a
    // page made 20 pages; at 300 a page takes 37 rows, and 60 rows need two.
    InvalidateFlowLayout(d.doc()->mainFlow, nullptr, kInvalidateNoReuse);
    // Nothing scrolls the view after this, so the formatting itself has to pull it back into
    // range.
    ASSERT_EQ(FormatFlowCompletely(d.doc()->mainFlow, view), 1);
    ASSERT_EQ(d.PageCount(), 2);
    EXPECT_LT(view->scrollY, bottom);
    EXPECT_LE(view->scrollY, std::max(view->scrollMinY, view->scrollMaxY - 1));
    EXPECT_GE(view->scrollY, 0);
}

}  // namespace

namespace {

// A relayout that starts on a page below the window is not drawn row by row:
// the document stays queued without drawing; one that starts in the window
// draws its rows as they are laid out.
TEST(QueueVisibility, ARelayoutDrawsItsRowsOnlyWhenItStartsInTheWindow) {
    OpenProgramResources();
    LayoutDocument d;
    const int row = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
    std::vector<Paragraph*> paragraphs;
    for (int i = 0; i < 40; ++i) paragraphs.push_back(d.Add("row " + std::to_string(i), row));
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_GE(d.PageCount(), 3);
    PaintedView screen(d.doc(), 1200);
    ASSERT_EQ(screen.view()->scrollY, 0);
    Document* doc = d.doc();
    // With eleven rows a page, paragraph 30 is on page 2, below the window, and paragraph 1 on
    // page 0.
    for (const int edited : {30, 1}) {
        DequeueDocumentFormatting(doc);
        const TextPosition at = PositionIn(paragraphs[static_cast<size_t>(edited)], 0);
        ASSERT_EQ(InvalidateFlowLayout(doc->mainFlow, &at, kInvalidatePosition), 1);
        EXPECT_EQ(doc->queueState, edited == 1 ? 2 : 4) << edited;
        ASSERT_EQ(FormatFlowCompletely(doc->mainFlow, screen.view()), 1);
    }
    DequeueDocumentFormatting(doc);
}

}  // namespace
