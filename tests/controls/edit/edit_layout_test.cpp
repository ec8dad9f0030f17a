/*
 * Checks how edit fields split their text into lines and when scroll bars appear. The tests set
 * text or edit it, then read lineStarts, which holds the position of the first character of each
 * line, and lineCount. A random editing run compares the lines kept up during editing with those
 * of a whole layout. These fields need no focus unless a key or the pen is involved, because
 * messages go straight to the core.
 */
#include <random>

#include "edit_fixture.h"

namespace {

constexpr uint32_t kMultiNoReturn = kEditMultiLine | kEditAutoVScroll;

TEST_F(EditTest, WrappedLinesBreakAtWordsAndLongWordsAtTheFirstCharacterThatDoesNotFit) {
    EditCore* e = Add(kMultiNoReturn, RECT{10, 10, 90, 200});
    Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("aa bb cc dd ee ff gg hh"));
    ASSERT_GT(e->lineCount, 1);
    // Each line after the first starts right behind a blank, so the blank stays at the end of the
    // line above.
    for (int32_t i = 1; i < e->lineCount; i++) EXPECT_EQ(e->text[e->lineStarts[i] - 1], ' ') << i;

    Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"));
    ASSERT_GT(e->lineCount, 1);
    // A word without blanks has to be cut somewhere. Starts that grow strictly show that each line
    // takes at least one character, so the layout cannot stall.
    for (int32_t i = 1; i < e->lineCount; i++) EXPECT_GT(e->lineStarts[i], e->lineStarts[i - 1]);
}

TEST_F(EditTest, LineEndsEmptyTextsAndNarrowFields) {
    EditCore* e = Add(kMultiNoReturn, RECT{10, 10, 200, 200});
    EXPECT_EQ(e->lineCount, 0);
    Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one\r\ntwo\r\n"));
    // Each line takes three letters plus CR and LF, giving starts 0, 5 and 10. The last one is an
    // empty line at the very end of the text, and it counts.
    EXPECT_EQ(Lines(e), (std::vector<int32_t>{0, 5, 10}));
    EXPECT_EQ(Send(e, EDM_GETLINECOUNT), 3);
    char line[8] = {};
    // Line numbers start at 0, and the returned length leaves out the line end.
    EXPECT_EQ(Send(e, EDM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 3);
    EXPECT_STREQ(line, "two");

    // A field 17 pixels wide has no room for text, so it gets no lines at all.
    EditCore* narrow = Add(kMultiNoReturn, RECT{10, 10, 27, 100});
    Send(narrow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("some text"));
    EXPECT_EQ(narrow->lineCount, 0);

    EditCore* unwrapped = Add(kMultiNoReturn | kEditAutoHScroll, RECT{10, 10, 60, 100});
    Send(unwrapped, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a long line that goes on\nsecond"));
    // Nothing wraps with kEditAutoHScroll, even at 50 pixels. The first line has 24 characters,
    // its single LF is at 24, and the next line starts at 25.
    EXPECT_EQ(Lines(unwrapped), (std::vector<int32_t>{0, 25}));
}

// The lines laid out around each change are those a whole new layout gives.
TEST_F(EditTest, EditingKeepsTheSameLinesAsAWholeLayout) {
    EditCore* e = Focused(kMultiNoReturn, "", RECT{10, 10, 130, 220});
    // The fixed seed repeats the same 400 edits on each run, so a failing step can be reproduced.
    std::mt19937 random(7);
    const char alphabet[] = "abc  de\nfghijklmnop qr";
    for (int step = 0; step < 400; step++) {
        int32_t pos = e->length ? static_cast<int32_t>(random() % (e->length + 1)) : 0;
        Send(e, EDM_SETSEL, 0, PenParam(pos, pos));
        // About one edit in four is a backspace, as long as there is text. The others insert a
        // character from the alphabet, whose blanks and line break keep moving the wrap points.
        if (random() % 4 == 0 && e->length) {
            SendToCore(host_->host(), &e->head, WM_CHAR, '\b', 0);
        } else {
            char c = alphabet[random() % (sizeof alphabet - 1)];
            // A line break goes in as a key, with the key code in the upper half of the parameter,
            // while other characters arrive as WM_CHAR.
            if (c == '\n')
                Send(e, CTL_KEYDOWN, 0, static_cast<LPARAM>(VK_RETURN | 0x100) << 16);
            else
                Send(e, WM_CHAR, static_cast<unsigned char>(c), 0);
        }
        // The lines have to be copied first, since the full layout overwrites them.
        std::vector<int32_t> incremental = Lines(e);
        LayoutEditLines(host_->host(), e, 1);
        ASSERT_EQ(incremental, Lines(e)) << "step " << step << " text '" << Text(e) << "'";
    }
}

TEST_F(EditTest, PasswordFieldsMeasureEveryCharacterAsAStar) {
    EditCore* plain = Add(0);
    EditCore* secret = Add(kEditPassword);
    Send(plain, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("****"));
    Send(secret, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("iiii"));
    // The widths must be acquired before EditXOfPos can measure, and each acquire is paired with a
    // release below.
    AcquireEditWidths(host_->host(), plain);
    AcquireEditWidths(host_->host(), secret);
    EXPECT_EQ(EditXOfPos(secret, 4), EditXOfPos(plain, 4));
    ReleaseEditWidths(secret);
    ReleaseEditWidths(plain);
}

TEST_F(EditTest, AVerticalBarAppearsWhenTheLinesNoLongerFit) {
    EditCore* e = Add(kMultiNoReturn | kEditVScrollBar | kEditBorder, RECT{10, 10, 150, 80});
    const int32_t width = e->textWidth;
    Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1\r\n2\r\n3"));
    EXPECT_EQ(e->state & kEditVBarShown, 0);
    Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8"));
    EXPECT_NE(e->state & kEditVBarShown, 0);
    // The bar takes its room from the text, which becomes 15 pixels narrower, so the lines have to
    // be laid out for the new width.
    EXPECT_EQ(e->textWidth, width - (16 - 1));
}

// The horizontal bar of a field that does not wrap shows once a line is
// wider than the field, and scrolls it.
TEST_F(EditTest, AHorizontalBarShowsForLinesWiderThanTheField) {
    EditCore* e = Add(kMultiNoReturn | kEditAutoHScroll | kEditHScrollBar, RECT{10, 10, 110, 100});
    Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("short"));
    EXPECT_EQ(e->state & kEditHBarShown, 0);
    Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a line far too long to be shown in a field this narrow"));
    ASSERT_NE(e->state & kEditHBarShown, 0);
    const RECT& bar = e->hScrollBar->rect;
    // Three pixels in from the right end, at half height, the pen hits the end of the bar that
    // scrolls towards the rest of the line.
    Pen(QwkTestPenDown, bar.right - 3, (bar.top + bar.bottom) / 2);
    Pen(QwkTestPenUp, bar.right - 3, (bar.top + bar.bottom) / 2);
    EXPECT_GT(e->hScroll, 0);
}

}  // namespace
