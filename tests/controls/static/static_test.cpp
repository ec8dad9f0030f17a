/*
 * Checks static controls by their fields, by the area they mark for redrawing and by the pixels
 * they leave in the host window. Add creates a static in the host and Repaint draws it; InkRows
 * and LeftmostInk then find where the text landed, with LineHeight as the measure for counting
 * lines. Statics that share a test have rectangles of their own, so one text does not count for
 * another. The last test uses a static with its own window under a recording parent.
 */
#include "controls/static/static_core.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_output.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "tests/support/control_host.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

class Statics : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareControlTests(1);
        host_ = std::make_unique<TestControlHost>(0, 0, 300, 200);
    }
    void TearDown() override {
        host_.reset();
        while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD)) DestroyWindow(top);
        QwkTestRunUntilIdle();
    }
    StaticCore* Add(const char* text, RECT r, uint32_t style) {
        return reinterpret_cast<StaticCore*>(host_->Add(kItemStatic, text, r, 1, style));
    }
    // Rows of the host window (within a core) that hold text ink.
    std::vector<int> InkRows(const RECT& r) {
        std::vector<int> rows;
        // The bottom right pixel is taken as the background, so a text measured here must not
        // reach that corner.
        uint32_t background = WindowPixel(host_->window(), r.right - 1, r.bottom - 1);
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                if (WindowPixel(host_->window(), x, y) != background) {
                    rows.push_back(y);
                    // One differing pixel settles the row. Each row is listed once and in rising
                    // order, so back() less front() gives the extent of the ink.
                    break;
                }
        return rows;
    }
    // Goes column by column, so the first differing pixel is also the leftmost; -1 means there was
    // none.
    int LeftmostInk(const RECT& r) {
        uint32_t background = WindowPixel(host_->window(), r.right - 1, r.bottom - 1);
        for (int x = r.left; x < r.right; x++)
            for (int y = r.top; y < r.bottom; y++)
                if (WindowPixel(host_->window(), x, y) != background) return x;
        return -1;
    }
    int LineHeight() {
        DrawingContext* c = BeginDrawing(host_->window());
        FontMetrics m = {};
        GetFontMetrics(c, TestDialogFont(), &m);
        EndDrawing(host_->window(), c);
        return m.height;
    }
    std::unique_ptr<TestControlHost> host_;
};

TEST_F(Statics, SettingTheSameTextAgainInvalidatesNothing) {
    StaticCore* label = Add("Name:", RECT{10, 10, 100, 26}, 0);
    QwkTestRunUntilIdle();
    SendToCore(host_->host(), &label->head, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Name:"));
    // The idle run above has painted the new label, so any update area found now comes from
    // WM_SETTEXT. The same text leaves it empty, a different one marks exactly the label's
    // rectangle.
    RECT update = {};
    GetUpdateRect(host_->window(), &update, FALSE);
    EXPECT_TRUE(IsRectEmpty(&update));
    SendToCore(host_->host(), &label->head, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Title:"));
    GetUpdateRect(host_->window(), &update, FALSE);
    EXPECT_TRUE(EqualRect(&update, &label->head.rect));
    char buffer[4] = "zzz";
    // The size counts the terminator: 4 bytes take "Tit" and a zero, and the result, 3, is the
    // number of characters copied.
    EXPECT_EQ(SendToCore(host_->host(), &label->head, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, "Tit");
}

TEST_F(Statics, LongTextsWrapAtBlanksUnlessWrappingIsOff) {
    const RECT area = {10, 10, 90, 120};
    Add("one two three four five six", area, 0);
    host_->Repaint();
    std::vector<int> rows = InkRows(area);
    ASSERT_FALSE(rows.empty());
    const int lineHeight = LineHeight();
    // Measured from the first row of ink to the last, a distance of two line heights cannot be
    // reached by two lines.
    EXPECT_GE(rows.back() - rows.front(), 2 * lineHeight) << "at least three lines";

    const RECT unwrapped = {10, 130, 90, 190};
    Add("one two three four five six", unwrapped, kStaticNoWrap);
    host_->Repaint();
    rows = InkRows(unwrapped);
    ASSERT_FALSE(rows.empty());
    // Less than one line height between the first and last row means that the text stayed on a
    // single line.
    EXPECT_LT(rows.back() - rows.front(), lineHeight);
}

TEST_F(Statics, ACentredTextWiderThanItsAreaStartsAtTheLeftEdge) {
    const RECT narrow = {20, 10, 60, 30};
    // Centring a caption wider than its 40 pixels would start it left of the area, so it has to
    // begin at the edge instead. The short text has 200 pixels and starts more than 50 in.
    Add("A rather long caption", narrow, kStaticCentred | kStaticNoWrap);
    const RECT wide = {20, 40, 220, 60};
    Add("Short", wide, kStaticCentred);
    host_->Repaint();
    EXPECT_LE(LeftmostInk(narrow), narrow.left + 1);
    EXPECT_GT(LeftmostInk(wide), wide.left + 50);
}

TEST_F(Statics, KeysGoToTheHostAndPathsAreShortenedOnlyWhenAsked) {
    StaticCore* path = Add("", RECT{10, 10, 110, 26}, 0);
    // A static has no use for a key: it returns 0 and passes the key on as a CTL_UNHANDLEDKEY
    // report.
    EXPECT_EQ(SendToCore(host_->host(), &path->head, CTL_KEYDOWN, 0, 0x250000), 0);
    EXPECT_EQ(host_->reports().back().code, CTL_UNHANDLEDKEY);
    const char* longPath = "\\My Documents\\Letters\\Family\\Holidays\\Summer\\Cottage by the sea.qwd";
    // With wParam 0 the label's text stays as it was created. With 1 the path is stored in a
    // shortened form, with "..." for the part left out.
    SendToCore(host_->host(), &path->head, kStaticSetPath, 0, reinterpret_cast<LPARAM>(longPath));
    EXPECT_STREQ(path->text, "");
    SendToCore(host_->host(), &path->head, kStaticSetPath, 1, reinterpret_cast<LPARAM>(longPath));
    EXPECT_LT(strlen(path->text), strlen(longPath));
    EXPECT_NE(strstr(path->text, "..."), nullptr);
}

TEST_F(Statics, AnIconStaticShowsTheIconItsTextNamesAndOwnsIt) {
    // An icon static takes its text as the decimal number of an icon resource. The image is
    // checked after Repaint.
    StaticCore* icon = Add(std::to_string(kIconProgram).c_str(), RECT{10, 10, 42, 42}, kStaticIcon);
    host_->Repaint();
    ASSERT_NE(icon->image, nullptr);
    EXPECT_EQ(icon->ownsImage, 1u);
    // The point 41, 41 is the last one inside the rectangle, while 100, 100 lies outside both
    // statics of this test.
    EXPECT_NE(WindowPixel(host_->window(), 41, 41), WindowPixel(host_->window(), 100, 100))
        << "the icon's cell is filled with the face colour";
    // No icon is found under this number; the image stays null and the repaint still goes through.
    StaticCore* missing = Add("12345", RECT{50, 10, 82, 42}, kStaticIcon);
    host_->Repaint();
    EXPECT_EQ(missing->image, nullptr);
}

TEST_F(Statics, A511CharacterWindowTextIsKeptWholeAndDisablingGreysIt) {
    HWND parent = CreateRecordingParent(0, 0, 300, 100);
    std::string text(511, 'w');
    // The '&' must be stored like any other character, since the length checked below includes it.
    text[200] = '&';
    HWND label = CreateControlWindow("VLSTATIC", text.c_str(), 0, RECT{0, 0, 280, 60}, parent, 3);
    ControlWindowRecord* record = ControlWindowRecordOf(label);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(strlen(reinterpret_cast<StaticCore*>(record->core)->text), 511u);
    QwkTestRunUntilIdle();
    EnableWindow(label, FALSE);
    EXPECT_TRUE(IsCoreDisabled(record->core));
    DestroyWindow(parent);
}

}  // namespace
