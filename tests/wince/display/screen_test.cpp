/*
 * Checks what reaches the viewer as against what programs have drawn: the caret is laid over a
 * copy of the screen at presenting time and is never part of the framebuffer. The tests also save
 * the screen as a picture, and check the notice for a run without a desktop. That notice depends
 * on two environment variables and on whether opening the desktop failed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "wince/api/testing.h"
#include "wince/common/surface.h"
#include "wince/display/backend.h"
#include "wince/display/display.h"
#include "wince/windows.h"

namespace {

LRESULT CALLBACK Plain(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The copy has a stride equal to its width, so the pixel at x, y is element y * width + x. The
// screen itself may have a wider stride and is read through row().
std::vector<uint32_t> Presented() {
    wince::Framebuffer* screen = wince::ScreenFramebuffer();
    std::vector<uint32_t> pixels(static_cast<size_t>(screen->width) * screen->height);
    wince::Framebuffer out{screen->width, screen->height, screen->width, pixels.data()};
    wince::display::ComposeForPresenting(*screen, &out);
    return pixels;
}

}  // namespace

TEST(Screen, CaretIsShownOverTheScreenAndSurvivesDrawingUnderIt) {
    // With the manual clock the blink moves on just when the test advances the time.
    QwkTestUseManualClock(TRUE);
    WNDCLASSW wc{};
    wc.lpfnWndProc = Plain;
    wc.lpszClassName = u"CaretWindow";
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND w = CreateWindowExW(0, u"CaretWindow", u"", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
    QwkTestRunUntilIdle();
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 10));
    // The window stands at 100, 100 without a border, so the caret of 2 by 10 covers screen
    // columns 105 and 106 and rows 105 to 114. The samples in row 106 take column 105 inside it
    // and 108 beside it, both on the white fill.
    SetCaretPos(5, 5);
    ShowCaret(w);
    wince::Framebuffer* screen = wince::ScreenFramebuffer();
    const int width = screen->width;
    // Drawing where the caret is changes the screen, not the caret.
    HDC hdc = GetDC(w);
    RECT r{0, 0, 50, 50};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(hdc, &r, white);
    DeleteObject(white);
    ReleaseDC(w, hdc);
    EXPECT_EQ(screen->row(106)[105] & 0xFFFFFF, 0xFFFFFFu);
    std::vector<uint32_t> shown = Presented();
    EXPECT_EQ(shown[106 * width + 105] & 0xFFFFFF, 0u);         // inverted in the picture
    EXPECT_EQ(shown[106 * width + 108] & 0xFFFFFF, 0xFFFFFFu);  // beside it untouched
    QwkTestAdvanceTime(GetCaretBlinkTime());                    // the off phase of the blink
    EXPECT_EQ(Presented()[106 * width + 105] & 0xFFFFFF, 0xFFFFFFu);
    // A second blink time brings the caret back to its visible phase, so it is HideCaret and not
    // the blink that removes it below.
    QwkTestAdvanceTime(GetCaretBlinkTime());
    HideCaret(w);
    EXPECT_EQ(Presented()[106 * width + 105] & 0xFFFFFF, 0xFFFFFFu);
    DestroyCaret();
    DestroyWindow(w);
}

TEST(Screen, ScreenshotIsAPngFile) {
    const char* out = std::getenv("QWK_TEST_OUTPUT");
    std::string folder = out != nullptr ? out : "/tmp";
    std::filesystem::create_directories(folder);
    std::string path = folder + "/screen_test.png";
    // A picture left by an earlier run must not satisfy the checks below.
    std::remove(path.c_str());
    ASSERT_TRUE(QwkTestSaveScreen(path.c_str()));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, f), 8u);
    std::fclose(f);
    // The letters start at index 1, since a PNG signature opens with a byte that is not ASCII.
    EXPECT_EQ(signature[1], 'P');
    EXPECT_EQ(signature[2], 'N');
    EXPECT_EQ(signature[3], 'G');
}

// Without a desktop the terminal is told why nothing shows and how to drive
// the program; a screen in memory that was asked for, or that a device
// script drives, is not remarked on.
TEST(Screen, AScreenInMemoryThatWasNotAskedForIsExplainedOnTheTerminal) {
    // For both variables nullptr means unset. An empty script still brings the notice, while a
    // named one silences it. Asking for "sdl" doesn't silence a desktop that failed to open.
    struct Case {
        const char* display;
        const char* script;
        bool desktopFailed;
        const char* expected;  // a part of the notice, or nullptr for none
    };
    const Case cases[] = {
        {nullptr, nullptr, false, "there is no desktop display (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {nullptr, nullptr, true, "the desktop display could not be opened"},
        {nullptr, "", false, "QWK_SCRIPT=script.txt qwk32"},
        {"headless", nullptr, false, nullptr},
        {nullptr, "play.txt", false, nullptr},
        {"sdl", nullptr, true, "the desktop display could not be opened"},
    };
    // The values are copied because setenv may invalidate what getenv returned.
    const std::string savedDisplay = std::getenv("QWK_DISPLAY") ? std::getenv("QWK_DISPLAY") : "";
    const std::string savedScript = std::getenv("QWK_SCRIPT") ? std::getenv("QWK_SCRIPT") : "";
    for (const Case& c : cases) {
        c.display ? setenv("QWK_DISPLAY", c.display, 1) : unsetenv("QWK_DISPLAY");
        c.script ? setenv("QWK_SCRIPT", c.script, 1) : unsetenv("QWK_SCRIPT");
        const std::string notice = wince::display::HeadlessNotice(c.desktopFailed);
        if (c.expected == nullptr)
            EXPECT_EQ(notice, "") << (c.display ? c.display : "-") << " " << (c.script ? c.script : "-");
        else
            EXPECT_NE(notice.find(c.expected), std::string::npos) << notice;
    }
    // Unset and empty were both saved as an empty string, so either is restored as unset.
    savedDisplay.empty() ? unsetenv("QWK_DISPLAY") : setenv("QWK_DISPLAY", savedDisplay.c_str(), 1);
    savedScript.empty() ? unsetenv("QWK_SCRIPT") : setenv("QWK_SCRIPT", savedScript.c_str(), 1);
}
