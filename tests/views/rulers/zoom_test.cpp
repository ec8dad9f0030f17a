// Zooming a view and switching the document's view mode: the commands, the
// zoom list's texts, fitting, the limit, and what the rulers do meanwhile.
#include <gtest/gtest.h>

#include "base/numbers/muldiv.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "language/spelling_requests.h"
#include "tests/support/program_resources.h"
#include "tests/support/ruler_frame.h"
#include "views/cursor/selection.h"
#include "views/documents/open_into_view.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_drag.h"
#include "views/rulers/vertical_ruler.h"
#include "views/window/view_context.h"
#include "views/window/zoom.h"
#include "wince/api/user.h"

namespace {

// Sends menu commands to a frame with rulers, or calls the zoom functions directly, and then
// compares the view, the document's stored settings and the rulers. The zoom is the number of
// document units shown per inch of screen, 1200 at 100 %, so a greater number means a smaller
// picture. The view, its document and both rulers have to agree after each change, and a fitted
// mode is measured against the window's current size.
class Zoom : public RulerFrame {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        SetUpSuite();
    }
    void Command(WPARAM id) {
        // SendMessageW returns once the command is handled; Drain then works off what it left in
        // the queue, so that the checks see the settled state.
        SendMessageW(frame, WM_COMMAND, id, 0);
        Drain();
    }
    // Pixels times units per inch over pixels per inch: a client area 480 pixels wide at 96 pixels
    // per inch and zoom 1200 shows 6000 units.
    int32_t WindowWidthUnits() {
        RECT client;
        GetClientRect(viewWindow, &client);
        return MulDivRound(client.right, view->zoom, TheScreenMetrics().pixelsPerInchX);
    }
    bool Shown(HWND window) { return IsWindowVisible(window) != 0; }
};

TEST(ZoomPercent, RoundsHalfUp) {
    const struct {
        int32_t zoom;
        // The percentage is 120000 / zoom, rounded: 1300 gives 92.3 and so 92. A zoom of 0 gives 0
        // instead of a division by zero.
        int percent;
    } cases[] = {{1200, 100}, {1600, 75}, {2400, 50}, {600, 200}, {4000, 30}, {120, 1000}, {1300, 92}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(ZoomPercent(c.zoom), c.percent) << c.zoom;
}

TEST_F(Zoom, CommandsSetTheZoomAndTheRulersFollow) {
    Command(5810);  // 50 %
    EXPECT_EQ(view->zoom, 2400);
    EXPECT_EQ(view->zoomMode, kZoomFree);
    EXPECT_EQ(document->fileSettings.zoom, 2400);
    EXPECT_EQ(RulerOfWindow(ruler)->zoom, 2400);
    EXPECT_EQ(VerticalRulerOfWindow(verticalRuler)->zoom, 2400);
    EXPECT_EQ(RulerOfWindow(ruler)->subdivisions, 8);
    Shot("rulers_50");
    Command(5808);  // 200 %
    EXPECT_EQ(view->zoom, 600);
    EXPECT_EQ(RulerOfWindow(ruler)->subdivisions, 32);
    // Back to the previous setting, and back again.
    Command(5826);
    EXPECT_EQ(view->zoom, 2400);
    Command(5826);
    EXPECT_EQ(view->zoom, 600);
    Command(5805);
    EXPECT_EQ(view->zoom, 1200);
}

TEST_F(Zoom, TypedPercentagesAndNamedEntries) {
    // A typed number returns the percentage itself, a named entry returns 1 and a refused text 0,
    // which also leaves the zoom alone.
    EXPECT_EQ(ZoomListEntered(view->currentFlow, view, "75"), 75);
    EXPECT_EQ(view->zoom, 1600);
    for (const char* refused : {"1001", "29", "many", ""}) {
        EXPECT_EQ(ZoomListEntered(view->currentFlow, view, refused), 0) << refused;
        EXPECT_EQ(view->zoom, 1600) << refused;
    }
    EXPECT_EQ(ZoomListEntered(view->currentFlow, view, "Previous zoom"), 1);
    EXPECT_EQ(view->zoom, 1200);
    EXPECT_EQ(ZoomListEntered(view->currentFlow, view, "Whole page"), 1);
    EXPECT_EQ(view->zoomMode, kZoomWholePageMode);
    // The mode sits in the low byte of the stored word, hence the mask.
    EXPECT_EQ(document->fileSettings.zoomWord & 0xFF, kZoomWholePageMode);
}

TEST_F(Zoom, WholePageShowsAPageAndPageWidthTheColumn) {
    Command(5806);
    ASSERT_EQ(view->zoomMode, kZoomWholePageMode);
    const PageRecord& page = document->mainFlow->pageRecords[0];
    RECT client;
    GetClientRect(viewWindow, &client);
    // Turns the page's bottom edge from units into pixels, the reverse of WindowWidthUnits, to
    // compare it with the window's height.
    EXPECT_LE(MulDivRound(page.rect[3], TheScreenMetrics().pixelsPerInchY, view->zoom), client.bottom);
    // 60 units above the page, on a whole pixel at the new zoom.
    EXPECT_NEAR(view->scrollY, document->pages[0].pageTop - 60, view->zoom / TheScreenMetrics().pixelsPerInchY + 1);
    Shot("zoom_whole_page");

    Command(5807);
    ASSERT_EQ(view->zoomMode, kZoomPageWidthMode);
    // The text column is the page's width less its left and right insets.
    const int32_t column = page.rect[2] - page.insets[0] - page.insets[2];
    // Page width leaves 240 units free on either side of the column, 480 together, which is also
    // why the view scrolls to 240 left of it. The tolerance covers pixel rounding: 24 units at
    // zoom 1200.
    EXPECT_NEAR(WindowWidthUnits(), column + 480, view->zoom / 50);
    EXPECT_EQ(view->scrollX, page.insets[0] - 240);
    // Toggling returns to the whole page.
    Command(5826);
    EXPECT_EQ(view->zoomMode, kZoomWholePageMode);
}

TEST_F(Zoom, FittingHalvesForAClickSnapsToQuartersAndKeepsTheWindowNarrow) {
    FitZoom(view, 4, 4, 0, 0, 1);  // a click with the zoom tool
    // Halving the number from 1200 to 600 doubles the picture, from 100 to 200 %.
    EXPECT_EQ(view->zoom, 600);
    RECT client;
    GetClientRect(viewWindow, &client);
    // A rectangle a little smaller than the window: snapped to a multiple of 25 %.
    FitZoom(view, MulDivRound(client.right, 1300, TheScreenMetrics().pixelsPerInchX), 10, 1, 0, 1);
    EXPECT_EQ(view->zoom, 1200);
    // 12000 would be 10 %. The zoom is held at a smaller number, so that the window spans no more
    // than 55000 units.
    SetZoom(view->currentFlow, view, 12000, 0);
    EXPECT_LT(view->zoom, 12000);
    EXPECT_LE(WindowWidthUnits(), 55000);
}

TEST_F(Zoom, ViewModesChooseTheRulersAndTheSpacing) {
    Command(5806);  // whole page
    Command(5802);  // continuous
    EXPECT_EQ(document->kind, kDocumentContinuous);
    EXPECT_EQ(view->zoom, 1200);  // a whole page means nothing without pages
    EXPECT_TRUE(Shown(ruler));
    EXPECT_FALSE(Shown(verticalRuler));
    RECT w;
    GetWindowRect(viewWindow, &w);
    // From screen to frame coordinates; the rectangle is passed as its two corner points. A left
    // edge of 0 shows that the view has taken over the hidden vertical ruler's strip.
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&w), 2);
    EXPECT_EQ(w.left, 0);
    Shot("view_mode_continuous");
    Command(5803);  // outline: no rulers
    EXPECT_EQ(document->kind, kDocumentOutline);
    EXPECT_FALSE(Shown(ruler));
    EXPECT_FALSE(Shown(verticalRuler));
    Command(5800);
    EXPECT_EQ(document->kind, kDocumentPageLayout);
    EXPECT_TRUE(Shown(ruler));
    EXPECT_TRUE(Shown(verticalRuler));
    // Between page layout and the header view the scroll position stays.
    const int32_t y = view->scrollY;
    Command(5801);
    EXPECT_EQ(document->kind, kDocumentHeaderFooterView);
    EXPECT_EQ(view->scrollY, y);
    Command(5800);
    EXPECT_EQ(view->scrollY, y);
}

TEST_F(Zoom, AFittedZoomFitsTheWindowAgainWhenItIsResized) {
    Command(5807);
    const PageRecord& page = document->mainFlow->pageRecords[0];
    const int32_t column = page.rect[2] - page.insets[0] - page.insets[2];
    const int32_t wide = view->zoom;
    MoveWindow(frame, 0, 0, width * 2 / 3, height, TRUE);
    Drain();
    // The same column in fewer pixels needs more units per inch, so the number grows.
    EXPECT_GT(view->zoom, wide) << "a narrower window shows the column smaller";
    EXPECT_NEAR(WindowWidthUnits(), column + 480, view->zoom / 50);
    EXPECT_EQ(view->zoomMode, kZoomPageWidthMode);
    // A free zoom stays as it is.
    Command(5810);
    MoveWindow(frame, 0, 0, width, height, TRUE);
    Drain();
    EXPECT_EQ(view->zoom, 2400);
}

TEST_F(Zoom, ALoadedDocumentShowsAtTheZoomItStored) {
    document->fileSettings.zoom = 2400;
    document->fileSettings.zoomWord = kZoomFree;
    ShowLoadedDocument(document, view, 0, 0);
    Drain();
    EXPECT_EQ(view->zoom, 2400);
    // The previous zoom is loaded as well, so going back does not lead to a zoom from before the
    // document was shown.
    EXPECT_EQ(view->previousZoom, 2400);
    EXPECT_EQ(RulerOfWindow(ruler)->zoom, 2400);
    EXPECT_EQ(VerticalRulerOfWindow(verticalRuler)->zoom, 2400);

    // A fitted zoom is fitted to the window, whatever zoom was stored with it.
    document->fileSettings.zoom = 1000;
    document->fileSettings.zoomWord = kZoomPageWidthMode;
    ShowLoadedDocument(document, view, 0, 0);
    Drain();
    EXPECT_EQ(view->zoomMode, kZoomPageWidthMode);
    const PageRecord& page = document->mainFlow->pageRecords[0];
    EXPECT_NEAR(WindowWidthUnits(), page.rect[2] - page.insets[0] - page.insets[2] + 480, view->zoom / 50);
    EXPECT_EQ(document->fileSettings.zoomWord & 0xFF, kZoomPageWidthMode);
}

TEST_F(Zoom, TheRecordCommandLaysTheDocumentOutAndHasItCheckedForSpellingAgain) {
    // Cleared first, so that a flag found set afterwards comes from the command.
    for (Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next) p->flags &= ~kParaSpellingPending;
    const int pages = document->mainFlow->pageCount;
    Command(6212);
    for (Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next)
        EXPECT_TRUE(p->flags & kParaSpellingPending) << p->ordinal;
    EXPECT_EQ(document->mainFlow->pageCount, pages);
    EXPECT_EQ(document->mainFlow->formatState, kFlowFormatted);
}

TEST_F(Zoom, AViewModeSwitchWithoutAToolBringsTheCursorBackARowAbove) {
    Paragraph* third = document->mainFlow->firstParagraph->next->next;
    TextPosition at = {};
    at.paragraph = third;
    at.ordinal = third->ordinal;
    // The same position for both ends makes a plain cursor at offset 0 of the third paragraph,
    // with no text selected.
    SetSelection(document->mainFlow, view, &at, &at);
    view->tool = 0;  // as the outline leaves it on a hidden heading
    Command(5801);
    EXPECT_EQ(view->tool, 1);
    EXPECT_EQ(view->selectionKind, 0);
    EXPECT_EQ(view->cursor.position.paragraph, third->previous) << "a row above, at its start";
    // The row above is a later row of the second paragraph, so its start lies past offset 0; an
    // offset of 0 would mean the paragraph's first row.
    EXPECT_GT(view->cursor.position.offset, 0);
}

}  // namespace
