// The preview of the picture-file dialog: which names get one, how a picture
// is fitted and framed in the preview area, and the preview following the
// name in the running dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "editing/text/option_values.h"
#include "objects/dialogs/picture_file_dialog.h"
#include "pictures/picture_cache.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/dialog_ruler_frame.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/host_folder.h"
#include "wince/api/gdi.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Checks the picture preview in three steps, from plain functions to the running dialog. The name
// filter and the size calculation are called directly with tables of cases. The drawing is done
// into a memory context of 21 by 15 pixels and compared pixel by pixel with a stored image. Last,
// the dialog itself is sent name changes, and its preview box is read back from the window. The
// later tests touch the picture cache and the program's options, so their fixtures clear or
// restore these around each test.
TEST(PicturePreviewNames, OnlyRegularPictureSizedFilesArePreviewed) {
    HostFolder folder;
    // One byte that is no picture at all, yet the name is accepted: the filter goes by the kind
    // and size of the file and leaves its content to the loader.
    folder.write("a.png", "x");
    folder.write("empty.png", "");
    std::filesystem::create_directory(folder.host("folder.png"));
    // Asserted, because without the pipe its case would pass merely as a missing file.
    ASSERT_EQ(mkfifo(folder.host("pipe.png").c_str(), 0600), 0);
    const struct {
        std::string name;
        int none;
    } cases[] = {
        {"", 1},
        {folder.text("*.png"), 1},
        {folder.text("a?.png"), 1},
        {folder.text("missing.png"), 1},
        {folder.text("empty.png"), 1},
        {folder.text("folder.png"), 1},
        // A pipe would block the dialog's reader.
        {folder.text("pipe.png"), 1},
        {folder.text("a.png"), 0},
    };
    EXPECT_EQ(IsNoPreviewName(nullptr), 1);
    for (const auto& c : cases) EXPECT_EQ(IsNoPreviewName(c.name.c_str()), c.none) << c.name;
}

TEST(PicturePreviewFitting, APictureIsShrunkToTheAreaButNeverEnlarged) {
    // The smaller of the two ratios sets the size: 400 by 100 in 100 by 80 allows 0.25 across and
    // 0.8 down, and 0.25 gives 100 by 25.
    const struct {
        int32_t pixels[2], area[2], size[2];
    } cases[] = {
        {{7, 5}, {100, 80}, {7, 5}},         // smaller: its own size
        {{400, 100}, {100, 80}, {100, 25}},  // wide: the width decides
        {{100, 400}, {100, 80}, {20, 80}},   // tall: the height decides
        {{100, 80}, {100, 80}, {100, 80}},
    };
    for (const auto& c : cases) {
        // Starts at values no case expects, so a call that leaves the size unset fails.
        int32_t size[2] = {-1, -1};
        FitPreviewSize(c.pixels[0], c.pixels[1], c.area[0], c.area[1], size);
        EXPECT_EQ(size[0], c.size[0]) << c.pixels[0] << "x" << c.pixels[1];
        EXPECT_EQ(size[1], c.size[1]) << c.pixels[0] << "x" << c.pixels[1];
    }
}

class PicturePreviewDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPictureCache();
        // The scratch context has to exist first, since the memory context is created from it.
        CreateScratchContext();
        context = CreateMemoryContext(ScratchContext(), 21, 15);
        ASSERT_NE(context, nullptr);
        // Filling the context also gives the drawing a background in the dialog's face colour. The
        // colour is read back as a pixel, so later comparisons use what the context really stores.
        face = GetPixelOf(CachedBrush(kBrushFace));
    }
    void TearDown() override {
        ClearPictureCache();
        // Released in the reverse order of creation, the memory context before the scratch one.
        ReleaseCreatedContext(context);
        FreeScratchContext();
    }
    COLORREF GetPixelOf(BrushRecord* brush) {
        // The fill takes logical units, so the 21 by 15 pixels are converted to cover the whole
        // context.
        const RECT all = {0, 0, DeviceLengthToLogicalX(context, 21), DeviceLengthToLogicalY(context, 15)};
        FillRectangleWith(context, &all, brush);
        return At(0, 0);
    }
    // The mask keeps the three colour bytes and drops the top one, so the values compare directly
    // with RGB results.
    COLORREF At(int x, int y) { return GetPixel(context->dc, x, y) & 0xFFFFFF; }
    RECT Area() { return {0, 0, DeviceLengthToLogicalX(context, 21), DeviceLengthToLogicalY(context, 15)}; }

    DrawingContext* context = nullptr;
    COLORREF face = 0;
};

TEST_F(PicturePreviewDrawing, ASmallPictureIsCentredAtItsPixelSizeInABlackFrame) {
    PictureRef picture{};
    StrCopy(picture.path, FixturePath("colours.png").c_str());
    // The expected image holds the file's own colours, so the picture is drawn with those.
    picture.flags = kPictureOwnColours;
    ASSERT_EQ(LoadPictureData(nullptr, &picture), 0);
    const RECT area = Area();
    DrawPicturePreview(context, &area, &picture);
    // 7 x 5 inside 19 x 13 (the area less the frame): at (7, 5); the frame one pixel around.
    const RgbImage expected = ReadPpm(FixtureHostPath("colours-png.ppm"));
    // The index below assumes rows of 7 pixels, so another width has to stop the test here.
    ASSERT_EQ(expected.width, 7);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            // Three bytes per pixel in row order: the pixel at x 2, y 1 starts at byte (7 + 2) * 3
            // = 27.
            const uint8_t* rgb = &expected.rgb[(static_cast<size_t>(y) * 7 + x) * 3];
            EXPECT_EQ(At(7 + x, 5 + y), RGB(rgb[0], rgb[1], rgb[2])) << x << "," << y;
        }
    // The picture covers columns 7 to 13 and rows 5 to 9, so the frame runs along columns 6 and 14
    // and rows 4 and 10, corners included.
    for (int x = 6; x <= 14; ++x) {
        EXPECT_EQ(At(x, 4), 0u) << x;
        EXPECT_EQ(At(x, 10), 0u) << x;
    }
    for (int y = 4; y <= 10; ++y) {
        EXPECT_EQ(At(6, y), 0u) << y;
        EXPECT_EQ(At(14, y), 0u) << y;
    }
    // The pixels just outside the frame keep the face colour, which shows the frame to be a single
    // pixel wide.
    EXPECT_EQ(At(5, 7), face);
    EXPECT_EQ(At(15, 7), face);
    EXPECT_EQ(At(10, 3), face);
    // An unavailable picture leaves the area empty.
    picture.flags |= kPictureUnavailable;
    // Drawn over the earlier preview without a fill in between, so the old frame and picture must
    // be wiped by this call.
    DrawPicturePreview(context, &area, &picture);
    EXPECT_EQ(At(6, 4), face);
    EXPECT_EQ(At(10, 7), face);
}

class PictureDialogPreview : public DialogRulerFrame {
protected:
    void SetUp() override {
        RulerFrame::SetUp();
        // The options are shared by the whole program and the test switches the preview off
        // through the dialog, so they are saved here and put back in TearDown.
        savedOptions = *TheOptionValues();
        TheOptionValues()->picturePreview = 1;
        std::filesystem::copy_file(FixtureHostPath("colours.png"), folder.host("colours.png"));
    }
    void TearDown() override {
        DiscardQueuedInput();
        *TheOptionValues() = savedOptions;
        RulerFrame::TearDown();
    }
    static void Type(const std::string& text) {
        std::u16string wide(text.begin(), text.end());
        QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
    }
    // 1 when the middle of the preview area shows anything but the dialog's face.
    static int PreviewShown(HWND dialog) {
        PumpProgramLoop();
        // Paints pending changes at once, so the pixels read below belong to the current name and
        // not to the one before.
        UpdateWindow(dialog);
        RECT box;
        GetItemRect(dialog, 18, &box);
        HDC dc = GetDC(dialog);
        // A picture smaller than the box is centred in it, so the middle shows the picture while
        // the corner, one pixel inside the box, still shows the face. The two differ only when
        // something is drawn.
        const uint32_t middle = GetPixel(dc, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
        const uint32_t corner = GetPixel(dc, box.left + 1, box.top + 1);
        ReleaseDC(dialog, dc);
        return middle != corner ? 1 : 0;
    }

    HostFolder folder;
    OptionValues savedOptions{};
};

TEST_F(PictureDialogPreview, ThePreviewFollowsTheNameAndItsOption) {
    char path[kPicturePathSize] = {};
    StrCopy(path, folder.text("colours.png").c_str());
    // Starting at -1 tells a check that never ran from a preview that was really absent, which
    // gives 0.
    int shownAtStart = -1, shownForWildcard = -1, shownAgain = -1, shownWithoutOption = -1;
    WhileDialogShows(
        [&](HWND dialog) {
            shownAtStart = PreviewShown(dialog);
            // A name confirmed with Enter (7), a file chosen in the list (3).
            const auto name = [&](const std::string& text, int code) {
                // The text is put into the field first and the notification sent after it, so the
                // dialog finds the new name when it handles the message.
                SendItemMessage(dialog, 20, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(20, code),
                             reinterpret_cast<LPARAM>(GetItemWindow(dialog, 20)));
            };
            name(folder.text("*.png"), 7);
            shownForWildcard = PreviewShown(dialog);
            // Going back to a real name after the wildcard shows that an emptied preview can be
            // filled again.
            name(folder.text("colours.png"), 3);
            shownAgain = PreviewShown(dialog);
            // The name stays valid here, so an empty preview can come only from the option being
            // switched off.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(28, 2), reinterpret_cast<LPARAM>(GetItemWindow(dialog, 28)));
            shownWithoutOption = PreviewShown(dialog);
        },
        [&] { RunPictureFileDialog(nullptr, path, nullptr, nullptr, nullptr, nullptr, 1); });
    EXPECT_EQ(shownAtStart, 1);
    EXPECT_EQ(shownForWildcard, 0);
    EXPECT_EQ(shownAgain, 1);
    EXPECT_EQ(shownWithoutOption, 0);
}

}  // namespace
