/*
 * Runs the customise loop with scripted drags and checks the order, gaps and definitions left in
 * the strip. Customise queues an action for the frame and enters RunStripCustomise, whose loop
 * runs the action and ends when the action's wrapper presses OK. A test must therefore set strip_
 * first and can look at the final result once Customise returns. The grid test needs only a
 * rectangle.
 */
#include "commandbars/strips/strip_customise.h"

#include <functional>

#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/strips/strip_definitions.h"
#include "controls/core/control_messages.h"
#include "platform/windows/message_loop_flags.h"
#include "tests/commandbars/strip_fixture.h"

namespace {

// A button set 6 pixels apart from the one before it.
StripItemDef Spaced(uint16_t command) {
    StripItemDef def = Def(command, kKindIconButton);
    def.gap = 1;
    return def;
}

class StripCustomise : public StripTest {
protected:
    void Customise(std::function<void()> action) {
        // Runs inside the customise loop, then closes the dialog.
        FrameTestHook() = [action] {
            action();
            HWND dialog = CustomiseDialog();
            EXPECT_NE(dialog, nullptr);
            if (dialog) SendMessageW(dialog, WM_COMMAND, IDOK | (kNotifyClicked << 16), 0);
        };
        TheMessageLoopFlags()->waitAllowed = 0;
        // Posted, not sent: a sent message would run the action at once, before RunStripCustomise
        // has opened the dialog.
        PostMessageW(frame_, kFrameTestHook, 0, 0);
        RunStripCustomise(frame_, strip_);
        // The hook holds a copy of the action, whose captured references end with the test, so it
        // is cleared here.
        FrameTestHook() = nullptr;
    }
    std::vector<uint16_t> Commands() {
        std::vector<uint16_t> commands;
        WithStrip(strip_, [&](DialogRecord*, StripData* data) {
            for (uint32_t d = 0; d < data->itemCount; ++d) commands.push_back(data->items[d].command);
        });
        return commands;
    }
    int Gap(int definition) {
        int gap = 0;
        WithStrip(strip_, [&](DialogRecord*, StripData* data) { gap = data->items[definition].gap; });
        return gap;
    }
    // Starting a drag takes a screen point, while DropCustomiseButton takes coordinates within the
    // strip, so only this corner is converted.
    POINT Corner(int definition) {
        RECT r = ControlRect(strip_, definition);
        POINT p = {r.left, r.top};
        ClientToScreen(strip_, &p);
        return p;
    }
    HWND strip_ = nullptr;
};

}  // namespace

TEST(StripCustomiseGrid, ATapChoosesTheCellUnderIt) {
    const RECT grid = {10, 20, 132, 120};
    // The offset (50, 30) from the grid's corner falls into row 1, column 2, and 1 * 5 + 2 = 7.
    EXPECT_EQ(CustomiseGridCell(grid, 10 + 50, 20 + 30), 7);
    EXPECT_EQ(CustomiseGridCell(grid, 10, 20), 0);
    EXPECT_EQ(CustomiseGridCell(grid, 10 + 119, 20), 4) << "five cells a row";
}

TEST_F(StripCustomise, ButtonsAreAddedMovedAndRemovedByDragging) {
    InstallCommandCatalogue();
    strip_ = MakeStrip({Def(5600, kKindIconButton), Spaced(5601), Spaced(5603)});
    TakeStripContentFlags();
    Customise([&] {
        // A catalogue icon dropped 12 pixels right of the first button, left
        // of the middle of the second: before the second, the gap rounded up.
        const RECT first = ControlRect(strip_, 0);
        DropCustomiseButton(strip_, first.right + 12, 5, 5613);
        // The new button dragged behind the last one.
        BeginStripButtonDrag(strip_, StripControlId(1, 0) & 0xFF, Corner(1));
        const RECT last = ControlRect(strip_, 3);
        DropCustomiseButton(strip_, last.right - 3, 5, StripControlId(1, 0) & 0xFF);
        // The first button dragged off every strip.
        BeginStripButtonDrag(strip_, StripControlId(0, 0) & 0xFF, Corner(0));
        // The move left 5600, 5601, 5603, 5613; without definition 0 the three expected commands
        // remain.
        DropCustomiseButton(strip_, 300, 300, StripControlId(0, 0) & 0xFF);
    });
    EXPECT_EQ(Commands(), (std::vector<uint16_t>{5601, 5603, 5613}));
    EXPECT_EQ(Gap(2), -1) << "dropped on the last button";
    EXPECT_EQ(TheCommandBarRecord()->stripState & kStripModeCustomise, 0);
}

TEST_F(StripCustomise, ADroppedIconGetsAGapOnTheDropGrid) {
    InstallCommandCatalogue();
    strip_ = MakeStrip({Def(5600, kKindIconButton), Spaced(5601)});
    Customise([&] {
        const RECT first = ControlRect(strip_, 0);
        DropCustomiseButton(strip_, first.right + 12, 5, 5613);
    });
    EXPECT_EQ(Commands(), (std::vector<uint16_t>{5600, 5613, 5601}));
    // The drop lay 12 pixels behind the first button, yet 15 is stored: the gap is fitted to the
    // grid, not copied from the distance.
    EXPECT_EQ(Gap(1), 15);
    // A field that the palette defines comes with the palette's definition.
    Customise([&] { DropCustomiseButton(strip_, 500, 5, 7719); });
    WithStrip(strip_, [](DialogRecord*, StripData* data) {
        // The strip kept its three items from the first run and the field lands behind them, as
        // items[3]. The assertion leaves only this lambda, which is enough to keep a missing item
        // from being read.
        ASSERT_EQ(data->itemCount, 4u);
        EXPECT_EQ(data->items[3].kind, kKindEditableList);
        EXPECT_EQ(data->items[3].fieldWidth, 110);
    });
}
