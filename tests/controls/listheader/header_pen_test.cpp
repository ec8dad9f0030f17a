/*
 * Checks how a list header turns pen strokes into hit codes, width changes, pressed columns and
 * notifications. A typical test makes a header with fixed widths, plays a stroke through the
 * fixture as press, moves and release, and then compares the recorded codes with the state in the
 * core. The hit test that opens a stroke also picks the hot column, so it has to come before the
 * press or double click that relies on it. Expected positions are sums of the widths: with 100, 60
 * and 60 the dividers lie at 100, 160 and 220.
 */
#include "controls/listheader/header_pen_mode.h"
#include "tests/controls/listheader/header_fixture.h"

namespace {

using HeaderPen = HeaderFixture;

// x is in the header's client pixels; hot is the expected hotColumn, with -1 for no column.
struct HitCase {
    uint32_t style;
    std::vector<int32_t> widths;
    int x;
    int32_t code;
    int32_t hot;
};

TEST_F(HeaderPen, HitTestsFindDividersHiddenColumnsAndBodies) {
    // The divider at 160 is hit 3 pixels to either side, at 157 and 163, while 155 already belongs
    // to the body of column 1. Without LHS_BUTTONS a body gives LHHT_NOWHERE but dividers still
    // answer. With widths 50, 0, 40 two dividers share position 50: 48 finds column 0 and 52 finds
    // the hidden column 1.
    const HitCase cases[] = {
        {LHS_BUTTONS, {100, 60, 60}, 157, LHHT_DIVIDER, 1},
        {LHS_BUTTONS, {100, 60, 60}, 163, LHHT_DIVIDER, 1},
        {LHS_BUTTONS, {100, 60, 60}, 155, LHHT_COLUMN, 1},
        {LHS_BUTTONS, {100, 60, 60}, 2, LHHT_NOWHERE, -1},
        {LHS_BUTTONS, {100, 60, 60}, 230, LHHT_NOWHERE, -1},
        // The first divider is grabbed on both sides like the others.
        {LHS_BUTTONS, {100, 60, 60}, 103, LHHT_DIVIDER, 0},
        {0, {100, 60, 60}, 130, LHHT_NOWHERE, -1},
        {0, {100, 60, 60}, 97, LHHT_DIVIDER, 0},
        {LHS_BUTTONS, {50, 0, 40}, 52, LHHT_HIDDENDIVIDER, 1},
        {LHS_BUTTONS, {50, 0, 40}, 48, LHHT_DIVIDER, 0},
    };
    for (const HitCase& c : cases) {
        // The header sits away from the parent's corner, so mixing up parent and header
        // coordinates would shift the hits and fail.
        Make(c.style, c.widths, 20, 30);
        EXPECT_EQ(HitAt(c.x), c.code) << c.x;
        EXPECT_EQ(Core()->hotColumn, c.hot) << c.x;
        // This hit test takes the point in client pixels, unlike LHM_PENHITTEST, which HitAt feeds
        // with screen pixels.
        HeaderHitTestRecord owner{c.x, 5, 0, 0};
        Send(LHM_HITTEST, 0, reinterpret_cast<LPARAM>(&owner));
        if (c.code == LHHT_DIVIDER) {
            EXPECT_EQ(owner.flags, LHHF_ONDIVIDER) << c.x;
        }
        DestroyWindow(header_);
    }
    // In a vertical header the widths count downwards: the first divider is at y 30, so 31 hits
    // it, and 45 lies in column 1, which covers 30 to 60.
    Make(LHS_VERTICAL | LHS_BUTTONS, {30, 30}, 0, 0, 40, 100);
    EXPECT_EQ(HitAt(10, 31), LHHT_VDIVIDER);
    EXPECT_EQ(HitAt(10, 45), LHHT_COLUMN);
    EXPECT_EQ(Core()->hotColumn, 1);
}

TEST_F(HeaderPen, DraggingADividerResizesWithinTheHeader) {
    Make(LHS_BUTTONS, {100, 60, 60});
    PressAt(160);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{LHN_BEGINTRACK}));
    EXPECT_EQ(Core()->penMode, kHeaderResizing);
    // While resizing, hit tests leave the hot column alone.
    EXPECT_EQ(HitAt(10), LHHT_NOWHERE);
    EXPECT_EQ(Core()->hotColumn, 1);
    // The pen moved by 80 - 160 = -80, but column 1 is only 60 wide, so it stops at 0 and the
    // reported change is -60.
    MoveTo(80);
    EXPECT_EQ(Widths(), (std::vector<int32_t>{100, 0, 60}));
    EXPECT_EQ(Find(LHN_TRACK)->value, -60);
    // The header is 300 wide and column 1 starts at 100, so its width stops at 200 although the
    // pen is at 390. Column 2 keeps its 60 and moves out of view.
    MoveTo(390);
    EXPECT_EQ(Widths(), (std::vector<int32_t>{100, 200, 60}));
    ReleaseAt(390);
    EXPECT_EQ(Codes().back(), LHN_ENDTRACK);
    EXPECT_EQ(Core()->penMode, kHeaderIdle);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HeaderPen, TheOwnerCanRefuseOrEndAResize) {
    Make(LHS_BUTTONS, {100, 60});
    // A nonzero answer to LHN_BEGINTRACK refuses the resize: the header stays idle and holds no
    // capture.
    Answers()[LHN_BEGINTRACK] = 1;
    PressAt(100);
    EXPECT_EQ(Core()->penMode, kHeaderIdle);
    EXPECT_EQ(GetCapture(), nullptr);
    Answers().clear();
    Reports().clear();

    // A nonzero answer to LHN_TRACK ends the resize after that step. The move to 120 still widens
    // column 0 from 100 to 120, and the move to 140 finds no resize to continue.
    Answers()[LHN_TRACK] = 1;
    PressAt(100);
    MoveTo(120);
    MoveTo(140);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{LHN_BEGINTRACK, LHN_TRACK, LHN_ENDTRACK}));
    EXPECT_EQ(Widths(), (std::vector<int32_t>{120, 60}));
    // The release that follows is an idle release: a click on the resized column.
    ReleaseAt(140);
    EXPECT_EQ(Codes().back(), LHN_COLUMNCLICK);
    EXPECT_EQ(Reports().back().column, 0);
}

TEST_F(HeaderPen, AColumnIsClickedOnlyWhenReleasedOverIt) {
    Make(LHS_BUTTONS, {100, 60});
    PressAt(50);
    EXPECT_TRUE(Core()->columns[0].format & LHF_PRESSED);
    // The press belongs to column 0, which ends at 100. Leaving it lifts the pressed look and
    // coming back restores it, and neither move sends a notification.
    MoveTo(150);
    EXPECT_FALSE(Core()->columns[0].format & LHF_PRESSED);
    MoveTo(60);
    EXPECT_TRUE(Core()->columns[0].format & LHF_PRESSED);
    ReleaseAt(60);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{LHN_COLUMNCLICK}));
    EXPECT_TRUE(Reports()[0].hasRecord);
    Reports().clear();

    PressAt(50);
    ReleaseAt(150);
    EXPECT_TRUE(Codes().empty());
    EXPECT_FALSE(Core()->columns[0].format & LHF_PRESSED);

    PressAt(50);
    // A cancelled press gives up the capture and sends no click.
    Send(WM_CANCELMODE);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HeaderPen, DraggingAcrossColumnsPressesTheSpan) {
    Make(LHS_BUTTONS | LHS_DRAGCOLUMNS, {50, 50, 50, 50});
    auto pressed = [&] {
        std::vector<int> out;
        for (int32_t i = 0; i < Core()->columnCount; i++)
            if (Core()->columns[i].format & LHF_PRESSED) out.push_back(i);
        return out;
    };
    // Columns are 50 wide, so 75 starts in column 1 and 175 is over column 3. The move jumps over
    // column 2, which is pressed all the same because the span is filled from the start to the
    // pen.
    PressAt(75);
    MoveTo(175);
    EXPECT_EQ(pressed(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Reports().back().code, LHN_DRAGOVER);
    EXPECT_EQ(Reports().back().column, 3);
    MoveTo(125);
    EXPECT_EQ(pressed(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Reports().back().column, 2);
    ReleaseAt(125);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{LHN_BEGINDRAG, LHN_DRAGOVER, LHN_DRAGOVER, LHN_ENDDRAG}));
    // LHN_DRAGOVER names the column under the pen, here 2, but LHN_ENDDRAG names the column where
    // the drag began.
    EXPECT_EQ(Reports().back().column, 1);
    // The pressed looks stay until the next press.
    EXPECT_EQ(pressed(), (std::vector<int>{1, 2}));
    PressAt(25);
    EXPECT_EQ(pressed(), (std::vector<int>{0}));
}

TEST_F(HeaderPen, CancellingAResizeEndsIt) {
    Make(LHS_BUTTONS, {100, 60});
    PressAt(100);
    // The owner gets LHN_ENDTRACK for a cancelled resize too, so each begin it saw is matched by
    // an end.
    Send(WM_CANCELMODE);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{LHN_BEGINTRACK, LHN_ENDTRACK}));
    EXPECT_EQ(Core()->penMode, kHeaderIdle);
}

TEST_F(HeaderPen, DoubleClicksAndOtherButtons) {
    Make(LHS_BUTTONS, {100, 60});
    // The columns end at 160, so 250 is past them and reports a divider double click with column
    // -1. The button is 0 for the pen, 1 for right and 2 for middle.
    struct Case {
        int x;
        UINT message;
        int32_t code, column, button;
    } cases[] = {
        {50, LHM_PENDOUBLE, LHN_COLUMNDOUBLECLICK, 0, 0},
        {100, LHM_RIGHTDOUBLE, LHN_DIVIDERDOUBLECLICK, 0, 1},
        {250, LHM_MIDDLEDOUBLE, LHN_DIVIDERDOUBLECLICK, -1, 2},
    };
    for (const Case& c : cases) {
        Reports().clear();
        const int32_t hit = HitAt(c.x);
        // The point sent is 0, so the column reported comes from the hit test just before and not
        // from this message.
        Send(c.message, static_cast<WPARAM>(hit), 0);
        ASSERT_EQ(Codes(), (std::vector<int32_t>{c.code})) << c.x;
        EXPECT_EQ(Reports()[0].column, c.column);
        EXPECT_EQ(Reports()[0].value, c.button);
    }
    Reports().clear();
    HitAt(50);
    Send(WM_RBUTTONUP, 0, PenParam(50, 10));
    Send(WM_MBUTTONUP, 0, PenParam(50, 10));  // the window leaves the middle button to the system
    ASSERT_EQ(Codes(), (std::vector<int32_t>{LHN_COLUMNCLICK}));
    EXPECT_EQ(Reports()[0].value, 1);
}

TEST_F(HeaderPen, OnlyAStrokeTheHeaderTakesStopsTheDialogsTranslation) {
    Make(LHS_BUTTONS, {100, 60});
    HeaderPenMode* headerPen = TheHeaderPenMode();
    // A test sets the mode to 1 by hand; it turns to -1 while the header owns a stroke and goes
    // back to 1 on release or cancel.
    headerPen->headerPenMode = 1;
    // A press beyond the columns takes nothing: translation goes on.
    PressAt(250);
    EXPECT_EQ(headerPen->headerPenMode, 1);
    PressAt(50);
    EXPECT_EQ(headerPen->headerPenMode, -1);
    ReleaseAt(50);
    EXPECT_EQ(headerPen->headerPenMode, 1);
    PressAt(100);
    EXPECT_EQ(headerPen->headerPenMode, -1);
    Send(WM_CANCELMODE);
    EXPECT_EQ(headerPen->headerPenMode, 1);
}

}  // namespace
