// The document commands of the whole program: printing a file from the
// command line without waiting for input, printing a page range from the
// print dialog, saving a document in each format and opening it again, and
// the save question when the program closes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

bool HavePdfTools() { return !CommandOutput("command -v pdftotext pdfinfo").empty(); }

std::string PdfText(const std::string& pdf, int first, int last) {
    return CommandOutput("pdftotext -f " + std::to_string(first) + " -l " + std::to_string(last) + " '" + pdf + "' -");
}

// An RTF report of chapters, each starting a page.
std::string Report(int chapters) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n";
    for (int c = 1; c <= chapters; ++c) {
        if (c > 1) rtf += "\\page\n";
        rtf += "\\pard{\\b Chapter" + std::to_string(c) + "}\\par\n\\pard Text of chapter " + std::to_string(c) +
               " in the report.\\par\n";
    }
    return rtf + "}\n";
}

TEST(DocumentCommands, ThePrintSwitchPrintsTheFileAndEndsWithoutWaitingForInput) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    ProgramRun run;
    run.folder().write("work/report.rtf", Report(3));
    // The script's first line would play once the program waits for input: it never does.
    EXPECT_EQ(run.Run("shot waited.png\nkill\n", {"/P", "report.rtf"}), 0);
    EXPECT_FALSE(std::filesystem::exists(run.folder().host("work/waited.png")));
    const std::string pdf = run.folder().host("work/report.pdf");
    ASSERT_EQ(PdfPages(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_NE(PdfText(pdf, page, page).find("Chapter" + std::to_string(page)), std::string::npos) << page;
    }
    // A file that is not there prints nothing, says so on the terminal and by the exit code.
    EXPECT_EQ(ProgramRun::Wait(run.Start("absent.txt", "key Enter\nidle\nkill\n", {"/P", "absent.rtf"}, "errors.txt")),
              1);
    EXPECT_FALSE(std::filesystem::exists(run.folder().host("work/absent.pdf")));
    EXPECT_NE(run.folder().read("errors.txt").find("absent.rtf cannot be opened."), std::string::npos)
        << run.folder().read("errors.txt");
}

TEST(DocumentCommands, PrintingWithoutAScreenLoadsNoDesktopLibrary) {
    ProgramRun run;
    run.folder().write("work/report.rtf", Report(1));
    // The dynamic loader names every library it opens on the standard error.
    run.extraEnvironment.push_back("LD_DEBUG=files");
    ASSERT_EQ(ProgramRun::Wait(run.Start("print.txt", "kill\n", {"/P", "report.rtf"}, "loaded.txt")), 0);
    const std::string loaded = run.folder().read("loaded.txt");
    ASSERT_NE(loaded.find("libfreetype"), std::string::npos) << "the loader's list: " << loaded.substr(0, 400);
    for (const char* library : {"libSDL2", "libX11", "libxcb", "libwayland", "libpulse", "libasound", "libcairo"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library;
}

TEST(DocumentCommands, AFileOpensByTheOpenDialogAndPrintsAPageRangeFromThePrintDialog) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    ProgramRun run;
    run.folder().write("work/report.rtf", Report(4));
    const std::string work = DevicePath(run.folder().host("work"));
    // The open dialog goes to the folder and takes the file's name; the print
    // dialog asks for pages 2 to 3.
    EXPECT_EQ(run.Run("idle\nkey Ctrl+O\nidle\ntext " + work +
                      "\nkey Enter\nidle\ntext report.rtf\nkey Enter\nidle\nkey Ctrl+P\nidle\nkey Alt+G\ntext 2-3\n"
                      "key Enter\nidle\nkill\n"),
              9);
    const std::string pdf = run.folder().host("work/report.pdf");
    ASSERT_EQ(PdfPages(pdf), 2);
    EXPECT_NE(PdfText(pdf, 1, 1).find("Chapter2"), std::string::npos);
    EXPECT_NE(PdfText(pdf, 2, 2).find("Chapter3"), std::string::npos);
}

// Pages 3 to 5 of a report turned to landscape by Page Setup, in two copies
// from the print dialog: six landscape pages, the range twice in order.
TEST(DocumentCommands, ThePrintDialogPrintsAPageListInCopiesOnTurnedPages) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    ProgramRun run;
    run.folder().write("work/report.rtf", Report(6));
    EXPECT_EQ(run.Run("idle\nkey Alt+F\nidle\nkey U\nidle\nkey Alt+L\nkey Enter\nidle\nkey Ctrl+P\nidle\n"
                      "key Alt+G\ntext 3-5\nkey Alt+C\ntext 2\nidle\nshot print.png\nkey Enter\nidle\nkill\n",
                      {"report.rtf"}),
              9);
    KeepShots(run, "print_dialog_en_", {"print.png"});
    const std::string pdf = run.folder().host("work/report.pdf");
    ASSERT_EQ(PdfPages(pdf), 6);
    EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("792 x 612"), std::string::npos) << "landscape Letter";
    for (int page = 1; page <= 6; ++page) {
        const std::string chapter = "Chapter" + std::to_string(3 + (page - 1) % 3);
        EXPECT_NE(PdfText(pdf, page, page).find(chapter), std::string::npos) << page;
    }
}

// A draft print draws pictures as grey boxes: the PDF holds no picture data,
// and the page's text is printed as in a full print.
TEST(DocumentCommands, ADraftPrintWritesNoPictures) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    std::ifstream in(std::string(QWK_SOURCE_DIR) + "/tests/data/rtf/objects_on_pages.rtf", std::ios::binary);
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string images[2], text[2];
    for (int draft = 0; draft < 2; ++draft) {
        ProgramRun run;
        run.folder().write("work/objects.rtf", rtf);
        EXPECT_EQ(run.Run(std::string("idle\nkey Ctrl+P\nidle\n") + (draft ? "key Alt+D\nidle\nshot draft.png\n" : "") +
                              "key Enter\nidle\nkill\n",
                          {"objects.rtf"}),
                  9);
        if (draft) KeepShots(run, "print_dialog_en_", {"draft.png"});
        const std::string pdf = run.folder().host("work/objects.pdf");
        images[draft] = CommandOutput("pdfimages -list '" + pdf + "' | tail -n +3");
        text[draft] = PdfText(pdf, 1, 1);
    }
    EXPECT_FALSE(images[0].empty()) << "the full print holds the picture";
    EXPECT_EQ(images[1], "");
    EXPECT_FALSE(text[1].empty());
    EXPECT_EQ(text[1], text[0]);
}

// The printer chosen in the print dialog is chosen again after a restart.
TEST(DocumentCommands, ThePrintDialogOffersThePrinterOfTheLastPrintAfterARestart) {
    ProgramRun run;
    std::filesystem::create_directories(run.folder().host("config/quillwerk"));
    QwkSetRegistryFile(run.folder().host("config/quillwerk/registry.reg").c_str());
    RegProfileSet("devices", "Laser", "pcl,FILE:,COM2:");
    QwkSetRegistryFile(nullptr);
    run.folder().write("work/report.rtf", Report(1));
    EXPECT_EQ(
        run.Run(
            "idle\nkey Ctrl+P\nidle\nshot first.png\nkey Alt+R\nkey Down\nidle\ntap 265 155\nidle\nshot chosen.png\n"
            "key Enter\nidle\nkill\n",
            {"report.rtf"}),
        9);
    EXPECT_EQ(run.Run("idle\nkey Ctrl+P\nidle\nshot again.png\nkey Esc\nidle\nkill\n", {"report.rtf"}), 9);
    KeepShots(run, "print_printer_", {"first.png", "chosen.png", "again.png"});
    const RECT printer = {220, 115, 500, 132};
    EXPECT_NE(Area(run, "chosen.png", printer), Area(run, "first.png", printer));
    EXPECT_EQ(Area(run, "again.png", printer), Area(run, "chosen.png", printer));
}

// The German print dialog; Cancel prints nothing.
TEST(DocumentCommands, TheGermanPrintDialogCancelledPrintsNothing) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    run.folder().write("work/report.rtf", Report(2));
    EXPECT_EQ(run.Run("idle\nkey Ctrl+P\nidle\nkey Alt+T\ntext 2\nidle\nshot print.png\nkey Esc\nidle\nkill\n",
                      {"report.rtf"}),
              9);
    KeepShots(run, "print_dialog_de_", {"print.png"});
    EXPECT_FALSE(std::filesystem::exists(run.folder().host("work/report.pdf")));
}

TEST(DocumentCommands, ANewDocumentIsSavedInEachFormatAndReadsBackTheSame) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    // An export keeps the document unnamed in its own format, so each Save
    // asks for a name again; the typed extension names the format.
    EXPECT_EQ(run.Run("idle\ntext Saved in three forms\nkey Ctrl+S\nidle\ntext " + work +
                      "\nkey Enter\nidle\ntext letter.rtf\nkey Enter\nidle\nkey Ctrl+S\nidle\ntext letter.txt\n"
                      "key Enter\nidle\nkey Ctrl+S\nidle\ntext letter.qwd\nkey Enter\nidle\nkill\n"),
              9);
    EXPECT_EQ(run.folder().read("work/letter.txt"), "Saved in three forms");
    for (const char* name : {"letter.rtf", "letter.qwd"}) {
        EXPECT_EQ(run.Run("kill\n", {"/P", name}), 0) << name;
        EXPECT_NE(PdfText(run.folder().host("work/letter.pdf"), 1, 1).find("Saved in three forms"), std::string::npos)
            << name;
        std::filesystem::remove(run.folder().host("work/letter.pdf"));
    }
}

// Typing 70 numbered rows and a last one: more than a page.
std::string TypedRows() {
    std::string script = "idle\n";
    for (int i = 1; i <= 70; ++i) script += "text Row " + std::to_string(i) + " here\nkey Enter\n";
    return script + "text Last row\n";
}

size_t Occurrences(const std::string& text, const std::string& words) {
    size_t count = 0;
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) ++count;
    return count;
}

// A reopened native document is read from its file as it is laid out: every
// paragraph, on every page, is printed and exported, not only those read first.
TEST(DocumentCommands, EveryParagraphOfASavedDocumentIsPrintedAndExportedInALaterRun) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    const std::string rows = TypedRows();
    struct Typed {
        std::string name, script;
        std::vector<std::string> words;
        int pages;
    };
    const Typed documents[] = {
        {"three", "idle\ntext One\nkey Enter\ntext Two\nkey Enter\ntext Three\n", {"One", "Two", "Three"}, 1},
        {"rows", rows, {"Row 1 here", "Row 2 here", "Row 35 here", "Row 70 here", "Last row"}, 2},
    };
    for (const Typed& typed : documents) {
        SCOPED_TRACE(typed.name);
        const std::string file = typed.name + ".qwd";
        ASSERT_EQ(run.Run(typed.script + "key Ctrl+S\nidle\ntext " + work + "\nkey Enter\nidle\ntext " + file +
                          "\nkey Enter\nidle\nkill\n"),
                  9);
        // Printed from the command line; opened and exported as text and as
        // RTF (Save As is in the File menu), each export printed in turn.
        EXPECT_EQ(run.Run("kill\n", {"/P", file}), 0);
        EXPECT_EQ(run.Run("idle\nkey Alt+F\nidle\nkey A\nidle\ntext " + work + "\nkey Enter\nidle\ntext " + typed.name +
                              ".txt\nkey Enter\nidle\nkey Ctrl+S\nidle\ntext " + work + "\nkey Enter\nidle\ntext " +
                              typed.name + ".rtf\nkey Enter\nidle\nkill\n",
                          {file}),
                  9);
        const std::string exported = run.folder().read("work/" + typed.name + ".txt");
        for (const char* form : {".qwd", ".rtf", ".txt"}) {
            if (std::string(form) != ".qwd") {
                EXPECT_EQ(run.Run("kill\n", {"/P", typed.name + form}), 0) << form;
            }
            const std::string pdf = run.folder().host("work/" + typed.name + ".pdf");
            EXPECT_GE(PdfPages(pdf), typed.pages) << form;
            const std::string printed = PdfText(pdf, 1, PdfPages(pdf));
            for (const std::string& words : typed.words)
                EXPECT_NE(printed.find(words), std::string::npos) << form << ": " << words;
            std::filesystem::remove(pdf);
        }
        for (const std::string& words : typed.words) {
            EXPECT_NE(exported.find(words), std::string::npos) << "exported: " << words;
        }
    }
    EXPECT_EQ(run.folder().read("work/three.txt"), "One\r\nTwo\r\nThree");
}

// Reopened, scrolled to its end and edited in the middle, a document of
// several pages is saved again with every paragraph once, the new one among them.
TEST(DocumentCommands, AReopenedDocumentEditedInTheMiddleIsSavedAgainWhole) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    ASSERT_EQ(run.Run(TypedRows() + "key Ctrl+S\nidle\ntext " + work +
                      "\nkey Enter\nidle\ntext rows.qwd\nkey Enter\n"
                      "idle\nkill\n"),
              9);
    std::string edit = "idle\nkey Ctrl+End\nidle\nkey Ctrl+Home\nidle\n";
    for (int i = 0; i < 35; ++i) edit += "key Down\n";
    EXPECT_EQ(run.Run(edit + "idle\ntext Inserted row\nkey Enter\nidle\nkey Ctrl+S\nidle\nkill\n", {"rows.qwd"}), 9);
    EXPECT_EQ(run.Run("kill\n", {"/P", "rows.qwd"}), 0);
    const std::string pdf = run.folder().host("work/rows.pdf");
    const std::string printed = PdfText(pdf, 1, PdfPages(pdf));
    EXPECT_EQ(Occurrences(printed, " here"), 70u);
    EXPECT_EQ(Occurrences(printed, "Inserted row"), 1u);
    EXPECT_LT(printed.find("Row 35 here"), printed.find("Inserted row"));
    EXPECT_LT(printed.find("Inserted row"), printed.find("Row 36 here"));
    EXPECT_NE(printed.find("Last row"), std::string::npos);
}

TEST(DocumentCommands, ClosingTheProgramOffersToSaveAnUntitledDocumentUnderANewName) {
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    const std::string typed = "idle\ntext Words typed before closing\nquit\nidle\n";
    // Cancel keeps the program open (it then waits and is killed); No ends it
    // without a file; Yes asks for a name and writes the document there.
    EXPECT_EQ(run.Run(typed + "key Esc\nidle\nkill\n"), 9);
    EXPECT_EQ(run.Run(typed + "key N\nidle\nkill\n"), 0);
    EXPECT_FALSE(std::filesystem::exists(run.folder().host("work/kept.qwd")));
    EXPECT_EQ(
        run.Run(typed + "key Enter\nidle\ntext " + work + "\nkey Enter\nidle\ntext kept.qwd\nkey Enter\nidle\nkill\n"),
        0);
    ASSERT_TRUE(std::filesystem::exists(run.folder().host("work/kept.qwd")));
    EXPECT_EQ(run.Run("kill\n", {"/P", "kept.qwd"}), 0);
    EXPECT_NE(PdfText(run.folder().host("work/kept.pdf"), 1, 1).find("Words typed before closing"), std::string::npos);
}

}  // namespace
