/*
 * Checks the reader for resource files: opening a language variant, looking up resources by type
 * and number, loading texts and lists, and caching both texts and the open file. Each test writes
 * an image into a scratch folder, often with a few bytes changed, and opens it through the
 * fixture. The reader's caches, its open file and the stored language variant are shared by the
 * whole process, so they are flushed or reset around the tests. Offsets for the changes come from
 * a small index reader, independent of the code under test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "resources/resource_ids.h"
#include "base/resources/resource_text_cache.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"

namespace {

std::string TestDataFolder() { return std::string(QWK_PROGRAM_DIR) + "/../test-data"; }

// Where the data of a resource stands in a resource file image.
size_t DataOffset(const std::string& file, int type, uint32_t number) {
    // The offset of the type table stands at byte 88. Each type has 8 bytes, with its count at 2
    // and its index offset at 4; each index entry has 14 bytes, with the number at 8 and the data
    // offset at 10.
    const uint32_t table = FileU32(file, 88);
    const uint32_t count = FileU16(file, table + 8 * type + 2);
    const uint32_t index = FileU32(file, table + 8 * type + 4);
    for (uint32_t i = 0; i < count; ++i) {
        if (FileU16(file, index + 14 * i + 8) == number) return FileU32(file, index + 14 * i + 10);
    }
    // This records a failure but does not stop the test, so the caller goes on with offset 0.
    ADD_FAILURE() << "resource " << number << " not in the file";
    return 0;
}

std::string Text(uint32_t number, int alternative = 0) {
    // Results are cut to 63 characters, which is enough for the texts used here.
    char buffer[64];
    LoadResStringEx(nullptr, number, buffer, sizeof buffer, alternative);
    return buffer;
}

class ResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlushResourceCaches();
        SetResourceLanguageVariant(0);
        std::ifstream in(TestDataFolder() + "/reader_fixture.uwr", std::ios::binary);
        fixture_.assign(std::istreambuf_iterator<char>(in), {});
        // The table offset at byte 88 takes four bytes, so a usable file has to be longer than 92.
        ASSERT_GT(fixture_.size(), 92u);
    }
    // Runs before the members are destroyed, so the reader has closed its file by the time the
    // scratch folder goes.
    void TearDown() override { FlushResourceCaches(); }

    // Installs an image as variant 2 (.uwr) in the scratch folder and opens it.
    int Open(const std::string& image, int variant = 2) {
        // Indexed by variant, so the order has to match the reader's numbering.
        static const char* const kExtensions[] = {".dwr", ".nwr", ".uwr"};
        folder_.write(std::string("qwk32") + kExtensions[variant], image);
        return OpenResourceFile(Folder().c_str(), "qwk32", variant, "335", kTextVersion);
    }
    std::string Folder() const { return DeviceFolderName(folder_.path()); }

    HostFolder folder_;
    std::string fixture_;
};

TEST_F(ResourceFileTest, TextsAndTheirTwoParts) {
    ASSERT_EQ(Open(fixture_), 1);
    struct Case {
        uint32_t number;
        const char* main;
        const char* alternative;
    };
    // Only 100 and 103 have two different parts. A bar at the end, or more than one bar, belongs
    // to the text, and both alternatives then give the same result.
    const Case cases[] = {
        {100, "Save", "Sichern"}, {101, "Ends with its bar|", "Ends with its bar|"},
        {102, "a|b|c", "a|b|c"},  {103, "", "alternative only"},
        {105, "Open", "Open"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.number, 0), c.main) << c.number;
        EXPECT_EQ(Text(c.number, 1), c.alternative) << c.number;
    }
    char missing[8] = "garbage";
    EXPECT_EQ(LoadResString(nullptr, 4242, missing, sizeof missing), 0);
    EXPECT_STREQ(missing, "");
}

TEST_F(ResourceFileTest, CutTextsAreTerminatedAndReportTheirFullLength) {
    ASSERT_EQ(Open(fixture_), 1);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // Five bytes hold four characters and the terminator, yet the result is the full 12. A return
    // value not below the buffer size therefore means the text was cut.
    EXPECT_EQ(LoadResString(nullptr, 104, buffer, 5), 12);
    EXPECT_STREQ(buffer, "Twel");
    EXPECT_EQ(buffer[5], 'x');  // nothing written past size
    EXPECT_EQ(LoadResStringEx(nullptr, 100, buffer, 3, 1), 7);
    EXPECT_STREQ(buffer, "Si");
}

TEST_F(ResourceFileTest, GermanVariantHasItsOwnTexts) {
    std::ifstream in(TestDataFolder() + "/reader_fixture.dwr", std::ios::binary);
    const std::string german((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(Open(german, 0), 1);
    // The literal is split because a hex escape takes in all hex digits that follow, and 'f' is
    // one.
    EXPECT_EQ(Text(105),
              "\xD6"
              "ffnen");
}

TEST_F(ResourceFileTest, TextListBecomesPointersIntoItsOwnBlock) {
    ASSERT_EQ(Open(fixture_), 1);
    int32_t count = 0;
    char** items = static_cast<char**>(LoadResBlock(nullptr, 200, &count));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(count, 3);
    // The block starts with the pointers and the characters follow directly, so one MemFree
    // releases both.
    const char* data = reinterpret_cast<const char*>(items + 3);
    const char* expected[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(items[i], expected[i]);
        EXPECT_GE(items[i], data);
        // The three texts with their terminators take 4 + 4 + 6 = 14 bytes.
        EXPECT_LT(items[i], data + 14);
    }
    MemFree(items);
    EXPECT_EQ(LoadResBlock(nullptr, 201, &count), nullptr);
}

TEST_F(ResourceFileTest, DamagedListsAreRefused) {
    const size_t list = DataOffset(fixture_, 6, 200);
    // Each case puts a 16-bit value into the list's bytes.
    struct Case {
        const char* what;
        size_t at;
        uint16_t value;
    };
    // The list has its tag at 0, the item count at 4 and the data size at 6. The 14 data bytes
    // start at 8 and the 16-bit item offsets follow them. The first case sets the third offset to
    // 14, one past the last valid byte.
    const Case cases[] = {
        {"item offset beyond the data area", list + 8 + 14 + 4, 14},
        {"wrong tag", list, 7},
        {"no items", list + 4, 0},
        {"no data", list + 6, 0},
        {"data size beyond the file", list + 6, 0x700E},
    };
    for (const Case& c : cases) {
        std::string image = fixture_;
        // Values are stored low byte first.
        image[c.at] = static_cast<char>(c.value & 0xFF);
        image[c.at + 1] = static_cast<char>(c.value >> 8);
        ASSERT_EQ(Open(image), 1) << c.what;
        int32_t count = -5;
        EXPECT_EQ(LoadResBlock(nullptr, 200, &count), nullptr) << c.what;
        // A refused list must leave the caller's count as it was.
        EXPECT_EQ(count, -5) << c.what;
        FlushResourceCaches();
    }
}

TEST_F(ResourceFileTest, ForeignOrWrongVersionFilesAreRefused) {
    std::string foreign = fixture_;
    foreign[84] = 'X';
    EXPECT_EQ(Open(foreign), 0);
    // 90 bytes end in the middle of the table offset, which takes bytes 88 to 91.
    EXPECT_EQ(Open(fixture_.substr(0, 90)), 0);
    std::string old = fixture_;
    // Text data starts with a two-byte length, so offset 4 is the third character and "335"
    // becomes "334".
    old[DataOffset(fixture_, 11, kTextVersion) + 4] = '4';
    EXPECT_EQ(Open(old), 0);
    // The rejected version text does not stay behind in the cache.
    EXPECT_EQ(Open(fixture_), 1);
}

TEST_F(ResourceFileTest, ARefusedFileLeavesNoTableOfTheOneBefore) {
    ASSERT_EQ(Open(fixture_), 1);
    // The same resources with text 105 changed, but a type table that cannot
    // be read: nothing may be read from this file through the table of the
    // file opened before.
    std::string image = fixture_;
    // Offset 5 is the fourth character of "Open". A lookup through the previous file's table would
    // return the changed text and so give itself away.
    image[DataOffset(fixture_, 11, 105) + 5] = 'x';
    // Type entries take 8 bytes, so the entry for type 11 starts 88 bytes into the table, beyond
    // the 50 bytes left in the file.
    const uint32_t beyond = static_cast<uint32_t>(image.size() - 50);
    for (int i = 0; i < 4; ++i) image[88 + i] = static_cast<char>(beyond >> (8 * i));
    EXPECT_EQ(Open(image, 1), 0);
    char buffer[16] = "garbage";
    EXPECT_EQ(LoadResString(nullptr, 105, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(ResourceFileTest, AnyVariantStartsAtTheStoredOneAndStoresTheOneFound) {
    folder_.write("qwk32.uwr", fixture_);
    SetResourceLanguageVariant(0);
    // The search starts at variant 0, finds no file for 0 or 1 and ends at 2.
    EXPECT_EQ(OpenAnyResourceFile(Folder().c_str(), "qwk32", "335", kTextVersion), 1);
    EXPECT_EQ(ResourceLanguageVariant(), 2);
    EXPECT_EQ(Text(100), "Save");
    folder_.write("qwk32.nwr", fixture_);
    SetResourceLanguageVariant(0);
    FlushResourceCaches();
    EXPECT_EQ(OpenAnyResourceFile(Folder().c_str(), "qwk32", "335", kTextVersion), 1);
    // Files for 1 and 2 both exist now; starting from 0 again, the search meets 1 first.
    EXPECT_EQ(ResourceLanguageVariant(), 1);
    EXPECT_EQ(OpenAnyResourceFile(Folder().c_str(), "nothing", "335", kTextVersion), 0);
}

TEST_F(ResourceFileTest, CacheKeepsSixtyFourTextsAndReplacesTheOldestFirst) {
    ASSERT_EQ(Open(fixture_), 1);
    // Fill the cache: the version check took one entry, 63 more texts follow.
    for (uint32_t n = 1000; n < 1063; ++n) ASSERT_EQ(Text(n), "cached " + std::to_string(n));
    // Change text 1000 on disk and open the file again (which leaves the
    // cache as it is): cached texts do not see the change.
    std::string changed = fixture_;
    // Offset 2 is the first character, behind the length, so a capital letter marks a text read
    // from the changed file.
    changed[DataOffset(fixture_, 11, 1000) + 2] = 'C';
    ASSERT_EQ(Open(changed), 1);
    EXPECT_EQ(Text(1001), "cached 1001");
    // Two more texts replace the two oldest (the version text, then 1000)...
    EXPECT_EQ(Text(1063), "cached 1063");
    // Still served from the cache. This read does not save the entry from being next to go, since
    // replacement follows the order of loading and not of use.
    EXPECT_EQ(Text(1000), "cached 1000");
    EXPECT_EQ(Text(1064), "cached 1064");
    // ...so 1000 is read again, from the changed file.
    EXPECT_EQ(Text(1000), "Cached 1000");
}

TEST_F(ResourceFileTest, SeekResourcePositionsAStreamAtTheData) {
    ASSERT_EQ(Open(fixture_), 1);
    FileStream* stream = OpenResourceStream();
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(SeekResource(nullptr, stream, 104, kResText), 1);
    uint8_t bytes[14];
    // Two length bytes and 12 characters; the stream must stand at the length, not at the text.
    ASSERT_EQ(FileRead(bytes, 1, 14, stream), 14);
    EXPECT_EQ(bytes[0], 12);
    EXPECT_EQ(std::memcmp(bytes + 2, "Twelve bytes", 12), 0);
    // The number alone is not enough: 104 exists as a text but not as a block.
    EXPECT_EQ(SeekResource(nullptr, stream, 104, kResBlock), 0);
    EXPECT_EQ(SeekResource(nullptr, stream, 104, 14), 0);
    CloseResourceStream(stream);
}

TEST_F(ResourceFileTest, OneOpenServesEveryReaderUntilTheFileChanges) {
    ASSERT_EQ(Open(fixture_), 1);
    // Taken after opening, so the reads below have to manage with the stream that is already open.
    const uint32_t opens = StreamOpenCount();
    for (uint32_t n = 1000; n < 1010; ++n) ASSERT_EQ(Text(n), "cached " + std::to_string(n));
    int32_t count = 0;
    void* list = LoadResBlock(nullptr, 200, &count);
    EXPECT_NE(list, nullptr);
    MemFree(list);
    // A reader inside another keeps the outer one's place.
    FileStream* outer = OpenResourceStream();
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(SeekResource(nullptr, outer, 104, kResText), 1);
    uint8_t bytes[14];
    // Stops between the length and the characters, so a nested reader moving this stream would
    // spoil the second read.
    ASSERT_EQ(FileRead(bytes, 1, 2, outer), 2);
    // Text 1010 has not been loaded yet, so this has to go to the file while outer is in use.
    EXPECT_EQ(Text(1010), "cached 1010");
    ASSERT_EQ(FileRead(bytes + 2, 1, 12, outer), 12);
    EXPECT_EQ(std::memcmp(bytes + 2, "Twelve bytes", 12), 0);
    CloseResourceStream(outer);
    EXPECT_EQ(StreamOpenCount(), opens + 1);  // only the reader inside another opened

    // Another variant is read from its own file, not through the stream of
    // the one before.
    std::ifstream in(TestDataFolder() + "/reader_fixture.dwr", std::ios::binary);
    const std::string german((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(Open(german, 0), 1);
    EXPECT_EQ(Text(105),
              "\xD6"
              "ffnen");
    // Flushing closes the file; the next text opens it again.
    FlushResourceCaches();
    // Counted after the flush, so the next text must add exactly one open.
    const uint32_t flushed = StreamOpenCount();
    EXPECT_EQ(Text(105),
              "\xD6"
              "ffnen");
    EXPECT_EQ(StreamOpenCount(), flushed + 1);
}

TEST(BuiltResourceFiles, EveryVariantOpensWithItsLanguage) {
    const std::string folder = DeviceFolderName(QWK_PROGRAM_DIR);
    struct Case {
        int variant;
        const char* caption;
    };
    const Case cases[] = {{2, "Error"}, {1, "Fehler"}, {0, "Fehler"}};
    for (const Case& c : cases) {
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(folder.c_str(), "qwk32", c.variant, "335", kTextVersion), 1) << c.variant;
        // Should the caches survive from the previous variant, its caption would appear here,
        // hence the flush at the start of each round.
        EXPECT_EQ(Text(kTextErrorCaption), c.caption);
        FileStream* stream = OpenResourceStream();
        ASSERT_NE(stream, nullptr);
        // The dialog and its field table share one number and differ only in type.
        EXPECT_EQ(SeekResource(nullptr, stream, kDialogPrinterSetup, kResDialog), 1);
        EXPECT_EQ(SeekResource(nullptr, stream, kDialogPrinterSetup, kResFieldTable), 1);
        CloseResourceStream(stream);
    }
    FlushResourceCaches();
}

}  // namespace
