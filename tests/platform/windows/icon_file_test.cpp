/*
 * Checks the icon file reader against files built in memory, whose pixel colours follow from their
 * position. IconFile writes the directory, header, colour table, colour rows and mask;
 * ParseIconImage reads them back, and the pixel functions are compared with the same formula. The
 * damage tests then change or cut such a file and expect a refusal, or at least no read outside
 * the data.
 */
#include "platform/windows/icon_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/host_folder.h"
#include "wince/api/gdi.h"

namespace {

void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}
// Low half first makes the value little-endian: 0x11223344 is written as 44 33 22 11.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    Put16(v, at, x);
    Put16(v, at + 2, x >> 16);
}

// An icon file with one image: pixel colour index = (x + 2y) % colours,
// colour i = RGB(i, 2i, 3i); the mask marks the left column transparent.
std::vector<uint8_t> IconFile(int size, int bits) {
    int colours = bits == 4 ? 16 : 256;
    // Rows are padded to 4 bytes: 16 pixels of 4 bits take 8 bytes, while their 16 mask bits need
    // only 2 but occupy 4.
    int colourStride = ((size * bits + 31) / 32) * 4, maskStride = ((size + 31) / 32) * 4;
    std::vector<uint8_t> f(6 + 16 + 40 + 4 * colours + (colourStride + maskStride) * size);
    Put16(f, 2, 1);
    Put16(f, 4, 1);
    f[6] = uint8_t(size);
    f[7] = uint8_t(size);
    // The colour count is a single byte, so 256 does not fit and is written as 0.
    f[8] = bits == 4 ? 16 : 0;
    Put16(f, 10, 1);
    Put16(f, 12, bits);
    Put32(f, 14, uint32_t(f.size() - 22));
    Put32(f, 18, 22);
    size_t h = 22;
    Put32(f, h, 40);
    Put32(f, h + 4, size);
    // The header height counts the colour rows and the mask rows together, hence twice the image
    // height.
    Put32(f, h + 8, 2 * size);
    Put16(f, h + 12, 1);
    Put16(f, h + 14, bits);
    size_t table = h + 40;
    for (int i = 0; i < colours; i++) {
        // Table entries are stored as blue, green, red and an unused byte. Values wrap at 256:
        // index 93 has blue 279, stored as 23.
        f[table + 4 * i] = uint8_t(3 * i);
        f[table + 4 * i + 1] = uint8_t(2 * i);
        f[table + 4 * i + 2] = uint8_t(i);
    }
    size_t colour = table + 4 * colours, mask = colour + colourStride * size;
    for (int y = 0; y < size; y++) {
        size_t row = colour + size_t(size - 1 - y) * colourStride;  // bottom row first
        for (int x = 0; x < size; x++) {
            int index = (x + 2 * y) % colours;
            if (bits == 8)
                f[row + x] = uint8_t(index);
            else
                f[row + x / 2] |= uint8_t((x & 1) ? index : index << 4);
        }
        // The highest bit of a mask byte is the leftmost pixel, so 0x80 marks column 0 alone.
        f[mask + size_t(size - 1 - y) * maskStride] = 0x80;
    }
    return f;
}

std::string WriteIcon(const HostFolder& folder, const std::vector<uint8_t>& data, const char* name) {
    folder.write(name, std::string(data.begin(), data.end()));
    return folder.text(name);
}

}  // namespace

TEST(IconFile, FirstImageIsReadTopRowFirstWithPaddedRows) {
    for (int bits : {4, 8}) {
        for (int size : {16, 32}) {
            std::vector<uint8_t> f = IconFile(size, bits);
            IconImage image;
            ASSERT_EQ(ParseIconImage(f.data(), f.size(), &image), 1) << bits << " " << size;
            int colours = bits == 4 ? 16 : 256;
            // The first, second and last rows and columns are enough to expose a flipped image,
            // swapped halves of a byte or a wrong row length.
            for (int y : {0, 1, size - 1}) {
                for (int x : {0, 1, size - 1}) {
                    int i = (x + 2 * y) % colours;
                    EXPECT_EQ(IconPixelColour(&image, x, y), RGB(i, 2 * i, 3 * i)) << x << "," << y;
                    EXPECT_EQ(IconPixelTransparent(&image, x, y), x == 0 ? 1 : 0);
                }
            }
        }
    }
}

TEST(IconFile, LoadedFromAFileWhateverTheCaseOfItsEnding) {
    HostFolder folder;
    std::string path = WriteIcon(folder, IconFile(32, 4), "tool.ico");
    // For index -1 the result is a count, as with ExtractIcon, and not a handle. It is 1 even for
    // a name without a file, and it must not be destroyed.
    EXPECT_EQ(LoadIconFromFile(0, "anything", -1), reinterpret_cast<HICON>(1));
    // The file holds a single image, yet index 3 still yields it.
    HICON icon = LoadIconFromFile(0, path.c_str(), 3);
    ASSERT_NE(icon, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm = {};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 32);
    // GetIconInfo hands out new bitmaps that belong to the caller, so they are deleted apart from
    // the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    EXPECT_EQ(LoadIconFromFile(0, folder.text("missing.ICO").c_str(), 0), nullptr);
}

TEST(IconFile, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = IconFile(32, 4);
    IconImage image;
    // Every truncation.
    for (size_t n = 0; n < good.size(); n++) EXPECT_EQ(ParseIconImage(good.data(), n, &image), 0) << n;
    struct Damage {
        size_t at;
        uint32_t value;
        int width;  // 1, 2 or 4 bytes
    };
    // Offsets 0 to 5 are the file header, 6 to 21 the directory entry, and the image header starts
    // at 22. The offset 0xFFFFFFFF catches a bounds check that adds before comparing: plus 40 it
    // wraps to 39 in 32 bits.
    const Damage damages[] = {
        {4, 0, 2},                         // no images
        {4, 200, 2},                       // more directory entries than the file holds
        {18, 0x7FFFFFF0, 4},               // image offset past the end
        {18, 0xFFFFFFFF, 4}, {22, 12, 4},  // header of another size
        {22 + 14, 24, 2},                  // bit depth this reader does not take
        {22 + 4, 64, 4},                   // header width disagrees with the directory
        {6, 64, 1},                        // directory width larger than the image data
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> f = good;
        if (d.width == 1)
            f[d.at] = uint8_t(d.value);
        else if (d.width == 2)
            Put16(f, d.at, d.value);
        else
            Put32(f, d.at, d.value);
        EXPECT_EQ(ParseIconImage(f.data(), f.size(), &image), 0) << d.at;
    }
    // Random corruption never reads outside the data (the sanitizer watches).
    srand(7);
    for (int round = 0; round < 2000; round++) {
        std::vector<uint8_t> f = good;
        // The first 80 bytes hold the headers, which end at 62, and the start of the colour table,
        // so most changes hit fields that steer the parser.
        for (int k = 0; k < 4; k++) f[size_t(rand()) % 80] = uint8_t(rand());
        // Shrinking a vector keeps its old allocation, so an overread of f itself could still land
        // in memory it owns; hence the copy that follows.
        f.resize(size_t(rand()) % (good.size() + 1));
        std::vector<uint8_t> exact(f);  // exactly the bytes, so overreads are caught
        // Damage may leave a file acceptable, so acceptance is no failure here. Reading each pixel
        // then tests the sizes that the parser let through.
        if (ParseIconImage(exact.data(), exact.size(), &image)) {
            for (int y = 0; y < image.height; y++)
                for (int x = 0; x < image.width; x++) {
                    IconPixelColour(&image, x, y);
                    IconPixelTransparent(&image, x, y);
                }
        }
    }
    HostFolder folder;
    // 100 bytes end inside the colour table, which runs from 62 to 126, so the headers are whole
    // but the pixels are absent.
    std::string path = WriteIcon(folder, std::vector<uint8_t>(good.begin(), good.begin() + 100), "broken.ico");
    EXPECT_EQ(LoadIconFromFile(0, path.c_str(), 0), nullptr);
}
