// The text frame sheet, opened by the object-properties command: fitted
// sizes with their limits, turned frames, insets checked against the frame,
// and a frame that stays as it was when the sheet is cancelled.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "editing/undo/undo_commands.h"
#include "objects/dialogs/object_dialog.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/layout/frame_text_area.h"
#include "platform/windows/help.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/program_resources.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Drives the object-properties sheet as a user would and checks what reaches the text frame. Each
// test makes a frame at a known offset from the page's corner, opens the sheet through RunSheet,
// works its controls by messages inside the callback, and compares the frame once the sheet has
// closed. The callback has to end with Ok or Cancel, since RunSheet returns only after the sheet
// is gone. Lengths are in 1200ths of an inch, so 1200 units read as 2.54 cm.
constexpr int kXId = 110, kWidthId = 120, kMaxWidthId = 112, kHeightModeId = 114, kWidthModeId = 115;
constexpr int kInsetLeftId = 210, kInsetRightId = 211;
// The window style bit WS_VISIBLE, which Shown looks for in the control's own style.
constexpr uint32_t kVisible = 0x10000000;

class TextFrameSheets : public DialogFrameTest {
protected:
    // The base set-up comes first because document and view are used right after it. The page's
    // corner and width are kept so that tests can place and check frames relative to the page.
    void SetUp() override {
        DocumentFrameTest::SetUp();
        SetViewTool(view, kToolObjects, 0);
        const PageRecord& page = document->mainFlow->pageRecords[0];
        left = page.rect[0];
        top = page.rect[1];
        pageWidth = page.rect[2] - page.rect[0];
    }
    // A frame whose text area is width x height at (dx, dy) from the page's corner, selected.
    TextFrameObject* MakeFrame(int32_t dx, int32_t dy, int32_t width, int32_t height) {
        // Record coordinates are 16-bit, so an offset plus a size must stay below 32768 units,
        // about 27 inches from the origin.
        const int16_t rect[4] = {static_cast<int16_t>(left + dx), static_cast<int16_t>(top + dy),
                                 static_cast<int16_t>(left + dx + width), static_cast<int16_t>(top + dy + height)};
        TextFrameObject* frame = CreateFrameObject(document, view, rect, nullptr, 0, 0, false, 0);
        // A fatal assertion needs a void function, so a failed creation is only recorded here and
        // null goes back to the caller. The selection matters because the properties command is
        // given no frame, just the document and the view.
        EXPECT_NE(frame, nullptr);
        if (frame) SelectViewObject(view, frame, 0);
        return frame;
    }
    // The callback's captured locals can be read after this returns, because the command ends only
    // when the sheet has closed.
    void RunSheet(const std::function<void(HWND)>& inside) {
        WhileDialogRuns(inside, [&] { ObjectPropertiesCommand(document, view); });
        Drain();
    }
    // Controls are looked up in the page on show, not in the sheet, so an id is reached only while
    // its page is up. Page 1 has the insets, page 3 the borders.
    static HWND Page(HWND sheet) { return GetCurrentPageWindow(sheet); }
    static void ShowPage(HWND sheet, int page) { SwitchSheetPage(GetTabDialogData(sheet), page); }
    static void SetText(HWND sheet, int id, const char* text) {
        SendItemMessage(Page(sheet), id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    static std::string Text(HWND sheet, int id) {
        char text[80] = "";
        SendItemMessage(Page(sheet), id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    static LRESULT Chosen(HWND sheet, int id) { return SendItemMessage(Page(sheet), id, CBM_GETSELECTION, 0, 0); }
    // Selecting the entry is followed by a WM_COMMAND with the notification code 10 in its high
    // word, which lets the page react. It is sent, not posted, so a test may check shown and
    // hidden controls as soon as this returns.
    static void Choose(HWND sheet, int id, int entry) {
        SendItemMessage(Page(sheet), id, CBM_SELECTITEM, static_cast<WPARAM>(entry), 0);
        SendMessageW(Page(sheet), WM_COMMAND, MAKEWPARAM(id, 10), 0);
    }
    static bool Shown(HWND sheet, int id) { return (GetItemStyle(Page(sheet), id) & kVisible) != 0; }
    // The key waits for whichever window takes input next, so several calls in a row answer
    // several windows in that order.
    static void Ok() { QwkTestKey(VK_RETURN, 0); }
    static void Cancel() { QwkTestKey(VK_ESCAPE, 0); }

    int32_t left = 0, top = 0, pageWidth = 0;
};

// The sheet fills in the limits of a fitted size as it opens; they reach
// the frame only with OK.
TEST_F(TextFrameSheets, CancelLeavesAFittedFrameAndItsLimitsAsTheyWere) {
    TextFrameObject* frame = MakeFrame(1200, 1200, 2400, 1200);
    SetFitModes(frame, 2, 1);
    // With all four limits at zero, any limit the sheet fills in shows up as a difference from the
    // copy taken below.
    frame->minimumTextWidth = frame->maximumTextWidth = 0;
    frame->minimumTextHeight = frame->maximumTextHeight = 0;
    const TextFrameObject before = *frame;
    // Making the frame may have marked the document as changed, so the mark is cleared before the
    // sheet opens.
    document->modified = 0;
    RunSheet([&](HWND sheet) {
        EXPECT_TRUE(Shown(sheet, kMaxWidthId));
        // An edit is made before cancelling, so that there is a choice to discard besides the
        // limits filled in on opening.
        Choose(sheet, kWidthModeId, 0);
        Cancel();
    });
    // The whole record is compared, so a change to a field this test doesn't name fails too.
    EXPECT_EQ(std::memcmp(&before, frame, sizeof before), 0);
    EXPECT_EQ(document->modified, 0);
    RunSheet([](HWND) { Ok(); });
    EXPECT_EQ(frame->minimumTextHeight, frame->textArea[1]) << "filled in and kept with OK";
    EXPECT_GT(frame->maximumTextHeight, 0);
}

TEST_F(TextFrameSheets, AFittedWidthShowsThePageWidthAsItsGreatestAndFixedHidesIt) {
    TextFrameObject* frame = MakeFrame(1200, 1200, 2400, 1200);
    std::string fixedWidth, greatest;
    // Both start as the opposite of what is expected, so the test fails if the callback never
    // runs.
    bool fittedShown = false, fixedShown = true;
    RunSheet([&](HWND sheet) {
        fixedWidth = Text(sheet, kWidthId);
        EXPECT_FALSE(Shown(sheet, kMaxWidthId));
        Choose(sheet, kWidthModeId, 2);
        fittedShown = Shown(sheet, kMaxWidthId);
        greatest = Text(sheet, kMaxWidthId);
        // Going to fixed and back checks that the typed width survives the switch; the last
        // choice, 2, is the one OK stores.
        Choose(sheet, kWidthModeId, 0);
        fixedShown = Shown(sheet, kMaxWidthId);
        EXPECT_EQ(Text(sheet, kWidthId), fixedWidth);
        Choose(sheet, kWidthModeId, 2);
        Ok();
    });
    EXPECT_TRUE(fittedShown);
    EXPECT_FALSE(fixedShown);
    // 8.5 inches times 2.54 is 21.59 cm, or 10200 units in the frame's record.
    EXPECT_EQ(greatest, "21.59 cm") << "the page is 8.5 inches wide";
    EXPECT_EQ(WidthFitMode(frame), 2);
    EXPECT_EQ(frame->maximumTextWidth, pageWidth);
}

TEST_F(TextFrameSheets, TheHeightListShowsTheModesThatKeepAnEdgeTheOtherWayRound) {
    TextFrameObject* frame = MakeFrame(1200, 1200, 2400, 1200);
    // List entry and stored mode are related by (4 - mode) % 4: 1 shows as 3, 3 as 1, while 0 and
    // 2 stay. The same swap leads back, so OK on an untouched list must store the mode it started
    // from.
    const struct { int stored, shown; } cases[] = {{0, 0}, {1, 3}, {2, 2}, {3, 1}};
    for (const auto& c : cases) {
        SetFitModes(frame, 0, c.stored);
        LRESULT shown = -1;
        RunSheet([&](HWND sheet) {
            shown = Chosen(sheet, kHeightModeId);
            Ok();
        });
        EXPECT_EQ(shown, c.shown) << c.stored;
        EXPECT_EQ(HeightFitMode(frame), c.stored) << "confirmed as shown";
    }
}

TEST_F(TextFrameSheets, ATurnedFrameShowsItsBoxAndKeepsItWhenConfirmed) {
    TextFrameObject* frame = MakeFrame(1200, 1200, 2400, 1200);
    frame->rotation = kQuarterTurnAngle;
    // Text of 2400 by 1200 takes up 1200 by 2400 after a quarter turn. The margins belong to the
    // unturned box, so they are added after the swap.
    frame->width = 1200 + frame->margins[0] + frame->margins[2];
    frame->height = 2400 + frame->margins[1] + frame->margins[3];
    // The fields were set directly, so the text has to be laid out again before the box is
    // recorded for comparison.
    ReformatFrameText(frame, true);
    const int32_t box[4] = {frame->x, frame->y, frame->width, frame->height};
    std::string x;
    RunSheet([&](HWND sheet) {
        x = Text(sheet, kXId);
        Ok();
    });
    EXPECT_EQ(x, "2.54 cm") << "the box's left, not the turned text's";
    EXPECT_EQ(frame->x, box[0]);
    EXPECT_EQ(frame->y, box[1]);
    EXPECT_EQ(frame->width, box[2]);
    EXPECT_EQ(frame->height, box[3]);
    EXPECT_EQ(frame->rotation, kQuarterTurnAngle);
}

TEST_F(TextFrameSheets, InsetsWiderThanTheFrameAreRefused) {
    TextFrameObject* frame = MakeFrame(1200, 1200, 1200, 1200);
    const TextFrameObject before = *frame;
    // The count runs on across message boxes, so the test checks its growth by one rather than its
    // value.
    const int boxes = LastMessageBox()->count;
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 1);
        // Either inset fits alone; together 0.5 and 0.58 inch make 1296 units, more than the
        // frame's 1200.
        SetText(sheet, kInsetLeftId, "0.5 in");
        SetText(sheet, kInsetRightId, "0.58 in");
        // Three keys are needed: Return confirms and brings up the message, the first Escape
        // closes that, and the second closes the sheet, which stays open after a refusal.
        Ok();
        Cancel();  // the message
        Cancel();
    });
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_NE(std::string(LastMessageBox()->text).find("larger than the frame"), std::string::npos)
        << LastMessageBox()->text;
    EXPECT_EQ(std::memcmp(&before, frame, sizeof before), 0);
}

TEST_F(TextFrameSheets, APositionTypedMovesTheFrameWithOneUndoStep) {
    TextFrameObject* frame = MakeFrame(1200, 1200, 2400, 1200);
    const int32_t x = frame->x;
    RunSheet([&](HWND sheet) {
        SetText(sheet, kXId, "2 in");
        Ok();
    });
    // The position typed is that of the text area, 2400 units from the page's left edge, while x
    // is the outer box's, one left margin further out.
    EXPECT_EQ(frame->x, left + 2400 - frame->margins[0]);
    UndoRedoCommand(view, 1);
    // The frame is fetched from the object list again after each undo or redo, as the record may
    // have been replaced and the old pointer is no longer reliable.
    auto* restored = static_cast<TextFrameObject*>(document->objectList[document->objectCount - 1]);
    EXPECT_EQ(restored->x, x);
    UndoRedoCommand(view, 0);
    restored = static_cast<TextFrameObject*>(document->objectList[document->objectCount - 1]);
    EXPECT_EQ(restored->x, left + 2400 - restored->margins[0]);
}

}  // namespace

// Every page of the sheet shows the text frame's help topic, unless whoever
// opened the sheet set a topic of its own; the topic before comes back.
TEST_F(TextFrameSheets, ThePagesShowTheFramesHelpTopicUnlessTheCallerSetOne) {
    ASSERT_NE(MakeFrame(1000, 1000, 3000, 1500), nullptr);
    // The first round starts from the general topic, which the sheet replaces with 6604; in the
    // second, 4711 plays the caller's own topic and must stay on both pages.
    for (const int32_t before : {MapHelpTopic(kHelpContextTopic), int32_t{4711}}) {
        SetHelpTopic(before);
        int32_t first = 0, borders = 0;
        RunSheet([&](HWND sheet) {
            first = GetHelpTopic();
            ShowPage(sheet, 3);
            borders = GetHelpTopic();
            Cancel();
        });
        const int32_t expected = before == 4711 ? 4711 : 6604;
        EXPECT_EQ(first, expected) << before;
        EXPECT_EQ(borders, expected) << before;
        EXPECT_EQ(GetHelpTopic(), before);
    }
}
