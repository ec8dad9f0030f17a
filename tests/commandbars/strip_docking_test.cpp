/*
 * Checks where strips end up: the bands docked strips take from a free area, the windows floating
 * strips live in, and what a press or a drag does to either. Apart from the table test of
 * ChooseDragSide, each test builds real strips with the fixture's MakeStrip, calls a docking or
 * pointer function directly with coordinates, and then looks at windows, flags or the shared
 * command bar record. The order of the MakeStrip calls matters, because it gives a strip both its
 * index in the record and its turn when space is handed out.
 */
#include "commandbars/strips/strip_docking.h"

#include "commandbars/command_bar_record.h"
#include "commandbars/strips/modal_strips.h"
#include "commandbars/strips/strip_dragging.h"
#include "commandbars/strips/strip_pointer.h"
#include "dialogs/dialog_units.h"
#include "tests/commandbars/strip_fixture.h"

namespace {

class StripDocking : public StripTest {};

// Gives the window's corner in its parent's client coordinates, but puts the width and height into
// right and bottom. The result is therefore not an ordinary RECT and must not go to functions such
// as EqualRect together with one.
RECT WindowPlace(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    POINT corner = {r.left, r.top};
    ScreenToClient(GetParent(window), &corner);
    return RECT{corner.x, corner.y, r.right - r.left, r.bottom - r.top};
}

// Takes the expected place in the form WindowPlace returns: left, top, width, height. The fields
// are compared one by one so that a failure names the value that differs.
void ExpectPlace(HWND window, RECT expected) {
    const RECT r = WindowPlace(window);
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right, expected.right) << "width";
    EXPECT_EQ(r.bottom, expected.bottom) << "height";
}

}  // namespace

TEST_F(StripDocking, DockedStripsTakeTheirBandsInListOrder) {
    HWND top = MakeStrip({Def(5600, kKindIconButton)}, kDockTop, 240, 27, 0, 27);
    HWND left = MakeStrip({Def(5601, kKindIconButton)}, kDockLeft, 33, 200, 33, 0, 2101);
    HWND bottom = MakeStrip({Def(1, kKindTextField, 100, 18)}, kDockBottom, 240, 24, 0, 24, 2102);
    RECT area = {0, 0, 240, 300};
    // Each strip cuts its band from what the earlier ones left. The top strip takes 27 of the 300
    // rows, so the left one is 273 high; the bottom one then has only 240 - 33 = 207 columns and
    // starts at 300 - 24 = 276. The area is updated in place and ends as 207 x 249, since 300 - 27
    // - 24 = 249.
    PlaceAllDockedStrips(&area);
    ExpectPlace(top, {0, 0, 240, 27});
    ExpectPlace(left, {0, 27, 33, 273});
    ExpectPlace(bottom, {33, 276, 207, 24});
    EXPECT_EQ(area.left, 33);
    EXPECT_EQ(area.top, 27);
    EXPECT_EQ(area.right - area.left, 207);
    EXPECT_EQ(area.bottom - area.top, 249);
    // A strip that is wanted but not shown takes no band.
    SetStripShown(top, 0);
    // A fresh rectangle is needed because the first call shrank the other one. Without the top
    // band the left strip, now the first to be served, gets all 300 rows.
    RECT rest = {0, 0, 240, 300};
    PlaceAllDockedStrips(&rest);
    ExpectPlace(left, {0, 0, 33, 300});
}

TEST_F(StripDocking, TheContextShowsTheStripsWhoseMaskCoversIt) {
    HWND always = MakeStrip({Def(5600, kKindIconButton)});
    HWND text = MakeStrip({Def(5601, kKindIconButton)}, kDockTop, 640, 27, 0, 27, 2101);
    // The mask 0x201 has bit 0x200 but not bit 0x002, so the strip stays in context 0x200 and goes
    // in context 0x202. The other strip keeps the fixture's mask 0x2FF, which holds both bits.
    WithStrip(text, [](DialogRecord*, StripData* data) { data->contextMask = 0x201; });
    EXPECT_EQ(ApplyStripContext(0x200), 0);
    EXPECT_EQ(ApplyStripContext(0x202), 1) << "the text strip vanished";
    CommandBarRecord* bars = TheCommandBarRecord();
    EXPECT_EQ(bars->stripShown[0], 1);
    EXPECT_EQ(bars->stripShown[1], 0);
    EXPECT_FALSE(IsWindowVisible(text));
    (void)always;
}

TEST_F(StripDocking, FloatingStripsFollowTheirContentAndSurviveTheirWindow) {
    std::vector<StripItemDef> five = {Def(5903, kKindCheckGroup, 24, 24, 5)};
    HWND strip = MakeStrip(five, kDockFloating);
    HWND floating = nullptr;
    WithStrip(strip, [&](DialogRecord* record, StripData* data) {
        floating = data->floatingWindow;
        ASSERT_NE(floating, nullptr);
        // While a strip floats, its dialog record is hosted by the floating window and not by the
        // docked one; docking hands the host back, as the second half of the test checks.
        EXPECT_EQ(record->host.window, floating);
        RECT frame = {}, client = {};
        GetWindowRect(floating, &frame);
        GetClientRect(floating, &client);
        // Border sizes are measured from the window itself, so the expected sizes hold for
        // whatever frame the floating window has. The client rectangle starts at 0,0, which makes
        // its right and bottom the client width and height.
        const int extrasX = (frame.right - frame.left) - client.right;
        const int extrasY = (frame.bottom - frame.top) - client.bottom;
        // Display style 1: neighbours overlap by a pixel.
        EXPECT_EQ(frame.right - frame.left, extrasX + 2 + 5 * 24 - 1 + 2);
        EXPECT_EQ(frame.bottom - frame.top, extrasY + SmallCaptionHeight() + 2 + 29);
    });
    // Docking again destroys the floating window and keeps the record.
    SetStripDockSide(strip, kDockTop, nullptr);
    // The handle was copied before docking because the strip's own floatingWindow field is null
    // afterwards.
    EXPECT_FALSE(IsWindow(floating));
    WithStrip(strip, [&](DialogRecord* record, StripData* data) {
        EXPECT_EQ(data->floatingWindow, nullptr);
        EXPECT_EQ(record->host.window, strip);
        EXPECT_EQ(DockSide(data), kDockTop);
    });
}

TEST_F(StripDocking, TheCloseBoxOfTheAlwaysThereStripDocksIt) {
    HWND strip = MakeStrip({Def(1, kKindTextField, 100, 18)}, kDockFloating, 640, 27, 0, 27, kStripAlwaysThere);
    WithStrip(strip, [](DialogRecord*, StripData* data) {
        // For this id the press alone docks the strip; no release is needed. The floating window
        // is gone when the call returns, so a later call must not be given data->floatingWindow.
        BeginStripPress(data->floatingWindow, data, 2, 2);
        EXPECT_EQ(DockSide(data), kDockTop);
        EXPECT_EQ(data->floatingWindow, nullptr);
    });
    // The strip moved to the top instead of being closed, so it still counts as wanted.
    EXPECT_EQ(TheCommandBarRecord()->stripVisible[0], 1);
}

TEST_F(StripDocking, AnotherStripsCloseBoxHidesItOnlyWhenReleasedOnIt) {
    HWND strip = MakeStrip({Def(5600, kKindIconButton)}, kDockFloating);
    RECT area = {0, 0, 640, 480};
    PlaceAllDockedStrips(&area);
    WithStrip(strip, [](DialogRecord*, StripData* data) {
        // The point 2,2 lies on the close box. The press only sets kStripClosePressed; whether the
        // strip is hidden is decided by where EndStripPress finds the pointer, so 60,40 cancels
        // and 3,3 closes.
        BeginStripPress(data->floatingWindow, data, 2, 2);
        EXPECT_TRUE(data->flags & kStripClosePressed);
        EndStripPress(data->floatingWindow, data, 60, 40);
        EXPECT_TRUE(data->flags & kStripShown) << "released elsewhere";
        EXPECT_TRUE(IsWindowVisible(data->floatingWindow));
        BeginStripPress(data->floatingWindow, data, 2, 2);
        EndStripPress(data->floatingWindow, data, 3, 3);
        EXPECT_FALSE(data->flags & kStripShown);
        EXPECT_FALSE(IsWindowVisible(data->floatingWindow));
    });
    // Calling back() on an empty vector is undefined, so the test has to stop here when no command
    // was sent.
    ASSERT_FALSE(FrameCommands().empty());
    // The frame learns of the closing through WM_COMMAND, with the strip's id 2100 in the low word
    // and kStripClosed in the high word.
    EXPECT_EQ(FrameCommands().back().wParam, static_cast<WPARAM>(2100 | (kStripClosed << 16)));
}

TEST_F(StripDocking, APressOnAStripThatCannotMoveArmsNoDrag) {
    HWND fixed = MakeStrip({Def(5600, kKindIconButton)});
    WithStrip(fixed, [&](DialogRecord*, StripData* data) {
        // The only button is 23 pixels wide at the left end, so x = 300 hits the bare strip, where
        // a movable strip can be grabbed.
        BeginStripPress(fixed, data, 300, 10);
        EXPECT_EQ(TheStripPointer().pressPending, 0);
        data->flags |= kStripMovable;
        BeginStripPress(fixed, data, 300, 10);
        EXPECT_EQ(TheStripPointer().pressPending, 1);
        EndStripPress(fixed, data, 300, 10);
        // The pointer state is shared by the whole program and the fixture does not reset it, so a
        // pending press would carry over into the next test.
        TheStripPointer().pressPending = 0;
    });
}

TEST(StripDragSide, ThePointerChoosesADockSideOrFloating) {
    // A floating outline has this size and keeps the grabbed point under the pointer: pointer
    // 60,10 less grab 10,5 gives the corner 50,5, and adding 120 x 60 gives 170,65. A docked
    // outline spans the whole side of the area instead, with the thickness from the docked size:
    // at the bottom 300 - 26 = 274, at the right 240 - 33 = 207.
    const SIZE floatSize = {120, 60};
    struct Case {
        RECT area;
        POINT pointer;
        POINT grab;
        SIZE docked;
        int side;
        RECT outline;
    } cases[] = {
        {{0, 0, 240, 300}, {10, 10}, {10, 5}, {240, 26}, kDockTop, {0, 0, 240, 26}},
        {{0, 0, 240, 300}, {60, 10}, {10, 5}, {240, 26}, kDockFloating, {50, 5, 170, 65}},
        {{0, 0, 240, 300}, {10, 350}, {10, 5}, {240, 26}, kDockFloating, {0, 345, 120, 405}},
        {{0, 0, 240, 300}, {20, 290}, {10, 5}, {0, 26}, kDockBottom, {0, 274, 240, 300}},
        {{0, 0, 240, 300}, {-10, 150}, {10, 5}, {33, 26}, kDockLeft, {0, 0, 33, 300}},
        // Grabbed near the right end of a wide strip: the right side, also
        // for a free area that does not start at the screen's left edge.
        {{0, 0, 240, 300}, {230, 150}, {220, 5}, {33, 26}, kDockRight, {207, 0, 240, 300}},
        {{100, 0, 340, 300}, {330, 150}, {220, 5}, {33, 26}, kDockRight, {307, 0, 340, 300}},
    };
    for (const Case& c : cases) {
        RECT outline = {};
        EXPECT_EQ(ChooseDragSide(c.area, c.pointer, c.grab, c.docked, floatSize, &outline), c.side)
            << c.pointer.x << "," << c.pointer.y;
        EXPECT_TRUE(EqualRect(&outline, &c.outline))
            << outline.left << " " << outline.top << " " << outline.right << " " << outline.bottom;
    }
}

TEST_F(StripDocking, FloatingStripsAreDisabledWhileAModalDialogRuns) {
    HWND docked = MakeStrip({Def(5600, kKindIconButton)});
    HWND strip = MakeStrip({Def(5601, kKindIconButton)}, kDockFloating, 640, 27, 0, 27, 2101);
    HWND floating = nullptr;
    WithStrip(strip, [&](DialogRecord*, StripData* data) { floating = data->floatingWindow; });
    ASSERT_NE(floating, nullptr);
    // Only the floating strips are switched here, so the docked one must still report itself
    // enabled.
    EnableStripsForModal(1);
    EXPECT_FALSE(IsWindowEnabled(floating));
    EXPECT_TRUE(IsWindowEnabled(docked)) << "docked strips belong to the disabled frame already";
    EnableStripsForModal(0);
    EXPECT_TRUE(IsWindowEnabled(floating));
    // While the strips are customised they stay as they are.
    TheCommandBarRecord()->stripState |= kStripModeCustomise;
    // The floating window was enabled again just before, so finding it enabled now shows that this
    // call left it alone.
    EnableStripsForModal(1);
    EXPECT_TRUE(IsWindowEnabled(floating));
    TheCommandBarRecord()->stripState &= ~kStripModeCustomise;
}
