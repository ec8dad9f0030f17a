/*
 * Checks the borders page on two levels. The click tests give a bare preview hand-made geometry
 * and read the selection back, and a width test feeds single lines to the pixel conversion. The
 * dialog tests open the real dialog through Run: a callback works on the page while the dialog is
 * up, a key then ends it, and the Border records handed in are compared afterwards. A line's kind
 * decides whether it starts out selected, and the fields show and change the selected lines only,
 * so the starting kinds matter in each dialog test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "formatdialogs/border_preview.h"
#include "formatdialogs/borders_sheet.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/test_document.h"

namespace {

constexpr WPARAM kShift = MK_SHIFT;

// Gives line, gap and outer line the same width, so a double line of width 17 is three equal
// bands. Passing 0x8000 as the width marks all three as unset at once.
Border Line(uint8_t kind, int16_t width, int16_t colour) {
    Border b;
    InitBorders(&b, 1);
    b.kind = kind;
    b.width = b.gap = b.outerWidth = width;
    b.colour = colour;
    return b;
}

// A box whose sample runs from 30 to 130 across and 30 to 110 down, with
// 2-pixel lines outside it; in paragraph mode a gap between 60 and 66.
BorderPreviewData Geometry(int32_t mode, int32_t selection) {
    BorderPreviewData d{};
    d.mode = mode;
    d.selection = selection;
    d.hits = {28, 28, 132, 112, 30, 30, 130, 110, 60, 66};
    return d;
}

// Hits reach a few pixels past the drawn lines: x 135 lies 3 beyond the right line's outer edge at
// 132 and still selects it, while 200,200 is too far from everything and clears the selection.
TEST(BorderPreviewClicks, ATapPicksTheNearestLineAndShiftToggles) {
    const struct {
        int32_t mode, before, x, y;
        WPARAM keys;
        int32_t after;
    } cases[] = {
        {kPreviewBox, kSelectLeft | kSelectTop, 29, 70, kShift, kSelectTop},  // shift: the left line goes
        {kPreviewBox, kSelectLeft | kSelectTop, 29, 70, 0, kSelectLeft},      // without: only the left line
        {kPreviewBox, 0, 34, 70, 0, kSelectLeft},                             // 4 pixels inside still hits it
        {kPreviewBox, 0, 135, 70, 0, kSelectRight},
        {kPreviewBox, 0, 80, 26, 0, kSelectTop},
        {kPreviewBox, 0, 80, 114, 0, kSelectBottom},
        {kPreviewBox, kSelectLeft, 80, 70, 0, kSelectOuter},      // the middle: the four outer lines
        {kPreviewBox, kSelectLeft, 80, 70, kShift, kSelectLeft},  // with shift the middle changes nothing
        {kPreviewBox, kSelectTop, 80, 63, 0, kSelectOuter},       // no between-line in a box
        {kPreviewParagraph, kSelectTop, 80, 63, 0, kSelectBetween},
        {kPreviewBox, kSelectTop, 200, 200, 0, 0},                   // nothing hit: nothing selected
        {kPreviewRectangle, kSelectOuter, 29, 70, 0, kSelectOuter},  // shapes: taps change nothing
    };
    // Preview and data are built anew for each row, so no selection carries over from the row
    // before. The preview needs no window here, because Click works on the data it points to.
    for (const auto& c : cases) {
        BorderPreviewData d = Geometry(c.mode, c.before);
        BorderPreview preview;
        preview.data = &d;
        preview.Click(c.x, c.y, c.keys);
        EXPECT_EQ(d.selection, c.after) << c.x << "," << c.y << " mode " << c.mode;
    }
}

// Widths are in 1/1200 inch, so a point is 16.67 units: 200 units give 12 pixels, and the double
// line of 17 units gives one pixel each for line, gap and outer line, 3 together. The hairline of
// 1 unit rounds to 0, which is why its drawn band is checked separately. One unset width is enough
// to make a line mixed, as the double line's gap shows at the end.
TEST(BorderPreviewClicks, LinesInPixelsOnePerPointAndUnsetWidthsTwo) {
    Border hairline = Line(kBorderSingle, 1, 0);
    Border twelve = Line(kBorderSingle, 200, 0);
    Border doubled = Line(kBorderDouble, 17, 0);
    Border unset = Line(kBorderSingle, static_cast<int16_t>(0x8000), 0);
    Border none = Line(kBorderNone, 200, 0);
    EXPECT_EQ(BorderPixels(&hairline), 0);
    EXPECT_EQ(LineBandPixels(hairline.width), 1) << "a hairline is drawn one pixel wide";
    EXPECT_EQ(BorderPixels(&twelve), 12);
    EXPECT_EQ(BorderPixels(&doubled), 3);
    EXPECT_EQ(BorderPixels(&unset), 2);
    EXPECT_EQ(BorderPixels(&none), 0);
    EXPECT_TRUE(IsMixedLine(&unset));
    EXPECT_FALSE(IsMixedLine(&doubled));
    doubled.gap = static_cast<int16_t>(0x8000);
    EXPECT_TRUE(IsMixedLine(&doubled));
}

class BordersPageDialogs : public FormatDialogs {
protected:
    void SetUp() override {
        FormatDialogs::SetUp();
        // Loads the palette only when no colours are there yet, so one loaded by an earlier test
        // is kept. A failed load stops the test before its body runs.
        if (GetBuiltinColorCount() == 0) {
            ASSERT_EQ(LoadBuiltinPalette(), 1);
        }
    }

    // Runs the dialog; act works on the page, then key ends it.
    int Run(const std::function<int()>& run, const std::function<void(HWND page)>& act, BYTE key = VK_RETURN) {
        // Neither 1 for confirmed nor 0 for cancelled, so a dialog that never returned fails both
        // kinds of check.
        int result = -1;
        WhileDialogRuns(
            [&](HWND sheet) {
                HWND page = GetCurrentPageWindow(sheet);
                ASSERT_NE(page, nullptr);
                act(page);
                // The key has to come after act: sent earlier, it could close the dialog before
                // the page was changed.
                QwkTestKey(key, 0);
            },
            [&] { result = run(); });
        return result;
    }
    // Selecting an entry by message and then sending WM_COMMAND by hand, with the code in the high
    // word and the control in lParam, makes the page handle the choice as if the user had made it.
    // Both are sent, not posted, so the page has taken the choice when this returns.
    static void Choose(HWND page, int id, int entry, int code) {
        SendItemMessage(page, id, CBM_SELECTITEM, static_cast<WPARAM>(entry), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    }
    static std::string Text(HWND page, int id) {
        // Starts empty, so a control that writes nothing reads as "". Callers preset their own
        // string to "?" to tell an empty field from a callback that never ran.
        char text[64] = "";
        SendItemMessage(page, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // A tap into the preview at a point of its client area.
    static void TapPreview(HWND page, int x, int y) {
        // The item's rectangle is relative to the page while the tap needs screen coordinates,
        // hence the conversion. The loop is pumped at the end so that the new selection is in
        // place before the caller goes on to change a field.
        RECT r{};
        ASSERT_EQ(GetItemRect(page, kBorderPreviewId, &r), 1);
        POINT p{r.left + x, r.top + y};
        ClientToScreen(page, &p);
        QwkTestTap(p.x, p.y);
        PumpProgramLoop();
    }

    TestDocument doc_;
};

constexpr int kRed = 4, kBlue = 6;

// Sides 0 and 2 have lines and so start out selected; red and blue differ, so the colour field is
// empty. Entry 2 then writes colour 2 to both.
TEST_F(BordersPageDialogs, DifferingColoursShowNoneAndAChosenColourReachesEverySelectedLine) {
    Border sides[4] = {Line(kBorderSingle, 17, kRed), Line(kBorderNone, 17, 0), Line(kBorderSingle, 17, kBlue),
                       Line(kBorderNone, 17, 0)};
    std::string colourShown = "?";
    EXPECT_EQ(Run([&] { return RunBordersDialog(frame_, doc_.get(), sides); },
                  [&](HWND page) {
                      colourShown = Text(page, 11);
                      Choose(page, 11, 2, 10);
                  }),
              1);
    EXPECT_EQ(colourShown, "");
    EXPECT_EQ(sides[0].colour, 2);
    EXPECT_EQ(sides[2].colour, 2);
    EXPECT_EQ(sides[1].kind, kBorderNone) << "not selected";
    EXPECT_EQ(sides[0].width, 17) << "the other fields keep their own values";
}

TEST_F(BordersPageDialogs, CancelLeavesTheSidesAsTheyWere) {
    Border sides[4] = {Line(kBorderSingle, 17, kRed), Line(kBorderDouble, 17, 0), Line(kBorderSingle, 17, kBlue),
                       Line(kBorderNone, 17, 0)};
    Border before[4];
    // Copied as raw bytes so that the comparison at the end covers the whole records, padding
    // included.
    std::memcpy(before, sides, sizeof sides);
    EXPECT_EQ(Run([&] { return RunBordersDialog(frame_, doc_.get(), sides); },
                  [&](HWND page) {
                      Choose(page, 11, 2, 10);
                      Choose(page, 18, 0, 6);
                  },
                  VK_ESCAPE),
              0);
    EXPECT_EQ(std::memcmp(sides, before, sizeof sides), 0);
}

// Single and double differ, so the kind field is empty, and confirming must not write that
// emptiness back. Side 2 has no line, is not selected and keeps its width of 17.
TEST_F(BordersPageDialogs, AWidthChosenWhileTheKindsDifferChangesOnlyTheWidths) {
    Border sides[4] = {Line(kBorderSingle, 17, 0), Line(kBorderDouble, 17, 0), Line(kBorderNone, 17, 0),
                       Line(kBorderNone, 17, 0)};
    std::string kindShown = "?";
    EXPECT_EQ(Run([&] { return RunBordersDialog(frame_, doc_.get(), sides); },
                  [&](HWND page) {
                      kindShown = Text(page, 18);
                      Choose(page, 20, 8, 4);  // 100 units
                  }),
              1);
    EXPECT_EQ(kindShown, "");
    EXPECT_EQ(sides[0].kind, kBorderSingle);
    EXPECT_EQ(sides[1].kind, kBorderDouble);
    EXPECT_EQ(sides[0].width, 100);
    EXPECT_EQ(sides[1].width, 100);
    EXPECT_EQ(sides[2].width, 17);
}

// All four sides start out selected. A tap without shift narrows that to one line, and the result
// shows that index 2 of the array is the left side.
TEST_F(BordersPageDialogs, ATapOnThePreviewSelectsTheLineTheFieldsThenChange) {
    Border sides[4] = {Line(kBorderSingle, 17, 0), Line(kBorderSingle, 17, 0), Line(kBorderSingle, 17, 0),
                       Line(kBorderSingle, 17, 0)};
    EXPECT_EQ(Run([&] { return RunBordersDialog(frame_, doc_.get(), sides); },
                  [&](HWND page) {
                      TapPreview(page, 25, 60);  // just left of the sample: the left line
                      Choose(page, 18, 2, 6);    // double
                  }),
              1);
    EXPECT_EQ(sides[2].kind, kBorderDouble);
    for (int s : {0, 1, 3}) EXPECT_EQ(sides[s].kind, kBorderSingle) << s;
}

TEST_F(BordersPageDialogs, AParagraphSetWithoutLinesKeepsDistancesAndExtentThroughTheDialog) {
    BorderSet set;
    std::memset(&set, 0, sizeof set);
    // Initialises five records in a row starting at between, so the four outer sides have to
    // follow it directly in BorderSet.
    InitBorders(&set.between, 5);
    set.distances[0] = 120;
    set.distances[1] = static_cast<int16_t>(0x8000);
    set.distances[2] = 60;
    set.distances[3] = 0;
    set.boxWidth = 2;
    const BorderSet before = set;
    std::string kindShown = "?";
    EXPECT_EQ(Run([&] { return RunParagraphBordersDialog(frame_, doc_.get(), &set); },
                  [&](HWND page) { kindShown = Text(page, 18); }),
              1);
    EXPECT_EQ(kindShown, "None");
    EXPECT_EQ(std::memcmp(&set, &before, sizeof set), 0);

    // Runs on the same set, still without lines. With no line to take the selection from, the
    // dialog selects the outer four, so the chosen kind reaches them and not the line between
    // paragraphs.
    EXPECT_EQ(Run([&] { return RunParagraphBordersDialog(frame_, doc_.get(), &set); },
                  [&](HWND page) { Choose(page, 18, 1, 6); }),
              1);
    for (const Border* b : {&set.top, &set.bottom, &set.left, &set.right}) EXPECT_EQ(b->kind, kBorderSingle);
    EXPECT_EQ(set.between.kind, kBorderNone) << "the four outer lines were selected";
}

}  // namespace
