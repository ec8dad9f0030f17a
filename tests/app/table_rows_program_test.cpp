// Table rows as printed with /P: header rows again at the top of each page the
// table goes on to, an exact row's text cut at the row's height, and a row
// taller than the room left going on over the next pages.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

namespace {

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

// A word of the printed PDF and where it stands (points from the page's top).
struct PrintedWord {
    int page;
    double top, bottom;
};

std::multimap<std::string, PrintedWord> PrintedWords(const std::string& pdf) {
    const std::string html = CommandOutput("pdftotext -bbox '" + pdf + "' -");
    std::multimap<std::string, PrintedWord> words;
    const std::regex word(R"re(<word xMin="[^"]*" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">([^<]*)</word>)re");
    int page = 0;
    size_t at = 0;
    for (size_t next; (next = html.find("<page ", at)) != std::string::npos; at = next + 1) {
        ++page;
        const size_t end = html.find("</page>", next);
        const std::string body = html.substr(next, end - next);
        for (std::sregex_iterator it(body.begin(), body.end(), word), last; it != last; ++it)
            words.emplace((*it)[3].str(), PrintedWord{page, std::stod((*it)[1].str()), std::stod((*it)[2].str())});
    }
    return words;
}

// The RTF of a line of text, one row whose first cell holds the lines
// Line1..Line<count>, and a paragraph "After".
std::string TallRowRtf(int count) {
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\paperw12240\\paperh15840\n\\pard Before\\par\n"
        "\\trowd\\trgaph108\\cellx3000\\cellx6000\\pard\\intbl Line1";
    for (int i = 2; i <= count; ++i) rtf += "\\par Line" + std::to_string(i);
    return rtf + "\\cell Short\\cell\\row\n\\pard After\\par}\n";
}

// Down from the text before the table enters the tall cell and goes on line
// by line into the row's rest on the next page, where typing lands (and
// prints); a tap on the rest finds its cell there.
TEST(TableRowsPrinted, TheCursorGoesDownIntoTheRestOfTheRowOnTheNextPage) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    ProgramRun run;
    run.folder().write("work/tall.rtf", TallRowRtf(89));
    std::string script = "clock manual\nidle\nkey Ctrl+Home\nkey Down\nidle\n";
    for (int i = 1; i < 57; ++i) script += "key Down\n";
    // The line stands at the view's foot: a tap right of it in its cell puts the caret at its end.
    script +=
        "idle\ntext Z\nidle\nshot rest.png\ntap 200 437\nidle\ntext Y\nidle\nkey Ctrl+P\nidle\nkey Enter\nidle\nkill\n";
    EXPECT_EQ(run.Run(script, {"tall.rtf"}), 9);
    KeepShots(run, "table_rows_", {"rest.png"});
    const std::string second = PdfPageText(run.folder().host("work/tall.pdf"), 2);
    EXPECT_EQ(second.find("ZLine57Y"), 0u) << second;
}

// One cell of 89 lines after a line of text: the row goes on over the next
// page between two lines of its cells, nothing is lost, and the paragraph
// after the table follows the row's last line.
TEST(TableRowsPrinted, ARowTallerThanTheRoomLeftGoesOnOnTheNextPage) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    ProgramRun run;
    run.folder().write("work/tall.rtf", TallRowRtf(89));
    ASSERT_EQ(run.Run("kill\n", {"/P", "tall.rtf"}), 0);
    const auto words = PrintedWords(run.folder().host("work/tall.pdf"));
    int firstPage = 0, lastPage = 0;
    for (int i = 1; i <= 89; ++i) {
        const std::string line = "Line" + std::to_string(i);
        ASSERT_EQ(words.count(line), 1u) << line;
        const int page = words.find(line)->second.page;
        if (i == 1) firstPage = page;
        EXPECT_GE(page, lastPage) << line;
        lastPage = page;
    }
    EXPECT_GT(lastPage, firstPage);
    ASSERT_EQ(words.count("After"), 1u);
    const PrintedWord after = words.find("After")->second, last = words.find("Line89")->second;
    EXPECT_TRUE(after.page > last.page || (after.page == last.page && after.top >= last.bottom))
        << after.page << " " << after.top << " " << last.page << " " << last.bottom;
    EXPECT_EQ(words.count("Short"), 1u);
}

}  // namespace
