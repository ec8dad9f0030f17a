/*
 * Checks the version data, the layout of the about box and the choice of the splash picture
 * against a headless screen. The box runs either modally through RunAboutBox, which returns only
 * when it ends, or modelessly through OpenAbout, so that item rectangles can be read from the open
 * window. Pictures are written into the fixture's folder as bare headers. Box and splash share the
 * global splash state, so it is zeroed before and after a test and between splash runs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/memory/allocator.h"
#include "dialogs/dialogs.h"
#include "shell/about_box.h"
#include "tests/shell/shell_dialogs.h"
#include "tests/support/dialog_shots.h"
#include "wince/api/gdi.h"

namespace {

// The file header and information header of a bitmap file: all the size
// reading needs.
std::string BitmapHeader(int width, int height) {
    // A 14-byte file header and a 40-byte information header give the 54 bytes; fields not set
    // below stay zero.
    std::string bytes(54, '\0');
    auto put32 = [&](size_t at, uint32_t value) {
        // Bitmap fields are little-endian, so the lowest byte goes first: a width of 300 (0x12C)
        // is stored as 2C 01 00 00.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

class AboutBox : public ShellDialogs {
protected:
    void SetUp() override {
        ShellDialogs::SetUp();
        std::memset(TheSplashState(), 0, sizeof(SplashState));
    }
    void TearDown() override {
        // The window goes before its field table is freed, because the dialog was created over
        // that table. A test whose modal box has already ended sets dialog_ to null.
        if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
        MemFree(table_);
        CloseSplash();
        std::memset(TheSplashState(), 0, sizeof(SplashState));
        ShellDialogs::TearDown();
    }
    // The about box as a modeless field dialog, so that its layout can be read.
    HWND OpenAbout() {
        int32_t count = 0;
        table_ = LoadFieldTable(nullptr, kDialogAbout, &count);
        if (!table_) return nullptr;
        dialog_ = CreateFieldDialog(nullptr, kDialogAbout, nullptr, AboutDialogCallback, table_, count, 0, nullptr);
        PumpProgramLoop();
        return dialog_;
    }
    RECT ItemRect(int id) {
        RECT rect{};
        GetItemRect(dialog_, id, &rect);
        return rect;
    }
    FieldRecord* table_ = nullptr;
    HWND dialog_ = nullptr;
};

TEST_F(AboutBox, TheVersionGoesIntoDocumentsAndTheSettings) {
    // 65871 is 1 x 65536 + 335: the low word is the 335 and the high word the final 1 of the
    // setting text below.
    EXPECT_EQ(ProgramVersionNumber(), 65871u);
    ASSERT_EQ(SaveVersionSetting(), 1);
    char value[40] = "";
    ProfileGetString(ProfileTextNumber(kTextSectionGeneral), "WinCEInfo", "", value, sizeof value);
    EXPECT_STREQ(value, "2000.CE.335.1");
}

TEST_F(AboutBox, WithoutAPictureTheBoxIsLaidOutForTheMinimumWidthAndShowsTheVersion) {
    WhileDialogShows(
        [&](HWND dialog) {
            // ItemRect reads from dialog_, so the modal box has to be entered there first.
            dialog_ = dialog;
            EXPECT_EQ(WindowText(dialog), "About Quillwerk");
            RECT frame;
            GetWindowRect(dialog, &frame);
            EXPECT_EQ(frame.right - frame.left,
                      2 * GetSystemMetrics(SM_CXDLGFRAME) + 490 + 2 * GetSystemMetrics(SM_CXBORDER));
            EXPECT_EQ(frame.bottom - frame.top,
                      2 + 2 * GetSystemMetrics(SM_CYDLGFRAME) + 2 * GetSystemMetrics(SM_CYBORDER) + 97);
            EXPECT_FALSE(IsItemEnabled(dialog, 102));
            const RECT version = ItemRect(102);
            EXPECT_EQ(version.left, 0);
            EXPECT_EQ(version.top, 18);
            EXPECT_EQ(version.right, 490);
            const RECT ok = ItemRect(1);
            EXPECT_EQ(ok.right, 490 - 18);
            EXPECT_EQ(ok.top, 38);
            // The version line is drawn so that it can be read on the button face.
            HDC dc = GetDC(dialog);
            // One pixel near the corner of the version line gives the background colour. The loops
            // then count differing pixels in an area of 182 x 14, and more than 20 of them pass as
            // text.
            const COLORREF face = GetPixel(dc, version.left + 2, version.top + 2);
            int inked = 0;
            for (int y = version.top + 16; y < version.top + 30; ++y)
                for (int x = version.left + 18; x < version.left + 200; ++x) inked += GetPixel(dc, x, y) != face;
            ReleaseDC(dialog, dc);
            EXPECT_GT(inked, 20);
            SaveScreenShot("about-box");
        },
        [&] { EXPECT_EQ(RunAboutBox(nullptr), 0); });
    dialog_ = nullptr;
    // OK ends the box.
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(RunAboutBox(nullptr), 1);
}

TEST_F(AboutBox, ANarrowPictureIsCentredInTheContentArea) {
    folder_.write("QWKHI.bmp", BitmapHeader(300, 40));
    std::strcpy(TheSplashState()->path, folder_.text("QWKHI.bmp").c_str());
    ASSERT_NE(OpenAbout(), nullptr);
    // The content area is 490 wide, so a picture of 300 leaves (490 - 300) / 2 = 95 on the left.
    // Its height of 40 moves the version line from 18 to 56 and OK from 38 to 76, both by 38.
    EXPECT_EQ(TheSplashState()->offsetX, 95);
    EXPECT_EQ(ItemRect(102).top, 56);
    EXPECT_EQ(ItemRect(1).top, 76);
}

TEST_F(AboutBox, TheSplashTakesTheHighColourPictureElseThePlainOne) {
    // The headless screen has more than 256 colours.
    folder_.write("QWK.bmp", BitmapHeader(200, 100));
    HWND splash = ShowSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(std::string(TheSplashState()->path), folder_.text("QWK.bmp"));
    RECT rect;
    GetWindowRect(splash, &rect);
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(rect.bottom - rect.top, 100);
    EXPECT_TRUE(IsWindowVisible(splash));
    CloseSplash();
    EXPECT_EQ(SplashWindow(), nullptr);

    // With the state zeroed, the path checked next can come only from the second ShowSplash. Both
    // pictures now exist, and QWKHI.bmp wins.
    std::memset(TheSplashState(), 0, sizeof(SplashState));
    folder_.write("QWKHI.bmp", BitmapHeader(320, 120));
    ShowSplash();
    EXPECT_EQ(std::string(TheSplashState()->path), folder_.text("QWKHI.bmp"));
    CloseSplash();

    // A picture that cannot be read leaves the window hidden at 1 x 1.
    std::memset(TheSplashState(), 0, sizeof(SplashState));
    // The readable QWK.bmp is still in the folder, yet the splash reports failure instead of
    // falling back on it.
    folder_.write("QWKHI.bmp", "not a picture");
    splash = ShowSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(TheSplashState()->failed, 1);
    EXPECT_FALSE(IsWindowVisible(splash));
}

}  // namespace
