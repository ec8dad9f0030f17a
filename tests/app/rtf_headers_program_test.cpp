// Headers and footers of RTF files as printed with /P: page numbers of each
// page, and the title page's own header shown on that page only.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"

namespace {

// Three pages of text with the given section words and header and footer groups.
std::string ThreePages(const std::string& section, const std::string& headers) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\paperw12240\\paperh15840" + section +
                      "\n" + headers + "\n";
    for (int i = 0; i < 3; ++i) rtf += (i ? "\\page " : "") + std::string("\\pard Body\\par\n");
    return rtf + "}\n";
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A first section whose numbering continues (as AbiWord writes it) counts from 1, not from -1.
TEST(RtfHeadersPrinted, PageFieldsShowTheNumberOfEachPage) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    ProgramRun run;
    const struct {
        const char* name;
        const char* section;
        const char* headers;
        const char* label;
    } files[] = {
        {"words", "", "{\\footer\\pard Folio \\chpgn\\par}", "Folio "},
        {"fields", "", "{\\header\\pard Leaf {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}", "Leaf "},
        {"continued", "\\sectd\\pgncont", "{\\footer\\pard Page {\\field{\\*\\fldinst { PAGE }}}\\par}", "Page "},
    };
    for (const auto& file : files) {
        const std::string name = file.name;
        run.folder().write("work/" + name + ".rtf", ThreePages(file.section, file.headers));
        ASSERT_EQ(run.Run("kill\n", {"/P", name + ".rtf"}), 0) << name;
        const std::string pdf = run.folder().host("work/" + name + ".pdf");
        for (int page = 1; page <= 3; ++page)
            EXPECT_TRUE(Has(PdfPageText(pdf, page), file.label + std::to_string(page))) << name << " page " << page;
    }
}

TEST(RtfHeadersPrinted, TheTitlePageShowsItsOwnHeaderAndFooterAndTheOtherPagesTheirs) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    ProgramRun run;
    run.folder().write("work/title.rtf", ThreePages("\\titlepg",
                                                    "{\\headerf\\pard Title head\\par}"
                                                    "{\\header\\pard Running head\\par}"
                                                    "{\\footerf\\pard Title foot\\par}"
                                                    "{\\footer\\pard Running foot\\par}"));
    ASSERT_EQ(run.Run("kill\n", {"/P", "title.rtf"}), 0);
    const std::string pdf = run.folder().host("work/title.pdf");
    const std::string first = PdfPageText(pdf, 1);
    EXPECT_TRUE(Has(first, "Title head") && Has(first, "Title foot")) << first;
    EXPECT_FALSE(Has(first, "Running")) << first;
    for (int page = 2; page <= 3; ++page) {
        const std::string text = PdfPageText(pdf, page);
        EXPECT_TRUE(Has(text, "Running head") && Has(text, "Running foot")) << page << ": " << text;
        EXPECT_FALSE(Has(text, "Title")) << page << ": " << text;
    }
}

// With facing pages the right (odd) pages show the right pages' header and footer and the left (even) pages
// their own, as the other word processor prints the file; both were read into one header shown on every page.
TEST(RtfHeadersPrinted, LeftAndRightPagesShowTheirOwnHeadersAndFooters) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    ProgramRun run;
    run.folder().write("work/facing.rtf",
                       ThreePages("\\facingp",
                                  "{\\headerl\\pard Left head\\par}{\\headerr\\pard Right head\\par}"
                                  "{\\footerl\\pard Left foot\\par}{\\footerr\\pard Right foot\\par}"));
    ASSERT_EQ(run.Run("kill\n", {"/P", "facing.rtf"}), 0);
    const std::string pdf = run.folder().host("work/facing.pdf");
    for (int page = 1; page <= 3; ++page) {
        const std::string text = PdfPageText(pdf, page);
        const std::string side = page % 2 ? "Right" : "Left", other = page % 2 ? "Left" : "Right";
        EXPECT_TRUE(Has(text, side + " head") && Has(text, side + " foot")) << page << ": " << text;
        EXPECT_FALSE(Has(text, other)) << page << ": " << text;
    }
}

// A later section's title page header was read while its section was still to
// begin: it went to the last page of the section before.
TEST(RtfHeadersPrinted, ALaterSectionsTitlePageShowsItsOwnHeaderOnItsFirstPage) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    ProgramRun run;
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\paperw12240\\paperh15840\n"
        "{\\header\\pard Running head\\par}\\pard One\\par\\page\\pard Two\\par\n"
        "\\sect\\sectd\\titlepg{\\headerf\\pard Second title head\\par}"
        "{\\header\\pard Second running head\\par}\\pard Three\\par\\page\\pard Four\\par\n}\n";
    run.folder().write("work/sections.rtf", rtf);
    ASSERT_EQ(run.Run("kill\n", {"/P", "sections.rtf"}), 0);
    const std::string pdf = run.folder().host("work/sections.pdf");
    const struct {
        const char* body;
        const char* header;
    } pages[] = {{"One", "Running head"},
                 {"Two", "Running head"},
                 {"Three", "Second title head"},
                 {"Four", "Second running head"}};
    for (int page = 1; page <= 4; ++page) {
        const std::string text = PdfPageText(pdf, page);
        const auto& want = pages[page - 1];
        EXPECT_TRUE(Has(text, want.body) && Has(text, want.header)) << page << ": " << text;
        EXPECT_EQ(Has(text, "title"), page == 3) << page << ": " << text;
        EXPECT_EQ(Has(text, "Second running"), page == 4) << page << ": " << text;
    }
}

// pdfinfo's "W x H" in points of one page.
std::string PdfPageSize(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    const std::string info = CommandOutput("pdfinfo -f " + n + " -l " + n + " '" + pdf + "'");
    const size_t at = info.find(" size:");
    if (at == std::string::npos) return info;
    const size_t from = info.find_first_not_of(' ', at + 6);
    return info.substr(from, info.find(" pts", from) - from);
}

// Printed on Letter paper, the footer of an A4 page fell below the sheet.
TEST(RtfHeadersPrinted, EachPageIsPrintedOnPaperOfItsSectionsSizeWithItsFooter) {
    if (CommandOutput("command -v pdftotext pdfinfo").empty())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    ProgramRun run;
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\paperw11906\\paperh16838\n"
        "{\\footer\\pard Foot of page \\chpgn\\par}\n";
    for (int i = 0; i < 2; ++i) rtf += (i ? "\\page " : "") + std::string("\\pard Upright text\\par\n");
    rtf +=
        "\\sect\\sectd\\lndscpsxn\\pgwsxn15840\\pghsxn12240 {\\footer\\pard Wide foot\\par}"
        "\\pard Wide text\\par\n}\n";
    run.folder().write("work/a4.rtf", rtf);
    ASSERT_EQ(run.Run("kill\n", {"/P", "a4.rtf"}), 0);
    const std::string pdf = run.folder().host("work/a4.pdf");
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(PdfPageSize(pdf, page), "595.2 x 841.92") << "A4, page " << page;
        const std::string text = PdfPageText(pdf, page);
        EXPECT_TRUE(Has(text, "Upright text") && Has(text, "Foot of page " + std::to_string(page)))
            << page << ": " << text;
    }
    EXPECT_EQ(PdfPageSize(pdf, 3), "792 x 612") << "Letter turned";
    const std::string wide = PdfPageText(pdf, 3);
    EXPECT_TRUE(Has(wide, "Wide text") && Has(wide, "Wide foot")) << wide;
}

}  // namespace
