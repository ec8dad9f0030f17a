// Mail merge in the whole program: a letter whose database fields read a
// dBASE table or a delimited file shows the current record's values once the
// user agreed to open the data source the letter names, and prints them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/files/little_endian.h"
#include "base/text/strings.h"
#include "datasources/data_source.h"
#include "docfile/document_save.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "editing/undo/undo_database.h"
#include "tests/app/program_shots.h"
#include "tests/support/database_field.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

// A letter reading fields 0 and 1 of the data source, at the given record.
void WriteLetter(const std::string& host, const std::string& source, int16_t kind, uint16_t flags, int32_t record) {
    LayoutDocument d;
    d.Add("Dear " + DatabaseField(0) + " of " + DatabaseField(1) + ",");
    Document* doc = d.doc();
    StrCopy(doc->databasePath, DevicePath(source).c_str());
    doc->databaseKind = kind;
    doc->flags |= flags | kDocMergeView;
    doc->fileSettings.dataSourceRecord = record;
    ASSERT_EQ(SaveDocument(doc, DevicePath(host).c_str()), 1);
}

class MergeProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
};

TEST_F(MergeProgram, ALetterShowsAndPrintsTheRecordsOfADbaseTableAndADelimitedFile) {
    ProgramRun run;
    const std::string data = std::string(QWK_SOURCE_DIR) + "/tests/data/datasources/";
    for (const char* file : {"people.dbf", "people.dbt"})
        run.folder().write(std::string("work/") + file, HostFolder::ReadHost(data + file));
    run.folder().write("work/people.txt", "name\tcity\r\nSmith\tBonn\r\nJones\tUlm\r\n");
    WriteLetter(run.folder().host("work/table.qwd"), run.folder().host("work/people.dbf"), kSourceDbase, 0, 2);
    WriteLetter(run.folder().host("work/list.qwd"), run.folder().host("work/people.txt"), kSourceTabbed,
                kDocReadsDataRecord, 1);
    // Ctrl+9 reads the record again: the program asks before it opens the
    // data source the letter names, then shows and prints the values.
    const std::string script =
        "idle\nshot %_names.png\nkey Ctrl+9\nidle\nshot %_question.png\nkey Y\nidle\n"
        "shot %_record.png\nkey Ctrl+P\nidle\nkey Enter\nidle\nkill\n";
    for (const char* letter : {"table", "list"}) {
        std::string played = script;
        for (size_t at; (at = played.find('%')) != std::string::npos;) played.replace(at, 1, letter);
        ProgramRun::Wait(run.Start(std::string(letter) + ".txt", played, {std::string(letter) + ".qwd"}));
        KeepShots(run, "merge_", {});
    }
    KeepShots(run, "merge_",
              {"table_names.png", "table_question.png", "table_record.png", "list_names.png", "list_question.png",
               "list_record.png"});
    // The values differ from the names shown before: the record was read.
    EXPECT_NE(Area(run, "table_names.png", RECT{0, 60, 400, 120}),
              Area(run, "table_record.png", RECT{0, 60, 400, 120}));
    if (!HavePdfText()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    EXPECT_NE(CommandOutput("pdftotext '" + run.folder().host("work/table.pdf") + "' -").find("Dear Jones of K"),
              std::string::npos);
    EXPECT_NE(CommandOutput("pdftotext '" + run.folder().host("work/list.pdf") + "' -").find("Dear Smith of Bonn"),
              std::string::npos);
}

// Tools > Data Source... attaches the letter to a table the user picks in the
// file dialog: no question; a letter before its first record shows the names.
TEST_F(MergeProgram, TheDataSourceCommandAttachesATableChosenInTheFileDialog) {
    ProgramRun run;
    const std::string data = std::string(QWK_SOURCE_DIR) + "/tests/data/datasources/";
    for (const char* file : {"people.dbf", "people.dbt"})
        run.folder().write(std::string("work/") + file, HostFolder::ReadHost(data + file));
    WriteLetter(run.folder().host("work/blank.qwd"), "", 0, 0, 0);
    const std::string work = DevicePath(run.folder().host("work"));
    run.Run("idle\nshot unattached.png\nkey Alt+X\nidle\nkey D\nidle\nshot dialog.png\ntext " + work +
                "\nkey Enter\nidle\ntext people.dbf\nkey Enter\nidle\nshot attached.png\nkey Ctrl+P\nidle\n"
                "key Enter\nidle\nkill\n",
            {"blank.qwd"});
    KeepShots(run, "merge_", {"unattached.png", "dialog.png", "attached.png"});
    if (!HavePdfText()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    EXPECT_NE(CommandOutput("pdftotext '" + run.folder().host("work/blank.pdf") + "' -").find("Dear NAME of CITY"),
              std::string::npos);
}

}  // namespace
