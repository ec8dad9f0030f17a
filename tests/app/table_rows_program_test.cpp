// Table rows as printed with /P: header rows again at the top of each page the
// table goes on to, and an exact row's text cut at the row's height.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"

namespace {

std::string PdfPageText(const std::string& pdf, int page) {
    return CommandOutput("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -");
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(TableRowsPrinted, HeaderRowsHeadEveryPageAndAnExactRowIsCutAtItsHeight) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\paperw12240\\paperh15840\n"
        "\\trowd\\trhdr\\trgaph108\\cellx3000\\cellx6000\\pard\\intbl HeadA\\cell HeadB\\cell\\row\n"
        "\\trowd\\trrh-300\\trgaph108\\cellx3000\\cellx6000\\pard\\intbl Kept\\par Cut1\\par Cut2\\cell"
        " Short\\cell\\row\n";
    for (int i = 1; i < 80; ++i)
        rtf +=
            "\\trowd\\trgaph108\\cellx3000\\cellx6000\\pard\\intbl Row" + std::to_string(i) + "\\cell Val\\cell\\row\n";
    rtf += "\\pard After\\par}\n";
    ProgramRun run;
    run.folder().write("work/rows.rtf", rtf);
    ASSERT_EQ(run.Run("kill\n", {"/P", "rows.rtf"}), 0);
    const std::string pdf = run.folder().host("work/rows.pdf");
    std::string all;
    for (int page = 1; page <= 3; ++page) {
        const std::string text = PdfPageText(pdf, page);
        all += text;
        EXPECT_EQ(Count(text, "HeadA"), 1) << page << ": " << text;
        // The header stands above the page's first row of the table.
        const size_t firstRow = text.find("Row");
        EXPECT_LT(text.find("HeadA"), firstRow) << page << ": " << text;
        EXPECT_NE(firstRow, std::string::npos) << page;
    }
    EXPECT_EQ(Count(all, "Kept"), 1);
    EXPECT_EQ(Count(all, "Cut"), 0) << all;
    for (int i = 1; i < 80; ++i) EXPECT_EQ(Count(all, "Row" + std::to_string(i) + "\n"), 1) << i;
}

}  // namespace
