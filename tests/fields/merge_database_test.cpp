/*
 * Runs delimited text and dBASE tables through the path from an attached file to the text a
 * document shows. A source is attached directly, by command or by dialog; loading a record then
 * fills the document's merge texts, and the layout writes them into the database fields. The
 * record number and the merge view flag in the document decide between names and values, so tests
 * set them before loading and lay out again before reading fields. The list separator is shared by
 * the whole program and is therefore saved and restored.
 */
#include "fields/merge_database.h"

#include <gtest/gtest.h>

#include <string>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/numbers/regional_settings.h"
#include "base/text/strings.h"
#include "controls/controls.h"
#include "controls/listbox/list_box_core.h"
#include "datasources/data_source.h"
#include "dialogs/dialog_focus.h"
#include "dialogs/dialogs.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_database.h"
#include "formatdialogs/document_options_page.h"
#include "formatdialogs/document_properties.h"
#include "tests/support/database_field.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/host_folder.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "wince/api/file.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Works on a document without a window. The source is written into the document's own fields, so
// each test controls the path, the flags and the user's consent separately.
class MergeDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        saved = *TheRegionalSettings();
        // Delimited files are split at the regional list separator, so it is fixed to match the
        // semicolons in the test files.
        TheRegionalSettings()->listSeparator[0] = ';';
        // The quotes keep the semicolon inside "Bonn; Rhein" from splitting the value, so this row
        // still has two fields.
        dir.write("people.txt", "name;city\nSmith;\"Bonn; Rhein\"\nJones;Ulm\n");
    }
    void TearDown() override { *TheRegionalSettings() = saved; }
    // Only records the source; nothing is opened until a record is loaded or the names are asked
    // for. Flags are added and not taken away, so a test that reuses the document must clear them
    // itself.
    void Attach(const std::string& path, uint16_t flags, int32_t agreed) {
        Document* doc = d.doc();
        StrCopy(doc->databasePath, path.c_str());
        doc->databaseKind = kSourceDelimited;
        doc->flags |= flags;
        doc->databaseAgreed = agreed;
    }

    RegionalSettings saved;
    HostFolder dir;
    LayoutDocument d;
};

TEST_F(MergeDatabase, FieldsShowTheirNamesInBracesThenTheValuesOfTheCurrentRecord) {
    Paragraph* p = d.Add("To " + DatabaseField(1) + " and " + DatabaseField(7));
    Attach(dir.text("people.txt"), kDocReadsDataRecord, kDatabaseAgreed);
    Document* doc = d.doc();
    // The record number is still 0, which loads the names.
    ASSERT_EQ(LoadMergeRecord(doc), 1);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(ShownFieldResults(p), "{city}{city}");  // a number beyond the fields takes the last
    doc->flags |= kDocMergeView;
    struct Case {
        // The number asked for and the number expected after loading: the file has two records, so
        // 5 is lowered to 2.
        int32_t record, lowered;
        const char* shown;
    } cases[] = {{1, 1, "Bonn; Rhein"}, {2, 2, "Ulm"}, {5, 2, "Ulm"}};
    for (const Case& c : cases) {
        doc->fileSettings.dataSourceRecord = c.record;
        ASSERT_EQ(LoadMergeRecord(doc), 1);
        // Loading writes the lowered number back into the document, so a later step starts from a
        // record that exists.
        EXPECT_EQ(doc->fileSettings.dataSourceRecord, c.lowered);
        // Loading alone does not change the paragraph; the fields take the new values when it is
        // laid out.
        ASSERT_EQ(d.Layout(), 1);
        EXPECT_EQ(ShownFieldResults(p), std::string(c.shown) + c.shown);
    }
    // Without the names row, record 1 is the first line and the names are numbered.
    doc->flags &= static_cast<uint16_t>(~(kDocReadsDataRecord | kDocMergeView));
    // Record 0 stands for the names in this mode too, but the file's first line no longer supplies
    // them.
    doc->fileSettings.dataSourceRecord = 0;
    ASSERT_EQ(LoadMergeRecord(doc), 1);
    EXPECT_STREQ(LoadedMergeText(doc, 0), "Field 1");
    doc->fileSettings.dataSourceRecord = 1;
    ASSERT_EQ(LoadMergeRecord(doc), 1);
    EXPECT_STREQ(LoadedMergeText(doc, 0), "name");
}

// A database path a document brings along opens only once the user agreed,
// and never from anywhere but the stored path or the document's own folder.
TEST_F(MergeDatabase, AStoredPathOpensOnlyWhenTheUserAgrees) {
    Document* doc = d.doc();
    Attach(dir.text("people.txt"), kDocReadsDataRecord, kDatabaseAsked);
    doc->fileSettings.dataSourceRecord = 1;
    doc->flags |= kDocMergeView;
    std::string question;
    WhileDialogShows(
        [&](HWND) {
            // The text is taken while the box is up, before the key that answers it is sent.
            question = LastMessageBox()->text;
            QwkTestKey('N', 0);
        },
        [&] { EXPECT_EQ(LoadMergeRecord(doc), 0); }, false);
    EXPECT_NE(question.find(dir.text("people.txt")), std::string::npos) << question;
    EXPECT_STRNE(LoadedMergeText(doc, 0), "Smith");  // the built-in names: the file was not read
    const int boxes = LastMessageBox()->count;
    EXPECT_EQ(LoadMergeRecord(doc), 0);  // asked once
    // An unchanged count proves that the second load failed on the remembered answer and did not
    // ask again.
    EXPECT_EQ(LastMessageBox()->count, boxes);

    // The refusal replaced this state, so it has to be set back before the question can appear a
    // second time.
    doc->databaseAgreed = kDatabaseAsked;
    WhileDialogShows([&](HWND) { QwkTestKey('Y', 0); }, [&] { EXPECT_EQ(LoadMergeRecord(doc), 1); }, false);
    EXPECT_STREQ(LoadedMergeText(doc, 0), "Smith");
}

TEST_F(MergeDatabase, ADocumentMovedWithItsDatabaseFindsItInItsOwnFolder) {
    Document* doc = d.doc();
    // The folder does not exist; only the file name at the end of the path is of use.
    Attach("\\gone\\away\\people.txt", kDocReadsDataRecord, kDatabaseAgreed);
    doc->fileSettings.dataSourceRecord = 2;
    ASSERT_EQ(LoadMergeRecord(doc), 0);  // not beside an unsaved document
    // Only the folder of this path matters: the document file itself is never written.
    StrCopy(doc->path, dir.text("letter.qwd").c_str());
    ASSERT_EQ(LoadMergeRecord(doc), 1);
    EXPECT_STREQ(LoadedMergeText(doc, 0), "Jones");
    // The path that worked replaces the stored one, so the document now names the file where it
    // was found.
    EXPECT_STREQ(doc->databasePath, dir.text("people.txt").c_str());
}

// The field code lies inside the paragraph's text, so growing it moves what follows. The second
// field and the full stop show that the text behind it survives.
TEST_F(MergeDatabase, AValueLongerThanItsFieldGrowsTheFieldWhichNeverShrinks) {
    const std::string longCity(70, 'c');
    dir.write("long.txt", "name;city\nSmith;" + longCity + "\nJones;Ulm\n");
    Paragraph* p = d.Add("To " + DatabaseField(1) + " and " + DatabaseField(0) + ".");
    Attach(dir.text("long.txt"), kDocReadsDataRecord, kDatabaseAgreed);
    Document* doc = d.doc();
    doc->flags |= kDocMergeView;
    doc->fileSettings.dataSourceRecord = 1;
    ASSERT_EQ(LoadMergeRecord(doc), 1);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(ShownFieldResults(p), longCity + "Smith");
    // The field starts after the three bytes of "To ". The address is taken only after the layout,
    // because growing the field can move the text.
    const char* first = p->text + 3;
    // Seventy characters and a terminator make 71.
    EXPECT_EQ(GetU16LE(FieldData(first) + 2), 71);  // the capacity
    const uint16_t length = FieldDataLength(first);
    EXPECT_EQ(length, 11 + 71);
    // The data length is stored at both ends of the code. The second copy stands one byte behind
    // the data, after the 4 bytes of the head, and must grow along with the first.
    EXPECT_EQ(GetU16LE(first + 4 + length + 1), length);  // the trailer's length word
    EXPECT_EQ(CheckParagraphText(doc, p->text, p->length), 1);
    EXPECT_EQ(std::string(p->text + p->length - 1), ".");

    doc->fileSettings.dataSourceRecord = 2;
    ASSERT_EQ(LoadMergeRecord(doc), 1);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(ShownFieldResults(p), "UlmJones");
    // The short value leaves the capacity at 71, so moving between records does not resize the
    // field each time.
    EXPECT_EQ(GetU16LE(FieldData(p->text + 3) + 2), 71);
}

// An empty value of a field with blank suppression takes the blanks after it
// along; a value, the names view or a field without suppression keeps them.
TEST_F(MergeDatabase, AnEmptyValueWithBlankSuppressionPassesOverTheBlanksAfterIt) {
    // The title of record 1 is empty and that of record 2 is "Dr.", so the record number chooses
    // between the two situations.
    dir.write("gaps.txt", "name;title\nSmith;\nJones;Dr.\n");
    Attach(dir.text("gaps.txt"), kDocReadsDataRecord, kDatabaseAgreed);
    Document* doc = d.doc();
    struct Case {
        uint8_t suppression;
        int32_t record;
        uint16_t mergeView;
        const char* laid;
    } cases[] = {
        {1, 1, kDocMergeView, "Dear |Smith"},
        {0, 1, kDocMergeView, "Dear |   Smith"},
        {1, 2, kDocMergeView, "Dear |Dr.|   Smith"},
        {1, 0, 0, "Dear |{title}|   Smith"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.suppression} << " " << c.record << " " << c.mergeView);
        // Each case adds its own paragraph and reads only that one; the earlier paragraphs stay in
        // the document.
        Paragraph* p = d.Add("Dear " + DatabaseField(1, c.suppression) + "   Smith");
        doc->flags = static_cast<uint16_t>((doc->flags & ~kDocMergeView) | c.mergeView);
        doc->fileSettings.dataSourceRecord = c.record;
        ASSERT_EQ(LoadMergeRecord(doc), 1);
        ASSERT_EQ(d.Layout(), 1);
        std::string laid;
        for (int i = 0; i < p->lineCount; ++i) {
            const LineRecord& r = p->lines[i];
            // Records without a finished piece of text are skipped, so the bars separate only the
            // pieces that show something.
            if (r.textLength == kLineOpen || r.textLength == 0) continue;
            if (!laid.empty()) laid += "|";
            // The offset can point into a field's data, which is how a shown value such as "Dr."
            // is read from the paragraph's own text.
            laid.append(p->text + r.textOffset, r.textLength);
        }
        EXPECT_EQ(laid, c.laid);
    }
}

// The field dialog lists the data source's names: a delimited file's first
// line when it holds them, else numbered names; a dBASE table's own names.
TEST_F(MergeDatabase, TheFieldNamesAreTheDataSourcesOwn) {
    // The second name is left empty; it gets the name of its position, "Field 2", while its
    // neighbours keep theirs.
    dir.write("blank.txt", "name;;city\nSmith;x;Bonn\n");
    // The memo file has to lie beside the table under the same name, so the two are copied
    // together.
    for (std::string extension : {".dbf", ".dbt"})
        dir.write("people" + extension,
                  HostFolder::ReadHost(std::string(QWK_SOURCE_DIR) + "/tests/data/datasources/people" + extension));
    struct Case {
        const char* file;
        int16_t kind;
        uint16_t flags;
        const char* names;
    } cases[] = {
        {"people.txt", kSourceDelimited, kDocReadsDataRecord, "name,city,"},
        {"people.txt", kSourceDelimited, 0, "Field 1,Field 2,"},
        {"blank.txt", kSourceDelimited, kDocReadsDataRecord, "name,Field 2,city,"},
        {"people.dbf", kSourceDbase, kDocReadsDataRecord, "NAME,CITY,AMOUNT,RATE,BORN,MEMBER,NOTE,"},
    };
    Document* doc = d.doc();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Attach only adds flags, so the names flag of the previous case is cleared first.
        doc->flags &= static_cast<uint16_t>(~kDocReadsDataRecord);
        Attach(dir.text(c.file), c.flags, kDatabaseAgreed);
        // Overrides the delimited kind that Attach sets.
        doc->databaseKind = c.kind;
        int32_t count = -1;
        char** names = GetDatabaseFieldNames(doc, &count);
        ASSERT_NE(names, nullptr);
        std::string listed;
        for (int32_t i = 0; i < count; ++i) listed += std::string(names[i]) + ",";
        EXPECT_EQ(listed, c.names);
        // Releases the list as a whole, after its names have been copied into the string.
        MemFree(names);
    }
}

// Uses a document in a window, as the commands, dialogs and undo need a view.
class MergeRecordSteps : public DocumentFrameTest {
protected:
    // This function hides the one of the base class, so the suite's own set-up has to be called
    // here.
    static void SetUpTestSuite() {
        OpenProgramResources();
        SetUpSuite();
    }
    HostFolder dir;
};

// Five steps forward on four records give 1, 2, 3, 4 and again 4; the step back gives 3. The
// commands stop at the last record and do not wrap around.
TEST_F(MergeRecordSteps, RecordCommandsStepThroughADbaseTableAndBackToTheNames) {
    for (std::string extension : {".dbf", ".dbt"})
        dir.write("people" + extension,
                  HostFolder::ReadHost(std::string(QWK_SOURCE_DIR) + "/tests/data/datasources/people" + extension));
    ASSERT_EQ(AttachDatabase(document, view, 0, kSourceDbase, 1, dir.text("people.dbf").c_str()), 1);
    EXPECT_EQ(document->databaseKind, kSourceDbase);
    EXPECT_EQ(document->flags & kDocReadsDataRecord, 0);  // never for dBASE
    EXPECT_STREQ(LoadedMergeText(document, 0), "NAME");
    std::string names;
    for (int step : {1, 1, 1, 1, 1, -1}) {
        MergeRecordCommand(view, step);
        names += std::to_string(document->fileSettings.dataSourceRecord) + LoadedMergeText(document, 0) + " ";
    }
    EXPECT_EQ(names, "1Smith 2Jones 3Old 4Brown 4Brown 3Old ");
    EXPECT_TRUE(document->flags & kDocMergeView);
    // From record 3, three steps back reach 0, where the merge view is switched off and the names
    // return.
    for (int i = 0; i < 3; ++i) MergeRecordCommand(view, -1);
    EXPECT_EQ(document->fileSettings.dataSourceRecord, 0);
    EXPECT_FALSE(document->flags & kDocMergeView);
    EXPECT_STREQ(LoadedMergeText(document, 0), "NAME");

    // Undoing the attachment shows the names of no data source again; redoing it, the table's.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    // Undoing restores the empty path and reloads the texts, which would otherwise still be the
    // table's.
    EXPECT_EQ(document->databasePath[0], 0);
    EXPECT_STRNE(LoadedMergeText(document, 0), "NAME");
    // The second argument tells the directions apart: 1 undoes and 0 redoes.
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    EXPECT_STREQ(LoadedMergeText(document, 0), "NAME");

    // With 1 as the third argument the source is detached, after which a record command has
    // nothing to step through and returns 0.
    ASSERT_EQ(AttachDatabase(document, view, 1, 0, 0, ""), 1);
    EXPECT_EQ(document->databasePath[0], 0);
    EXPECT_EQ(MergeRecordCommand(view, 1), 0);
}

// The document options page: one fixed record of the data source is offered
// only while the source opens; the box and the number agree as the user types.
TEST_F(MergeRecordSteps, TheOptionsPageMergesOneFixedRecord) {
    PrepareDialogTests();
    const RegionalSettings saved = *TheRegionalSettings();
    TheRegionalSettings()->listSeparator[0] = ';';
    DocumentOptionsPage page;
    page.document = document;
    page.view = view;
    page.fieldTable = LoadFieldTable(nullptr, kDialogDocumentOptionsPage, &page.fieldCount);
    ASSERT_NE(page.fieldTable, nullptr);
    // The records are addressed by their index below, so a changed table must stop the test here.
    ASSERT_EQ(page.fieldCount, 12);
    FieldRecord& check = page.fieldTable[10];
    FieldRecord& number = page.fieldTable[11];
    constexpr uint16_t kDisabled = 0x0010;

    ASSERT_EQ(page.DataToControls(), 1);
    EXPECT_TRUE(check.flags & kDisabled) << "no data source";
    EXPECT_TRUE(number.flags & kDisabled);

    dir.write("people.txt", "name;city\nSmith;Bonn\nJones;Ulm\nBrown;Kiel\n");
    ASSERT_EQ(AttachDatabase(document, view, 0, kSourceDelimited, 1, dir.text("people.txt").c_str()), 1);
    ASSERT_EQ(page.DataToControls(), 1);
    EXPECT_FALSE(check.flags & kDisabled);
    EXPECT_EQ(check.value, 0);
    EXPECT_EQ(GetFieldLong(&number), 0);
    // Four lines less the names row leave 3 as the highest number the field accepts.
    EXPECT_EQ(number.longMax, 3u) << "the names row is no record";

    check.value = 1;
    SetFieldLong(&number, 2);
    ASSERT_EQ(page.ControlsToData(), 1);
    EXPECT_TRUE(document->flags & kDocMergeView);
    // Writing the page back loads the record at once, so its text can be checked without a
    // separate load.
    EXPECT_EQ(document->fileSettings.dataSourceRecord, 2);
    EXPECT_STREQ(LoadedMergeText(document, 0), "Jones");

    // ShownFieldResults again, the page holds what it set; another number moves on, a cleared box shows the names.
    ASSERT_EQ(page.DataToControls(), 1);
    EXPECT_EQ(check.value, 1);
    EXPECT_EQ(GetFieldLong(&number), 2);
    SetFieldLong(&number, 3);
    ASSERT_EQ(page.ControlsToData(), 1);
    EXPECT_STREQ(LoadedMergeText(document, 0), "Brown");
    ASSERT_EQ(page.DataToControls(), 1);
    // The number is left at 3: the cleared box alone must bring back record 0 and the names.
    check.value = 0;
    ASSERT_EQ(page.ControlsToData(), 1);
    EXPECT_FALSE(document->flags & kDocMergeView);
    EXPECT_EQ(document->fileSettings.dataSourceRecord, 0);
    EXPECT_STREQ(LoadedMergeText(document, 0), "name");

    // In the running page, ticking the box asks for the first record and typing 0 clears it.
    dir.write("people.txt", "name;city\nSmith;Bonn\n");
    // The file was replaced by a shorter one, so the count kept from the old file is discarded and
    // has to be read again.
    document->mergeRecordCount = kMergeCountUnread;
    WhileDialogShows(
        [&](HWND dialog) {
            // The options page's tab, beside the information page's.
            RECT tab = {};
            GetItemRect(dialog, kFirstTabId + 1, &tab);
            POINT centre = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
            // The tab's rectangle is relative to the dialog, while the tap needs screen
            // coordinates.
            ClientToScreen(dialog, &centre);
            QwkTestTap(centre.x, centre.y);
            // The tap takes effect only when messages are handled; without this the options page
            // would not be up yet.
            PumpProgramLoop();
            HWND options = GetWindow(dialog, GW_CHILD);
            RECT item = {};
            while (options && !GetItemRect(options, 22, &item)) options = GetWindow(options, GW_HWNDNEXT);
            // The page is recognised as the child window that has item 22, so its place among the
            // children does not matter.
            ASSERT_NE(options, nullptr);
            // Setting the text by message does not count as typing, so the notification of a
            // change is sent after it. The box depends on that notification to follow the number.
            const auto type = [&](const char* text) {
                SendItemMessage(options, 22, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
                SendMessageW(options, WM_COMMAND, MAKEWPARAM(22, 3), 0);
            };
            // Here too the state is set first and the click reported afterwards, which makes the
            // page put 1 into the number field.
            SendItemMessage(options, 21, BTM_SETCHECK, 1, 0);
            SendMessageW(options, WM_COMMAND, MAKEWPARAM(21, 2), 0);
            char text[16] = {};
            SendItemMessage(options, 22, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(text, "1");
            type("0");
            EXPECT_EQ(SendItemMessage(options, 21, BTM_GETCHECK, 0, 0), 0);
            type("1");
            EXPECT_EQ(SendItemMessage(options, 21, BTM_GETCHECK, 0, 0), 1);
            UpdateWindow(dialog);
            SaveScreenShot("document_options_merge_record");
            // Return confirms the dialog with the box ticked and the number at 1, the values
            // checked after it closes.
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { EXPECT_EQ(RunDocumentProperties(document, view), 1); }, false);
    EXPECT_TRUE(document->flags & kDocMergeView);
    EXPECT_EQ(document->fileSettings.dataSourceRecord, 1);
    EXPECT_STREQ(LoadedMergeText(document, 0), "Smith");
    *TheRegionalSettings() = saved;
}

// The attach dialog: the kind chosen and the names box as the user leaves
// them; OK attaches the kind that opened (a dBASE file asked for as text is
// dBASE), and a file that does not open is told and the dialog shown again.
TEST_F(MergeRecordSteps, TheAttachDialogTakesTheKindAndTheNamesBox) {
    PrepareDialogTests();
    for (std::string extension : {".dbf", ".dbt"})
        dir.write("people" + extension,
                  HostFolder::ReadHost(std::string(QWK_SOURCE_DIR) + "/tests/data/datasources/people" + extension));
    const RegionalSettings saved = *TheRegionalSettings();
    TheRegionalSettings()->listSeparator[0] = ';';
    dir.write("people.txt", "name;city\nSmith;Bonn\n");
    constexpr int kFileName = 10, kKindList = 13, kNamesBox = 33;
    // Sets the kind, the name and the names box in that order, then presses OK, which is item 1.
    // The file name comes from the document's path, which each caller fills in beforehand.
    const auto choose = [&](HWND dialog, int kind, int names) {
        // A kind chosen shows its files; the name is typed after it.
        SendItemMessage(dialog, kKindList, CBM_SELECTITEM, static_cast<WPARAM>(kind), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kKindList, 3), 0);
        SendItemMessage(dialog, kFileName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(document->databasePath));
        SendItemMessage(dialog, kNamesBox, BTM_SETCHECK, static_cast<WPARAM>(names), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kNamesBox, 2), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, 2), 0);
    };
    struct Case {
        const char* file;
        int choice, names;
        // The kind that results can differ from the choice: entry 3 gives delimited text for
        // people.txt but dBASE for people.dbf.
        int16_t attached;
        const char* first;  // the first field's loaded text
    } cases[] = {
        {"people.txt", 3, 1, kSourceDelimited, "name"},    {"people.txt", 3, 0, kSourceDelimited, "Field 1"},
        {"people.txt", 2, 1, kSourceDosDelimited, "name"}, {"people.dbf", 3, 1, kSourceDbase, "NAME"},
        {"people.dbf", 0, 0, kSourceDosDbase, "NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.choice));
        StrCopy(document->databasePath, dir.text(c.file).c_str());
        int shown = 0;
        WhileDialogShows(
            [&](HWND dialog) {
                // The callback can run again if the dialog comes back, so the choices are made
                // only the first time.
                if (++shown == 1) choose(dialog, c.choice, c.names);
            },
            [&] { EXPECT_EQ(RunAttachDatabaseDialog(nullptr, document, view), 1); }, true);
        EXPECT_EQ(document->databaseKind, c.attached);
        // A table has names of its own, so the ticked box has no effect on the flag for dBASE.
        const bool names = c.names && (c.attached == kSourceDelimited || c.attached == kSourceDosDelimited);
        EXPECT_EQ((document->flags & kDocReadsDataRecord) != 0, names);
        EXPECT_STREQ(LoadedMergeText(document, 0), c.first);
    }

    dir.write("words.txt", "no fields here\n");
    StrCopy(document->databasePath, dir.text("words.txt").c_str());
    const int boxes = LastMessageBox()->count;
    int shown = 0;
    WhileDialogShows(
        [&](HWND dialog) {
            if (++shown == 1) {
                // The key is queued before OK is sent, because the message box opens inside that
                // call and choose does not return until the box is answered.
                QwkTestKey(VK_RETURN, 0);  // the message that follows
                choose(dialog, 3, 1);
            }
        },
        [&] { EXPECT_EQ(RunAttachDatabaseDialog(nullptr, document, view), 0); }, true);
    // Exactly one message appears for the failed attempt.
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_NE(std::string(LastMessageBox()->text).find("cannot be opened"), std::string::npos)
        << LastMessageBox()->text;
    // The kind is still that of the last successful case, so a failed attempt leaves the earlier
    // attachment's kind in place.
    EXPECT_EQ(document->databaseKind, kSourceDosDbase) << "the attachment stays";
    *TheRegionalSettings() = saved;
}

// An entry picked from the usual data sources puts its path into the file
// name and asks for a dBASE table; OK opens and attaches it.
TEST_F(MergeRecordSteps, AUsualDataSourcePickedFromTheListIsAttached) {
    PrepareDialogTests();
    for (std::string extension : {".dbf", ".dbt"})
        dir.write("Addresses" + extension,
                  HostFolder::ReadHost(std::string(QWK_SOURCE_DIR) + "/tests/data/datasources/people" + extension));
    // Maps the device's folder to the test's own, so the dialog finds the table there while its
    // paths remain device paths.
    QwkSetDeviceFolder(u"\\My Documents", dir.path().c_str());
    constexpr int kFileName = 10, kUsualSources = 37;
    char shownName[300] = {};
    int shown = 0;
    WhileDialogShows(
        [&](HWND dialog) {
            if (++shown != 1) return;
            SendItemMessage(dialog, kUsualSources, LBM_SELECTITEM, 0, 0);
            // Selecting by message does not notify the dialog, so the change is reported by hand;
            // only then does the path reach the file name.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kUsualSources, kListNotifySelChange), 0);
            // The name is read before OK, while the control still exists, and compared after the
            // dialog has closed.
            SendItemMessage(dialog, kFileName, WM_GETTEXT, sizeof shownName, reinterpret_cast<LPARAM>(shownName));
            UpdateWindow(dialog);
            SaveScreenShot("attach_data_source_usual");
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, 2), 0);
        },
        [&] { EXPECT_EQ(RunAttachDatabaseDialog(nullptr, document, view), 1); }, true);
    // Removes the mapping before the results are compared, so later tests do not see this folder.
    QwkSetDeviceFolder(u"\\My Documents", nullptr);
    EXPECT_STREQ(shownName, "\\My Documents\\Addresses.dbf");
    EXPECT_STREQ(document->databasePath, "\\My Documents\\Addresses.dbf");
    EXPECT_EQ(document->databaseKind, kSourceDosDbase);
    EXPECT_STREQ(LoadedMergeText(document, 0), "NAME");
}

}  // namespace
