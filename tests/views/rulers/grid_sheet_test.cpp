// The sheet of the grid and the guide lines: opened by a double click on a
// ruler in object mode, it edits the page's guides and the snapping with one
// undo step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_commands.h"
#include "objects/dialogs/grid_guides_sheet.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_ruler_frame.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

class GridSheet : public DialogRulerFrame {
protected:
    int GuideCount(const int16_t* list) { return list ? list[0] : 0; }
    // Runs the sheet on the first page with the keys typed into it (the
    // horizontal guide list has the focus); its result.
    int RunWithKeys(const std::function<void()>& keys) {
        int result = -1;
        WhileDialogRuns([&](HWND) { keys(); }, [&] { result = RunGridAndGuidesSheet(view, 0, 0, 1); });
        return result;
    }
    static void Tabs(int count) {
        for (int i = 0; i < count; ++i) QwkTestKey(VK_TAB, 0);
    }
};

TEST_F(GridSheet, ADoubleClickOnARulerInObjectModeOpensIt) {
    for (int32_t tool : {kToolText, kToolObjects}) {
        SetViewTool(view, tool, 0);
        for (HWND window : {ruler, verticalRuler}) {
            int opened = 0;
            WhileDialogRuns(
                [&](HWND) {
                    ++opened;
                    QwkTestKey(VK_ESCAPE, 0);
                },
                [&] { SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 5)); });
            Drain();
            EXPECT_EQ(opened, tool == kToolObjects ? 1 : 0) << tool;
        }
    }
}

TEST_F(GridSheet, AnAddedGuideGoesOnThePageAndUndoTakesItBack) {
    PageObjectList& page = document->pages[0];
    ASSERT_EQ(GuideCount(page.horizontalGuides), 0);
    const int result = RunWithKeys([] {
        QwkTestText(u"1 in");
        QwkTestKey('A', QWK_MOD_ALT);  // Add
        QwkTestKey(VK_RETURN, 0);
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(GuideCount(page.horizontalGuides), 1);
    EXPECT_EQ(page.horizontalGuides[1], 1200);
    EXPECT_EQ(GuideCount(page.verticalGuides), 0);
    EXPECT_EQ(document->modified, 1);
    UndoRedoCommand(view, 1);
    EXPECT_EQ(GuideCount(page.horizontalGuides), 0);
    UndoRedoCommand(view, 0);
    EXPECT_EQ(GuideCount(page.horizontalGuides), 1);
}

// Snapping to guides is on in a new document, so its check box is ticked as
// the sheet opens; the focus still starts in the horizontal list, and the
// lists' mnemonics reach them.
TEST_F(GridSheet, AGuideTypedIntoAListGoesIntoThatList) {
    ASSERT_EQ(document->fileSettings.snapOptions & kSnapToGuides, kSnapToGuides);
    struct Case {
        int mnemonic;  // 0: the focus as the sheet opens
        bool vertical;
    };
    for (const Case& c : {Case{0, false}, Case{'H', false}, Case{'V', true}}) {
        PageObjectList& page = document->pages[0];
        ASSERT_EQ(RunWithKeys([&] {
                      if (c.mnemonic) QwkTestKey(c.mnemonic, QWK_MOD_ALT);
                      QwkTestText(u"2 in");
                      QwkTestKey('A', QWK_MOD_ALT);
                      QwkTestKey(VK_RETURN, 0);
                  }),
                  1);
        const int16_t* added = c.vertical ? page.verticalGuides : page.horizontalGuides;
        const int16_t* other = c.vertical ? page.horizontalGuides : page.verticalGuides;
        ASSERT_EQ(GuideCount(added), 1) << c.mnemonic;
        EXPECT_EQ(added[1], 2400) << c.mnemonic;
        EXPECT_EQ(GuideCount(other), 0) << c.mnemonic;
        UndoRedoCommand(view, 1);
    }
}

TEST_F(GridSheet, AGuideOffThePageIsRefusedAndCancelChangesNothing) {
    const int shown = LastMessageBox()->count;
    const int result = RunWithKeys([] {
        QwkTestText(u"20 in");  // the page is 11 inches high
        QwkTestKey('A', QWK_MOD_ALT);
        QwkTestKey(VK_ESCAPE, 0);  // closes the message
        QwkTestKey(VK_ESCAPE, 0);  // cancels the sheet
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    EXPECT_NE(std::string(LastMessageBox()->text).find("guide line must lie between"), std::string::npos);
    EXPECT_EQ(GuideCount(document->pages[0].horizontalGuides), 0);
    EXPECT_EQ(document->modified, 0);
}

TEST_F(GridSheet, SnappingToGuidesIsSwitchedOnTheGuidesPage) {
    const uint8_t before = document->fileSettings.snapOptions & 1;
    EXPECT_EQ(RunWithKeys([] {
                  Tabs(4);  // past both lists, Add and Remove
                  QwkTestKey(VK_SPACE, 0);
                  QwkTestKey(VK_RETURN, 0);
              }),
              1);
    EXPECT_EQ(document->fileSettings.snapOptions & 1, before ^ 1);
}

// The tolerance is a byte: a larger one is refused, not stored cut to its
// low byte.
TEST_F(GridSheet, ASnapToleranceBeyondAByteIsRefused) {
    struct Case {
        const char16_t* typed;
        int result;
        uint8_t stored;
    };
    const uint8_t before = document->fileSettings.snapDistance;
    for (const Case& c : {Case{u"300", 0, before}, Case{u"200", 1, 200}}) {
        const int shown = LastMessageBox()->count;
        EXPECT_EQ(RunWithKeys([&] {
                      Tabs(5);  // the tolerance
                      QwkTestKey(VK_END, 0);
                      for (int i = 0; i < 3; ++i) QwkTestKey(VK_BACK, 0);
                      QwkTestText(c.typed);
                      QwkTestKey(VK_RETURN, 0);
                      if (c.result == 0) {
                          QwkTestKey(VK_ESCAPE, 0);  // closes the message
                          QwkTestKey(VK_ESCAPE, 0);  // cancels the sheet
                      }
                  }),
                  c.result);
        EXPECT_EQ(document->fileSettings.snapDistance, c.stored);
        EXPECT_EQ(LastMessageBox()->count, shown + (c.result == 0 ? 1 : 0));
    }
}

}  // namespace
