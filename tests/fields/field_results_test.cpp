/*
 * Lays out paragraphs made of hand-built field codes and compares the results the layout shows for
 * them. Small builders assemble the bytes of a field, the test sets the document or settings
 * values the field draws on, and a layout then fills in the text that Shown collects. Results are
 * renewed by a layout, so a changed source is seen after the next one. Formulas differ: they are
 * evaluated in a layout that runs between the begin and end of a recalculation, and otherwise keep
 * their last result.
 */
#include "fields/field_results.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "base/files/little_endian.h"
#include "base/resources/resource_file.h"
#include "document/model/document.h"
#include "document/model/document_summary.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "fields/calculation/recalculation.h"
#include "fields/calculation/references/calc_variables.h"
#include "fields/kinds/field_insertion.h"
#include "resources/resource_ids.h"
#include "shell/user_data.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/time_zone.h"

namespace {

// A field is framed alike at both ends: code byte, size and kind in front, then 0xFF, the size
// again and the code byte behind. The size has its low byte first and counts the data alone, so
// 258 data bytes give the size bytes 02 01 and a field of 266 bytes.
std::string Code(uint8_t kind, const std::string& data) {
    const auto size = static_cast<uint16_t>(data.size());
    std::string code;
    code += static_cast<char>(kCodeField);
    code += static_cast<char>(size & 0xFF);
    code += static_cast<char>(size >> 8);
    code += static_cast<char>(kind);
    code += data;
    code += static_cast<char>(0xFF);
    code += static_cast<char>(size & 0xFF);
    code += static_cast<char>(size >> 8);
    code += static_cast<char>(kCodeField);
    return code;
}

// A text field (user data, summary item): u16 parameter, 256 result bytes.
std::string TextField(uint8_t kind, uint16_t parameter) {
    std::string data(258, '\0');
    data[0] = static_cast<char>(parameter & 0xFF);
    data[1] = static_cast<char>(parameter >> 8);
    return Code(kind, data);
}

// A date field as the date dialog inserts it: result offset and capacity,
// time stamp, date type and picture, then the result area.
std::string DateField(uint8_t type, uint32_t stamp, const std::string& picture) {
    std::string data(picture.size() + 71, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(data.data());
    // The picture starts at byte 10 and needs a zero behind it, so the result area begins at its
    // length plus 11. For "yyyy" that is byte 15 of 75, which leaves 60 bytes for a capacity of
    // 40.
    PutU16LE(bytes, static_cast<uint16_t>(picture.size() + 11));
    PutU16LE(bytes + 2, 40);
    PutU32LE(bytes + 4, stamp);
    data[9] = static_cast<char>(type);
    std::memcpy(data.data() + 10, picture.data(), picture.size());
    return Code(2, data);
}

// The text of the records that show field results.
std::string Shown(const Paragraph* p) { return ShownFieldResults(p); }

// 5 January 2003 12:30:00 and 6 February 2004 08:15:00 UTC.
constexpr uint32_t kJanuary2003 = 1041769800;
constexpr uint32_t kFebruary2004 = 1076055300;

// Each test has a document of its own and runs in UTC, so the hours of the time stamps appear
// unchanged unless a test sets another zone.
class FieldResults : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    LayoutDocument d;
    ScopedTimeZone utc{"UTC"};
};

TEST_F(FieldResults, DateFieldsShowTheTimeTheirTypeAsksForInTheirPicture) {
    Document* doc = d.doc();
    doc->created = kFebruary2004;
    doc->modifiedTime = kJanuary2003;
    // Type 2 shows the field's own stamp, type 0 the document's first date and type 4 its last
    // change, each from a different source so that a mix-up shows.
    Paragraph* own = d.Add(DateField(2, kJanuary2003, "dd.mm.yyyy HH:MM"));
    Paragraph* later = d.Add(DateField(0, kFebruary2004 + 99, "d. mmmm yyyy"));
    Paragraph* changed = d.Add(DateField(4, 0, "dddd h:MM AM"));
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(own), "05.01.2003 12:30");
    EXPECT_EQ(Shown(later), "6. Februar 2004");  // the document's first date
    // The layout also writes the date it used back into the field: the stamp 99 seconds later has
    // become the document's first date.
    EXPECT_EQ(GetU32LE(FieldData(later->text) + 4), kFebruary2004);
    // Half past twelve at noon is 12:30 PM; the hour must not turn into 0 on a twelve-hour clock.
    EXPECT_EQ(Shown(changed), "Sonntag 12:30 PM");

    // A field older than the document's first date becomes that date.
    Paragraph* earlier = d.Add(DateField(1, kJanuary2003, "yyyy"));
    ASSERT_EQ(d.Layout(), 1);
    // The correction also works in the other direction: a field with an earlier stamp pulls the
    // document's first date back to its own.
    EXPECT_EQ(doc->created, kJanuary2003);
    EXPECT_EQ(Shown(earlier), "2003");

    // Without a change the last-change date is the device clock's.
    doc->modifiedTime = 0;
    Paragraph* clock = d.Add(DateField(5, 0, "yyyy-mm-dd"));
    ASSERT_EQ(d.Layout(), 1);
    const std::time_t now = std::time(nullptr);
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", std::gmtime(&now));
    EXPECT_EQ(Shown(clock), today);
}

// The time zone is taken once a layout, not once a field: each layout takes it anew.
TEST_F(FieldResults, DateFieldsShowTheTimeZoneOfTheirLayout) {
    Paragraph* p = d.Add(DateField(2, kJanuary2003, "HH:MM") + DateField(2, kJanuary2003, "HH:MM"));
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(p), "12:3012:30");
    {
        // In this notation the sign counts hours west of Greenwich, so -3 lies three hours east
        // and 12:30 becomes 15:30. The zone ends with the block, and the next layout must be back
        // at UTC.
        ScopedTimeZone east{"XST-3"};
        ASSERT_EQ(d.Layout(), 1);
        EXPECT_EQ(Shown(p), "15:3015:30");
    }
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(p), "12:3012:30");
}

TEST_F(FieldResults, DateFieldsWithOffsetsOutsideTheFieldShowNothing) {
    std::string bad = DateField(2, kJanuary2003, "yyyy");
    // Four bytes of frame come before the data, so index 4 is the low byte of the result offset.
    // The field has 75 data bytes, which puts 200 outside it.
    bad[4] = static_cast<char>(200);  // result offset beyond the field
    std::string open = DateField(2, kJanuary2003, "yyyy");
    // The picture begins at byte 10, so an offset of 12 leaves it bytes 10 and 11. Both hold a
    // letter, and no zero ends the picture before the result area.
    open[4] = 12;  // the picture has no end before the result area
    Paragraph* p = d.Add("a" + bad + open + "b");
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(p), "");
    // The letters around the two fields must still be laid out, as one row.
    EXPECT_EQ(d.Rows(p).size(), 1u);
}

TEST_F(FieldResults, FileNameFieldsShowTheNameOrPathOrTheUntitledName) {
    d.doc()->number = 3;
    Paragraph* name = d.Add(TextField(5, 0));
    Paragraph* path = d.Add(TextField(5, 1));
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(name), "[Untitled 3]");
    // With a path set, the name is the part behind the last backslash, while parameter 1 shows the
    // whole path.
    std::strcpy(d.doc()->path, "\\My Documents\\Letter.pwd");
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(name), "Letter.pwd");
    EXPECT_EQ(Shown(path), "\\My Documents\\Letter.pwd");
}

TEST_F(FieldResults, UserDataFieldsShowTheSettingsItemOfTheirNumber) {
    // The settings have to be started before items can be set, and each layout reads them anew:
    // after StopUserData the same field shows nothing.
    ASSERT_EQ(StartUserData(), 1);
    SetUserDataField(TheUserData(), 1, "Berger");
    SetUserDataField(TheUserData(), 12, "Quillwerk GmbH");
    Paragraph* name = d.Add(TextField(6, 1));
    Paragraph* company = d.Add(TextField(6, 12));
    Paragraph* none = d.Add("x" + TextField(6, 24));
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(name), "Berger");
    EXPECT_EQ(Shown(company), "Quillwerk GmbH");
    EXPECT_EQ(Shown(none), "");
    StopUserData();
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(name), "");
}

TEST_F(FieldResults, SummaryFieldsShowTheDocumentsSummaryTexts) {
    Paragraph* title = d.Add(TextField(19, 0));
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(title), "");  // no summary

    DocumentSummary* s = EnsureDocumentSummary(d.doc());
    ASSERT_NE(s, nullptr);
    // The layout has to stop at the size of the title field, as there is no zero to stop at.
    std::memset(s->title, 'T', sizeof s->title);  // fills its field: no terminator
    std::strcpy(s->author, "Anna Berg");
    // Line ends inside a summary text are dropped from the result without a space in their place,
    // which gives "onetwo".
    std::strcpy(s->comment, "one\rtwo\r");
    Paragraph* author = d.Add(TextField(19, 2));
    Paragraph* comment = d.Add(TextField(19, 4));
    Paragraph* none = d.Add("x" + TextField(19, 5));
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(title), std::string(sizeof s->title, 'T'));
    EXPECT_EQ(Shown(author), "Anna Berg");
    EXPECT_EQ(Shown(comment), "onetwo");
    EXPECT_EQ(Shown(none), "");
}

}  // namespace

namespace {

// The formula is written over zero bytes at offset 34 without changing the length of 494, so a
// zero ends it as long as it has fewer than 460 characters. Byte 0 hides the result.
std::string FormulaField(const std::string& formula, bool hidden) {
    std::string data(494, '\0');
    data[0] = hidden ? 1 : 0;
    data[2] = static_cast<char>(240);
    data.replace(34, formula.size(), formula);
    return Code(8, data);
}

// A recalculation pass: the text laid out again with every formula evaluated.
int Recalculate(LayoutDocument& d) {
    BeginRecalculation(d.doc());
    // The layout's result is held until the recalculation has ended, so the end is reached even
    // when the layout fails.
    const int laidOut = d.Layout();
    EndRecalculation(d.doc());
    return laidOut;
}

}  // namespace

TEST_F(FieldResults, FormulasEvaluateInLayoutOrderDuringARecalculation) {
    // This paragraph has to come first: x is set when the layout passes it, and the next paragraph
    // uses it. Being hidden keeps the result from view but not the assignment from happening.
    Paragraph* assign = d.Add("a" + FormulaField("x=5", true) + "b");
    Paragraph* twice = d.Add(FormulaField("x*2", false));
    Paragraph* failing = d.Add(FormulaField("1/0", false));
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(twice), "");  // nothing evaluated yet
    ASSERT_EQ(Recalculate(d), 1);
    EXPECT_EQ(Shown(assign), "");
    EXPECT_EQ(Shown(twice), "10");
    char error[128] = {};
    // The message is read from the resources, so the check does not depend on its wording.
    LoadResString(nullptr, kTextCalcErrorDivisionByZero, error, sizeof error);
    EXPECT_EQ(Shown(failing), "{" + std::string(error) + "}");
    // Outside a recalculation the last result stays.
    ClearCalcVariables(d.doc());
    // With the variables cleared, x*2 could not give 10 again, so the 10 must be the stored
    // result.
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Shown(twice), "10");
    ClearCalcVariables(d.doc());
}

TEST_F(FieldResults, RecordNumbersAndNameParts) {
    Document* doc = d.doc();
    // Too large for 16 bits: cut to its low half, 70000 would show as 4464.
    doc->fileSettings.dataSourceRecord = 70000;
    doc->mergeRecordCount = 123456;
    static char first[] = "Anna Maria", last[] = "Berg";
    doc->lastEditorFirstName = first;
    doc->lastEditorName = last;
    Paragraph* record = d.Add(TextField(13, 2));
    Paragraph* count = d.Add(TextField(13, 3));
    Paragraph* source = d.Add(TextField(13, 0));
    Paragraph* full = d.Add(TextField(20, 0));
    Paragraph* given = d.Add(TextField(20, 1));
    Paragraph* initials = d.Add(TextField(20, 2));
    ASSERT_EQ(d.Layout(), 1);
    // The whole record number, not its low 16 bits.
    EXPECT_EQ(Shown(record), "70000");
    EXPECT_EQ(Shown(count), "123456");
    EXPECT_EQ(Shown(source), "(no data source)");
    EXPECT_EQ(Shown(full), "Anna Maria Berg");
    // Just the first word of the first names is used here, while the initials take a letter from
    // each word of the full name.
    EXPECT_EQ(Shown(given), "Anna");
    EXPECT_EQ(Shown(initials), "AMB");
    // The document is released after this body, so it must not keep pointers to the static arrays
    // until then.
    doc->lastEditorFirstName = doc->lastEditorName = nullptr;
}

TEST_F(FieldResults, ShowingFieldNamesShowsEachFieldsName) {
    Document* doc = d.doc();
    doc->flags |= kDocShowFieldNames;
    std::string romanPage(24, '\0');
    romanPage[2] = 1;
    // The name follows from the kind together with the field's data: kind 4 is NUMBERING, or
    // LISTNUM when its first byte is 1. A long formula is cut and ends in three dots.
    const struct {
        std::string field;
        const char* name;
    } cases[] = {
        {Code(1, romanPage), "{PAGE \\* ROMAN}"},
        {Code(14, std::string(24, '\0')), "{NUMPAGES}"},
        {TextField(5, 0), "{FILENAME}"},
        {TextField(6, 23), "{BUSINESS.INITIALS}"},
        {TextField(19, 2), "{AUTHOR}"},
        {TextField(13, 2), "{RECORD}"},
        {TextField(20, 2), "{USERNAME.INITIALS}"},
        {Code(4, std::string(64, '\0')), "{NUMBERING}"},
        {Code(4, std::string(1, '\1') + std::string(63, '\0')), "{LISTNUM}"},
        {FormulaField("1+2", false), "{=1+2}"},
        {FormulaField(std::string(40, '7'), true), "{HIDDEN =77777777777777777777777777777777777...}"},
    };
    std::vector<Paragraph*> paragraphs;
    // The paragraphs are added in the order of the cases, because the results are matched by index
    // after a single layout.
    for (const auto& c : cases) paragraphs.push_back(d.Add(c.field));
    ASSERT_EQ(d.Layout(), 1);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Shown(paragraphs[i]), cases[i].name) << i;
    doc->flags &= static_cast<uint16_t>(~kDocShowFieldNames);
}
