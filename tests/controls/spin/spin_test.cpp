/*
 * Taps and holds the two arrows of a spin window and checks the notification codes its parent
 * receives. SetUp creates the recording parent and the spin, then clears the message list, so
 * Codes sees just what the test's own strokes cause. Wait moves the clock in small steps, which
 * lets repeats fire at their own times.
 */
#include "controls/spin/spin_window.h"

#include <gtest/gtest.h>

#include "tests/support/control_host.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

class Spins : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareControlTests(1);
        parent_ = CreateRecordingParent(0, 0, 200, 200);
        spin_ = CreateControlWindow("VLSPIN", "", 0, RECT{50, 50, 66, 74}, parent_, 31);
        QwkTestRunUntilIdle();
        ParentMessages().clear();
    }
    void TearDown() override {
        DestroyWindow(parent_);
        QwkTestRunUntilIdle();
    }
    // The code stands in the high word of wParam and the control's number in the low word; lParam
    // must be this spin's handle.
    std::vector<WPARAM> Codes() {
        std::vector<WPARAM> codes;
        for (const ParentMessage& m : ParentMessages())
            if (m.message == WM_COMMAND && m.lParam == reinterpret_cast<LPARAM>(spin_)) codes.push_back(m.wParam >> 16);
        return codes;
    }
    void Wait(int ms) {
        // The idle run after each 10 ms lets several repeats fire within one long wait.
        for (int t = 0; t < ms; t += 10) {
            QwkTestAdvanceTime(10);
            QwkTestRunUntilIdle();
        }
    }
    HWND parent_ = nullptr, spin_ = nullptr;
};

TEST_F(Spins, TheMiddleRowBelongsToTheLowerArrow) {
    // The spin covers 24 rows from y 50: row 12 is the first of the lower arrow, row 11 the last
    // of the upper one.
    QwkTestTap(55, 50 + 12);
    QwkTestTap(55, 50 + 11);
    QwkTestRunUntilIdle();
    EXPECT_EQ(Codes(), (std::vector<WPARAM>{kSpinDown, kSpinUp}));
    for (const ParentMessage& m : ParentMessages()) {
        if (m.message != WM_COMMAND) continue;
        EXPECT_EQ(m.wParam & 0xFFFF, 31u);
    }
}

TEST_F(Spins, HoldingAnArrowRepeatsEvery150ms) {
    QwkTestPenDown(55, 52);
    QwkTestRunUntilIdle();
    Wait(1000);
    // One report on the press and one for each full 150 ms: 1000 / 150 gives 6, so 7 in all.
    EXPECT_EQ(Codes(), std::vector<WPARAM>(7, kSpinUp));
    QwkTestPenUp(55, 52);
    Wait(500);
    EXPECT_EQ(Codes().size(), 7u);
}

TEST_F(Spins, ReportsPauseWhileThePenIsOffTheArrow) {
    QwkTestPenDown(55, 70);
    QwkTestRunUntilIdle();
    QwkTestPenMove(120, 120);
    // Three repeats would fit into 450 ms, yet the count stays at 1. Back on the arrow, 300 ms add
    // two more.
    Wait(450);
    EXPECT_EQ(Codes().size(), 1u);
    QwkTestPenMove(55, 70);
    Wait(300);
    EXPECT_EQ(Codes(), std::vector<WPARAM>(3, kSpinDown));
    QwkTestPenUp(55, 70);
    Wait(300);
    EXPECT_EQ(Codes().size(), 3u);
}

TEST_F(Spins, ADisabledSpinNeitherTracksNorReports) {
    EnableWindow(spin_, FALSE);
    QwkTestTap(55, 52);
    QwkTestRunUntilIdle();
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Spins, ArrowSizeAndRegistrationOutcome) {
    RECT client = {0, 0, 16, 24};
    EXPECT_EQ(SpinArrowSize(&client), 8);
    // The class exists already: a second registration fails and says so.
    EXPECT_EQ(RegisterSpinClass(nullptr), 0);
}

TEST_F(Spins, ClassBackgroundIsTheButtonFace) {
    WNDCLASSW wc = {};
    ASSERT_TRUE(GetClassInfoW(nullptr, u"VLSPIN", &wc));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC, since a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 2, 2);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT r = {0, 0, 2, 2};
    FillRect(dc, &r, wc.hbrBackground);
    EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(COLOR_BTNFACE));
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

}  // namespace
