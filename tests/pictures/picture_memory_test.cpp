// The picture reader's buffering and the pixel helpers the filters share.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pictures/dib_picture.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"
#include "tests/support/host_folder.h"

namespace {

// A picture of the size and depth with the given palette entries.
struct TestPicture {
    DibPicture p;
    TestPicture(int32_t width, int32_t height, int bits, uint32_t colours = 0) {
        // The header has to be set up before the size, and the size before the pixels are
        // allocated.
        InitImageHeader(&p);
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_EQ(SetPictureSize(&p, width, height, bits, colours), 1);
        EXPECT_EQ(AllocPictureBits(&p), 1);
    }
    // Frees the pixels even when a failed ASSERT leaves the test early.
    ~TestPicture() { FreeFilterBits(&p); }
};

TEST(PictureReader, MemoryReadsStopAtTheEndAndSeeksStopThere) {
    const char block[10] = {};
    PictureStream* in = OpenMemoryReader(block, sizeof block);
    uint32_t items[4];
    // Ten bytes hold two whole items of 4. The incomplete third is not counted, and the position
    // stays at 8, behind the last whole item.
    EXPECT_EQ(ReadPictureData(items, 4, 4, in), 2);
    EXPECT_EQ(TellPictureData(in), 8);
    // A seek past the end returns 1 and leaves the position at the end, 10, where a successful
    // seek returns 0.
    EXPECT_EQ(SeekPictureData(in, 20, 0), 1);
    EXPECT_EQ(TellPictureData(in), 10);
    ClosePictureFile(in);
}

TEST(PictureReader, BufferedFileReadsSmallAndLargePiecesInOrder) {
    HostFolder folder;
    std::string bytes;
    // The values run through all 256 bytes before they repeat, so data taken from a wrong position
    // shows unless it is off by a multiple of 256.
    for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(i * 7);
    folder.write("data", bytes);
    PictureStream* in = OpenPictureFile(folder.text("data").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::string read(bytes.size(), '\0');
    size_t at = 0;
    // Small reads through the buffer, then reads of 4096 and more past it, a relative seek between.
    for (uint32_t size : {1u, 3u, 100u, 4096u, 5000u, 7u}) {
        ASSERT_TRUE(ReadPictureBytes(&read[at], size, in));
        EXPECT_EQ(read.substr(at, size), bytes.substr(at, size)) << size;
        at += size;
        // The position counts what the caller has received, not how far the buffer has read ahead
        // in the file.
        EXPECT_EQ(TellPictureData(in), static_cast<int32_t>(at));
    }
    // The six reads end at 9207, and the seek goes back to 9197. That lies before the last read of
    // 7 bytes, so the reader must return to data it has already passed.
    EXPECT_EQ(SeekPictureData(in, -10, 1), 0);
    char ten[10];
    ASSERT_TRUE(ReadPictureBytes(ten, 10, in));
    EXPECT_EQ(std::string(ten, 10), bytes.substr(at - 10, 10));
    // Of the 20000 bytes, 20000 - 9207 = 10793 are left.
    EXPECT_EQ(PictureBytesLeft(in), static_cast<int32_t>(bytes.size() - at));
    ClosePictureFile(in);
}

TEST(PictureReader, NetpbmNumbers) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Comment lines and blanks before the number are skipped, and a number may end with the data.
    // A letter, a value above the 32-bit limit of 2147483647 and empty input all give -1.
    const Case cases[] = {{"#comment\n  255 ", 255}, {"12", 12}, {"\t7\n", 7}, {"x1", -1},
                          {"99999999999 ", -1},      {"", -1}};
    for (const Case& c : cases) {
        PictureStream* in = OpenMemoryReader(c.text, static_cast<uint32_t>(std::strlen(c.text)));
        uint8_t ending = 0;
        EXPECT_EQ(ReadPictureNumber(&ending, in), c.value) << c.text;
        ClosePictureFile(in);
    }
}

TEST(PixelRows, TrueColourFromEveryDepth) {
    // 16 bits: 5-bit channels widen as c x 8 + 7, and 0 stays 0.
    TestPicture sixteen(2, 1, 16);
    // The two bytes form 0x7FFF, low byte first: all three channels are 31 and widen to 31 x 8 + 7
    // = 255.
    sixteen.p.bits[0] = 0xFF;
    sixteen.p.bits[1] = 0x7F;
    sixteen.p.bits[2] = 0x1F;  // blue only
    ASSERT_EQ(ExpandToTrueColor(&sixteen.p), 1);
    const uint8_t expected16[6] = {255, 255, 255, 255, 0, 0};
    EXPECT_EQ(std::memcmp(sixteen.p.bits, expected16, 6), 0);
    // 1 bit without palette: clear is white, set is black.
    TestPicture mono(2, 1, 1);
    // The second pixel from the left is set, and the first stays clear.
    mono.p.bits[0] = 0x40;
    ASSERT_EQ(ExpandToTrueColor(&mono.p), 1);
    const uint8_t expected1[6] = {255, 255, 255, 0, 0, 0};
    EXPECT_EQ(std::memcmp(mono.p.bits, expected1, 6), 0);
    // An index past the palette shows black instead of reading past it.
    TestPicture indexed(2, 1, 8, 1);
    indexed.p.palette[0] = RGBQUAD{10, 20, 30, 0};
    // Only the second pixel is written. The first is expected to show entry 0, so the test counts
    // on the allocation giving cleared bytes.
    indexed.p.bits[1] = 200;
    ASSERT_EQ(ExpandToTrueColor(&indexed.p), 1);
    const uint8_t expected8[6] = {10, 20, 30, 0, 0, 0};
    EXPECT_EQ(std::memcmp(indexed.p.bits, expected8, 6), 0);
    // A true-colour picture has no palette, so the count must go to zero along with the change of
    // depth.
    EXPECT_EQ(indexed.p.paletteCount, 0u);
    // Two pixels take 6 bytes, padded to 8, where the 8-bit row had 4.
    EXPECT_EQ(indexed.p.rowStride, 8u);
}

TEST(PixelRows, FlipMirrorAndWiden) {
    TestPicture p(3, 3, 8, 256);
    // Rows are 3 pixels and one padding byte, so 3, 7 and 11 are padding. The flip moves them with
    // their rows, while the mirroring below leaves them in place.
    for (int i = 0; i < 12; ++i) p.p.bits[i] = static_cast<uint8_t>(i);
    ASSERT_EQ(FlipPictureRows(&p.p), 1);
    const uint8_t flipped[12] = {8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3};  // the middle row stays
    EXPECT_EQ(std::memcmp(p.p.bits, flipped, 12), 0);
    MirrorPictureRows(&p.p);
    const uint8_t mirrored[12] = {10, 9, 8, 11, 6, 5, 4, 7, 2, 1, 0, 3};
    EXPECT_EQ(std::memcmp(p.p.bits, mirrored, 12), 0);
    // 1 bit, width 10: pixels exchanged bit by bit, the padding kept clear.
    TestPicture mono(10, 1, 1);
    mono.p.bits[0] = 0xC0;  // pixels 0 and 1
    MirrorPictureRows(&mono.p);
    EXPECT_EQ(mono.p.bits[0], 0x00);
    // Pixel x goes to 9 - x, so 0 and 1 become 9 and 8, the two highest bits of the second byte.
    EXPECT_EQ(mono.p.bits[1], 0xC0);  // pixels 8 and 9
    // Only widening is possible: a target stride smaller than the present one is refused with 0.
    EXPECT_EQ(WidenPictureRows(&p.p, 4, 3), 0);
    const uint8_t packed[6] = {1, 2, 3, 4, 5, 6};
    TestPicture wide(3, 2, 8, 256);
    std::memcpy(wide.p.bits, packed, 6);
    // Works in place. The picture already has room for two rows of 4 bytes, and the second row
    // moves from byte 3 to byte 4, with the gap between them cleared.
    ASSERT_EQ(WidenPictureRows(&wide.p, 3, 4), 1);
    const uint8_t spread[8] = {1, 2, 3, 0, 4, 5, 6, 0};
    EXPECT_EQ(std::memcmp(wide.p.bits, spread, 8), 0);
}

TEST(PictureSizes, RowStridesAndLimits) {
    // Rows are rounded up to 4 bytes: 10 bits give 4, 15 bytes give 16 and 12 bits give 4.
    EXPECT_EQ(RowStrideFor(10, 1), 4u);
    EXPECT_EQ(RowStrideFor(5, 24), 16u);
    EXPECT_EQ(RowStrideFor(3, 4), 4u);
    DibPicture p;
    InitImageHeader(&p);
    // Cleared first, so that the code read below can only come from the refused size.
    ClearPictureError();
    // This picture would take only about 1.2 MB, far less than the one accepted below, so it is
    // the width that is refused.
    EXPECT_EQ(SetPictureSize(&p, 40000, 10, 24, 0), 0);
    EXPECT_EQ(LastPictureError(), kPictureErrorTooLarge);
    // At 1 bit it would take 2500 x 20000 bytes, 50 MB. The limit looks at the size after
    // expansion, because a picture may be turned into true colour later.
    EXPECT_EQ(SetPictureSize(&p, 20000, 20000, 1, 2), 0);  // 1.6 GB as true colour
    EXPECT_EQ(SetPictureSize(&p, 0, 10, 24, 0), 0);
    // The same struct accepts a good size after the refusals. A row is 12000 bytes, already a
    // multiple of 4, and 3000 rows make 36000000.
    EXPECT_EQ(SetPictureSize(&p, 4000, 3000, 24, 0), 1);
    EXPECT_EQ(p.imageSize, 36000000u);
}

}  // namespace
