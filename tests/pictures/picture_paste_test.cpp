// Pictures pasted from the clipboard: device bitmaps and DIBs written as BMP
// files, read back by the program's own BMP reader, and the file handling of
// a paste that fails.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "pictures/dib_picture.h"
#include "pictures/picture_loader.h"
#include "pictures/pictures.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/temp_folder.h"
#include "wince/api/clipboard.h"
#include "wince/api/gdi.h"
#include "wince/api/memory.h"

namespace {

// Bitmaps and DIBs are turned into BMP files in two ways: directly through the writers, and
// through the clipboard with PasteClipboardPicture. Written runs a writer on a new temporary file
// and returns its bytes, and the path stays in the fixture so that a test can load the same file
// again. For a paste, Offer fills the clipboard and Paste then opens it, pastes and closes it.
// Ownership differs between the two ways: bitmaps given to Keep are deleted after the test, while
// those offered belong to the clipboard and go when it is emptied.
class PicturePaste : public ::testing::Test {
protected:
    void TearDown() override {
        for (HBITMAP bitmap : bitmaps) DeleteObject(bitmap);
        // What was offered goes with the clipboard's content.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }

    // A device bitmap of 32-bit pixels given as 0x00RRGGBB, top row first;
    // the caller keeps it or hands it to the clipboard.
    HBITMAP ColourBitmap(int width, int height, const std::vector<uint32_t>& rgb) {
        std::vector<uint8_t> bits;
        for (uint32_t c : rgb) {
            // Pixels lie in memory as blue, green, red and an unused byte: 0x123456 becomes 56 34
            // 12 00.
            const uint8_t pixel[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                                      static_cast<uint8_t>(c >> 16), 0};
            bits.insert(bits.end(), pixel, pixel + 4);
        }
        // Rows of 32-bit pixels need no padding, and CreateBitmap copies the bits, so the local
        // vector may end here.
        return CreateBitmap(width, height, 1, 32, bits.data());
    }
    // Only for bitmaps that stay with the test. One handed to the clipboard must not come here, as
    // it would be deleted twice.
    HBITMAP Keep(HBITMAP bitmap) {
        EXPECT_NE(bitmap, nullptr);
        bitmaps.push_back(bitmap);
        return bitmap;
    }

    // What the writer puts into a new file, as bytes.
    template <typename Write>
    std::string Written(Write write) {
        char path[kPicturePathSize];
        EXPECT_EQ(MakePictureTempName(path), 1);
        FileStream* stream = OpenStream(path, "wb");
        EXPECT_EQ(write(stream), 1);
        // Closed before the file is opened again, so that everything written is in it when it is
        // read.
        FileClose(stream);
        paths.push_back(path);
        FileStream* in = OpenStream(path, "rb");
        // Room for 64 KB, then shortened to the number of bytes really read. A test that writes a
        // larger file would see only its beginning.
        std::string bytes(1 << 16, '\0');
        bytes.resize(static_cast<size_t>(FileRead(bytes.data(), 1, static_cast<int32_t>(bytes.size()), in)));
        FileClose(in);
        return bytes;
    }

    static void Offer(uint32_t format, const std::string& dib, HBITMAP bitmap = nullptr) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        ASSERT_TRUE(EmptyClipboard());
        // With an empty string and no bitmap the clipboard is left open to neither format, which
        // is how a test offers nothing.
        if (!dib.empty()) {
            // Fixed memory makes the handle usable as a pointer for the copy. Once
            // SetClipboardData succeeds the block belongs to the system, so it is not freed here.
            HLOCAL block = LocalAlloc(LMEM_FIXED, static_cast<UINT>(dib.size()));
            std::memcpy(block, dib.data(), dib.size());
            EXPECT_NE(SetClipboardData(format, block), nullptr);
        }
        if (bitmap) {
            EXPECT_NE(SetClipboardData(CF_BITMAP, bitmap), nullptr);
        }
        CloseClipboard();
    }

    static int Paste(PictureRef* ref, uint32_t format) {
        // EXPECT and not ASSERT, because this function returns a value.
        EXPECT_TRUE(OpenClipboard(nullptr));
        const int result = PasteClipboardPicture(ref, format);
        CloseClipboard();
        return result;
    }

    IsolatedTempFolder temp;
    std::vector<HBITMAP> bitmaps;
    std::vector<std::string> paths;
};

// A packed 24-bit DIB of width x height with a header of headerSize bytes.
std::string Dib24(int width, int height, uint32_t headerSize = 40) {
    // Rounds up to a multiple of 4: a width of 5 gives 15 bytes and a stride of 16, a width of 2
    // gives 6 and 8.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    std::string dib(headerSize + stride * static_cast<uint32_t>(height), '\0');
    auto* b = reinterpret_cast<uint8_t*>(dib.data());
    PutU32LE(b, headerSize);
    PutU32LE(b + 4, static_cast<uint32_t>(width));
    PutU32LE(b + 8, static_cast<uint32_t>(height));
    PutU16LE(b + 12, 1);
    PutU16LE(b + 14, 24);
    // Varied bytes make a shifted copy visible. With a headerSize of 4 the loop also runs over
    // width, height and depth, so only the size field keeps its value.
    for (size_t i = headerSize; i < dib.size(); ++i) b[i] = static_cast<uint8_t>(i * 13);
    return dib;
}

TEST_F(PicturePaste, DeviceBitmapsAreWrittenAtTheirDepthAndReadBackToTheSamePixels) {
    // A monochrome bitmap becomes an 8-bit file whose table holds its two
    // colours in ascending order; a colour bitmap a 24-bit file without table.
    const uint8_t mono[2 * 2] = {0xA0, 0, 0x40, 0};  // top row: white, black, white; bottom: black, white, black
    struct Case {
        HBITMAP bitmap;
        int depth;
        uint32_t bitsOffset;
        std::vector<uint32_t> topDown;  // expected 0x00RRGGBB
    } cases[] = {
        {Keep(CreateBitmap(3, 2, 1, 1, mono)), 8, 54 + 1024, {0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0}},
        {Keep(ColourBitmap(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0})),
         24,
         54,
         {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0}},
    };
    for (const Case& c : cases) {
        const std::string file = Written([&](FileStream* s) { return WriteBitmapAsBmp(s, c.bitmap); });
        const auto* b = reinterpret_cast<const uint8_t*>(file.data());
        ASSERT_GE(file.size(), 54u);
        // In the file, byte 28 holds the depth, byte 10 the offset of the pixels and byte 2 the
        // file size. An 8-bit file carries a full table of 256 x 4 = 1024 bytes even for two
        // colours.
        EXPECT_EQ(GetU16LE(b + 28), c.depth);
        EXPECT_EQ(GetU32LE(b + 10), c.bitsOffset);
        EXPECT_EQ(GetU32LE(b + 2), file.size());
        if (c.depth == 8) {
            EXPECT_EQ(GetU32LE(b + 54), 0x000000u);
            EXPECT_EQ(GetU32LE(b + 58), 0xFFFFFFu);
            EXPECT_EQ(GetU32LE(b + 62), 0u) << "entries after the colours are zero";
        }
        // The path of the file that Written has just made, so the bytes and the decoded picture
        // come from the same file.
        DibPicture* read = LoadPicture(paths.back().c_str());
        ASSERT_NE(read, nullptr) << c.depth;
        RgbImage expected{3, 2, {}};
        for (uint32_t rgb : c.topDown)
            expected.rgb.insert(expected.rgb.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                                     static_cast<uint8_t>(rgb)});
        EXPECT_TRUE(SamePixels(expected, PictureAsRgb(read))) << c.depth;
        FreePicture(read);
    }
}

TEST_F(PicturePaste, RowsArePaddedToFourBytes) {
    const std::string file =
        Written([&](FileStream* s) { return WriteBitmapAsBmp(s, Keep(ColourBitmap(1, 1, {0x112233}))); });
    // Behind the 54 header bytes stand the three colour bytes and one zero. The length is given
    // because the zero would otherwise end the string.
    EXPECT_EQ(file.substr(54), std::string("\x33\x22\x11\x00", 4));
}

TEST_F(PicturePaste, FourBitRowsPackTwoPixelsAByteAndTheTableStaysSorted) {
    HBITMAP bitmap = Keep(ColourBitmap(3, 1, {0x00FF00, 0xFF0000, 0x0000FF}));
    // Cleared, so that the colour table starts empty.
    PastedBitmap form{};
    form.width = 3;
    form.height = 1;
    form.depth = 4;
    HDC screen = GetDC(nullptr);
    // Asking for no rows only collects the colours. This pass has to come first: green is met
    // first but ends at index 1 once blue is sorted in before it, so indexes written during the
    // collection could go wrong.
    EXPECT_EQ(ReadBitmapRows(screen, bitmap, 0, 0, nullptr, &form), 1);
    ASSERT_EQ(form.colourCount, 3);
    EXPECT_EQ(form.colours[0], 0x0000FFu);
    EXPECT_EQ(form.colours[1], 0x00FF00u);
    EXPECT_EQ(form.colours[2], 0xFF0000u);
    // Filled with a value other than zero, to show that the unused half byte and the padding are
    // really written.
    uint8_t row[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(ReadBitmapRows(screen, bitmap, 0, 1, row, &form), 1);
    ReleaseDC(nullptr, screen);
    // Green (1) and red (2) share the first byte; blue (0) is the high nibble of the second.
    EXPECT_EQ(row[0], 0x12);
    EXPECT_EQ(row[1], 0x00);
    EXPECT_EQ(row[2], 0x00) << "padding";
}

TEST_F(PicturePaste, AFullColourTableGivesTheNearestColourInsteadOfGrowing) {
    PastedBitmap form{};
    form.depth = 4;
    // Depth 4 allows 16 colours. They arrive from white down to black, so each new one belongs
    // before all the others and the table has to shift every time.
    for (uint32_t i = 16; i > 0; --i) FindOrAddColour(&form, (i - 1) * 0x111111);
    ASSERT_EQ(form.colourCount, 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(form.colours[i], static_cast<uint32_t>(i) * 0x111111) << i;
    EXPECT_EQ(FindOrAddColour(&form, 0x444444), 4);
    // One step from 0x444444 in each channel and 0x10 from 0x555555, so the index of the first is
    // returned.
    EXPECT_EQ(FindOrAddColour(&form, 0x454545), 4);
    EXPECT_EQ(form.colourCount, 16);
    // The last entry is unchanged: the colour without room has not replaced it.
    EXPECT_EQ(form.colours[15], 0xFFFFFFu);
}

TEST_F(PicturePaste, ADibKeepsItsPixelOffsetBehindLargerHeadersAndTables) {
    // A header of 40 bytes, a full table of 1024 and one row of 4. The field for the number of
    // colours stays 0, which in a DIB of 8 bits means all 256.
    std::string dib8(40 + 1024 + 4, '\0');
    PutU32LE(reinterpret_cast<uint8_t*>(dib8.data()), 40);
    PutU32LE(reinterpret_cast<uint8_t*>(dib8.data()) + 4, 1);
    PutU32LE(reinterpret_cast<uint8_t*>(dib8.data()) + 8, 1);
    PutU16LE(reinterpret_cast<uint8_t*>(dib8.data()) + 12, 1);
    PutU16LE(reinterpret_cast<uint8_t*>(dib8.data()) + 14, 8);
    const struct {
        std::string dib;
        uint32_t bitsOffset;
    } cases[] = {{dib8, 54 + 1024}, {Dib24(2, 2, 124), 14 + 124}};
    for (const auto& c : cases) {
        const std::string file = Written([&](FileStream* s) {
            return WriteDibAsBmp(s, reinterpret_cast<const uint8_t*>(c.dib.data()),
                                 static_cast<uint32_t>(c.dib.size()));
        });
        const auto* b = reinterpret_cast<const uint8_t*>(file.data());
        EXPECT_EQ(GetU32LE(b + 2), c.dib.size() + 14);
        // The offset is the file header of 14 bytes plus the DIB's own header and table: 14 + 40 +
        // 1024 = 1078, and 14 + 124 = 138 where there is no table.
        EXPECT_EQ(GetU32LE(b + 10), c.bitsOffset);
        // The DIB follows the file header byte for byte, so larger headers are kept and not
        // rewritten.
        EXPECT_EQ(file.substr(14), c.dib);
    }
}

TEST_F(PicturePaste, TheDibIsTakenBeforeTheBitmapAndTheFileIsCounted) {
    // The two offers differ in width, 5 and 2, so the width of the result tells which was taken.
    // The bitmap does not go through Keep, as the clipboard owns it.
    Offer(CF_DIB, Dib24(5, 4), ColourBitmap(2, 2, {1, 2, 3, 4}));
    const struct {
        uint32_t format;
        int32_t width;
    } cases[] = {{0, 5}, {CF_DIB, 5}, {CF_BITMAP, 2}};
    for (const auto& c : cases) {
        PictureRef ref{};
        ASSERT_EQ(MakePictureTempName(ref.path), 1);
        // Marks the file as the reference's own temporary file before the paste, so that releasing
        // its last use deletes it.
        ref.flags = kPictureOwnTempFile;
        ASSERT_EQ(Paste(&ref, c.format), 0) << c.format;
        EXPECT_EQ(ref.pixelWidth, c.width) << c.format;
        ReleasePictureFile(&ref);
        EXPECT_EQ(FileExists(ref.path), 0) << "the reference held the only use";
    }
    EXPECT_EQ(temp.PictureFiles(), 0);
}

TEST_F(PicturePaste, AFailedPasteDeletesItsFile) {
    // A DIB that is written but does not read back (a compression no reader
    // knows), an empty clipboard and a DIB whose header does not fit.
    std::string unreadable = Dib24(2, 2);
    // Byte 16 of the header is the compression. The writer copies it as it is, so the failure only
    // comes when the file is read back.
    PutU32LE(reinterpret_cast<uint8_t*>(unreadable.data()) + 16, 77);
    const struct {
        std::string dib;
        int result;
    } cases[] = {{unreadable, kPictureNotReadable}, {"", kPasteNoPicture}, {Dib24(2, 2, 4), kPasteNoPicture}};
    for (const auto& c : cases) {
        Offer(CF_DIB, c.dib);
        PictureRef ref{};
        ASSERT_EQ(MakePictureTempName(ref.path), 1);
        ref.flags = kPictureOwnTempFile;
        // A file that was written but cannot be read gives a different result from having nothing
        // usable to paste.
        EXPECT_EQ(Paste(&ref, 0), c.result);
        // No release is called here: the failed paste itself has to delete the file.
        EXPECT_EQ(FileExists(ref.path), 0);
    }
    EXPECT_EQ(temp.PictureFiles(), 0);
}

}  // namespace
