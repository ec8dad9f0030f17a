// Pictures drawn through their prepared bitmaps: two-colour pictures in the
// picture colours, own colours on full-colour and on palette screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/text/strings.h"
#include "pictures/dib_picture.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_drawing.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_ref.h"
#include "pictures/pixel_rows.h"
#include "pictures/prepared_bitmaps.h"
#include "platform/drawing/drawing_context.h"
#include "tests/pictures/picture_fixtures.h"
#include "wince/api/gdi.h"

namespace {

// A COLORREF holds red in its lowest byte, the reverse of the 0x00RRGGBB values used for the
// picture files.
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000;

// Each test draws into a 40 x 20 memory context filled with white, so untouched pixels read as
// white. Picture writes a small bitmap file and returns a reference to it, Draw puts it on the
// context at twice its size, and At reads a device pixel back.
class PictureDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPictureCache();
        CreateScratchContext();
        context = CreateMemoryContext(ScratchContext(), 40, 20);
        ASSERT_NE(context, nullptr);
        RECT all = {0, 0, 40, 20};
        FillRect(context->dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    void TearDown() override {
        ClearPictureCache();
        SetPaletteScreen(-1);
        // Released before the scratch context it was created from.
        ReleaseCreatedContext(context);
        FreeScratchContext();
    }

    // A 4 x 2 picture file: each pixel its colour (0x00RRGGBB, top row first),
    // at 24 bits or, for two colours, at 1 bit with the palette given.
    PictureRef Picture(const std::string& name, const uint32_t (&rgb)[8], const RGBQUAD* palette = nullptr) {
        DibPicture p;
        InitImageHeader(&p);
        SetPictureSize(&p, 4, 2, palette ? 1 : 24, palette ? 2 : 0);
        EXPECT_EQ(AllocPictureBits(&p), 1);
        if (palette) {
            p.palette[0] = palette[0];
            p.palette[1] = palette[1];
        }
        for (int y = 0; y < 2; ++y) {
            // Rows are stored bottom up, so the top row of the table goes into row 1.
            uint8_t* row = PictureRow(&p, 1 - y);
            for (int x = 0; x < 4; ++x) {
                const uint32_t c = rgb[y * 4 + x];
                if (palette) {
                    const uint32_t first = PaletteColour(&p, 0);
                    // Pixels equal to the first palette colour get index 0 and the rest index 1,
                    // so the table should hold just the two palette colours.
                    SetPixelIndex(row, x, 1, c == first ? 0 : 1);
                } else {
                    // A 24-bit pixel is stored as blue, green, red, which is the low byte of the
                    // value first.
                    row[3 * x] = static_cast<uint8_t>(c);
                    row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
                    row[3 * x + 2] = static_cast<uint8_t>(c >> 16);
                }
            }
        }
        const std::string path = DevicePath(folder.path() + "/" + name + ".bmp");
        EXPECT_EQ(ImageForExtension(path.c_str(), "bmp", &p), 1);
        // The file now holds the pixels; the reference needs only its path and size.
        FreeFilterBits(&p);
        PictureRef ref{};
        StrCopy(ref.path, path.c_str());
        ref.pixelWidth = 4;
        ref.pixelHeight = 2;
        return ref;
    }

    // Draws at 8 x 4 device pixels from (x, y); 1 drawn.
    int Draw(PictureRef* ref, int32_t x = 0, int32_t y = 0) {
        // DrawPicture takes logical units, so the device pixels are converted first. At 8 x 4 each
        // picture pixel covers a block of 2 x 2.
        return DrawPicture(context, ref, DeviceLengthToLogicalX(context, x), DeviceLengthToLogicalY(context, y),
                           DeviceLengthToLogicalX(context, 8), DeviceLengthToLogicalY(context, 4));
    }
    COLORREF At(int x, int y) { return GetPixel(context->dc, x, y) & 0xFFFFFF; }

    HostFolder folder;
    DrawingContext* context = nullptr;
};

const uint32_t kBlackAndWhite[8] = {0, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0};

TEST_F(PictureDrawing, TwoColourPicturesShowDarkInTheFirstColourAndLightInTheSecond) {
    // A colour picture, and 1-bit pictures with black first and white first.
    const RGBQUAD blackFirst[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    // Here black has index 1. The expected colours are the same as for black first, so the choice
    // must follow brightness and not the index.
    const RGBQUAD whiteFirst[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
    const uint32_t colours[8] = {0x101010, 0xF0F0F0, 0x000080, 0xFFFF00, 0xFFFFFF, 0xE0E0E0, 0x200000, 0};
    PictureRef refs[] = {Picture("colour", colours), Picture("black-first", kBlackAndWhite, blackFirst),
                         Picture("white-first", kBlackAndWhite, whiteFirst)};
    for (PictureRef& ref : refs) {
        ref.colours[0] = static_cast<int32_t>(kRed);
        ref.colours[1] = static_cast<int32_t>(kBlue);
        ASSERT_EQ(Draw(&ref), 1) << ref.path;
        // Top row: dark, light, dark, light; bottom row: light, light, dark, dark (2 x 2 device pixels each).
        const COLORREF expected[8] = {kRed, kBlue, kRed, kBlue, kBlue, kBlue, kRed, kRed};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(At((i % 4) * 2 + 1, (i / 4) * 2 + 1), expected[i]) << ref.path << " " << i;
        // The prepared key says whether the file's picture has one bit per pixel.
        int32_t slot = ref.cacheSlot;
        // The request repeats the drawn size of 8 x 4 so that the lookup returns the key that Draw
        // prepared.
        DrawRequest request = {&ref, 0, 0, 8, 4, 0};
        const CacheKey* key = LookupPictureCache(&request, &slot);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ((key->flags & kPictureOneBit) != 0, &ref != &refs[0]) << ref.path;
    }
}

TEST_F(PictureDrawing, OwnColoursAreKeptOnFullColourScreensAndReducedToAPaletteOnPaletteScreens) {
    const uint32_t colours[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 0x808080, 0xFFFF00, 0x00FFFF};
    for (int palette : {0, 1}) {
        SetPaletteScreen(palette);
        // The same file is drawn in both rounds. Without this, the second could find the bitmap
        // prepared for the other kind of screen.
        ClearPictureCache();
        PictureRef ref = Picture("own", colours);
        ref.flags = kPictureOwnColours;
        ASSERT_EQ(Draw(&ref, 4, 2), 1) << palette;
        int32_t slot = ref.cacheSlot;
        DrawRequest request = {&ref, 0, 0, 8, 4, 0};
        const CacheKey* key = LookupPictureCache(&request, &slot);
        ASSERT_NE(key, nullptr);
        // A palette screen keeps the packed form and a full-colour screen a bitmap, never both in
        // one key.
        EXPECT_EQ(key->packed != nullptr, palette == 1);
        EXPECT_EQ(key->bitmap != nullptr, palette == 0);
        for (int i = 0; i < 8; ++i) {
            const uint32_t rgb = colours[i];
            // Swaps red and blue to get a COLORREF: 0xFF0000 in the table is expected as 0x0000FF.
            const COLORREF expected = (rgb >> 16) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
            EXPECT_EQ(At(4 + (i % 4) * 2 + 1, 2 + (i / 4) * 2 + 1), expected) << palette << " " << i;
        }
    }
}

TEST_F(PictureDrawing, APackedPictureOutsideTheClipBoxDrawsNothing) {
    SetPaletteScreen(1);
    PictureRef ref = Picture("outside", kBlackAndWhite);
    ref.flags = kPictureOwnColours;
    // The position lies far outside the 40 x 20 context. Drawing nothing still counts as success,
    // so the result is 1.
    ASSERT_EQ(Draw(&ref, 100, 100), 1);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(At(x, 10), 0xFFFFFFu);
}

TEST_F(PictureDrawing, APictureInsideADocumentLargerThanAnyPictureFileIsDrawn) {
    const uint32_t colours[8] = {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    PictureRef ref = Picture("inside", colours);
    ref.flags = kPictureOwnColours;
    // The picture's bytes at an offset of a sparse document beyond the size limit.
    const std::string picture = HostFolder::ReadHost(folder.path() + "/inside.bmp");
    constexpr uint32_t kOffset = 4096;
    folder.write("document", std::string(kOffset, 'x') + picture);
    // Extends the file to one byte over the limit without writing the bytes in between.
    std::filesystem::resize_file(folder.path() + "/document", uint64_t{kMaxPictureFileSize} + 1);
    StrCopy(ref.path, DevicePath(folder.path() + "/document").c_str());
    EXPECT_EQ(IsUsablePictureFile(ref.path, 0), 0) << "too large for a picture file";
    // The same path is refused as a picture file of its own, but with an offset the reference
    // means a picture inside the file, and the size of the whole no longer matters.
    ref.embeddedOffset = kOffset;
    ASSERT_EQ(Draw(&ref), 1);
    EXPECT_EQ(At(1, 1), kRed);
}

}  // namespace
