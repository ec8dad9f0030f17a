/*
 * Runs print jobs through opening, pages and closing, and checks how a change of printer reaches
 * laid out documents. The printer context sits in facts shared by the whole program, so tests that
 * replace it put it back or clear it. A job is opened before its pages, each page is started and
 * then ended, and the document is ended last. Refused jobs come back as null.
 */
#include "layout/formatter/print_jobs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "layout/formatter/layout_device.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/printer_facts.h"
#include "resources/resource_ids.h"
#include "tests/support/host_folder.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "wince/api/gdi.h"
#include "wince/api/print.h"

namespace {

// The abort function takes no arguments, so the tests steer its answer through this variable.
int keepPrinting = 1;
int AbortFunction() { return keepPrinting; }

TEST(PrintJobs, AJobWithoutAPrinterTextIsNotOpened) {
    PrintSettings settings = {"doc", 1200, 1200, 0, 0};
    EXPECT_EQ(OpenPrintJob(nullptr, "", &settings, nullptr), nullptr);
    EXPECT_EQ(OpenPrintJob(nullptr, nullptr, &settings, nullptr), nullptr);
}

TEST(PrintJobs, WithoutAPrinterContextTheJobReturnsWhyForTheCallerToShow) {
    PrinterFacts* printerFacts = ThePrinterFacts();
    // The shared context is saved here and restored at the end. The checks between are non-fatal,
    // so a failure still reaches the restoring line.
    HDC printer = printerFacts->printerDC;
    printerFacts->printerDC = nullptr;
    PrintSettings settings = {"doc", 1200, 1200, 0, 0};
    uint32_t failureText = 0;
    EXPECT_EQ(OpenPrintJob(nullptr, "PDF Printer,FILE:", &settings, nullptr, &failureText), nullptr);
    EXPECT_EQ(failureText, uint32_t(kTextPrinterUnusable));
    printerFacts->printerDC = printer;
}

TEST(PrintJobs, PagesOfAJobBecomeOneDocument) {
    OpenProgramResources();
    HostFolder folder;
    // The output path goes into the port given to the context; the job's own printer text names
    // only the plain port.
    const std::u16string port = u"FILE:" + folder.device("job.pdf");
    PrinterFacts* printer = ThePrinterFacts();
    printer->printerDC = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", port.c_str(), nullptr);
    ASSERT_NE(printer->printerDC, nullptr);
    PrintSettings settings = {"Report", 1200, 1200, 0, 0};
    DrawingContext* job = OpenPrintJob(nullptr, "PDF Printer,FILE:", &settings, AbortFunction);
    ASSERT_NE(job, nullptr);
    keepPrinting = 0;
    // The callback passes on the answer of the function given when the job was opened, here with
    // no error code.
    EXPECT_EQ(PrintAbortCallback(printer->printerDC, 0), 0) << "the job's function asks to stop";
    keepPrinting = 1;
    EXPECT_EQ(PrintAbortCallback(printer->printerDC, 0), 1);
    EXPECT_EQ(job->logicalResX, 1200);
    EXPECT_EQ(job->deviceResX, GetDeviceCaps(printer->printerDC, LOGPIXELSX));
    ASSERT_EQ(StartPrintPage(job), 1);
    // The pointer only has to be non-null, so that its clearing at the end of the page can be
    // seen; the test never reads through it.
    job->fontInDevice = reinterpret_cast<FontRecord*>(job);  // something selected on the page
    ASSERT_EQ(EndPrintPage(job), 1);
    EXPECT_EQ(job->fontInDevice, nullptr) << "the next page selects its font anew";
    EXPECT_EQ(job->backColourInDevice, 0xFFFFFFu);
    // A changed page format continues the same document.
    settings.logicalResX = settings.logicalResY = 600;
    // Passing the open job again returns the same object with the new resolution, and both pages
    // end up in one file.
    ASSERT_EQ(OpenPrintJob(job, "PDF Printer,FILE:", &settings, AbortFunction), job);
    EXPECT_EQ(job->logicalResX, 600);
    ASSERT_EQ(StartPrintPage(job), 1);
    ASSERT_EQ(EndPrintPage(job), 1);
    EXPECT_EQ(EndPrintDocument(job), 1);
    printer->printerDC = nullptr;
    // The size is read only after the document has ended.
    EXPECT_GT(std::filesystem::file_size(folder.host("job.pdf")), 0u);
}

// The 0 comes from the error code, as keepPrinting is 1 here.
TEST(PrintJobs, AnErrorStopsTheJob) { EXPECT_EQ(PrintAbortCallback(nullptr, 1), 0); }

TEST(LayoutDevice, APrinterChangeReachesDocumentsPastAViewWithoutOne) {
    LayoutDocument d;
    d.Add("text");
    DocumentView* viewed = CreateView(nullptr, d.doc());
    // A view without a document must be skipped and not end the walk, or the document behind it
    // would keep its old device.
    DocumentView* empty = CreateView(nullptr, nullptr);  // newest: walked first
    ASSERT_NE(viewed, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SetCurrentPrinter(nullptr), 0) << "no printer context on this platform";
    EXPECT_EQ(d.doc()->fontContext, LayoutDevice());
    EXPECT_EQ(d.doc()->mainFlow->formatState, kFlowFormatted) << "laid out again against the new device";
    EXPECT_GT(d.doc()->mainFlow->firstParagraph->lineCount, 0);
    EXPECT_EQ(LayoutDevice()->logicalResX, 1200);
    // Both views are unlinked before the document goes out of scope, so the view list keeps no
    // view of it.
    UnlinkView(empty);
    UnlinkView(viewed);
}

}  // namespace
