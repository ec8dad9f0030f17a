/*
 * Opens dBASE tables copied from fixtures and checks them at two levels: as data sources, with
 * selections, field values and enumeration, and through the table functions beneath, with their
 * result codes. Open copies a table and its companion files into the test's own folder, so tests
 * can change or replace them freely. A selection loads its first record and NextRecord steps on
 * from there; the field functions read whichever record is loaded. The last test creates tables
 * and checks what happens to an old file of the same name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/numbers/regional_settings.h"
#include "datasources/data_source.h"
#include "datasources/dbase_create.h"
#include "datasources/dbase_table.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"

namespace {

// The fixtures were written with python3-dbf (tests/data/datasources/make_tables.py).
class DbaseSources : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenProgramResources());
        saved = *TheRegionalSettings();
        // Day, month and year with dots, a decimal comma and dots between thousands: the expected
        // texts below are written for exactly these settings.
        TheRegionalSettings()->dateFlags =
            kDateOrderDayFirst | kDateShortDayTwoDigits | kDateShortMonthTwoDigits | kDateShortYearFourDigits;
        TheRegionalSettings()->dateSeparator[0] = '.';
        TheRegionalSettings()->decimalSeparator[0] = ',';
        TheRegionalSettings()->thousandsSeparator[0] = '.';
    }
    void TearDown() override { *TheRegionalSettings() = saved; }

    // A copy of fixture files in the test's folder, opened as a data source.
    DataSource* Open(const std::string& table, int16_t kind = kSourceDbase, bool withSelection = false) {
        for (std::string extension : {".dbf", ".dbt", ".SEL"}) {
            // The selection file is copied on request alone, because its presence decides whether
            // a marked walk can start.
            if (extension == ".SEL" && !withSelection) continue;
            std::string bytes = HostFolder::ReadHost(Fixture(table + extension));
            // An empty result is taken to mean that the fixture does not exist, as with a table
            // that has no memo file.
            if (!bytes.empty()) dir.write(table + extension, bytes);
        }
        return OpenDataSource(dir.text(table + ".dbf").c_str(), kind);
    }
    static std::string Fixture(const std::string& name) {
        return std::string(QWK_SOURCE_DIR) + "/tests/data/datasources/" + name;
    }
    static std::string Text(DataSource* source, DataField field, int32_t size = 2000) {
        std::vector<char> buffer(size);
        GetFieldText(source, field, buffer.data(), size);
        return buffer.data();
    }
    static std::vector<int32_t> Walk(DataSource* source, int16_t mode) {
        std::vector<int32_t> records;
        // A successful selection has already loaded the first record, hence the loop that reads
        // before it steps. A refused one gives an empty list.
        if (!SetRecordSelection(source, mode)) return records;
        do records.push_back(source->currentRecord);
        while (NextRecord(source));
        return records;
    }

    RegionalSettings saved;
    HostFolder dir;
};

TEST_F(DbaseSources, FieldValuesShowInTheRegionalFormAndCalculateInAFixedOne) {
    DataSource* source = Open("people", kSourceDelimited);  // a dBASE file opens as dBASE whatever is asked
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->kind, kSourceDbase);
    EXPECT_EQ(source->fieldCount, 7);
    EXPECT_EQ(GetDataSourceRecordCount(source), 4);  // the deleted record counted
    ASSERT_TRUE(SetRecordSelection(source, kSelectAll));

    struct Case {
        const char* field;
        const char* text;
        const char* shown;
        uint32_t kind;
        int32_t width;
    } first[] = {
        {"name", "Smith", "Smith", kValueText, 11},
        {"AMOUNT", "1.234,50", "1.234,50", kValueNumber, 35},
        {"Rate", "0,125", "0,125", kValueNumber, 35},
        {"BORN", "06.06.2002", "06.06.2002", kValueDate, 20},
        {"MEMBER", "True", "True", kValueLogical, 20},
        {"NOTE", "First line\nsecond line", "First line\nsecond line", kValueText, 1000},
    };
    // Field names are found whatever their case. GetFieldValue returns the length without the
    // terminator and GetFieldTextLength counts it, so "Smith" gives 5 and 6. The value handed out
    // belongs to the caller, who frees it with MemFree.
    for (const Case& c : first) {
        SCOPED_TRACE(c.field);
        NamedValue* value = nullptr;
        int32_t length = GetFieldValue(source, FieldNamed(c.field), &value, 2000);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(length, static_cast<int32_t>(strlen(c.text)));
        EXPECT_STREQ(GetNamedValuePart(value, kValuePartText), c.text);
        EXPECT_STREQ(GetNamedValuePart(value, kValuePartShown), c.shown);
        EXPECT_EQ(value->kind, c.kind);
        EXPECT_EQ(GetFieldTextLength(source, FieldNamed(c.field)), length + 1);
        EXPECT_EQ(GetFieldWidth(source, FieldNamed(c.field)), c.width);
        MemFree(value);
    }
    NamedValue* amount = nullptr;
    GetFieldValue(source, FieldNamed("amount"), &amount, 100);
    ASSERT_NE(amount, nullptr);
    double number = 0;
    // The value part of a number is a raw double, untouched by the regional separators. Copying
    // its bytes needs no particular alignment.
    memcpy(&number, GetNamedValuePart(amount, kValuePartValue), sizeof number);
    EXPECT_EQ(number, 1234.5);
    MemFree(amount);
    EXPECT_EQ(Text(source, FieldNamed("born")), "06.06.2002");
    NamedValue* born = nullptr;
    GetFieldValue(source, FieldNamed("born"), &born, 100);
    // A date, unlike a number, keeps text in its value part.
    EXPECT_STREQ(GetNamedValuePart(born, kValuePartValue), "06.06.2002");
    MemFree(born);

    // Record 2: a blank date, an unset logical, an empty memo, a negative number, 1252 text.
    ASSERT_TRUE(NextRecord(source));
    EXPECT_EQ(Text(source, FieldNamed("city")), "K\xF6ln");
    EXPECT_EQ(Text(source, FieldNamed("amount")), "-12,25");
    EXPECT_EQ(Text(source, FieldNamed("member")), "No");
    NamedValue* value = nullptr;
    // A blank date still yields a value: its text is a single blank, so the length is 1, or 2 with
    // the terminator, while the part meant for showing is empty.
    EXPECT_EQ(GetFieldValue(source, FieldNamed("born"), &value, 100), 1);
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(GetNamedValuePart(value, kValuePartText), " ");
    EXPECT_STREQ(GetNamedValuePart(value, kValuePartShown), "");
    MemFree(value);
    EXPECT_EQ(GetFieldTextLength(source, FieldNamed("born")), 2);
    // An empty memo yields no value at all: length 0, a null pointer, and -1 instead of a text
    // length.
    EXPECT_EQ(GetFieldValue(source, FieldNamed("note"), &value, 100), 0);
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(GetFieldTextLength(source, FieldNamed("note")), -1);

    // Modes 1 and 3 deliver the deleted record 3.
    ASSERT_TRUE(NextRecord(source));
    EXPECT_EQ(Text(source, 0), "Old");
    ASSERT_TRUE(NextRecord(source));
    EXPECT_EQ(Text(source, FieldNamed("member")), "Yes");  // J
    EXPECT_EQ(GetFieldTextLength(source, FieldNamed("member")), 4);
    EXPECT_EQ(Text(source, FieldNamed("note")), std::string(700, 'x'));
    // Five bytes hold four characters and the terminator.
    EXPECT_EQ(Text(source, FieldNamed("note"), 5), "xxxx");
    EXPECT_FALSE(NextRecord(source));
    EXPECT_EQ(Text(source, 0), "Brown");  // the last record stays loaded

    // Starts out as a non-null pointer, so a null afterwards must have been written by the call.
    // Index 7 is one past the last of the seven fields.
    NamedValue* none = reinterpret_cast<NamedValue*>(1);
    EXPECT_EQ(GetFieldValue(source, FieldNamed("street"), &none, 100), -1);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(GetFieldValue(source, 7, &none, 100), -1);
    EXPECT_EQ(GetFieldWidth(source, 7), 0);
    CloseDataSource(source);
}

TEST_F(DbaseSources, DosTablesAreConverted) {
    DataSource* source = Open("dos", kSourceDosDelimited);
    ASSERT_NE(source, nullptr);
    // The file's content decides that it is a table, and the kind asked for decides that its text
    // is DOS text.
    EXPECT_EQ(source->kind, kSourceDosDbase);
    ASSERT_TRUE(SetRecordSelection(source, kSelectAll));
    ASSERT_TRUE(NextRecord(source));
    // 0xFC is the u umlaut in Windows code page 1252.
    EXPECT_EQ(Text(source, FieldNamed("CITY")), "M\xFCnchen");
    CloseDataSource(source);
}

TEST_F(DbaseSources, SelectionFilesRangesAndEnumerationWalkTheRecordsAsked) {
    DataSource* source = Open("numbers");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(SetRecordSelection(source, kSelectMarked), 0);  // no selection file
    EXPECT_EQ(Walk(source, kSelectAll).size(), 100u);
    CloseDataSource(source);

    source = Open("numbers", kSourceDbase, true);
    ASSERT_NE(source, nullptr);
    // 2 and 5 marked, 10 marked but deleted, 61 on beyond the file's end.
    std::vector<int32_t> expected{2, 5};
    // Records 61 to 100 have no entry in the selection file and count as marked, which makes 42
    // records with 2 and 5.
    for (int32_t n = 61; n <= 100; ++n) expected.push_back(n);
    EXPECT_EQ(Walk(source, kSelectMarked), expected);
    // After a marked walk the count reads 0 although 42 records were delivered, so it cannot serve
    // as a total there.
    EXPECT_EQ(GetDataSourceRecordCount(source), 0);

    // A range is refused if it starts after its end or ends beyond the last record, 100. The
    // accepted one, 9 to 11, also delivers record 10, which is deleted.
    EXPECT_EQ(SetRecordRange(source, 3, 2), 0);
    EXPECT_EQ(SetRecordRange(source, 1, 101), 0);
    ASSERT_EQ(SetRecordRange(source, 9, 11), 1);
    EXPECT_EQ(Walk(source, kSelectRange), (std::vector<int32_t>{9, 10, 11}));
    EXPECT_EQ(Text(source, FieldNamed("word")), "w11");

    std::vector<std::string> seen;
    // Without captures the lambda converts to a plain function pointer; the list reaches it
    // through the context argument.
    auto collect = [](int32_t, const char* text, NamedValue*, void* context) -> int {
        static_cast<std::vector<std::string>*>(context)->push_back(text);
        return 0;  // a dBASE source reports every field all the same
    };
    // Record 0 stands for the field names, 42 for that record's texts. Enumerating makes 42 the
    // current record of the source, so the NextRecord below arrives at 43.
    EnumRecordFields(source, collect, 0, &seen);
    EnumRecordFields(source, collect, 42, &seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"N", "WORD", "42", "w42"}));
    ASSERT_TRUE(NextRecord(source));  // steps on from the record enumerated
    EXPECT_EQ(Text(source, 1), "w43");
    CloseDataSource(source);
}

TEST_F(DbaseSources, TheTableLayerReportsItsResults) {
    for (std::string extension : {".dbf", ".dbt"})
        dir.write("people" + extension, HostFolder::ReadHost(Fixture("people" + extension)));
    // A table that says it has a production index opens without the index file.
    std::string bytes = dir.read("people.dbf");
    // Byte 28 of the header is the production index flag. Setting it in a copy gives a table that
    // announces an index which is not there.
    bytes[28] = 1;
    dir.write("indexed.dbf", bytes);
    DbaseTable* table = OpenDbaseTable(dir.text("indexed.dbf").c_str(), 1);
    ASSERT_NE(table, nullptr);
    // The table is open although the result is not kDbaseSuccess, so a null pointer is the sign of
    // failure, not the result code. The first record is loaded already.
    EXPECT_EQ(GetDbaseResult(), kDbaseNoIndex);
    EXPECT_STREQ(table->values[0], "Smith");
    EXPECT_EQ(GoDbaseRecord(table, 4), kDbaseSuccess);
    // Record 4 is the last one. Stepping past it reports the end and leaves the number and the
    // values of record 4 in place.
    EXPECT_EQ(SkipDbaseRecord(table), kDbaseEndOfTable);
    EXPECT_EQ(GetDbaseRecordNumber(table), 4);
    EXPECT_STREQ(table->values[0], "Brown");
    EXPECT_STREQ(table->values[1], "");  // all blanks
    EXPECT_EQ(GoDbaseRecord(table, 9), kDbaseNoRecord);
    EXPECT_EQ(GetDbaseFieldType(table, 7), -1);
    EXPECT_EQ(FindDbaseField(table, "member"), 5);
    EXPECT_EQ(CloseDbaseTable(table), kDbaseSuccess);

    dir.write("junk.dbf", "not a table at all, but long enough to have a header of 32 bytes");
    // The text is longer than a 32 byte header, so it is refused for its content and not for its
    // length. The null pointer says that opening failed, GetDbaseResult says why.
    EXPECT_EQ(OpenDbaseTable(dir.text("junk.dbf").c_str(), 1), nullptr);
    EXPECT_EQ(GetDbaseResult(), kDbaseCannotOpen);
}

// The structure dialog's tables: made beside an old file of the same name,
// which is replaced only once the new table is complete.
TEST_F(DbaseSources, NewTablesReplaceAnOldFileOnlyWhenTheyAreComplete) {
    dir.write("old.dbf", HostFolder::ReadHost(Fixture("people.dbf")));
    dir.write("old.dbt", HostFolder::ReadHost(Fixture("people.dbt")));
    const std::string oldTable = dir.read("old.dbf");
    // The second name begins with a digit, which refuses the whole table even though the first
    // field is valid.
    XbaseFieldInfo bad[] = {{"NAME", 'C', 20, 0}, {"2ND", 'C', 5, 0}};
    EXPECT_EQ(CreateDbaseTableFile(dir.text("old.dbf").c_str(), bad, 2), 0);
    EXPECT_EQ(dir.read("old.dbf"), oldTable);
    // Counts the entries in the folder: old.dbf and old.dbt. A file left over from the failed
    // attempt would make it 3.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // nothing left behind

    XbaseFieldInfo fields[] = {{"NAME", 'C', 20, 0}, {"PRICE", 'N', 9, 2}, {"NOTE", 'M', 10, 0}};
    ASSERT_EQ(CreateDbaseTableFile(dir.text("old.dbf").c_str(), fields, 3), 1);
    DataSource* source = OpenDataSource(dir.text("old.dbf").c_str(), kSourceDbase);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->fieldCount, 3);
    EXPECT_EQ(source->recordCount, 0);
    EXPECT_EQ(GetFieldWidth(source, FieldNamed("price")), 35);
    // A table without records has no first one to load, so the selection fails.
    EXPECT_EQ(SetRecordSelection(source, kSelectAll), 0);
    CloseDataSource(source);
    // The fixture's memo file holds a text of 700 characters and is larger than this; 512 bytes
    // show that it was replaced as well, by one without memos.
    EXPECT_EQ(dir.read("old.dbt").size(), 512u);
}

}  // namespace
