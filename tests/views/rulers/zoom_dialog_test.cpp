// The zoom dialog on a view of the document frame: what it shows for the
// view's zoom, percentages typed and their range, and the fitted entries.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "formatdialogs/zoom_dialog.h"
#include "tests/support/dialog_host.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/program_resources.h"
#include "views/window/zoom.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Runs the modal zoom dialog against a live view and checks its return value and the zoom the view
// ends up with. Each test queues its keystrokes first and then calls Run, which works through them
// until the dialog closes. Zooms are inverse numbers, percent being 120000 / zoom, so 1600 is 75 %
// and 600 is 200 %.
class ZoomDialogTest : public DocumentFrameTest {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        SetUpSuite();
        PrepareDialogTests();
    }
    void SetUp() override {
        DocumentFrameTest::SetUp();
        SetZoom(view->currentFlow, view, kZoomActualSize, 0);
    }
    // Into the zoom field, whose whole text the mnemonic selects.
    static void Type(const std::string& text) {
        QwkTestKey('Z', QWK_MOD_ALT);
        // Widens byte by byte, which is right for plain ASCII text like that typed here.
        std::u16string wide(text.begin(), text.end());
        QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
    }
    // Gives 1 when the dialog was confirmed and 0 when it was cancelled. The keys that close it
    // must be queued before the call.
    int Run() { return RunZoomDialog(view->currentFlow, view); }
};

TEST_F(ZoomDialogTest, ConfirmedUnchangedKeepsTheZoomTheViewHad) {
    SetZoom(view->currentFlow, view, 1600, 0);
    QwkTestKey(VK_RETURN, 0);  // the dialog shows 75%
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(view->zoom, 1600);
    EXPECT_EQ(view->zoomMode, kZoomFree);

    ZoomPageWidth(view->currentFlow, view, 1);
    const int32_t fitted = view->zoom;
    SetZoom(view->currentFlow, view, 1600, 0);
    ZoomPageWidth(view->currentFlow, view, 1);
    QwkTestKey(VK_RETURN, 0);  // the page width entry is the one chosen
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(view->zoomMode, kZoomPageWidthMode);
    EXPECT_EQ(view->zoom, fitted);
    // Confirming leaves page width as the previous mode too, not just the current one.
    EXPECT_EQ(view->previousZoomMode, kZoomPageWidthMode);

    // Without pages shown the list starts at page width, which stays chosen.
    document->kind = kDocumentContinuous;
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(view->zoomMode, kZoomPageWidthMode);
    document->kind = kDocumentPageLayout;
}

TEST_F(ZoomDialogTest, TypedPercentagesWithinThirtyToAThousand) {
    const struct {
        const char* typed;
        int32_t zoom;
    } accepted[] = {{"150", 800}, {"30", 4000}, {"1000", 120}, {"75%", 1600}, {"200 %", 600}};
    for (const auto& c : accepted) {
        Type(c.typed);
        QwkTestKey(VK_RETURN, 0);
        EXPECT_EQ(Run(), 1) << c.typed;
        EXPECT_EQ(view->zoom, c.zoom) << c.typed;
        EXPECT_EQ(view->zoomMode, kZoomFree) << c.typed;
    }
    SetZoom(view->currentFlow, view, kZoomActualSize, 0);
    for (const char* refused : {"29", "1001", "many", ""}) {
        // The count runs on across message boxes, so the loop compares it with its value before
        // the entry.
        const int boxes = LastMessageBox()->count;
        Type(refused);
        // Empty text types nothing and leaves the shown percentage selected; without Delete,
        // Return would confirm that valid number.
        if (!*refused) QwkTestKey(VK_DELETE, 0);
        QwkTestKey(VK_RETURN, 0);
        QwkTestKey(VK_ESCAPE, 0);  // answers the message
        // The dialog stays open after a refusal, so a second Escape has to cancel it and make Run
        // return 0.
        QwkTestKey(VK_ESCAPE, 0);
        EXPECT_EQ(Run(), 0) << refused;
        EXPECT_EQ(LastMessageBox()->count, boxes + 1) << refused;
        EXPECT_EQ(LastMessageBox()->text, std::string("Enter a zoom from 30 to 1000 percent.")) << refused;
        EXPECT_EQ(view->zoom, kZoomActualSize) << refused;
    }
}

TEST_F(ZoomDialogTest, FittedEntriesAndThePreviousZoomBackAndForth) {
    Type("Whole page");
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(view->zoomMode, kZoomWholePageMode);
    Type("Page width");
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(view->zoomMode, kZoomPageWidthMode);

    // Two settings in a row leave 600 current and 2400 previous. Each "Previous zoom" swaps the
    // pair, so the loop sees 2400, then 600.
    SetZoom(view->currentFlow, view, 2400, 0);
    SetZoom(view->currentFlow, view, 600, 0);
    for (int32_t expected : {2400, 600}) {
        Type("Previous zoom");
        QwkTestKey(VK_RETURN, 0);
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(view->zoom, expected);
    }
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(view->zoom, 600);
}

}  // namespace
