/*
 * Paints list boxes on the test host and reads the window's pixels back to check row colours,
 * disabled text, tab clipping, the focus rectangle and the area a scroll invalidates. Tests set up
 * the list by messages or by writing its fields, call Paint, and only then sample. Owner-drawn
 * rows are checked through the records sent to the host's answer function instead of by pixels.
 * Sample points depend on the list's inner rectangle and row height, so they hold for whatever
 * font height is in use.
 */
#include <vector>

#include "controls/core/control_messages.h"
#include "platform/windows/window_utils.h"
#include "tests/controls/listbox/list_fixture.h"

namespace {

class ListPaint : public ListFixture {
protected:
    // The queue is run until idle so that the painting is finished before a caller reads pixels.
    void Paint() {
        host_->Repaint();
        QwkTestRunUntilIdle();
    }
    // A pixel of row r near its right end, where no text reaches.
    uint32_t RowPixel(int32_t row) const {
        return WindowPixel(host_->window(), list_->inner.right - 3,
                           list_->inner.top + (row - list_->topIndex) * list_->itemHeight + 1);
    }
    // Whether any pixel of the band is darker than light grey (text).
    bool HasInk(int32_t left, int32_t right, int32_t row) const {
        // The row is counted from the top of the inner area without regard to topIndex, so this
        // fits unscrolled lists only.
        const int32_t top = list_->inner.top + row * list_->itemHeight;
        for (int32_t y = top; y < top + list_->itemHeight; y++)
            for (int32_t x = left; x < right; x++) {
                uint32_t c = WindowPixel(host_->window(), x, y);
                // The three channels are added: 0xC0C0C0 sums to 576 and is no ink, while black
                // text at 0 is well below the limit of 384.
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0x80) return true;
            }
        return false;
    }
};

TEST_F(ListPaint, RowColoursFollowSelectionStateAndTheSetColours) {
    const uint32_t window = SysColour(COLOR_WINDOW), highlight = SysColour(COLOR_HIGHLIGHT);
    // Slot 2 colours all unselected rows, slot 3 only the odd ones. With a window start of 0 the
    // odd row 1 is selected, so slot 3 shows nowhere; with 201, rows 0 and 2 count as 201 and 203
    // and take the colour.
    struct Case {
        uint32_t style;
        int32_t backSlot;  // LBM_SETCOLOUR slot set before painting, -1 none
        int32_t windowStart;
        std::vector<uint32_t> rows;  // rows 0..2 with row 1 selected
    } cases[] = {
        {0, -1, 0, {window, highlight, window}},
        {kCoreDisabled, -1, 0, {window, window, window}},  // a disabled list shows no highlight
        {0, 2, 0, {0x00E0E0, highlight, 0x00E0E0}},
        {0, 3, 0, {window, highlight, window}},
        {0, 3, 201, {0x00E0E0, highlight, 0x00E0E0}},  // parity counts in the whole long list
    };
    for (const Case& c : cases) {
        Make(c.style);
        AddAll({"one", "two", "three", "four"});
        if (c.backSlot >= 0) Send(LBM_SETCOLOUR, static_cast<WPARAM>(c.backSlot), 0x00E0E0);
        // Written directly, so no long list has to be loaded just to shift the parity.
        list_->windowStart = c.windowStart;
        Send(LBM_SELECTITEM, 1);
        Paint();
        for (int32_t row = 0; row < 3; row++)
            EXPECT_EQ(RowPixel(row), c.rows[row]) << c.style << " slot " << c.backSlot << " row " << row;
    }
    // A negative colour gives the slot back to its system colour.
    Send(LBM_SETCOLOUR, 3, -1);
    Paint();
    // The last case left the window start at 201, so row 0 is still odd and would show the slot's
    // colour had it stayed set.
    EXPECT_EQ(RowPixel(0), window);
}

TEST_F(ListPaint, ADisabledListDrawsItsTextInLightGrey) {
    Make(kCoreDisabled);
    Add("MMMMMMMM");
    Paint();
    // Starts at white and keeps the pixel with the lowest red value, which is enough to rank
    // greys.
    uint32_t darkest = 0xFFFFFF;
    for (int32_t x = list_->inner.left; x < list_->inner.left + 60; x++)
        for (int32_t y = list_->inner.top; y < list_->inner.top + list_->itemHeight; y++) {
            uint32_t c = WindowPixel(host_->window(), x, y);
            if (GetRValue(c) < GetRValue(darkest)) darkest = c;
        }
    EXPECT_EQ(darkest, 0xC0C0C0u);
}

TEST_F(ListPaint, TabFieldsAreClippedAtTheNextStopAndTheLastReachesTheRowEnd) {
    Make(kListTabStops, RECT{4, 10, 236, 130});
    // The four fields of the first row start at these offsets. The samples keep a few pixels away
    // from each stop, so a glyph edge next to one cannot decide the result.
    const int32_t stops[] = {0, 60, 120, 150};
    EXPECT_EQ(Send(LBM_SETTABSTOPS, 4, reinterpret_cast<LPARAM>(stops)), 1);
    Add("MMMMMMMMMMMMMMMMMMMMMMMM\ti\tMMMMMMMMMMMMMMMMMMMM\tx");
    Add("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    Paint();
    const int32_t left = list_->inner.left;
    EXPECT_TRUE(HasInk(left, left + 55, 0));
    EXPECT_FALSE(HasInk(left + 66, left + 118, 0));  // the long first field stops at 60, "i" is narrow
    EXPECT_TRUE(HasInk(left + 125, left + 148, 0));
    // A row without tabs is one field that reaches the row's end.
    EXPECT_TRUE(HasInk(left + 160, left + 220, 1));
}

TEST_F(ListPaint, OwnerDrawnRowsAreReportedOncePerVisibleRowWithTheirState) {
    Make(kListOwnerDrawn | kListToggleMultiple);
    // Three rows more than fit, with the top at 2, leave rows 2 to fit + 1 visible, so exactly fit
    // records are expected and drawn[2] is row 4.
    const int32_t fit = ListRowsThatFit(list_);
    for (int32_t i = 0; i < fit + 3; i++) Add("row");
    Send(LBM_SETTOPINDEX, 2);
    Send(LBM_SELECTROW, 1, 4);
    // In a toggle-multiple list this does not select the row: row 5 is reported as 0x10 without
    // the selected bit 1 that row 4 carries.
    Send(LBM_SELECTITEM, 5);
    std::vector<std::pair<uint32_t, uint32_t>> drawn;
    host_->SetAnswer([&](const CoreReport& r) {
        if (r.code == CTL_OWNERDRAW) {
            const auto* record = reinterpret_cast<const DrawItemRecord*>(r.lParam);
            EXPECT_EQ(record->controlKind, 2u);
            EXPECT_EQ(record->rect.bottom - record->rect.top, list_->itemHeight);
            drawn.emplace_back(record->itemIndex, record->state);
        }
        return 0;
    });
    Paint();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(fit));
    EXPECT_EQ(drawn[0].first, 2u);
    EXPECT_EQ(drawn[2], (std::pair<uint32_t, uint32_t>{4, 1}));
    EXPECT_EQ(drawn[3], (std::pair<uint32_t, uint32_t>{5, 0x10}));
}

TEST_F(ListPaint, AFocusedListShowsNoFocusRectangleOnAHalfVisibleCaretRow) {
    Make(kListNoWholeRows, RECT{10, 10, 130, 10 + 40});
    AddAll({"a", "b", "c", "d", "e"});
    // The whole rows are 0 to partial - 1, so this is the index of the cut-off row. If the height
    // divided evenly there would be no such row, hence the assertion below.
    const int32_t partial = InnerHeight(list_) / list_->itemHeight;
    ASSERT_NE(InnerHeight(list_) % list_->itemHeight, 0);
    list_->caret = partial;
    Paint();
    const int32_t y = list_->inner.top + partial * list_->itemHeight;
    std::vector<uint32_t> before;
    // Samples the row's top line, where the upper edge of a focus rectangle would run.
    for (int32_t x = list_->inner.left; x < list_->inner.right; x++)
        before.push_back(WindowPixel(host_->window(), x, y));
    host_->Focus(&list_->head);
    for (int32_t x = list_->inner.left; x < list_->inner.right; x++)
        EXPECT_EQ(WindowPixel(host_->window(), x, y), before[x - list_->inner.left]) << x;
    // On a whole row it shows, drawn by inversion.
    list_->caret = 0;
    // Focus is taken away and the list repainted first, so the corner pixel is read without a
    // rectangle and the next focus change must alter it.
    host_->Focus(nullptr);
    Paint();
    const uint32_t edge = WindowPixel(host_->window(), list_->inner.left, list_->inner.top);
    host_->Focus(&list_->head);
    EXPECT_NE(WindowPixel(host_->window(), list_->inner.left, list_->inner.top), edge);
}

// Scrolling moves what is drawn and repaints only the rows it uncovers.
TEST_F(ListPaint, ScrollingInvalidatesOnlyTheUncoveredRows) {
    Make(kListVScroll);
    for (int i = 0; i < 40; i++) Add("row");
    Paint();
    RECT update;
    // Nothing may be waiting to be painted here, or the rectangle read after the scroll would
    // include older areas.
    ASSERT_FALSE(GetUpdateRect(host_->window(), &update, FALSE));
    ScrollListRows(host_->host(), list_, 3, 0, 0);
    ASSERT_TRUE(GetUpdateRect(host_->window(), &update, FALSE));
    // Three rows up uncover a band three rows high at the bottom, over the full inner width.
    EXPECT_EQ(update.top, list_->inner.bottom - 3 * list_->itemHeight);
    EXPECT_EQ(update.bottom, list_->inner.bottom);
    EXPECT_EQ(update.left, list_->inner.left);
    EXPECT_EQ(update.right, list_->inner.right);
}

}  // namespace
