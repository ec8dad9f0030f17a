// Formatted text lines in several fonts, sizes, attributes and rotations,
// drawn into a window through DrawFormattedText and saved as a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "drawing_fixture.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/window_utils.h"
#include "tests/support/device/reference_image.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

// Fonts are created against a layout context of 1200 per inch and drawn through a window context
// of 96 per inch, so the picture covers the scaling of glyphs and positions as well as the
// attributes.
TEST(FormattedTextScreenshot, LinesOfSeveralFontsAttributesAndRotations) {
    WindowClassRecord r = {0,       DefWindowProcW, 0,       0,
                           nullptr, nullptr,        nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                           nullptr, "ShotWindow"};
    RegisterAppWindowClass(&r);
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    HWND window = CreateAppWindow("ShotWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Pending messages of the new window are handled before drawing starts, so that a late
    // background erase does not wipe the text.
    QwkTestRunUntilIdle();

    // This context is only a reference for creating fonts, so its bitmap can be tiny.
    DrawingContext* layout = CreateMemoryContext(nullptr, 8, 8);
    ASSERT_NE(layout, nullptr);
    SetContextDeviceResolution(layout, 1200, 1200, nullptr);
    SetContextLogicalResolution(layout, 1200, 1200, nullptr);
    DrawingContext* view = BeginDrawing(window);
    ASSERT_NE(view, nullptr);
    SetContextDeviceResolution(view, 96, 96, nullptr);
    SetContextLogicalResolution(view, 1200, 1200, nullptr);
    // The y given to the drawing calls is therefore the baseline, which lets lines of different
    // sizes be spaced by their font heights alone.
    SetContextTextAlign(view, kTextAtBaseline);
    SetContextBackColour(view, kTransparentColour);

    struct Line {
        const char* face;
        int points;
        uint16_t attributes;
        int smallCaps;
        uint32_t colour;
        uint32_t flags;
        int show;
        const char* text;
    };
    // Colours hold blue in the high byte and red in the low one: 0x800000 is dark blue, 0x0000C0
    // is red.
    const Line lines[] = {
        {"Arial", 12, 4, 0, 0x000000, 0, 0, "Arial 12 pt: The quick brown fox jumps over the lazy dog."},
        {"Times New Roman", 18, 7 | kFontItalic, 0, 0x800000, 0, 0, "Times 18 pt bold italic, dark blue"},
        {"Courier New", 11, 4 | kFontUnderline, 0, 0x000000, 0, 0, "Courier 11 pt underlined text"},
        {"Arial", 12, 4 | kFontWordsUnderline | kFontStrikeOut, 0, 0x0000C0, 0, 0, "Words only underline, struck out"},
        {"Times New Roman", 14, 4 | kFontUnderline | kFontDoubleUnderline, 70, 0x000000, 0, 0,
         "Small Capitals, double underline"},
        {"Arial", 12, 4, 0, 0x000000, kTextJustify, 0, "Justified to the clip width by widening the blanks"},
        // Disabled items of controls are drawn with the device's own widths;
        // in layout widths the grey colour draws black.
        {"Arial", 12, 4, 0, kGreyTextColour, 0, kShowDeviceWidths, "Grey text of a disabled item"},
        {"Arial", 12, 4 | kFontCapitals, 0, 0x006000, kTextDottedUnderline, 0, "capitals with a dotted underline"},
    };
    // Positions are in 1200ths of an inch, so 300 is 24 pixels down the window.
    int32_t y = 300;
    const RECT lineClip = {200, 0, 6000, 40000};
    for (const Line& line : lines) {
        // A point is 1/72 inch, so 12 points become 12 * 1200 / 72 = 200 units and 18 points
        // become 300.
        FontSpec spec = TestFontSpec(line.face, line.points * 1200 / 72, line.attributes);
        spec.smallCapsSize = static_cast<uint16_t>(line.smallCaps);
        FontRecord* font = CreateFontRecord(layout, &spec);
        ASSERT_NE(font, nullptr) << line.text;
        SetCurrentFont(view, font);
        SetContextTextColour(view, line.colour);
        // The step comes before drawing and follows the line's own height. The first line moves by
        // 200 * 3 / 2 = 300 and has its baseline at 600, which is pixel 48.
        y += spec.height * 3 / 2;
        int length = static_cast<int>(strlen(line.text));
        // Each line starts from a fresh copy, since the dotted underline narrows the clip and
        // would otherwise cut the lines after it.
        RECT clip = lineClip;
        // The dotted underline of hidden text fills its clip, which the
        // painter sets to the run's own extent.
        if (line.flags & kTextDottedUnderline) {
            int32_t width = 0, height = 0;
            ASSERT_EQ(MeasureText(view, line.text, length, &width, &height), 1);
            clip.right = clip.left + width;
        }
        EXPECT_EQ(DrawFormattedText(view, 200, y, line.flags, &clip, line.text, length, nullptr, line.show), 1)
            << line.text;
        // The font is taken out of the context before it is freed, so the context is not left
        // holding a dead record.
        SetCurrentFont(view, nullptr);
        FreeFontRecord(font);
    }

    // The same line turned by one, two and three quarter turns about a point.
    FontSpec spec = TestFontSpec("Arial", 10 * 1200 / 72, 7 | kFontUnderline);
    FontRecord* font = CreateFontRecord(layout, &spec);
    SetCurrentFont(view, font);
    SetContextTextColour(view, 0x0000A0);
    // The device origin is the pivot of the turns and is given in pixels, here 130 from the right
    // edge and 110 from the bottom.
    SetContextDeviceOrigin(view, width - 130, height - 110, nullptr);
    for (int turns = 1; turns < 4; turns++) {
        SetContextOrientation(view, turns * kQuarterTurn);
        // Starting 150 units, or 12 pixels, away from the pivot keeps the four words from running
        // into each other at the centre.
        EXPECT_EQ(DrawFormattedText(view, 150, 0, 0, nullptr, "Turned", 6, nullptr, 0), 1);
    }
    // Back to no turn for the fourth copy, which also leaves the context upright.
    SetContextOrientation(view, 0);
    EXPECT_EQ(DrawFormattedText(view, 150, 0, 0, nullptr, "Turned", 6, nullptr, 0), 1);
    SetCurrentFont(view, nullptr);
    FreeFontRecord(font);
    EndDrawing(window, view);
    // The layout context goes last, after the fonts created against it have been freed.
    ReleaseCreatedContext(layout);

    // The folder can be chosen through the environment, so the screenshot can be kept; otherwise
    // it goes to the test's temporary folder.
    const char* output = getenv("QWK_TEST_OUTPUT");
    std::string folder = output ? output : testing::TempDir();
    std::filesystem::create_directories(folder);
    std::string path = folder + "/formatted_text.png";
    ASSERT_TRUE(QwkTestSaveScreen(path.c_str()));
    // A size above 1000 bytes rules out an empty or barely started file before the pixels are
    // compared.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // All of it is text: glyph edges may differ a little with another font
    // rasteriser, nothing else may.
    EXPECT_EQ(CompareWithReference(path, "formatted_text", ImageTolerance{48, 0.01}), "");
    // The window stays open until here because the screenshot is taken from the screen.
    DestroyWindow(window);
}
