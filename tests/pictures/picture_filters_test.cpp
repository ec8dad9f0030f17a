// Picture files read by the filters to the pixels their reference tools
// decode, written back so that they read the same, and damaged files refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/files/little_endian.h"
#include "pictures/dib_picture.h"
#include "pictures/picture_loader.h"
#include "tests/pictures/picture_fixtures.h"

namespace {

// Picture files are run through the loaders and writers, and the results are compared pixel by
// pixel with stored reference images. One table of fixtures drives both the reading test and the
// damage test, so a new row there is checked for pixels and for cut or changed bytes. Loading is
// tried from a file, at an offset inside a file, for the header alone and from a memory block. The
// writer tests go from a loaded fixture through ImageForExtension to a new file, which is then
// loaded again. Loaded pictures belong to the test and are given back with FreePicture.
struct Fixture {
    const char* file;
    // The largest difference SamePixels accepts in one channel, in either direction; 0 asks for
    // equal bytes.
    int tolerance;  // 16-bit pixels widen their 5-bit channels as c x 8 + 7, not as the reference does
};

const Fixture kFixtures[] = {
    {"colours-v3.bmp", 0},
    {"colours-v4.bmp", 0},
    {"colours-v5.bmp", 0},
    {"eight-4bit.bmp", 0},
    {"eight-rle8.bmp", 0},
    {"mono-1bit.bmp", 0},
    {"colours-565.bmp", 7},
    {"colours.png", 0},
    {"colours-interlaced.png", 0},
    {"colours-16bit.png", 0},
    {"eight-palette.png", 0},
    {"grey-2bit.png", 0},
    {"colours.jpg", 0},
    {"colours-progressive.jpg", 0},
    {"colours-grey.jpg", 0},
    {"colours-cmyk.jpg", 1},
    {"eight.gif", 0},
    {"eight-interlaced.gif", 0},
    {"colours.tif", 0},
    {"colours-lzw.tif", 0},
    {"eight-palette.tif", 0},
    {"mono-fax.tif", 0},
    {"colours-16bit.tif", 0},
    {"colours.pcx", 0},
    {"eight-256.pcx", 0},
    {"mono.pcx", 0},
    {"eight-planar.pcx", 0},
    {"mono-1bit.pcx", 0},
    {"colours.tga", 0},
    {"colours-rle.tga", 0},
    {"eight-mapped.tga", 0},
    {"grey.tga", 0},
};

// The reference pixels of a fixture: name-extension.ppm.
std::string ReferenceOf(const std::string& file) {
    // The extension stays in the name, so colours.png and colours.jpg have references of their
    // own: colours-png.ppm and colours-jpg.ppm. The last dot is the one that counts.
    const size_t dot = file.rfind('.');
    return file.substr(0, dot) + "-" + file.substr(dot + 1) + ".ppm";
}

TEST(PictureFilters, FixturesReadToTheReferencePixels) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        // The loader takes the device form of the path with backslashes, while ReadPpm below takes
        // the host form of the same folder.
        DibPicture* picture = LoadPicture(FixturePath(f.file).c_str());
        // A failed ASSERT leaves the whole test, so later fixtures go unchecked; it is needed
        // because the lines below use the pointer. The EXPECTs let the loop go on.
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(SamePixels(ReadPpm(FixtureHostPath(ReferenceOf(f.file))), PictureAsRgb(picture), f.tolerance));
        // Without a palette every full picture comes as 24 bits per pixel.
        if (picture->paletteCount == 0) {
            EXPECT_EQ(PictureDepth(picture), 24);
        }
        // DIB rows fill whole groups of 4 bytes: 7 pixels of 24 bits are 21 bytes and take 24.
        EXPECT_EQ(picture->rowStride % 4, 0u);
        FreePicture(picture);
    }
}

TEST(PictureFilters, HeaderOnlyGivesSizeAndDepthWithoutPixels) {
    struct Case {
        const char* file;
        int depth;
    };
    // A PNG reports 24 bits whatever it holds; BMP and JPEG their own depth.
    const Case cases[] = {{"eight-palette.png", 24}, {"eight-4bit.bmp", 4}, {"colours-grey.jpg", 8},
                          {"colours-565.bmp", 16},   {"eight.gif", 8},      {"colours.tga", 24},
                          {"eight-planar.pcx", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // With this flag the loader still returns a picture that has to be freed, but its bits
        // pointer stays null, so no pixel may be read from it.
        DibPicture* picture = LoadPictureFile(FixturePath(c.file).c_str(), 0, 0, kImportHeaderOnly);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(PictureWidth(picture), 7);
        EXPECT_EQ(PictureHeight(picture), 5);
        EXPECT_EQ(PictureDepth(picture), c.depth);
        EXPECT_EQ(picture->bits, nullptr);
        FreePicture(picture);
    }
}

TEST(PictureFilters, FormatIsFoundByContentNotByExtension) {
    HostFolder folder;
    // A bitmap's bytes under a JPEG name: a loader that trusted the extension would hand them to
    // the wrong decoder.
    folder.write("really-a-bitmap.jpg", HostFolder::ReadHost(FixtureHostPath("colours-v3.bmp")));
    DibPicture* picture = LoadPicture(folder.text("really-a-bitmap.jpg").c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(SamePixels(ReadPpm(FixtureHostPath("colours.ppm")), PictureAsRgb(picture)));
    FreePicture(picture);
    // The text starts with BM, the signature of a bitmap, so a match on those two letters is not
    // enough to accept a file.
    folder.write("text.bmp", "BM this is not a picture at all, only text");
    EXPECT_EQ(LoadPicture(folder.text("text.bmp").c_str()), nullptr);
    // A file that does not exist gives null as well, the same answer as for unreadable content.
    EXPECT_EQ(LoadPicture(folder.text("missing.bmp").c_str()), nullptr);
}

TEST(PictureFilters, PictureInsideAnotherFileIsReadAtItsOffset) {
    HostFolder folder;
    for (const char* file : {"colours.png", "colours.jpg", "colours-v5.bmp"}) {
        SCOPED_TRACE(file);
        // The picture starts at byte 5000 and is followed by foreign bytes. A bitmap's own pixel
        // offset counts from the start of the bitmap, so the reader has to add the 5000 to it, and
        // the trailer must not disturb the decoding.
        folder.write("document", std::string(5000, 'x') + HostFolder::ReadHost(FixtureHostPath(file)) + "trailer");
        DibPicture* picture = LoadPictureFile(folder.text("document").c_str(), 5000, 0, 0);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(SamePixels(ReadPpm(FixtureHostPath(ReferenceOf(file))), PictureAsRgb(picture)));
        FreePicture(picture);
    }
}

TEST(PictureFilters, PictureFromMemoryBlock) {
    const std::string bytes = HostFolder::ReadHost(FixtureHostPath("eight-palette.png"));
    // No file name is passed here, so the format can only be found from the bytes themselves.
    DibPicture* picture = LoadPictureFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(SamePixels(ReadPpm(FixtureHostPath("eight-palette-png.ppm")), PictureAsRgb(picture)));
    FreePicture(picture);
}

// Every fixture cut short and with a byte changed at many places: each load
// ends with a picture or none, never out of bounds (the sanitizers watch).
TEST(PictureFilters, DamagedFilesNeverReadOutOfBounds) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        const std::string bytes = HostFolder::ReadHost(FixtureHostPath(f.file));
        // The step gives at most 40 cuts: a file of 400 bytes is cut at 0, 11, 22 and so on to
        // 396. The 1 added keeps the step above zero for files under 40 bytes, where the loop
        // would otherwise not end. The first cut is 0, an empty block. A refused load passes null
        // straight to FreePicture.
        for (size_t cut = 0; cut < bytes.size(); cut += 1 + bytes.size() / 40)
            FreePicture(LoadPictureFromMemory(bytes.data(), static_cast<uint32_t>(cut), 0));
        // At most 60 positions, by the same rule as the cuts, beginning with the first byte of the
        // signature.
        for (size_t at = 0; at < bytes.size(); at += 1 + bytes.size() / 60) {
            // A fresh copy for each position, so that exactly one byte differs from the good file.
            std::string damaged = bytes;
            // An exclusive or with a value other than zero changes the byte whatever it was; 0x00
            // becomes 0xA5.
            damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
            FreePicture(LoadPictureFromMemory(damaged.data(), static_cast<uint32_t>(damaged.size()), 0));
        }
    }
}

TEST(PictureFilters, HugeSizesAreRefusedAsTooLargeBeforeAllocating) {
    // A bitmap header claiming 60000 x 60000 pixels of 24 bits.
    std::string bmp = HostFolder::ReadHost(FixtureHostPath("colours-v3.bmp"));
    // Width is stored at byte 18 and height at byte 22, low byte first: 60000 is 0xEA60, so 0x60
    // comes before 0xEA. The upper two bytes of both fields stay as the fixture has them. A row
    // would take 180000 bytes and the picture 10.8 GB, a size that no longer fits in 32 bits.
    for (int at : {18, 22}) {
        bmp[at] = static_cast<char>(0x60);
        bmp[at + 1] = static_cast<char>(0xEA);
    }
    EXPECT_EQ(LoadPictureFromMemory(bmp.data(), static_cast<uint32_t>(bmp.size()), 0), nullptr);
    // The error code tells a refusal for size from one for damaged data, since both return null.
    EXPECT_EQ(LastPictureError(), kPictureErrorTooLarge);
}

TEST(PictureWriters, WrittenFilesReadBackToTheSamePixels) {
    struct Case {
        const char* source;
        const char* extension;
        int tolerance;
    };
    // The extensions come in both cases because the writer is expected to ignore it. A GIF image
    // has a table of at most 256 colours, so its cases can only hold at tolerance 0 with sources
    // that have no more.
    const Case cases[] = {{"colours.png", "bmp", 0},   {"eight-4bit.bmp", "bmp", 0}, {"mono-1bit.bmp", "bmp", 0},
                          {"colours.png", "PNG", 0},   {"eight-4bit.bmp", "png", 0}, {"mono-1bit.bmp", "png", 0},
                          {"colours.png", "tif", 0},   {"eight-4bit.bmp", "TIF", 0}, {"colours.png", "pcx", 0},
                          {"mono-1bit.bmp", "pcx", 0}, {"colours.png", "gif", 0},    {"eight-4bit.bmp", "gif", 0},
                          {"colours.png", "tga", 0},   {"eight-4bit.bmp", "tga", 0}};
    HostFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " as " + c.extension);
        DibPicture* picture = LoadPicture(FixturePath(c.source).c_str());
        ASSERT_NE(picture, nullptr);
        // A copy of the pixels taken before the writer runs, to catch one that flips rows or
        // changes the depth in place.
        const std::string before(reinterpret_cast<const char*>(picture->bits), picture->imageSize);
        // Cases with the same extension share a name and nothing deletes the file between them, so
        // a writer must also replace an existing file.
        const std::string name = std::string("written.") + c.extension;
        ASSERT_EQ(ImageForExtension(folder.text(name).c_str(), c.extension, picture), 1);
        // The picture handed to a writer is left as it was.
        EXPECT_EQ(before, std::string(reinterpret_cast<const char*>(picture->bits), picture->imageSize));
        DibPicture* back = LoadPicture(folder.text(name).c_str());
        ASSERT_NE(back, nullptr);
        // Both sides are turned into plain RGB first, so a format may change depth or palette as
        // long as the colours stay equal.
        EXPECT_TRUE(SamePixels(PictureAsRgb(picture), PictureAsRgb(back), c.tolerance));
        FreePicture(back);
        FreePicture(picture);
    }
}

// JPEG is lossy: the file must decode as the one libjpeg's own writer makes at quality 100.
TEST(PictureWriters, JpegIsWrittenAsLibjpegWritesIt) {
    HostFolder folder;
    DibPicture* picture = LoadPicture(FixturePath("colours.png").c_str());
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(ImageForExtension(folder.text("written.jpg").c_str(), "JPG", picture), 1);
    DibPicture* back = LoadPicture(folder.text("written.jpg").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(ReadPpm(FixtureHostPath("colours-written-jpg.ppm")), PictureAsRgb(back)));
    FreePicture(back);
    FreePicture(picture);
}

TEST(PictureWriters, UnknownExtensionsAndFailedWritesLeaveNoFile) {
    HostFolder folder;
    DibPicture* picture = LoadPicture(FixturePath("colours.png").c_str());
    ASSERT_NE(picture, nullptr);
    // The path has no extension of its own, so only the separate argument can name the format.
    // Unknown names and the empty one both return 0.
    for (const char* extension : {"pcd", "xyz", ""})
        EXPECT_EQ(ImageForExtension(folder.text("out").c_str(), extension, picture), 0) << extension;
    EXPECT_FALSE(std::filesystem::exists(folder.host("out")));
    // Here the format is known and the folder is missing, so the failure comes from creating the
    // file.
    EXPECT_EQ(ImageForExtension(folder.text("no-such-folder/out.png").c_str(), "png", picture), 0);
    // Looks at the whole folder, so a leftover under another name or a newly made subfolder would
    // show too.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    FreePicture(picture);
}

TEST(PictureWriters, OneBitBitmapHeaderFields) {
    DibPicture picture;
    // A picture on the stack is set up in this order: header, then size, then pixels, as the
    // allocation needs the size.
    InitImageHeader(&picture);
    ASSERT_EQ(SetPictureSize(&picture, 10, 2, 1, 2), 1);
    ASSERT_EQ(AllocPictureBits(&picture), 1);
    picture.palette[1] = RGBQUAD{255, 255, 255, 0};
    HostFolder folder;
    ASSERT_EQ(ImageForExtension(folder.text("one.bmp").c_str(), "bmp", &picture), 1);
    const std::string file = folder.read("one.bmp");
    ASSERT_EQ(file.size(), 70u);  // 54 + 8 palette bytes + 2 rows of 4
    const auto u32 = [&](size_t at) { return GetU32LE(reinterpret_cast<const uint8_t*>(file.data()) + at); };
    // Byte 2 holds the file size, byte 10 the offset of the pixels (54 + 8 = 62) and byte 34 the
    // size of the pixels. Ten pixels of 1 bit need 2 bytes, padded to 4, and two rows make 8.
    EXPECT_EQ(u32(2), 70u);
    EXPECT_EQ(u32(10), 62u);
    EXPECT_EQ(u32(34), 8u);
    // The struct itself is a local variable, so FreeFilterBits is called here and not FreePicture.
    FreeFilterBits(&picture);
}

}  // namespace
