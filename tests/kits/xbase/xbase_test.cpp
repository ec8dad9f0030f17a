/*
 * Drives the xbase kit over tables held in memory: opening and walking them, refusing damaged
 * ones, converting dates and creating new tables. A MemoryFile sits behind the kit's read and
 * write callbacks, so a test can patch or shorten a fixture's bytes before opening them. The usual
 * path is to fill a MemoryFile, wrap it with IoOf, open, move and close. An XbaseIo only points at
 * its MemoryFile, which must outlive the open table. Field and Memo read the current record, so
 * the order of moves decides what they return.
 */
#include "kits/xbase/xbase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The kit reads and writes through what its caller hands it: here, bytes in memory.
struct MemoryFile {
    std::string bytes;
};

int32_t ReadMemory(void* file, uint32_t offset, void* buffer, uint32_t size) {
    auto* f = static_cast<MemoryFile*>(file);
    // Tested first because the subtraction below would wrap for an offset past the end. A read
    // across the end is cut short: 10 bytes, offset 8 and size 4 give 2.
    if (offset >= f->bytes.size()) return 0;
    uint32_t n = static_cast<uint32_t>(std::min<size_t>(size, f->bytes.size() - offset));
    memcpy(buffer, f->bytes.data() + offset, n);
    return static_cast<int32_t>(n);
}

int32_t WriteMemory(void* file, uint32_t offset, const void* buffer, uint32_t size) {
    auto* f = static_cast<MemoryFile*>(file);
    // Grows the file but never shrinks it; a gap before the offset is filled with zero bytes.
    if (f->bytes.size() < offset + size) f->bytes.resize(offset + size);
    memcpy(f->bytes.data() + offset, buffer, size);
    return static_cast<int32_t>(size);
}

XbaseIo IoOf(MemoryFile* file) { return XbaseIo{file, ReadMemory, WriteMemory}; }

// Returns an empty string when the fixture cannot be opened, so a missing file only shows in the
// caller's own checks.
std::string Fixture(const std::string& name) {
    std::string path = std::string(QWK_SOURCE_DIR) + "/tests/data/datasources/" + name;
    std::string bytes;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char block[4096];
        for (size_t n; (n = fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, n);
        fclose(f);
    }
    return bytes;
}

// The length comes from the field's description, so padding blanks are part of the result. The
// table must stand on a record: past the end XbaseFieldBytes gives null, from which no string can
// be built.
std::string Field(const XbaseTable* table, int32_t field) {
    return std::string(XbaseFieldBytes(table, field), XbaseField(table, field)->length);
}

std::string Memo(XbaseTable* table, int32_t field) {
    uint32_t length = 0;
    const char* text = XbaseMemo(table, field, &length);
    // Null becomes "(none)", which keeps a missing memo distinct from one of length zero.
    return text ? std::string(text, length) : "(none)";
}

// The structure python3-dbf, a second implementation, reads from a table;
// the test asks it only where python3-dbf is installed.
std::string StructureByPython(const MemoryFile& dbf, const MemoryFile& dbt) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/qwk-xbase-XXXXXX";
    if (!mkdtemp(folder)) return "";
    std::string base = std::string(folder) + "/new";
    for (auto [name, file] : {std::pair{base + ".dbf", &dbf}, std::pair{base + ".dbt", &dbt}}) {
        FILE* f = fopen(name.c_str(), "wb");
        fwrite(file->bytes.data(), 1, file->bytes.size(), f);
        fclose(f);
    }
    // Error output is merged into the result, so a Python failure shows up in the caller's
    // comparison; warnings are silenced because they would spoil it.
    std::string command = "/usr/bin/python3 -W ignore -c \"import dbf; t = dbf.Table('" + base +
                          ".dbf'); t.open(); print(';'.join(t.structure()))\" 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char line[512];
        while (fgets(line, sizeof line, p)) out += line;
        pclose(p);
    }
    std::string cleanup = "rm -rf " + std::string(folder);
    if (system(cleanup.c_str()) != 0) out += "(not removed)";
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST(XbaseTables, ATableWrittenByAnotherProgramReadsFieldByField) {
    MemoryFile dbf{Fixture("people.dbf")}, dbt{Fixture("people.dbt")};
    XbaseIo dbfIo = IoOf(&dbf), dbtIo = IoOf(&dbt);
    XbaseTable* table = nullptr;
    ASSERT_EQ(XbaseOpen(&table, &dbfIo, &dbtIo), kXbaseSuccess);
    EXPECT_EQ(XbaseRecordCount(table), 4);
    ASSERT_EQ(XbaseFieldCount(table), 7);
    struct Expected {
        const char* name;
        char type;
        int length, decimals;
    } fields[] = {{"NAME", 'C', 10, 0}, {"CITY", 'C', 12, 0},  {"AMOUNT", 'N', 10, 2}, {"RATE", 'F', 8, 3},
                  {"BORN", 'D', 8, 0},  {"MEMBER", 'L', 1, 0}, {"NOTE", 'M', 10, 0}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(XbaseField(table, i)->name, fields[i].name);
        EXPECT_EQ(XbaseField(table, i)->type, fields[i].type);
        EXPECT_EQ(XbaseField(table, i)->length, fields[i].length);
        EXPECT_EQ(XbaseField(table, i)->decimals, fields[i].decimals);
    }
    // Indexes start at 0, so 7 is the first one beyond the seven fields.
    EXPECT_EQ(XbaseField(table, 7), nullptr);

    EXPECT_EQ(XbaseRecordNumber(table), 1);  // an opened table stands on its first record
    EXPECT_EQ(Field(table, 0), "Smith     ");
    EXPECT_EQ(XbaseFieldDouble(table, 2), 1234.5);
    EXPECT_EQ(XbaseFieldDouble(table, 3), 0.125);
    // Compared through the kit's own conversion; the date test pins the number itself, 2452432.
    EXPECT_EQ(XbaseFieldDay(table, 4), XbaseDateToDay("20020606"));
    EXPECT_EQ(XbaseFieldLogical(table, 5), 'T');
    EXPECT_EQ(Memo(table, 6), "First line\r\nsecond line");
    EXPECT_EQ(Memo(table, 0), "(none)");  // no memo field
    EXPECT_EQ(XbaseDeleted(table), 0);

    ASSERT_EQ(XbaseSkip(table), kXbaseSuccess);
    // The byte F6 arrives unconverted: four characters and eight blanks fill the width of 12.
    EXPECT_EQ(Field(table, 1), "K\xF6ln        ");
    EXPECT_EQ(XbaseFieldDouble(table, 2), -12.25);
    EXPECT_EQ(XbaseFieldDouble(table, 3), 0);  // blank
    EXPECT_EQ(XbaseFieldDay(table, 4), 0);
    EXPECT_EQ(XbaseFieldLogical(table, 5), '?');
    EXPECT_EQ(Memo(table, 6), "(none)");  // an empty memo

    ASSERT_EQ(XbaseSkip(table), kXbaseSuccess);
    // Skipping does not pass over deleted records; they are only flagged, and their memos stay
    // readable.
    EXPECT_EQ(XbaseDeleted(table), 1);
    EXPECT_EQ(Memo(table, 6), "deleted");

    ASSERT_EQ(XbaseGo(table, 4), kXbaseSuccess);
    EXPECT_EQ(Memo(table, 6), std::string(700, 'x'));  // over two blocks
    EXPECT_EQ(XbaseFieldLogical(table, 5), 'J');
    // Record 4 is the last. Stepping off it leaves no current record, hence number 0 and null
    // field bytes, until XbaseTop or a valid XbaseGo.
    EXPECT_EQ(XbaseSkip(table), kXbaseEndOfTable);
    EXPECT_EQ(XbaseRecordNumber(table), 0);
    EXPECT_EQ(XbaseFieldBytes(table, 0), nullptr);
    EXPECT_EQ(XbaseGo(table, 5), kXbaseNoRecord);
    EXPECT_EQ(XbaseGo(table, 0), kXbaseNoRecord);
    ASSERT_EQ(XbaseTop(table), kXbaseSuccess);
    EXPECT_EQ(Field(table, 0), "Smith     ");
    XbaseClose(table);

    // Without its memo file the table still reads; memos are empty.
    ASSERT_EQ(XbaseOpen(&table, &dbfIo, nullptr), kXbaseSuccess);
    EXPECT_EQ(Memo(table, 6), "(none)");
    EXPECT_EQ(Field(table, 0), "Smith     ");
    XbaseClose(table);
}

TEST(XbaseTables, DamagedTablesAreRefusedOrFailWhereTheyEnd) {
    std::string good = Fixture("numbers.dbf");
    ASSERT_GT(good.size(), 100u);
    // Overwrites as many bytes as it is given, so the length and all other offsets stay as they
    // were.
    auto patched = [&](size_t at, std::string bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // Bytes 8 and 9 hold the header size and 10 and 11 the record size, low byte first. Such
    // patches contain a zero byte, so their strings are built with an explicit length.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 32)},
        {"not dBASE", patched(0, "\x30")},
        {"header size too small", patched(8, std::string("\x20\x00", 2))},
        {"no fields before the end mark", patched(32, "\x0D")},
        {"fields longer than a record", patched(10, std::string("\x03\x00", 2))},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFile file{c.bytes};
        XbaseIo io = IoOf(&file);
        // Starts as a non-null value to prove that a failed open sets the pointer to null.
        XbaseTable* table = reinterpret_cast<XbaseTable*>(1);
        EXPECT_NE(XbaseOpen(&table, &io, nullptr), kXbaseSuccess);
        EXPECT_EQ(table, nullptr);
    }
    // A table cut short claims records it does not hold: they cannot be reached.
    MemoryFile cut{good.substr(0, good.size() - 50)};
    XbaseIo io = IoOf(&cut);
    XbaseTable* table = nullptr;
    ASSERT_EQ(XbaseOpen(&table, &io, nullptr), kXbaseSuccess);
    EXPECT_EQ(XbaseGo(table, 96), kXbaseSuccess);
    // Number 100 is within the count the header claims, so the answer is a failed read and not
    // kXbaseNoRecord.
    EXPECT_EQ(XbaseGo(table, 100), kXbaseFailed);
    XbaseClose(table);
}

TEST(XbaseTables, DbaseFourMemosCarryTheirLength) {
    std::string dbf = Fixture("people.dbf");
    dbf[0] = static_cast<char>(0x8B);
    // Memo block 1 of 64 bytes (the header gives the size) holds "Hi\x1Athere".
    std::string dbt(64, '\0');
    // The low byte of the block size; block 1 then starts at byte 64, just where the zero-filled
    // header ends.
    dbt[20] = 64;
    // The length 0x10 counts these eight leading bytes too: 16 - 8 = 8 bytes of text. The 1A
    // within the text, which would end a dBASE III memo, must come through.
    dbt += std::string("\xFF\xFF\x08\x00\x10\x00\x00\x00", 8) +
           "Hi\x1A"
           "there";
    // Record 1's memo number becomes block 1.
    size_t memo = (32 * 8 + 1) + 1 + (10 + 12 + 10 + 8 + 8 + 1);  // header, mark, fields before it
    // The offset is 257 + 1 + 49 = 307. The number is right-aligned text as wide as the field, so
    // nothing behind it moves.
    dbf.replace(memo, 10, "         1");
    MemoryFile dbfFile{dbf}, dbtFile{dbt};
    XbaseIo dbfIo = IoOf(&dbfFile), dbtIo = IoOf(&dbtFile);
    XbaseTable* table = nullptr;
    ASSERT_EQ(XbaseOpen(&table, &dbfIo, &dbtIo), kXbaseSuccess);
    EXPECT_EQ(Memo(table, 6), "Hi\x1Athere");
    XbaseClose(table);
}

TEST(XbaseDates, DateTextsAndDayNumbersConvertBothWays) {
    // Day numbers are consecutive across the leap day: 2451544 for 31 December 1999 plus 31 and 29
    // days is 2451604. A blank date is day 0 in both directions.
    struct Case {
        const char* text;
        int32_t day;
    } cases[] = {
        {"00010101", 1721426}, {"20020606", 2452432}, {"20000229", 2451604}, {"19991231", 2451544}, {"        ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XbaseDateToDay(c.text), c.day);
        char back[9];
        XbaseDayToDate(c.day, back);
        EXPECT_STREQ(back, c.text);
    }
    // The answer is -1 because 0 already means a blank date. 1900 was no leap year, so its 29
    // February is refused while that of 2000 above is accepted.
    for (const char* bad : {"2002A606", "20020230", "19000229", "20021301", "2002 606", "00000101"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(XbaseDateToDay(bad), -1);
    }
    char text[9];
    // Days that eight digits cannot express come back as blanks, like day 0.
    XbaseDayToDate(-5, text);
    EXPECT_STREQ(text, "        ");
    XbaseDayToDate(0x7FFFFFFF, text);  // beyond the year 9999
    EXPECT_STREQ(text, "        ");
}

TEST(XbaseCreate, NewTablesHaveTheirFieldsAndNoRecords) {
    XbaseFieldInfo fields[] = {
        {"NAME", 'C', 20, 0}, {"PRICE", 'N', 9, 2}, {"DAY", 'D', 8, 0}, {"PAID", 'L', 1, 0}, {"TEXT", 'M', 10, 0}};
    MemoryFile dbf, dbt;
    XbaseIo dbfIo = IoOf(&dbf), dbtIo = IoOf(&dbt);
    ASSERT_EQ(XbaseCreate(&dbfIo, &dbtIo, fields, 5, 2026, 12, 16), kXbaseSuccess);
    EXPECT_EQ(dbt.bytes.size(), 512u);
    XbaseTable* table = nullptr;
    ASSERT_EQ(XbaseOpen(&table, &dbfIo, &dbtIo), kXbaseSuccess);
    EXPECT_EQ(XbaseRecordCount(table), 0);
    // With no records there is no first one to stand on, so the number is 0 and not 1.
    EXPECT_EQ(XbaseRecordNumber(table), 0);
    EXPECT_EQ(XbaseTop(table), kXbaseEndOfTable);
    ASSERT_EQ(XbaseFieldCount(table), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(XbaseField(table, i)->name, fields[i].name);
        EXPECT_EQ(XbaseField(table, i)->type, fields[i].type);
        EXPECT_EQ(XbaseField(table, i)->length, fields[i].length);
        EXPECT_EQ(XbaseField(table, i)->decimals, fields[i].decimals);
    }
    XbaseClose(table);
    if (system("/usr/bin/python3 -c 'import dbf' >/dev/null 2>&1") == 0) {
        EXPECT_EQ(StructureByPython(dbf, dbt), "name C(20);price N(9,2);day D;paid L;text M");
    }

    // In order: a leading digit, an empty name, a blank in the name, a date not 8 wide, a number
    // 21 wide, decimals that leave no digit before the point (5 - 4 - 1 = 0), and an unknown type.
    XbaseFieldInfo bad[] = {{"1ST", 'C', 5, 0}, {"", 'C', 5, 0},  {"A B", 'C', 5, 0}, {"DAY", 'D', 6, 0},
                            {"N", 'N', 21, 0},  {"N", 'N', 5, 4}, {"X", 'Q', 1, 0}};
    for (const XbaseFieldInfo& field : bad) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(XbaseValidField(&field), 0);
        // None of these is a memo field, so the absent memo file cannot be the reason for the
        // refusal.
        EXPECT_EQ(XbaseCreate(&dbfIo, nullptr, &field, 1, 2026, 1, 1), kXbaseFailed);
    }
    // Memo fields need their memo file.
    EXPECT_EQ(XbaseCreate(&dbfIo, nullptr, fields, 5, 2026, 1, 1), kXbaseFailed);
}

}  // namespace
