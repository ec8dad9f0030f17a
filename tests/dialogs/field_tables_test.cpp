/*
 * Checks how a field table resource becomes an array of records in memory, how damaged tables are
 * refused and how a control id is matched to its record. The tests build an image byte by byte,
 * write it to a temporary file and read it back through a stream, as the loader expects. Offsets
 * in the image count from the first record, and loading turns them into pointers to texts, lists
 * and columns. The caller owns a loaded table and gives it back with MemFree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "controls/listheader/list_header_core.h"
#include "dialogs/field_tables.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"

namespace {

// A field table resource (type, size, count, records, pool) built by hand.
struct TableImage {
    std::vector<std::vector<uint8_t>> records;
    std::vector<uint8_t> pool;

    // Appends a zeroed 36-byte record and sets its type, flags and id. The returned reference
    // holds only until the next Add, which may move the records; later changes have to go through
    // the records vector.
    std::vector<uint8_t>& Add(uint16_t type, uint16_t id, uint16_t flags = 0) {
        records.emplace_back(36, 0);
        PutU16LE(records.back().data(), type);
        PutU16LE(records.back().data() + 4, flags);
        PutU16LE(records.back().data() + 6, id);
        return records.back();
    }
    // Offset (from the first record) of bytes appended to the pool.
    uint32_t Pool(const std::string& bytes) {
        // The offset includes the records present now, so all records must be added before the
        // first pool entry. With five records the pool starts at 180; one more record would shift
        // every offset handed out by 36.
        const uint32_t at = static_cast<uint32_t>(36 * records.size() + pool.size());
        pool.insert(pool.end(), bytes.begin(), bytes.end());
        return at;
    }
    std::string Bytes(int sizeCorrection = 0, uint16_t type = 1) const {
        std::string out(6, '\0');
        // The size counts the record count word, the records and the pool, but not the type and
        // size words. One record with four pool bytes gives 2 + 36 + 4 = 42. The correction lets a
        // test declare a wrong size.
        const size_t size = 2 + 36 * records.size() + pool.size();
        PutU16LE(reinterpret_cast<uint8_t*>(out.data()), type);
        PutU16LE(reinterpret_cast<uint8_t*>(out.data()) + 2, static_cast<uint32_t>(size + sizeCorrection));
        PutU16LE(reinterpret_cast<uint8_t*>(out.data()) + 4, static_cast<uint32_t>(records.size()));
        for (const auto& r : records) out.append(r.begin(), r.end());
        out.append(pool.begin(), pool.end());
        return out;
    }
};

FieldRecord FieldWithCount(uint16_t type, uint16_t id, uint16_t count) {
    FieldRecord f = {};
    f.type = type;
    f.id = id;
    f.count = count;
    return f;
}

// Gives the four bytes as a string, so that offsets can be joined with + and put in the pool like
// texts.
std::string U32(uint32_t v) {
    std::string s(4, '\0');
    PutU32LE(reinterpret_cast<uint8_t*>(s.data()), v);
    return s;
}

class FieldTables : public ::testing::Test {
protected:
    void SetUp() override {  // Another test may have left another language's file open.
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
    }

    // Returns null both for a file that cannot be opened and for a table that is refused. The
    // stream is closed before the result is returned, so the table must not depend on it.
    FieldRecord* Read(const std::string& bytes, int32_t* count) {
        folder_.write("table.bin", bytes);
        FileStream* stream = OpenStream(folder_.text("table.bin").c_str(), "rb");
        if (!stream) return nullptr;
        FieldRecord* table = ReadFieldTable(stream, nullptr, count);
        FileClose(stream);
        return table;
    }

    HostFolder folder_;
};

TEST_F(FieldTables, RecordsAreReadWithListsTextsAndColumnsRelocated) {
    TableImage image;
    auto& list = image.Add(kFieldTextCombo, 20, kFieldTableList);
    PutU16LE(list.data() + 8, 2);
    PutU16LE(list.data() + 26, 8);  // text capacity
    auto& number = image.Add(kFieldSpinInteger, 30);
    PutU16LE(number.data() + 8, 2);
    PutU16LE(number.data() + 16, 5);
    // In a spin record the bytes from 28 hold the step and the message number, where a text record
    // holds its text offset. The reader must choose by type, which is why the text pointer of this
    // record is expected to be null.
    PutU16LE(number.data() + 28, 3);      // step
    PutU16LE(number.data() + 30, 16142);  // message
    auto& header = image.Add(kFieldListHeader, 40, kFieldTableList);
    PutU16LE(header.data() + 8, 1);
    auto& hidden = image.Add(kFieldHiddenControl, 50);
    auto& longField = image.Add(kFieldLong, 60);
    PutU32LE(longField.data() + 14, 0x12345678);
    PutU32LE(longField.data() + 18, static_cast<uint32_t>(-70000));

    // The lengths are given because the strings contain zero bytes, at which a plain conversion
    // from a literal would stop.
    const uint32_t text = image.Pool(std::string("Two\0\0\0\0\0", 8));
    const uint32_t one = image.Pool(std::string("One\0", 4));
    const uint32_t two = image.Pool(std::string("Two\0", 4));
    // The list goes through two levels: the record holds the offset of this array, and its entries
    // hold the offsets of the texts. Here the texts lie at 188 and 192 and the array at 196.
    const uint32_t array = image.Pool(U32(one) + U32(two));
    // The column's width is at offset 4 and its name follows the 34 fixed bytes.
    std::string column = U32(0x3) + U32(77) + std::string(26, '\0') + std::string("Name\0", 5);
    const uint32_t descriptor = image.Pool(column);
    const uint32_t columns = image.Pool(U32(descriptor));
    PutU32LE(image.records[0].data() + 28, text);
    PutU16LE(image.records[0].data() + 18, array);
    PutU32LE(image.records[2].data() + 18, columns);
    (void)hidden;

    int32_t count = 0;
    FieldRecord* table = Read(image.Bytes(), &count);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(count, 5);
    for (int i = 0; i < count; i++) EXPECT_TRUE(table[i].flags & kFieldRefresh) << i;

    auto** texts = static_cast<char**>(table[0].list);
    EXPECT_STREQ(texts[0], "One");
    EXPECT_STREQ(texts[1], "Two");
    EXPECT_STREQ(table[0].text, "Two");
    EXPECT_EQ(table[1].step, 3);
    EXPECT_EQ(table[1].messageId, 16142);
    EXPECT_EQ(table[1].text, nullptr);
    auto** header_columns = static_cast<HeaderColumn**>(table[2].list);
    EXPECT_EQ(header_columns[0]->width, 77);
    EXPECT_STREQ(header_columns[0]->text, "Name");
    // The image gave this record no flags, so the reader sets both because of the type.
    EXPECT_EQ(table[3].flags & (kFieldDisabled | kFieldHidden), kFieldDisabled | kFieldHidden);
    EXPECT_EQ(GetFieldLong(&table[4]), 0x12345678);
    // The ordinary value is the upper half of the long one: 0x12345678 gives 0x1234, and -2, or
    // 0xFFFFFFFE, gives -1 below.
    EXPECT_EQ(table[4].value, 0x1234);
    EXPECT_EQ(GetFieldLongMin(&table[4]), -70000);
    SetFieldLong(&table[4], -2);
    EXPECT_EQ(table[4].value, -1);
    EXPECT_EQ(GetFieldLong(&table[4]), -2);
    MemFree(table);
}

TEST_F(FieldTables, DamagedTablesAreRefused) {
    TableImage good;
    auto& r = good.Add(kFieldText, 10);
    PutU16LE(r.data() + 26, 4);
    PutU32LE(r.data() + 28, good.Pool(std::string("abc\0", 4)));
    int32_t count = 0;
    FieldRecord* table = Read(good.Bytes(), &count);
    // The intact image has to load first, so that the nulls expected later come from the damage
    // and not from the way the file is made or read.
    ASSERT_NE(table, nullptr);
    MemFree(table);

    TableImage overlong = good;  // text capacity beyond the block
    // The text starts at 36 and the block ends at 40, so a capacity of 40 would reach to 76.
    PutU16LE(overlong.records[0].data() + 26, 40);
    TableImage badList;
    auto& l = badList.Add(kFieldTextList, 10, kFieldTableList);
    PutU16LE(l.data() + 8, 3);
    // 36 is exactly the end of the single record, and there is no pool behind it.
    PutU16LE(l.data() + 18, 36);  // three entries, no room for them
    TableImage badEntry;
    auto& e = badEntry.Add(kFieldTextList, 10, kFieldTableList);
    PutU16LE(e.data() + 8, 1);
    // The array itself lies within the block; it is its one entry, 5000, that points beyond the
    // end.
    PutU16LE(e.data() + 18, badEntry.Pool(U32(5000)));

    const std::string cases[] = {
        good.Bytes(0, 7),  // not a field table
        good.Bytes(+10),   // shorter than its size says
        good.Bytes().substr(0, 5), overlong.Bytes(), badList.Bytes(), badEntry.Bytes(),
    };
    for (const std::string& bytes : cases) EXPECT_EQ(Read(bytes, &count), nullptr);
}

TEST_F(FieldTables, PageSizeFieldsNeverTakeTheResourceWordForTheirPaperArray) {
    TableImage image;
    auto& page = image.Add(kFieldOrientedPageSize, 10);
    // The offset is a valid one, so the null expected below cannot come from a failed range check.
    PutU32LE(page.data() + 28, image.Pool(std::string(8, 'x')));
    int32_t count = 0;
    FieldRecord* table = Read(image.Bytes(), &count);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0].text, nullptr);
    MemFree(table);
}

TEST_F(FieldTables, ControlIdsFindTheFirstRecordTheyBelongTo) {
    FieldRecord table[5] = {};
    // This group covers ids 10 to 12 and the text record after it also has 12. The earlier record
    // wins, so the order of the table matters.
    table[0] = FieldWithCount(kFieldRadioGroup, 10, 3);
    table[1] = FieldWithCount(kFieldText, 12, 0);
    table[2] = FieldWithCount(kFieldSpinInteger, 20, 2);
    // A save field answers for ids 40 to 47 although its count is 0, and also for ids such as
    // 30101, 30112 and 30211, which lie far from its own.
    table[3] = FieldWithCount(kFieldSaveFile, 40, 0);
    table[4] = FieldWithCount(kFieldOpenFile, 60, 0);
    const struct {
        int id;
        int record;
    } cases[] = {{10, 0},  {12, 0},    {13, -1},   {21, 2},    {22, -1}, {47, 3},
                 {48, -1}, {30112, 3}, {30211, 3}, {30101, 3}, {61, 4},  {99, -1}};
    for (const auto& c : cases) {
        FieldRecord* found = FindFieldRecord(table, 5, c.id);
        // Turns the pointer into its index in the table, with -1 for an id that belongs to no
        // record.
        EXPECT_EQ(found ? found - table : -1, c.record) << c.id;
    }
    EXPECT_EQ(FindFieldRecord(table, 0, 10), nullptr);
}

TEST_F(FieldTables, TheProgramsTablesLoadByNumber) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogPrinterSetup, &count);
    ASSERT_NE(table, nullptr);
    EXPECT_GE(count, 1);
    EXPECT_EQ(table[0].type, kFieldTextList);
    EXPECT_EQ(table[0].id, 10);
    MemFree(table);
    // A number without a field table gives null, so callers have to check before using the
    // records.
    EXPECT_EQ(LoadFieldTable(nullptr, 4, &count), nullptr);
}

}  // namespace
