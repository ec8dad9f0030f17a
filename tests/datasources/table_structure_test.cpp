/*
 * Checks how a table structure is put together line by line and then written as a dBASE file.
 * PutStructureLine either takes a line, by inserting it or replacing one, or returns a refusal
 * with a message, a detail number and the dialog field to go back to. The structure keeps a count
 * and a running total of record characters, which later checks rely on. CreateTableFromStructure
 * turns the finished structure into a file, and the last test opens that file again.
 */
#include "datasources/table_structure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "datasources/data_source.h"
#include "resources/resource_ids.h"
#include "tests/support/host_folder.h"
#include "tests/support/python_dbf.h"

namespace {

StructureLine Line(const char* name, int32_t type, int32_t length = 0, int32_t decimals = 0) {
    StructureLine line{};
    // The line starts zeroed and one byte is left out of the copy, so the name always ends in a
    // terminator, even if cut.
    std::strncpy(line.name, name, sizeof line.name - 1);
    line.type = type;
    line.length = length;
    line.decimals = decimals;
    return line;
}

// Message 0 means accepted. A numeric field may have at most its length less two decimals: length
// 5 allows 3, so 4 is refused with 3 as the detail, and length 2 allows none. Focus 10 goes with
// the name, 12 with the length and 13 with the decimals.
TEST(TableStructure, EachLineIsCheckedForItsType) {
    struct Case {
        StructureLine line;
        int32_t message, detail, focus;
    } cases[] = {
        {Line("NAME", kFieldCharacter, 254), 0, 0, 0},
        {Line("NAME", kFieldCharacter, 255), kTextCharacterLengthWrong, 0, 12},
        {Line("NAME", kFieldCharacter, 0), kTextCharacterLengthWrong, 0, 12},
        {Line("", kFieldCharacter, 10), kTextFieldNameMissing, 0, 10},
        {Line("PRICE", kFieldNumeric, 5, 3), 0, 0, 0},
        {Line("PRICE", kFieldNumeric, 5, 4), kTextTooManyDecimals, 3, 13},
        {Line("PRICE", kFieldNumeric, 2, 0), 0, 0, 0},
        {Line("PRICE", kFieldNumeric, 2, 1), kTextTooManyDecimals, 0, 13},
        {Line("PRICE", kFieldNumeric, 20, 0), kTextNumericLengthWrong, 0, 12},
        {Line("DAY", kFieldDate, 0, 5), 0, 0, 0},  // fixed types take their own size
    };
    for (const Case& c : cases) {
        TableStructure s{};
        const StructureRefusal r = PutStructureLine(&s, &c.line, 0, false);
        EXPECT_EQ(r.message, c.message) << c.line.name << " " << c.line.length;
        if (!c.message) {
            EXPECT_EQ(s.count, 1);
            continue;
        }
        EXPECT_EQ(r.detail, c.detail);
        EXPECT_EQ(r.focusField, c.focus);
        EXPECT_EQ(s.count, 0);
    }
}

TEST(TableStructure, NamesAreUniqueAndTheRecordHoldsAtMost4000Characters) {
    TableStructure s{};
    char name[16];
    // Fifteen fields of 254 make 3810 characters. A sixteenth would bring 4064, so it is refused
    // with the 190 still free as the detail.
    for (int i = 0; i < 15; i++) {
        snprintf(name, sizeof name, "F%d", i);
        StructureLine line = Line(name, kFieldCharacter, 254);
        ASSERT_EQ(PutStructureLine(&s, &line, s.count, false).message, 0);
    }
    StructureLine sixteenth = Line("F15", kFieldCharacter, 254);
    const StructureRefusal full = PutStructureLine(&s, &sixteenth, s.count, false);
    EXPECT_EQ(full.message, kTextRecordTooLong);
    EXPECT_EQ(full.detail, 4000 - 15 * 254);
    EXPECT_EQ(s.count, 15);

    StructureLine again = Line("F3", kFieldNumeric, 5);
    // The detail is the index of the line that already has the name.
    const StructureRefusal taken = PutStructureLine(&s, &again, 0, false);
    EXPECT_EQ(taken.message, kTextFieldNameTaken);
    EXPECT_EQ(taken.detail, 3);
    // Changing a line in place may keep its name; its old length leaves the sum.
    StructureLine changed = Line("F3", kFieldCharacter, 254 + 190);
    EXPECT_EQ(PutStructureLine(&s, &changed, 3, true).message, kTextCharacterLengthWrong);
    // Replacing 254 by 190 brings the total to 3746.
    changed.length = 190;
    ASSERT_EQ(PutStructureLine(&s, &changed, 3, true).message, 0);
    EXPECT_EQ(s.total, 14 * 254 + 190);
    StructureLine other = Line("F4", kFieldCharacter, 10);
    // A replaced line may keep its own name but not take that of another, here the line at index
    // 4.
    EXPECT_EQ(PutStructureLine(&s, &other, 3, true).message, kTextFieldNameTaken);

    // The lines after it move up, and its 254 characters leave the total.
    DeleteStructureLine(&s, 0);
    EXPECT_EQ(s.count, 14);
    EXPECT_EQ(s.total, 13 * 254 + 190);
    EXPECT_STREQ(s.lines[0].name, "F1");
    // Returns the index where the line ends up; at either end it stays where it is.
    EXPECT_EQ(MoveStructureLine(&s, 0, -1), 0);
    EXPECT_EQ(MoveStructureLine(&s, 0, 1), 1);
    EXPECT_STREQ(s.lines[0].name, "F2");
    EXPECT_EQ(MoveStructureLine(&s, 13, 1), 13);
}

TEST(TableStructure, TheTableMadeOpensWithItsFields) {
    HostFolder dir;
    dir.write("new.dbf", "the old file stays until the new table is complete");
    TableStructure s{};
    const StructureLine lines[] = {Line("NAME", kFieldCharacter, 20), Line("PRICE", kFieldNumeric, 9, 2),
                                   Line("DAY", kFieldDate), Line("PAID", kFieldLogical), Line("NOTE", kFieldMemo)};
    // Passing the current count as the index appends the line.
    for (const StructureLine& line : lines) ASSERT_EQ(PutStructureLine(&s, &line, s.count, false).message, 0);
    ASSERT_EQ(CreateTableFromStructure(dir.text("new.dbf").c_str(), &s), 1);
    DataSource* source = OpenDataSource(dir.text("new.dbf").c_str(), kSourceDbase);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->fieldCount, 5);
    EXPECT_EQ(GetDataSourceRecordCount(source), 0);
    CloseDataSource(source);
    // Compares with an independent reader, but only where one is installed.
    if (HavePythonDbf()) {
        EXPECT_EQ(DbfStructureByPython(dir.host("new.dbf")), "name C(20);price N(9,2);day D;paid L;note M\n");
    }
    // A name the kit refuses leaves the file there as it was.
    TableStructure bad{};
    // The name passes the line check and is refused only when the table is created, so this
    // reaches the failure path of CreateTableFromStructure.
    StructureLine digit = Line("1ST", kFieldCharacter, 5);
    ASSERT_EQ(PutStructureLine(&bad, &digit, 0, false).message, 0);
    dir.write("kept.dbf", "old");
    EXPECT_EQ(CreateTableFromStructure(dir.text("kept.dbf").c_str(), &bad), 0);
    EXPECT_EQ(dir.read("kept.dbf"), "old");
}

}  // namespace
