// RTF files written by other word processors and by hand (tests/data/rtf_corpus)
// print with /P as another word processor prints them: each file's expected
// text and page count were taken from that processor's PDF of the same file.
// The printed pages may differ by one, and at least 95 in 100 of the expected
// words must be printed in the same order.
//
// Documents of the same programs left out of the corpus, by kind, and why:
// - Long footnotes: a note read from RTF starts in a frame a fixed inch tall
//   at the page's foot, so long notes do not fall on pages as the other
//   program sets them.
// - Footnotes in general as the other program prints them: its note number
//   runs into the note's first word ("1Footnote"), which the word comparison
//   counts as a word of its own.
// - Bulleted lists whose bullets are private-use characters of a symbol font:
//   8-bit text cannot hold them.
// - A table cell that holds text beside a nested table: a cell holds either
//   text or a nested table, so that text now goes into the nested table (its
//   first cell, its last) and the cell does not look as the other program's.
// - Text in several columns: pdftotext reads the other program's columns in
//   another order than ours, so the words are in order on neither side.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/program_run.h"

namespace {

const std::string kCorpus = std::string(QWK_SOURCE_DIR) + "/tests/data/rtf_corpus/";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The words of a text, letters and digits only, in lower case: the two
// printers may set punctuation and hyphens apart differently.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || u >= 0x80) {
            word += static_cast<char>(std::tolower(u));
        } else if (std::isspace(u) && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// How many of the expected words appear in the printed ones in the same order.
size_t WordsInOrder(const std::vector<std::string>& expected, const std::vector<std::string>& printed) {
    std::vector<size_t> row(printed.size() + 1, 0), next(printed.size() + 1, 0);
    for (const std::string& word : expected) {
        for (size_t j = 0; j < printed.size(); ++j)
            next[j + 1] = word == printed[j] ? row[j] + 1 : std::max(next[j], row[j + 1]);
        std::swap(row, next);
    }
    return row.back();
}

int PdfPages(const std::string& pdf) {
    const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

TEST(RtfCorpus, FilesOfOtherProgramsPrintTheirWordsOnAsManyPages) {
    if (CommandOutput("command -v pdftotext pdfinfo").empty())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus))
        if (entry.path().extension() == ".rtf") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());
    ProgramRun run;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::filesystem::copy_file(kCorpus + name + ".rtf", run.folder().host("work/" + name + ".rtf"));
        ASSERT_EQ(run.Run("kill\n", {"/P", name + ".rtf"}), 0);
        const std::string pdf = run.folder().host("work/" + name + ".pdf");
        const int pages = PdfPages(pdf);
        const int expectedPages = std::stoi(ReadAll(kCorpus + name + ".pages"));
        EXPECT_LE(std::abs(pages - expectedPages), 1) << pages << " pages printed, " << expectedPages << " expected";
        const std::vector<std::string> expected = Words(ReadAll(kCorpus + name + ".txt"));
        const std::vector<std::string> printed = Words(CommandOutput("pdftotext -enc UTF-8 '" + pdf + "' -"));
        const size_t found = WordsInOrder(expected, printed);
        EXPECT_GE(found * 100, expected.size() * 95) << found << " of " << expected.size() << " words in order";
    }
}

}  // namespace
