// Printing to the device's PDF printer: page ranges, odd and even pages,
// reverse order and copies come out as asked, a file prints by its name, and
// a print that cannot write its file says it failed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text/strings.h"
#include "datasources/data_source.h"
#include "dialogs/message_boxes.h"
#include "docfile/document_save.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_database.h"
#include "fields/merge_database.h"
#include "tests/support/database_field.h"
#include "tests/support/layout_document.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_frames.h"
#include "views/documents/printing.h"

namespace {

// Prints to PDF files and reads them back with pdftotext and pdfinfo, run through the shell; a
// command that cannot be started gives an empty text. The Printing fixture first prints the whole
// document and keeps the first word of each page as a reference, by which the pages of later
// prints are recognised. MergePrinting instead looks for the merged names in the text. Both
// fixtures skip their tests when the tools are not found.
std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// An empty answer from the shell is taken as not installed.
bool HavePdfTools() { return !RunCommand("command -v pdftotext pdfinfo").empty(); }

// The first word of each page ("P12" for the page that starts with paragraph 12).
std::vector<std::string> PageStarts(const std::string& pdf) {
    std::vector<std::string> starts;
    const std::string text = RunCommand("pdftotext -layout '" + pdf + "' -");
    size_t page = 0;
    while (page < text.size()) {
        // pdftotext ends each page with a form feed. A last piece without one runs to the end of
        // the text.
        size_t end = text.find('\f', page);
        if (end == std::string::npos) end = text.size();
        const std::string content = text.substr(page, end - page);
        const size_t first = content.find('P');
        // The word runs from the first capital P to the next space, so "P12 is a paragraph" gives
        // "P12". A page without a P adds no entry, which would make the list shorter than the
        // number of pages.
        if (first != std::string::npos) starts.push_back(content.substr(first, content.find(' ', first) - first));
        page = end + 1;
    }
    return starts;
}

class Printing : public DocumentFrames {
protected:
    void SetUp() override {
        DocumentFrames::SetUp();
        if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
        std::string text;
        for (int i = 1; i <= 300; ++i) {
            text += "P" + std::to_string(i) + " is a paragraph long enough to fill a good part of a line.\r\n";
        }
        folder.write("pages.txt", text);
        HWND frame = OpenDocumentFrame(folder.text("pages.txt").c_str(), 0, 0);
        ASSERT_NE(frame, nullptr);
        view = ViewOfFrame(frame);
        // The reference has to come before any call of PagesOf, which looks pages up in it.
        ASSERT_EQ(Print("all.pdf", 0, nullptr), 1);
        reference = PageStarts(folder.host("all.pdf"));
        // The PDF must have as many pages as the layout counted, or the positions in the reference
        // would not be page numbers.
        ASSERT_EQ(static_cast<int>(reference.size()), view->document->mainFlow->pageCount);
        // The cases ask for pages up to 4.
        ASSERT_GE(reference.size(), 4u);
    }

    // Prints into the file beside the document that the printer names by
    // default, and gives the file the case's name.
    int Print(const std::string& name, int32_t flags, const PrintSettingsRecord* settings) {
        // An earlier output is removed first, so that a failed print cannot leave an old file to
        // be renamed as its own.
        std::filesystem::remove(folder.host("pages.pdf"));
        const int result = PrintDocument(view, nullptr, nullptr, 0, kPrintAtOnce | flags, settings);
        // A failed print leaves nothing to rename, and the caller can then check that its name
        // does not exist.
        if (std::filesystem::exists(folder.host("pages.pdf")))
            std::filesystem::rename(folder.host("pages.pdf"), folder.host(name));
        return result;
    }

    // The reference pages (1-based) a PDF holds, in its order.
    std::vector<int> PagesOf(const std::string& name) {
        std::vector<int> pages;
        for (const std::string& start : PageStarts(folder.host(name))) {
            // 0 stays for a page whose first word is not in the reference. With a reference of P1,
            // P40, P79, a page starting with P79 gives 3.
            int found = 0;
            for (size_t i = 0; i < reference.size(); ++i) {
                if (reference[i] == start) found = static_cast<int>(i) + 1;
            }
            pages.push_back(found);
        }
        return pages;
    }

    DocumentView* view = nullptr;
    // Entry i is the first word of page i + 1.
    std::vector<std::string> reference;
};

TEST_F(Printing, PageRangesOddEvenReverseAndCopiesComeOutAsAsked) {
    const int count = static_cast<int>(reference.size());
    // The ranges form a linked list, pages 1 to 2 and then page 4. The second is declared first
    // because the first points to it.
    PageRange second = {4, 4, nullptr}, first = {1, 2, &second};
    struct Case {
        const char* name;
        int32_t first, last, copies, flags;
        PageRange* ranges;
        std::vector<int> pages;
    };
    // Even pages of 1 to 4 are 2 and 4, while both filters together drop nothing. Two copies come
    // out as whole sets, 1 2 1 2. In "list", the special first page makes the linked ranges count.
    // In "cut", 0 to 999 is trimmed to the document, and the empty list stands for all its pages.
    const Case cases[] = {
        {"range", 2, 3, 1, 0, nullptr, {2, 3}},
        {"even", 1, 4, 1, kPrintEvenPages, nullptr, {2, 4}},
        {"odd", 1, 4, 1, kPrintOddPages, nullptr, {1, 3}},
        {"both", 1, 2, 1, kPrintEvenPages | kPrintOddPages, nullptr, {1, 2}},
        {"reverse", 2, 4, 1, kPrintReverse, nullptr, {4, 3, 2}},
        {"cut", 0, 999, 1, 0, nullptr, {}},
        {"copies", 1, 2, 2, 0, nullptr, {1, 2, 1, 2}},
        {"list", kPrintUseRangeList, 0, 1, 0, &first, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        PrintSettingsRecord settings = {};
        settings.copies = c.copies;
        settings.firstPage = c.first;
        settings.lastPage = c.last;
        settings.ranges = c.ranges;
        const std::string name = std::string(c.name) + ".pdf";
        EXPECT_EQ(Print(name, c.flags, &settings), 1) << c.name;
        std::vector<int> expected = c.pages;
        // The number of pages is known only at run time, so the full list is filled in here.
        if (expected.empty()) {
            for (int i = 1; i <= count; ++i) expected.push_back(i);
        }
        EXPECT_EQ(PagesOf(name), expected) << c.name;
    }
}

TEST_F(Printing, APrintThatCannotWriteItsFileFailsAndAFileIsPrintedByName) {
    const std::string path = view->document->path;
    // The printer's file is named after the document's path. This one points into a folder that
    // does not exist, so the file cannot be written.
    StrCopy(view->document->path, folder.text("missing\\pages.qwd").c_str());
    const int boxes = LastMessageBox()->count;
    // The key is sent before printing starts, because the message holds up the call until it is
    // answered.
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(Print("failed.pdf", 0, nullptr), 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1) << "the failure is told";
    EXPECT_FALSE(std::filesystem::exists(folder.host("failed.pdf")));
    // The real path goes back before the next print.
    StrCopy(view->document->path, path.c_str());
    EXPECT_EQ(PrintFile(main, folder.text("pages.txt").c_str(), 0, kPrintAtOnce), 1);
    // PrintFile leaves its output under the default name, since it does not go through Print and
    // its renaming.
    EXPECT_EQ(PagesOf("pages.pdf"), PagesOf("all.pdf"));
    QwkTestKey(VK_RETURN, 0);  // the loader's message
    EXPECT_EQ(PrintFile(main, folder.text("absent.txt").c_str(), 0, kPrintAtOnce), 0);
}

}  // namespace

namespace {

// A letter reading the first field of a delimited file with a header line.
class MergePrinting : public DocumentFrames {
protected:
    void SetUp() override {
        DocumentFrames::SetUp();
        if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
        // The first line holds the field names, so Smith is record 1, Jones 2 and Brown 3.
        folder.write("people.txt", "name\tcity\r\nSmith\tBonn\r\nJones\tUlm\r\nBrown\tKiel\r\n");
        LayoutDocument d;
        // Field 0 is the first column, the name.
        d.Add("Dear " + DatabaseField(0) + ",");
        Document* doc = d.doc();
        StrCopy(doc->databasePath, folder.text("people.txt").c_str());
        doc->databaseKind = kSourceTabbed;
        doc->databaseAgreed = kDatabaseAgreed;
        doc->flags |= kDocReadsDataRecord | kDocMergeView;
        // Record 1 is the one shown; the tests check that printing leaves it so.
        doc->fileSettings.dataSourceRecord = 1;
        ASSERT_EQ(SaveDocument(doc, folder.text("letter.qwd").c_str()), 1);
        HWND frame = OpenDocumentFrame(folder.text("letter.qwd").c_str(), 0, 0);
        ASSERT_NE(frame, nullptr);
        view = ViewOfFrame(frame);
        // The loaded document is a different object from the one saved above, so the agreement is
        // set on it as well.
        view->document->databaseAgreed = kDatabaseAgreed;
    }

    DocumentView* view = nullptr;
};

TEST_F(MergePrinting, ARecordRangePrintsTheLetterOnceARecordAndTheShownRecordStays) {
    PrintSettingsRecord settings = {};
    settings.copies = 1;
    // The page range applies to the letter, not to the whole output: page 1 for each of records 2
    // and 3 makes two pages.
    settings.firstPage = 1;
    settings.lastPage = 1;
    settings.mergeMode = kMergeRecordRange;
    settings.firstRecord = 2;
    settings.lastRecord = 3;
    ASSERT_EQ(PrintDocument(view, nullptr, nullptr, 0, kPrintAtOnce | kPrintMerge, &settings), 1);
    const std::string pdf = folder.host("letter.pdf");
    // The spaces are the padding pdfinfo puts after its label, and must match exactly.
    EXPECT_EQ(RunCommand("pdfinfo '" + pdf + "'").find("Pages:           2") != std::string::npos, true)
        << RunCommand("pdfinfo '" + pdf + "'");
    const std::string text = RunCommand("pdftotext '" + pdf + "' -");
    EXPECT_NE(text.find("Dear Jones,"), std::string::npos) << text;
    EXPECT_NE(text.find("Dear Brown,"), std::string::npos) << text;
    EXPECT_EQ(text.find("Dear Smith,"), std::string::npos) << text;
    EXPECT_EQ(view->document->fileSettings.dataSourceRecord, 1);
}

// The selected records are those a selection file marks: a delimited file
// offers each record after its names, a dBASE table those its file marks
// (records beyond the file's end included) and not deleted; none marked prints nothing.
TEST_F(MergePrinting, SelectedRecordsAreThoseTheSelectionFileMarks) {
    for (std::string extension : {".dbf", ".dbt"})
        folder.write("people" + extension,
                     HostFolder::ReadHost(std::string(QWK_SOURCE_DIR) + "/tests/data/datasources/people" + extension));
    PrintSettingsRecord settings = {};
    settings.copies = 1;
    settings.firstPage = 1;
    settings.lastPage = 1;
    settings.mergeMode = kMergeSelectedRecords;
    Document* doc = view->document;
    // The text file comes first, while no people.SEL exists yet, so all its records are offered;
    // "Dear name," would mean that the header line was taken for a record. The length given for
    // the second selection is needed because its first byte is zero and would otherwise end the
    // string.
    struct Case {
        const char* source;
        std::string selection;
        std::vector<std::string> printed, left;
    } cases[] = {
        {"people.txt", "", {"Dear Smith,", "Dear Jones,", "Dear Brown,"}, {"Dear name,"}},
        {"people.dbf", std::string("\0\1\1", 3), {"Dear Jones,", "Dear Brown,"}, {"Dear Smith,", "Dear Old,"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        StrCopy(doc->databasePath, folder.text(c.source).c_str());
        doc->databaseKind = std::string(c.source).find(".dbf") != std::string::npos ? kSourceDbase : kSourceTabbed;
        if (!c.selection.empty()) folder.write("people.SEL", c.selection);
        ASSERT_EQ(PrintDocument(view, nullptr, nullptr, 0, kPrintAtOnce | kPrintMerge, &settings), 1);
        const std::string pdf = folder.host("letter.pdf");
        const std::string info = RunCommand("pdfinfo '" + pdf + "'");
        EXPECT_NE(info.find("Pages:           " + std::to_string(c.printed.size())), std::string::npos) << info;
        const std::string text = RunCommand("pdftotext '" + pdf + "' -");
        for (const std::string& line : c.printed) EXPECT_NE(text.find(line), std::string::npos) << line << text;
        for (const std::string& line : c.left) EXPECT_EQ(text.find(line), std::string::npos) << line << text;
        EXPECT_EQ(doc->fileSettings.dataSourceRecord, 1);
    }
    // The dBASE table from the last case is still the source. With only zeros in the selection
    // file, no record is marked.
    folder.write("people.SEL", std::string(4, '\0'));
    // The last case left a letter.pdf. Without removing it, the final check would find that old
    // file.
    std::filesystem::remove(folder.host("letter.pdf"));
    QwkTestKey(VK_RETURN, 0);  // the message that nothing was printed
    EXPECT_EQ(PrintDocument(view, nullptr, nullptr, 0, kPrintAtOnce | kPrintMerge, &settings), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.host("letter.pdf")));
}

}  // namespace
