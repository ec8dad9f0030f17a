// The painted document printed to the device's PDF printer: every
// paragraph's rows are found on their page, in order.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/print_jobs.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/printer_facts.h"
#include "tests/support/host_folder.h"
#include "tests/support/painted_document.h"
#include "tests/support/program_resources.h"
#include "wince/api/gdi.h"
#include "wince/api/print.h"

namespace {

// The print job's callback; it gives 1 at every call.
int KeepPrinting() { return 1; }

// Returns what the command writes to its standard output. If the pipe cannot be opened the result
// is empty, and the search for the first word then fails.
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

// Runs of blanks, tabs and line ends become one blank.
std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (blank) {
            // Blanks at the start are dropped and a run adds only one, but a blank at the end
            // stays: "  a \n b " becomes "a b ".
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// The visible text of the rows of a paragraph that lie on a page block.
std::string TextOnPage(const Paragraph* p, int page) {
    std::string out;
    for (int i = 0; i < p->lineCount; ++i) {
        const LineRecord& r = p->lines[i];
        if (LinePage(r) != page || (r.flags & kLineObject)) continue;
        // An open record stores no length of its own; it runs to the end of the paragraph.
        const int length = r.textLength == kLineOpen ? p->length - r.textOffset : r.textLength;
        for (int k = 0; k < length; ++k) {
            // Without the unsigned cast, bytes from 128 up could be negative and be dropped with
            // the codes below 5.
            const auto c = static_cast<unsigned char>(p->text[r.textOffset + k]);
            if (c >= 5) out += static_cast<char>(c);
        }
        // The blank keeps the pieces around a tab apart, so that they are searched as two words
        // and not as one.
        if (r.flags & kLineEndsAtMark) out += ' ';
    }
    return out;
}

TEST(PrintedPages, EveryParagraphIsFoundOnItsPageWithItsWordsInOrder) {
    OpenProgramResources();
    PaintedDocument sample;
    ASSERT_EQ(sample.Build(), 1);
    Document* doc = sample.doc();
    const int pages = doc->mainFlow->pageCount;
    ASSERT_GE(pages, 2);

    HostFolder folder;
    const std::u16string port = u"FILE:" + folder.device("painted.pdf");
    PrinterFacts* printer = ThePrinterFacts();
    // The context carries the path of the output file and must be in the printer facts before the
    // job is opened, whose own device string names only "FILE:".
    printer->printerDC = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", port.c_str(), nullptr);
    ASSERT_NE(printer->printerDC, nullptr);
    PrintSettings settings = {"Painted", 1200, 1200, 0, 0};
    DrawingContext* job = OpenPrintJob(nullptr, "PDF Printer,FILE:", &settings, KeepPrinting);
    ASSERT_NE(job, nullptr);
    for (int page = 0; page < pages; ++page) {
        ASSERT_EQ(StartPrintPage(job), 1);
        // The origin is set again for each page, after the page starts and before it is painted.
        SetContextLogicalOrigin(job, 0, 0, nullptr);
        EXPECT_EQ(PaintPage(doc, nullptr, page, job, kDrawPrinting, 0), kPaintDone) << page;
        ASSERT_EQ(EndPrintPage(job), 1);
    }
    // The document has to be ended before the PDF is read back below.
    ASSERT_EQ(EndPrintDocument(job), 1);
    printer->printerDC = nullptr;

    for (int page = 0; page < pages; ++page) {
        // Page blocks count from 0 and pdftotext from 1, so block 0 is read with -f 1 -l 1; the
        // final "-" sends the text to standard output.
        const std::string printed =
            Squeezed(RunCommand("pdftotext -f " + std::to_string(page + 1) + " -l " + std::to_string(page + 1) + " '" +
                                folder.host("painted.pdf") + "' -"));
        int found = 0;
        for (const auto& [p, visible] : sample.texts) {
            const std::string text = Squeezed(TextOnPage(p, page));
            // A paragraph with no visible text on this page is skipped and does not count as
            // found.
            if (text.empty() || text == " ") continue;
            // The text extractor reads two columns in its own order, so words are
            // checked in order within each paragraph.
            size_t at = 0;
            // Leaders stand between the pieces of a tabbed paragraph.
            size_t start = 0;
            while (start < text.size()) {
                size_t end = text.find(' ', start + 1);
                const std::string word = text.substr(start, end == std::string::npos ? end : end - start);
                start = end == std::string::npos ? text.size() : end + 1;
                if (word.empty()) continue;
                // The search goes on behind the previous match, so for "a b a" the second "a" must
                // come after the "b". Other text may stand in between.
                const size_t where = printed.find(word, at);
                ASSERT_NE(where, std::string::npos)
                    << "page " << page + 1 << ": \"" << word << "\" of \"" << visible << "\"\n"
                    << printed;
                at = where + word.size();
            }
            ++found;
        }
        // A page on which no paragraph was checked would otherwise pass unnoticed.
        EXPECT_GT(found, 0) << page;
    }
}

}  // namespace
