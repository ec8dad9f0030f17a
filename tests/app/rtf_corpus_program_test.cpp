// RTF files written by other word processors and by hand (tests/data/rtf/corpus)
// print with /P as LibreOffice prints them: each file's expected text and page
// count were taken from LibreOffice's PDF of the same file. The printed pages
// may differ by one, and at least 95 in 100 of the expected words must be
// printed in the same order. Tables whose rows pdftotext reads column by column
// in LibreOffice's PDF are read in their layout on both sides.
//
// Documents of the same programs left out of the corpus, by kind, and why:
// - Long footnotes: a note read from RTF starts in a frame a fixed inch tall
//   at the page's foot, so long notes do not fall on pages as the other
//   program sets them.
// - Bulleted lists whose bullets are private-use characters of a symbol font:
//   8-bit text cannot hold them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_run.h"

namespace {

const std::string kCorpus = std::string(QWK_SOURCE_DIR) + "/tests/data/rtf/corpus/";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Ligatures as the letters they join, so that the two printers' choice of
// ligatures does not count.
std::string WithoutLigatures(std::string text) {
    static const std::pair<const char*, const char*> kLigatures[] = {{"\xEF\xAC\x80", "ff"},
                                                                     {"\xEF\xAC\x81", "fi"},
                                                                     {"\xEF\xAC\x82", "fl"},
                                                                     {"\xEF\xAC\x83", "ffi"},
                                                                     {"\xEF\xAC\x84", "ffl"}};
    for (const auto& [ligature, letters] : kLigatures)
        for (size_t at = text.find(ligature); at != std::string::npos; at = text.find(ligature, at))
            text.replace(at, 3, letters);
    return text;
}

// The words of a text, letters and digits only, ASCII letters in lower case:
// the two printers may set punctuation, leaders and raised note numbers apart
// differently, so punctuation parts words and so does a change between
// letters and digits; a word hyphenated at a line end is one word.
std::vector<std::string> Words(const std::string& text) {
    const std::string letters = WithoutLigatures(text);
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i < letters.size(); ++i) {
        const auto u = static_cast<unsigned char>(letters[i]);
        if (u == '-' && i + 1 < letters.size() && letters[i + 1] == '\n' && !word.empty()) {
            ++i;
        } else if (std::isalnum(u) || u >= 0x80) {
            if (!word.empty() &&
                (std::isdigit(u) != 0) != (std::isdigit(static_cast<unsigned char>(word.back())) != 0)) {
                words.push_back(word);
                word.clear();
            }
            word += static_cast<char>(std::tolower(u));
        } else if (!word.empty()) {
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

// The words of both from the first place they differ, for the failure message.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& printed) {
    size_t at = 0;
    while (at < expected.size() && at < printed.size() && expected[at] == printed[at]) ++at;
    auto some = [at](const std::vector<std::string>& words) {
        std::string text;
        for (size_t i = at; i < words.size() && i < at + 10; ++i) text += words[i] + ' ';
        return text;
    };
    std::ostringstream out;
    out << "first difference at word " << at << ":\n  expected: " << some(expected)
        << "\n  printed:  " << some(printed);
    return out.str();
}

// The names of the corpus files, without their extension, in order.
std::vector<std::string> CorpusNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus))
        if (entry.path().extension() == ".rtf") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RtfCorpusTable, TheCorpusIsThere) { ASSERT_FALSE(CorpusNames().empty()); }

// Each file is a case of its own, printed in a folder of its own, so that the
// cases can be spread over several runs of the test binary.
class RtfCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(RtfCorpus, PrintsItsWordsOnAsManyPages) {
    if (CommandOutput("command -v pdftotext pdfinfo").empty())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
    const std::string& name = GetParam();
    auto run = std::make_unique<ProgramRun>();
    std::filesystem::copy_file(kCorpus + name + ".rtf", run->folder().host("work/" + name + ".rtf"));
    const pid_t pid = run->Start("script.txt", "kill\n", {"/P", name + ".rtf"});
    const int exitCode = pid > 0 ? ProgramRun::Wait(pid) : -1;
    const std::string pdf = run->folder().host("work/" + name + ".pdf");
    const int pages = PdfPages(pdf);
    // The first line: "pages: N", and "layout" where both PDFs are read in their layout.
    const std::string expectedText = ReadAll(kCorpus + name + ".expected.txt");
    const std::string firstLine = expectedText.substr(0, expectedText.find('\n'));
    const int expectedPages = std::stoi(firstLine.substr(firstLine.find(':') + 1));
    const bool layout = firstLine.find(" layout") != std::string::npos;
    const std::vector<std::string> expected = Words(expectedText.substr(firstLine.size() + 1));
    const std::vector<std::string> printed =
        Words(CommandOutput(std::string("pdftotext -enc UTF-8 ") + (layout ? "-layout '" : "'") + pdf + "' -"));
    const size_t found = WordsInOrder(expected, printed);
    run.reset();

    std::ostringstream figures;
    figures << pages << " pages printed, " << expectedPages << " expected; " << found << " of " << expected.size()
            << " words in order (" << (expected.empty() ? 100 : found * 100 / expected.size()) << "%)";
    std::printf("%-28s %s\n", name.c_str(), figures.str().c_str());
    EXPECT_EQ(exitCode, 0);
    EXPECT_GE(pages, 1);
    EXPECT_LE(std::abs(pages - expectedPages), 1) << figures.str();
    EXPECT_GE(found * 100, expected.size() * 95) << figures.str() << "\n" << FirstDifference(expected, printed);
}

INSTANTIATE_TEST_SUITE_P(Files, RtfCorpus, ::testing::ValuesIn(CorpusNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
