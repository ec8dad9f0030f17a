// In the continuous view frames take the cursor only after a switch to the
// page layout view: a press on a frame asks; declined, the cursor goes into
// the main text under the frame.
#include <gtest/gtest.h>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "tests/support/dialog_host.h"
#include "tests/support/program_resources.h"
#include "tests/support/ruler_frame.h"
#include "views/input/hit_testing.h"
#include "views/window/zoom.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

class FramePress : public RulerFrame {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        PrepareDialogTests();
        SetUpSuite();
    }
};

TEST_F(FramePress, APressOnAFrameInTheContinuousViewAsksToSwitch) {
    const int16_t area[4] = {2000, 2500, 5000, 3500};
    const int16_t space[4] = {0, 0, 0, 0};
    TextFrameObject* frame = CreateFrameObject(document, view, area, space, 0, 0, false, 0);
    ASSERT_NE(frame, nullptr);
    const int32_t x = frame->x + frame->width / 2, y = frame->y + frame->height / 2;
    // Esc answers No, Enter Yes.
    const struct {
        BYTE key;
        bool inFrame;
        int32_t kind;
    } cases[] = {{VK_ESCAPE, false, kDocumentContinuous}, {VK_RETURN, true, kDocumentPageLayout}};
    for (const auto& c : cases) {
        SetViewMode(view, kDocumentContinuous);
        ASSERT_EQ(ClickFlagsOfViewMode(document), kHitMainText | kHitFrames | kHitAskStandardView);
        int placed = 0;
        WhileDialogRuns(
            [&](HWND) { QwkTestKey(c.key, 0); },
            [&] { placed = PlaceCursorAtPoint(document, view, x, y, 0, ClickFlagsOfViewMode(document), nullptr); });
        EXPECT_EQ(placed, 1);
        EXPECT_EQ(view->currentFlow == frame->flow, c.inFrame);
        EXPECT_EQ(view->currentFlow == document->mainFlow, !c.inFrame);
        EXPECT_EQ(document->kind, c.kind);
    }
}

}  // namespace
