/*
 * Checks how text with & marks is measured and drawn, by comparing pixels. The tests draw on a
 * DrawingSurface, collect the inked columns of the row where the underline belongs, and compare
 * them with widths of the same text without marks. The font has to be selected on each surface
 * first, since both measuring and drawing use the current one. The sample captions have no
 * descenders, so ink in that row comes from the underline alone.
 */
#include "controls/core/mnemonic_text.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/drawing/control_drawing.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/text_output.h"
#include "shell/app_record.h"
#include "tests/support/control_host.h"
#include "tests/support/pixel_letters.h"

namespace {

class MnemonicText : public ::testing::Test {
protected:
    void SetUp() override { PrepareControlTests(1); }
    int32_t Width(DrawingSurface& s, const char* text) {
        int32_t w = 0, h = 0;
        MeasureText(s.context(), text, static_cast<int>(strlen(text)), &w, &h);
        return w;
    }
    // Columns of the surface's row that hold ink.
    std::vector<int> InkColumns(DrawingSurface& s, int row) {
        std::vector<int> columns;
        for (int x = 0; x < s.width(); x++)
            if (s.inkAt(x, row)) columns.push_back(x);
        return columns;
    }
    // Puts the underline about halfway down the descent, with integer division. For an ascent of
    // 11 and a height of 13 this is 11 + (2 + 2) / 2 - 1 = row 12. The metrics come from the
    // dialog font, so the row fits only text drawn in that font.
    int UnderlineRow(DrawingSurface& s) {
        FontMetrics m = {};
        GetFontMetrics(s.context(), TestDialogFont(), &m);
        return m.ascent + (m.height - m.ascent + 2) / 2 - 1;
    }
};

TEST_F(MnemonicText, MeasuringLeavesOutTheMarks) {
    DrawingSurface s(200, 30, 96, 96);
    SetCurrentFont(s.context(), TestDialogFont());
    SIZE size;
    MeasureMnemonicText(s.context(), "&File", 5, &size);
    EXPECT_EQ(size.cx, Width(s, "File"));
    MeasureMnemonicText(s.context(), "A&&B", 4, &size);
    EXPECT_EQ(size.cx, Width(s, "A&B"));
}

TEST_F(MnemonicText, OneMarkUnderlinesItsLetterAndAPairDrawsOneAmpersand) {
    DrawingSurface s(300, 30, 96, 96);
    SetCurrentFont(s.context(), TestDialogFont());
    const int row = UnderlineRow(s);
    DrawMnemonicText(s.context(), 0, 0, 0, nullptr, "Save &as", 8, CachedPen(kPenWindowText));
    std::vector<int> line = InkColumns(s, row);
    ASSERT_FALSE(line.empty());
    // The line starts where the text before the marked letter ends. The last inked column is
    // inclusive, hence the + 1 against the width up to and including the letter.
    EXPECT_EQ(line.front(), Width(s, "Save "));
    EXPECT_EQ(line.back() + 1, Width(s, "Save a"));

    DrawingSurface t(300, 30, 96, 96);
    SetCurrentFont(t.context(), TestDialogFont());
    DrawMnemonicText(t.context(), 0, 0, 0, nullptr, "A&&B", 4, CachedPen(kPenWindowText));
    EXPECT_TRUE(InkColumns(t, row).empty());
    DrawingSurface plain(300, 30, 96, 96);
    SetCurrentFont(plain.context(), TestDialogFont());
    DrawFormattedText(plain.context(), 0, 0, 0, nullptr, "A&B", 3, nullptr, 0);
    // Every row is compared, so the pair must give the same picture as a plain ampersand, with no
    // shift and no underline.
    for (int y = 0; y < 30; y++) EXPECT_EQ(InkColumns(t, y), InkColumns(plain, y)) << y;
}

// Static texts reach 511 characters: a mnemonic at the end of such a text
// is drawn at its place instead of overrunning a fixed buffer.
TEST_F(MnemonicText, CaptionsLongerThanTheUsualBufferDrawWhole) {
    // The 500 letters and the marked one make 502 bytes. The surface is 4000 pixels wide so that
    // the far end is still on it and its underline can be found.
    std::string text(500, 'i');
    text += "&x";
    DrawingSurface s(4000, 30, 96, 96);
    SetCurrentFont(s.context(), TestDialogFont());
    DrawMnemonicText(s.context(), 0, 0, 0, nullptr, text.c_str(), static_cast<int>(text.size()),
                     CachedPen(kPenWindowText));
    std::vector<int> line = InkColumns(s, UnderlineRow(s));
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front(), Width(s, std::string(500, 'i').c_str()));
}

}  // namespace
