/*
 * Loads files of several kinds and checks which reader takes them, which name and state the
 * document gets, and which messages, notices and rescue files appear on the way. It also saves
 * tables as native documents and compares what comes back. Each test works in its own HostFolder,
 * and the fixture points the settings at a second one, so that settings written by a test stay out
 * of the real store. A native load may leave part of the main text in the file, so the table tests
 * call ReadRemainingParagraphs before they look at paragraphs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/memory/allocator.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "docfile/file_io.h"
#include "docfile/flow_blocks.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "tables/model/table.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"
#include "tests/support/sample_documents.h"
#include "wince/api/file.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// The record outlives the box, so the text can be read after the load has returned. It is the
// latest box of the whole program, which is why a test also compares the count.
std::string LastMessage() { return LastMessageBox()->text; }

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ReserveEmergencyMemory(0);
        // The settings store of this test alone.
        std::strcpy(savedSettingsFolder, TheProgramFolders()->settingsFolder);
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(settings.path()).c_str());
        // Has to follow every change of settingsFolder, here and in TearDown; otherwise the
        // profile file names would still belong to the folder set before.
        SetProfileFileNames();
    }
    void TearDown() override {
        // Undoes the mapping made by the rescue test, whose folder is a local object and is gone
        // by now. For the other tests this changes nothing.
        QwkSetDeviceFolder(u"\\My Documents", nullptr);
        std::strcpy(TheProgramFolders()->settingsFolder, savedSettingsFolder);
        SetProfileFileNames();
    }
    HostFolder folder, settings;
    // Sized from the field it saves, so that the copies in both directions fit.
    char savedSettingsFolder[sizeof TheProgramFolders()->settingsFolder] = {};
};

TEST_F(LoadingTest, EachKindOfFileGoesToItsReader) {
    folder.write("letter.rtf", "{\\rtf1 Dear {\\b Ann}\\par Yours}");
    // This text has 10 bytes and a native header 12, so the RTF opening is never looked at and
    // comes back as plain characters.
    folder.write("short.rtf", "{\\rtf1 Hi}");  // shorter than a native header: plain text
    folder.write("notes.txt", "first\r\nsecond\r\n");
    // A bare native header of 12 bytes with nothing behind it. The length is given because the
    // literal holds NUL bytes and would otherwise end at the first one.
    folder.write("kind9.bin", std::string("MV\x00\xff\x0c\x00\x09\x00\x08\x00\x03\x00", 12));
    struct Case {
        const char* name;
        int type;
        int32_t fileType;
        std::vector<std::string> texts;
    } cases[] = {
        {"letter.rtf", kLoadNative, kFileTypeRtf, {"Dear Ann", "Yours"}},
        {"short.rtf", kLoadNative, kFileTypeText, {"{\\rtf1 Hi}"}},
        {"notes.txt", kLoadText, kFileTypeText, {"first", "second", ""}},
        {"kind9.bin", kLoadRecovery, kFileTypeRecovered, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentPtr document = MakeEmptyDocument();
        ASSERT_NE(LoadDocument(document.get(), folder.text(c.name).c_str(), c.type, 0), 0);
        EXPECT_EQ(document->fileType, c.fileType);
        // An empty list means that the text is not compared, as for the recovered file; it does
        // not demand an empty document.
        if (!c.texts.empty()) {
            EXPECT_EQ(FlowTexts(document->mainFlow), c.texts);
        }
        // Imports are saved as native documents under a name the user confirms.
        EXPECT_EQ(document->modified, 1);
        EXPECT_EQ(document->fileSettings.mustRename, 1);
        EXPECT_TRUE(std::string(document->path).ends_with(".qwd")) << document->path;
        // This keeps the type the caller asked for, not the one found: letter.rtf is asked for as
        // native, so it has kLoadNative here and kFileTypeRtf in fileType.
        EXPECT_EQ(document->fileSettings.sourceFormat, c.type);
    }
}

TEST_F(LoadingTest, AMissingFileIsReportedByName) {
    DocumentPtr document = MakeEmptyDocument();
    // The count runs on across tests, so only the difference shows that this load brought up
    // exactly one box.
    const int boxes = LastMessageBox()->count;
    EXPECT_EQ(LoadDocument(document.get(), folder.text("absent.txt").c_str(), kLoadText, 0), 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_NE(LastMessage().find("absent.txt"), std::string::npos) << LastMessage();
}

TEST_F(LoadingTest, TheDocumentTakesTheNameAsTheFileSystemSpellsIt) {
    ASSERT_EQ(SaveDocument(MakeSampleDocument().get(), folder.text("Report.QWD").c_str()), 1);
    DocumentPtr document = MakeEmptyDocument();
    // The name is asked for in lower case although the file was saved as Report.QWD. The path
    // takes the spelling on disk, while sourcePath keeps the caller's.
    ASSERT_NE(LoadDocument(document.get(), folder.text("report.qwd").c_str(), kLoadNative, 0), 0);
    EXPECT_EQ(std::string(document->path), folder.text("Report.QWD"));
    EXPECT_EQ(std::string(document->fileSettings.sourcePath), folder.text("report.qwd"));
}

// The text of the notice shown while the file loads; empty when none showed.
std::string NoticeWhileLoading(const std::string& path) {
    DocumentPtr document = MakeEmptyDocument();
    std::string notice;
    // The first function runs only if a dialog comes up during the second. With no dialog the
    // notice keeps its empty start value, which is how the callers see that none was shown.
    WhileDialogShows(
        [&](HWND dialog) {
            char text[300] = "";
            SendItemMessage(dialog, 10, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            notice = text;
        },
        [&] { EXPECT_NE(LoadDocument(document.get(), path.c_str(), kLoadNative, 0), 0) << path; });
    return notice;
}

TEST_F(LoadingTest, EmbeddedObjectsBringANoticeUntilItIsTurnedOff) {
    folder.write("object.rtf", "{\\rtf1 a{\\object\\objemb{\\*\\objdata 0102}{\\result{\\pict\\wmetafile8 01}}}b}");
    folder.write("plain.rtf", "{\\rtf1 plain text only}");
    EXPECT_EQ(NoticeWhileLoading(folder.text("plain.rtf")), "");
    const std::string notice = NoticeWhileLoading(folder.text("object.rtf"));
    EXPECT_NE(notice.find("not kept"), std::string::npos) << notice;
    // Written to the fixture's own settings folder, so the notice is turned off for the rest of
    // this test only.
    ProfileSetString(ProfileTextNumber(kTextSectionNotices), ProfileTextNumber(kTextKeyEmbeddedObjectNotice), "1");
    EXPECT_EQ(NoticeWhileLoading(folder.text("object.rtf")), "");
}

TEST_F(LoadingTest, RescuedTextGoesToAPrivateFileInTheUsersFolder) {
    HostFolder documents;
    // Maps the device's document folder to a host folder, where the rescued text can be read and
    // its permissions checked.
    QwkSetDeviceFolder(u"\\My Documents", documents.path().c_str());
    ASSERT_EQ(SaveDocument(MakeSampleDocument().get(), folder.text("doc.qwd").c_str()), 1);
    // Set only after the document has been saved, so that just the loads below run with it.
    ProfileSetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyRescueDamaged), 0x10);
    DocumentPtr document = MakeEmptyDocument();
    ASSERT_NE(LoadDocument(document.get(), folder.text("doc.qwd").c_str(), kLoadNative, 0), 0);
    const std::string rescued = documents.read("retten.txt");
    EXPECT_FALSE(rescued.empty());
    EXPECT_EQ(document->stillReading, 0) << "rescue reads the whole text";
    const auto perms = std::filesystem::status(documents.host("retten.txt")).permissions();
    // The mask leaves the nine permission bits. Read and write for the owner alone is expected,
    // with nothing for group or others.
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A link planted in its place is not followed.
    std::filesystem::remove(documents.host("retten.txt"));
    documents.write("elsewhere.txt", "untouched");
    // Writing through the link would replace the text of elsewhere.txt, so its unchanged content
    // is the proof. The load itself still has to succeed.
    std::filesystem::create_symlink(documents.host("elsewhere.txt"), documents.host("retten.txt"));
    DocumentPtr again = MakeEmptyDocument();
    ASSERT_NE(LoadDocument(again.get(), folder.text("doc.qwd").c_str(), kLoadNative, 0), 0);
    EXPECT_EQ(documents.read("elsewhere.txt"), "untouched");
}

// A table of 2700 cells, larger than one block of a document's memory, is
// saved and read back whole.
TEST_F(LoadingTest, ATableOf2700CellsIsSavedAndReadBackWhole) {
    std::string rtf = "{\\rtf1 before\\par ";
    // 900 rows of 3 cells make the 2700. Only the third cell bears the row number, so the last
    // cell of the table has to read "c899", which shows that no row was lost or moved.
    for (int r = 0; r < 900; ++r)
        rtf += "\\trowd\\cellx1440\\cellx2880\\cellx4320\\pard\\intbl a\\cell b\\cell c" + std::to_string(r) +
               "\\cell\\row\n";
    RtfReadResult read = ReadRtfText(folder, rtf + "\\pard after}");
    ASSERT_EQ(read.result, 1);
    ASSERT_EQ(SaveDocument(read.document.get(), folder.text("big.qwd").c_str()), 1);
    DocumentPtr document = MakeEmptyDocument();
    document->fileSettings.sourceFormat = 0;
    ASSERT_NE(LoadDocument(document.get(), folder.text("big.qwd").c_str(), kLoadNative, 0), 0);
    // Without this, only the paragraphs read so far would be in memory, and the count of 3
    // (before, the table's anchor, after) could not be relied on.
    ASSERT_EQ(ReadRemainingParagraphs(document.get()), 1);
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(document->mainFlow);
    ASSERT_EQ(paragraphs.size(), 3u);
    // The table is not in the main text itself: the middle paragraph holds only a code that leads
    // to the object. The kind has to be checked before the cast to TableObject below.
    DocObject* object = ReadObjectAnchor(document.get(), paragraphs[1]->text, paragraphs[1]->length);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->kind, kObjectTable);
    const Table* table = static_cast<TableObject*>(object)->table;
    ASSERT_EQ(table->rowCount, 900);
    ASSERT_EQ(table->cellCount, 2700);
    EXPECT_EQ(FlowTexts(table->rows[899].firstCell[2].flow), std::vector<std::string>{"c899"});
    EXPECT_EQ(VisibleText(paragraphs[2]), "after");
}

// Exact heights, header rows and rows kept whole stay; the mark the layout
// puts on a row below repeated headers is no part of the file.
TEST_F(LoadingTest, RowHeightsAndRowFlagsComeBackFromTheNativeFile) {
    // The first row is a header of at least 600 twips; the second has a negative height, which in
    // RTF means exactly 900, and is kept on one page.
    RtfReadResult read = ReadRtfText(folder,
                                     "{\\rtf1 before\\par\\trowd\\trhdr\\trrh600\\cellx1440\\pard\\intbl a\\cell\\row"
                                     "\\trowd\\trrh-900\\trkeep\\cellx1440\\pard\\intbl b\\cell\\row\\pard after}");
    ASSERT_EQ(read.result, 1);
    Paragraph* anchor = FlowParagraphs(read.document->mainFlow)[1];
    auto* object = static_cast<TableObject*>(ReadObjectAnchor(read.document.get(), anchor->text, anchor->length));
    ASSERT_NE(object, nullptr);
    // Sets by hand the mark that the layout would put there, so that the save has something to
    // leave out. The flags expected of this row at the end do not contain it.
    object->table->rows[1].flags |= kRowRepeatsHeader;
    ASSERT_EQ(SaveDocument(read.document.get(), folder.text("rows.qwd").c_str()), 1);
    DocumentPtr document = MakeEmptyDocument();
    ASSERT_NE(LoadDocument(document.get(), folder.text("rows.qwd").c_str(), kLoadNative, 0), 0);
    ASSERT_EQ(ReadRemainingParagraphs(document.get()), 1);
    anchor = FlowParagraphs(document->mainFlow)[1];
    const DocObject* loaded = ReadObjectAnchor(document.get(), anchor->text, anchor->length);
    ASSERT_NE(loaded, nullptr);
    const Table* table = static_cast<const TableObject*>(loaded)->table;
    ASSERT_EQ(table->rowCount, 2);
    // Heights are held in 1200 units to the inch against RTF's 1440, a factor of 5/6: 600 becomes
    // 500, and 900 becomes 750 for the next row. The minus sign survives only as kRowExactHeight.
    EXPECT_EQ(table->rows[0].minHeight, 500);
    EXPECT_EQ(table->rows[0].flags, kRowHeader);
    EXPECT_EQ(table->rows[1].minHeight, 750);
    EXPECT_EQ(table->rows[1].flags, kRowExactHeight | kRowNoBreak);
}

}  // namespace
