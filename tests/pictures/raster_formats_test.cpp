// The formats read without a library, and Photo CD packs made here from
// their layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/dib_picture.h"
#include "pictures/photocd_filter.h"
#include "pictures/picture_loader.h"
#include "tests/pictures/picture_fixtures.h"

namespace {

TEST(RasterFormats, FixturesReadToTheReferencePixels) {
    const char* const files[] = {"colours.ras",    "eight.ras",        "mono.ras",        "colours-rle.ras",
                                 "colours-24.iff", "eight-planes.iff", "colours-ham.iff", "eight-rle.iff",
                                 "mono.img",       "mono.pbm",         "mono-plain.pbm",  "grey.pgm",
                                 "grey-plain.pgm", "colours-plain.ppm"};
    for (const std::string file : files) {
        SCOPED_TRACE(file);
        DibPicture* picture = LoadPicture(FixturePath(file).c_str());
        ASSERT_NE(picture, nullptr);
        const size_t dot = file.rfind('.');
        const std::string reference = file.substr(0, dot) + "-" + file.substr(dot + 1) + ".ppm";
        // Hold-and-modify levels widen as v x 16, netpbm's differently.
        const int tolerance = file == "colours-ham.iff" ? 15 : 0;
        EXPECT_TRUE(SamePixels(ReadPpm(FixtureHostPath(reference)), PictureAsRgb(picture), tolerance));
        FreePicture(picture);
    }
}

TEST(RasterFormats, DamagedFilesNeverReadOutOfBounds) {
    for (const char* file : {"colours-rle.ras", "colours-ham.iff", "eight-rle.iff", "mono.img", "grey-plain.pgm"}) {
        SCOPED_TRACE(file);
        const std::string bytes = HostFolder::ReadHost(FixtureHostPath(file));
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            FreePicture(LoadPictureFromMemory(bytes.data(), static_cast<uint32_t>(cut), 0));
        for (size_t at = 0; at < bytes.size(); ++at) {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(damaged[at] ^ 0xFF);
            FreePicture(LoadPictureFromMemory(damaged.data(), static_cast<uint32_t>(damaged.size()), 0));
        }
    }
}

// An image pack whose base picture has the luma y0 + column / 8 on every row
// and the given differences, with the orientation byte.
std::string PhotoCdPack(uint8_t orientation, uint8_t chroma1, uint8_t chroma2) {
    std::string pack(kPhotoCdBaseImageAt + 3 * kPhotoCdWidth * kPhotoCdHeight / 2, '\0');
    pack.replace(kPhotoCdSignatureAt, 7, "PCD_IPI");
    pack[kPhotoCdOrientationAt] = static_cast<char>(orientation);
    for (int pair = 0; pair < kPhotoCdHeight / 2; ++pair) {
        char* at = &pack[kPhotoCdBaseImageAt + static_cast<size_t>(pair) * 3 * kPhotoCdWidth];
        for (int j = 0; j < kPhotoCdWidth; ++j) at[j] = at[kPhotoCdWidth + j] = static_cast<char>(40 + j / 8);
        for (int j = 0; j < kPhotoCdWidth / 2; ++j) {
            at[2 * kPhotoCdWidth + j] = static_cast<char>(chroma1);
            at[2 * kPhotoCdWidth + kPhotoCdWidth / 2 + j] = static_cast<char>(chroma2);
        }
    }
    return pack;
}

TEST(PhotoCd, BasePictureInItsOrientation) {
    struct Case {
        uint8_t orientation;
        int32_t width;
        bool lumaAlongRows;  // the brightness grows along the picture's rows (else its columns)
    };
    const Case cases[] = {{0, 768, true}, {1, 512, false}, {2, 768, true}, {3, 512, false}, {5, 512, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.orientation));
        const std::string pack = PhotoCdPack(c.orientation, 156, 137);
        DibPicture* picture = LoadPictureFromMemory(pack.data(), static_cast<uint32_t>(pack.size()), 0);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(PictureWidth(picture), c.width);
        const RgbImage rgb = PictureAsRgb(picture);
        // Grey everywhere: neutral differences give red = green = blue.
        EXPECT_EQ(rgb.rgb[0], rgb.rgb[1]);
        EXPECT_EQ(rgb.rgb[1], rgb.rgb[2]);
        const int first = rgb.rgb[0];
        const int along = rgb.rgb[3 * (rgb.width - 1)];
        const int down = rgb.rgb[3 * static_cast<size_t>(rgb.width) * (rgb.height - 1)];
        // As scanned the right side is bright: a half turn brings it left, a
        // quarter turn counter-clockwise (1) to the top, clockwise (3) to the bottom.
        if (c.lumaAlongRows)
            EXPECT_EQ(along > first, c.orientation % 4 == 0);
        else
            EXPECT_EQ(down > first, c.orientation % 4 == 3);
        FreePicture(picture);
    }
}

TEST(PhotoCd, YccColoursAndDamage) {
    // Luma 0 is black; luma 188 is white after clamping (1.3584 x 188 = 255.4).
    std::string pack = PhotoCdPack(0, 156, 137);
    for (int pair = 0; pair < kPhotoCdHeight / 2; ++pair)
        for (int j = 0; j < 2 * kPhotoCdWidth; ++j)
            pack[kPhotoCdBaseImageAt + static_cast<size_t>(pair) * 3 * kPhotoCdWidth + j] =
                static_cast<char>(j % 2 ? 188 : 0);
    DibPicture* picture = LoadPictureFromMemory(pack.data(), static_cast<uint32_t>(pack.size()), 0);
    ASSERT_NE(picture, nullptr);
    const RgbImage rgb = PictureAsRgb(picture);
    EXPECT_EQ(std::vector<uint8_t>(rgb.rgb.begin(), rgb.rgb.begin() + 6),
              (std::vector<uint8_t>{0, 0, 0, 255, 255, 255}));
    FreePicture(picture);
    // A pack cut inside its picture, or without its signature, is not read.
    EXPECT_EQ(LoadPictureFromMemory(pack.data(), static_cast<uint32_t>(pack.size() - 100), 0), nullptr);
    pack[kPhotoCdSignatureAt] = 'X';
    EXPECT_EQ(LoadPictureFromMemory(pack.data(), static_cast<uint32_t>(pack.size()), 0), nullptr);
}

}  // namespace
