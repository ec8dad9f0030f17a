/*
 * Writes small text files, opens them as delimited data sources and checks how lines become
 * records and fields. The line with the field names is itself record 1, so a test that wants data
 * selects the records and steps once. Open creates the file and the source, Text reads a field of
 * the current record, and Walk turns a whole selection into strings that can be compared. Further
 * tests cover refused files, shared reading, DOS text, the name of the selection file and the
 * memory layout of named values.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/numbers/regional_settings.h"
#include "datasources/data_source.h"
#include "datasources/text_table.h"
#include "tests/support/host_folder.h"
#include "wince/api/file.h"

namespace {

class DelimitedSources : public ::testing::Test {
protected:
    void SetUp() override {
        saved = *TheRegionalSettings();
        // The kSourceDelimited and kSourceDosDelimited files below are split at this character;
        // the fixture restores the shared settings afterwards.
        TheRegionalSettings()->listSeparator[0] = ';';
    }
    void TearDown() override { *TheRegionalSettings() = saved; }

    DataSource* Open(const std::string& name, const std::string& content, int16_t kind = kSourceDelimited) {
        dir.write(name, content);
        return OpenDataSource(dir.text(name).c_str(), kind);
    }
    static std::string Text(DataSource* source, DataField field, int32_t size = 200) {
        std::vector<char> buffer(size);
        GetFieldText(source, field, buffer.data(), size);
        return buffer.data();
    }
    // Every record of a whole walk, fields joined by '|', a missing field as '~'.
    static std::vector<std::string> Walk(DataSource* source, int16_t mode = kSelectAll) {
        std::vector<std::string> records;
        if (!SetRecordSelection(source, mode)) return records;
        do {
            std::string record;
            for (int32_t i = 0; i < source->fieldCount; ++i) {
                if (i) record += '|';
                // The length counts the terminator, so 0 cannot mean an empty text: it marks a
                // field that the line does not have.
                record += GetFieldTextLength(source, i) == 0 ? "~" : Text(source, i);
            }
            records.push_back(record);
        } while (NextRecord(source));
        return records;
    }

    RegionalSettings saved;
    HostFolder dir;
};

TEST_F(DelimitedSources, QuotedFieldsKeepSeparatorsAndLineEndsOfEveryFormGiveTheSameRecords) {
    // Inside quotes a doubled quote stands for one. An empty line is a record whose first field is
    // empty and whose second is missing, "|~", while a lone ';' gives two empty fields, "|".
    struct Case {
        const char* content;
        std::vector<std::string> records;
    } cases[] = {
        {"name;city\nSmith;\"Bonn; Rhein\"\nJones\n", {"name|city", "Smith|Bonn; Rhein", "Jones|~"}},
        {"name;city\r\nSmith;\"Bonn; Rhein\"\r\nJones\r\n", {"name|city", "Smith|Bonn; Rhein", "Jones|~"}},
        // A lone CR ends a line and the next line keeps its first character.
        {"name;city\rSmith;\"Bonn; Rhein\"\rJones\r", {"name|city", "Smith|Bonn; Rhein", "Jones|~"}},
        // A last line without a line end is a record too.
        {"name;city\nSmith;Bonn\nJones;Ulm", {"name|city", "Smith|Bonn", "Jones|Ulm"}},
        {"a;b\n\"say \"\"hi\"\"\";x\n\n;\n", {"a|b", "say \"hi\"|x", "|~", "|"}},
        // Control characters are dropped, tabs kept; fields beyond the count ignored.
        {"a;b\n\tx\x01y;z;extra\n", {"a|b", "\txy|z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        DataSource* source = Open("people.txt", c.content);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->kind, kSourceDelimited);
        EXPECT_EQ(source->fieldCount, 2);
        // The line with the names is included: two lines of data give a count of 3.
        EXPECT_EQ(GetDataSourceRecordCount(source), static_cast<int32_t>(c.records.size()));
        EXPECT_EQ(Walk(source), c.records);
        // The next pass writes people.txt anew, so the source on it is closed first.
        CloseDataSource(source);
    }
}

TEST_F(DelimitedSources, FilesThatAreNoDelimitedTextAreRefused) {
    const std::string noSeparator(5000, 'x');
    // Refused are an empty file, one without the separator, and one with a form feed even though
    // its separator is there.
    const char* cases[] = {
        "",
        "no separator anywhere\n",
        "form\ffeed;first\n",
    };
    for (const char* content : cases) {
        SCOPED_TRACE(content);
        EXPECT_EQ(Open("bad.txt", content), nullptr);
    }
    // Here the separator is byte 5001, too far into the file to be found.
    EXPECT_EQ(Open("long.txt", noSeparator + ";a\n"), nullptr);
    EXPECT_EQ(OpenDataSource(dir.text("missing.txt").c_str(), kSourceDelimited), nullptr);
    EXPECT_EQ(OpenDataSource(nullptr, kSourceDelimited), nullptr);
    // The separator within the first 4097 bytes still counts.
    DataSource* source = Open("edge.txt", std::string(4096, 'x') + ";a\n");
    ASSERT_NE(source, nullptr);
    CloseDataSource(source);
}

// A data source is only read: a file the user may not write opens all the
// same, and other readers may open it while it is open.
TEST_F(DelimitedSources, AReadOnlyFileOpensAndStaysOpenToOtherReaders) {
    dir.write("locked.txt", "a;b\n1;2\n");
    chmod(dir.host("locked.txt").c_str(), 0444);
    DataSource* source = OpenDataSource(dir.text("locked.txt").c_str(), kSourceDelimited);
    ASSERT_NE(source, nullptr);
    // Root writes whatever the permissions say: the stream's own access shows it.
    EXPECT_EQ(static_cast<TextTable*>(source->driver)->reader.stream->access, static_cast<DWORD>(GENERIC_READ));
    // Opened while the source still holds the file, so this works only if the source shares it for
    // reading.
    FileStream* reader = OpenStream(dir.text("locked.txt").c_str(), "rb");
    EXPECT_NE(reader, nullptr);
    if (reader) FileClose(reader);
    EXPECT_EQ(Walk(source), (std::vector<std::string>{"a|b", "1|2"}));
    CloseDataSource(source);
}

TEST_F(DelimitedSources, FieldsAreFoundByExactNameAndAnUnknownNameReadsNothing) {
    DataSource* source = Open("names.txt", "name;City\nSmith;Bonn\n");
    ASSERT_NE(source, nullptr);
    // The selection loads the line with the names; the step after it reaches Smith.
    ASSERT_TRUE(SetRecordSelection(source, kSelectAll));
    ASSERT_TRUE(NextRecord(source));
    EXPECT_EQ(Text(source, FieldNamed("City")), "Bonn");
    EXPECT_EQ(Text(source, FieldNamed("name")), "Smith");
    // Not null at the start, so the null checked in the loop must come from the call.
    NamedValue* value = reinterpret_cast<NamedValue*>(1);
    // Case counts here: "city" does not find "City", as it would in a dBASE source. An unknown
    // name gives the text length -1, which sets it apart from a field missing in its line, with 0.
    for (const char* unknown : {"city", "Street", ""}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(GetFieldValue(source, FieldNamed(unknown), &value, 100), -1);
        EXPECT_EQ(value, nullptr);
        EXPECT_EQ(GetFieldTextLength(source, FieldNamed(unknown)), -1);
        EXPECT_EQ(GetFieldWidth(source, FieldNamed(unknown)), 0);
    }
    EXPECT_EQ(GetFieldValue(source, 2, &value, 100), -1);
    EXPECT_EQ(GetFieldWidth(source, 1), 80);
    EXPECT_EQ(GetFieldValue(source, 0, &value, 4), 3);  // cut to size - 1
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind, kValueDelimited);
    EXPECT_STREQ(GetNamedValuePart(value, kValuePartShown), "Smi");
    MemFree(value);
    // Three bytes hold two characters and the terminator.
    EXPECT_EQ(Text(source, 1, 3), "Bo");
    CloseDataSource(source);
}

TEST_F(DelimitedSources, RangesMarkedRecordsAndRecordEnumerationWalkAsAsked) {
    DataSource* source = Open("five.txt", "n\tv\nA\t1\nB\t2\nC\t3\nD\t4\n", kSourceTabbed);
    ASSERT_NE(source, nullptr);
    // The file has five records with its names, so a range up to 6 is refused, as is one that runs
    // backwards. Neither attempt leaves a selection behind.
    EXPECT_EQ(SetRecordRange(source, 3, 2), 0);
    EXPECT_EQ(SetRecordRange(source, 1, 6), 0);
    EXPECT_EQ(source->mode, kSelectNone);
    ASSERT_EQ(SetRecordRange(source, 2, 4), 1);
    // Record 2 is the first line of data, so 2 to 4 gives A, B and C.
    EXPECT_EQ(Walk(source, kSelectRange), (std::vector<std::string>{"A|1", "B|2", "C|3"}));
    // Without a selection file, a delimited source walks every record for mode 2.
    EXPECT_EQ(Walk(source, kSelectMarked).size(), 5u);
    // Five records were walked, yet the count reads 0 after a marked selection.
    EXPECT_EQ(GetDataSourceRecordCount(source), 0);

    // Asking for another record's fields leaves the walk where it was.
    ASSERT_TRUE(SetRecordSelection(source, kSelectAll));
    ASSERT_TRUE(NextRecord(source));
    std::vector<std::string> seen;
    auto collect = [](int32_t, const char* text, NamedValue* value, void* context) -> int {
        auto* out = static_cast<std::vector<std::string>*>(context);
        out->push_back(text ? text : "(null)");
        // The value may be null: the two calls for record 0 below come without a text.
        if (value) {
            EXPECT_EQ(value->kind, kValueDelimited);
        }
        return 1;
    };
    EnumRecordFields(source, collect, 99, &seen);  // lowered to the last record
    // Record 0 gives one call for each field with a null text, where a dBASE source would give the
    // field names.
    EnumRecordFields(source, collect, 0, &seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"D", "4", "(null)", "(null)"}));
    // Returning 0 ends the enumeration, so just the first of the two fields is reported; a dBASE
    // source would go on.
    auto stopAtFirst = [](int32_t, const char*, NamedValue*, void* context) -> int {
        ++*static_cast<int*>(context);
        return 0;
    };
    int calls = 0;
    EnumRecordFields(source, stopAtFirst, 3, &calls);
    EXPECT_EQ(calls, 1);
    // The enumerations of records 5, 0 and 3 have not moved the source: it is still at record 2,
    // and the next step leads to B in record 3.
    EXPECT_EQ(Text(source, 0), "A");
    ASSERT_TRUE(NextRecord(source));
    EXPECT_EQ(Text(source, 0), "B");
    CloseDataSource(source);
}

TEST_F(DelimitedSources, DosTextIsConvertedNamesIncluded) {
    // The literal is split after \xE1 because a hex escape takes in all hex digits that follow,
    // and the 'e' would become part of it.
    DataSource* source = Open("dos.txt",
                              "Stra\xE1"
                              "e;Ort\nM\x81hle;K\x94ln\n",
                              kSourceDosDelimited);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->kind, kSourceDosDelimited);
    ASSERT_TRUE(SetRecordSelection(source, kSelectAll));
    ASSERT_TRUE(NextRecord(source));
    // The names are converted when the file is opened, so a field is looked up by its Windows
    // spelling, with 0xDF for the DOS character 0xE1.
    EXPECT_EQ(Text(source, FieldNamed("Stra\xDF"
                                      "e")),
              "M\xFChle");
    EXPECT_EQ(Text(source, 1), "K\xF6ln");
    CloseDataSource(source);
}

TEST_F(DelimitedSources, TheSelectionFileIsNamedAfterTheSourceWithoutItsExtension) {
    // An extension is replaced by .SEL and a name without one gets it added. Only a dot in the
    // last part of the path counts: the one in data.old stays.
    struct Case {
        const char* name;
        const char* selection;
    } cases[] = {
        {"PEOPLE", "PEOPLE.SEL"},
        {"people.dbf", "people.SEL"},
        {"data.old/people", "data.old\\people.SEL"},
    };
    // The folder has to exist before Open writes a file into it.
    mkdir(dir.host("data.old").c_str(), 0700);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSource* source = Open(c.name, "a;b\n");
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(std::string(source->selectionPath), dir.text(c.selection));
        EXPECT_EQ(std::string(source->path), dir.text(c.name));
        CloseDataSource(source);
    }
}

TEST_F(DelimitedSources, NamedValuesHoldTextAndValueAreas) {
    const double number = 12.5;
    // The text takes 5 characters and a terminator, so the value starts at offset 6; 100 is a
    // limit, not a size to fill. The value area is the 8 bytes of the double and one more, 9.
    NamedValue* value = NewNamedValue("12,50", 100, &number, sizeof number, kValueNumber);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->valueOffset, 6u);
    EXPECT_EQ(value->valueSize, 9u);
    EXPECT_EQ(value->totalSize, sizeof(NamedValue) + 6 + 9);
    EXPECT_STREQ(GetNamedValuePart(value, kValuePartShown), "12,50");
    double back = 0;
    // The value directly follows the text and need not be aligned for a double, so it is copied
    // out.
    memcpy(&back, GetNamedValuePart(value, kValuePartValue), sizeof back);
    EXPECT_EQ(back, 12.5);
    EXPECT_EQ(GetNamedValuePart(value, 7), nullptr);
    MemFree(value);

    // A date shows its value area; a text cut to its area keeps a terminator.
    value = NewNamedValue("6/5/2002", 4, "05.06.2002", 10, kValueDate);
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(GetNamedValuePart(value, kValuePartText), "6/5");
    EXPECT_STREQ(GetNamedValuePart(value, kValuePartShown), "05.06.2002");
    MemFree(value);
    // Null for both text and value still gives a value, and its two parts read as empty strings
    // instead of null pointers.
    value = NewNamedValue(nullptr, -1, nullptr, 0, kValueText);
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(GetNamedValuePart(value, kValuePartText), "");
    EXPECT_STREQ(GetNamedValuePart(value, kValuePartValue), "");
    MemFree(value);
}

}  // namespace
