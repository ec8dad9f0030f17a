// New documents and file previews in the whole program: a document saved as a
// template starts a new document from the template dialog; the open dialog
// and the document manager preview a file before it opens.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

TEST(NewDocuments, ADocumentSavedAsATemplateStartsANewDocumentFromTheTemplateDialog) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    // The user's own template folder, made at start in the settings folder.
    const std::string templates = DevicePath(run.folder().host("config/quillwerk/Templates"));
    // The typed extension makes the document a template.
    EXPECT_EQ(run.Run("idle\ntext Memo from the template\n" + SaveAsScript(templates, "memo.qwv") + "kill\n"), 9);
    ASSERT_TRUE(std::filesystem::exists(run.folder().host("config/quillwerk/Templates/memo.qwv")));
    // Ctrl+N shows the templates; the first is chosen and opens as a new,
    // unnamed document, which is saved as text to see what it holds.
    EXPECT_EQ(run.Run("idle\nkey Ctrl+N\nidle\nkey Down\nidle\nshot template_dialog.png\nkey Enter\nidle\n" +
                      SaveAsScript(work, "fromtpl.txt") + "kill\n"),
              9);
    EXPECT_EQ(run.folder().read("work/fromtpl.txt"), "Memo from the template");
    EXPECT_TRUE(std::filesystem::exists(run.folder().host("config/quillwerk/Templates/memo.qwv")))
        << "the template stays";
    KeepShots(run, "", {"template_dialog.png"});
}

// The text of a PDF the print command wrote.
std::string PrintedText(const std::string& pdf) { return CommandOutput("pdftotext '" + pdf + "' -"); }

TEST(NewDocuments, TheOpenDialogAndTheDocumentManagerPreviewAFileBeforeItOpens) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    run.folder().write("work/letter.txt", "Dear reader, this letter is previewed.\r\n");
    // The open dialog's Preview shows the named file; confirmed, it opens and is printed.
    const std::string print = "key Ctrl+P\nidle\nkey Enter\nidle\n";
    EXPECT_EQ(run.Run("idle\nkey Ctrl+O\nidle\ntext " + work +
                      "\nkey Enter\nidle\ntext letter.txt\nkey Alt+V\nidle\nshot open_preview.png\nkey Enter\nidle\n" +
                      print + "kill\n"),
              9);
    EXPECT_NE(PrintedText(run.folder().host("work/letter.pdf")).find("this letter is previewed"), std::string::npos);
    // The document manager lists a saved document; its Preview shows it and,
    // confirmed, the manager opens it.
    EXPECT_EQ(run.Run("idle\ntext A note for the manager\n" + SaveAsScript(work, "note.qwd") + "kill\n"), 9);
    ASSERT_TRUE(std::filesystem::exists(run.folder().host("work/note.qwd")));
    EXPECT_EQ(run.Run("idle\nkey Ctrl+3\nidle\nshot manager.png\nkey Alt+V\nidle\nshot manager_preview.png\n"
                      "key Enter\nidle\n" +
                      print + "kill\n"),
              9);
    EXPECT_NE(PrintedText(run.folder().host("work/note.pdf")).find("A note for the manager"), std::string::npos);
    KeepShots(run, "", {"open_preview.png", "manager.png", "manager_preview.png"});
}

}  // namespace
