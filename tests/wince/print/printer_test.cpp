/*
 * Drives the printer device context from creation to deletion and judges a job by the PDF it
 * leaves on disk. A job runs in a fixed order: CreateDCW, StartDocW, StartPage, drawing, EndPage,
 * EndDoc. The finished file is read back through run with the pdf command line tools, or turned
 * into pixels by render. Other tests stop a job half way or refuse part of it and check what is
 * left in the folder. Every test that writes has a Scratch folder of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/wince/print/print_fixture.h"
#include "wince/api/gdi.h"
#include "wince/api/print.h"

namespace {

using namespace print_fixture;

TEST(Printer, TwoPagesBecomeAPdfWithRealText) {
    Scratch scratch;
    // The path after the port name becomes the output file, since the DOCINFOW below names none.
    std::u16string port = u"FILE:" + scratch.device("report.pdf");
    HDC dc = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", port.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    // Letter paper at 300 dots per inch: 8.5 * 300 = 2550 pixels wide. A margin of 75 pixels on
    // both sides leaves 2400 to draw on.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 75);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550 - 150);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    // Static because a lambda that captures anything does not convert to the plain function
    // pointer SetAbortProc takes.
    static int abort_calls = 0;
    EXPECT_GT(SetAbortProc(dc,
                           [](HDC, int) -> BOOL {
                               ++abort_calls;
                               return TRUE;
                           }),
              0);
    DOCINFOW doc{sizeof(DOCINFOW), u"Quarterly report", nullptr};
    ASSERT_GT(StartDocW(dc, &doc), 0);

    HFONT f = font(-100);
    SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    for (int page = 1; page <= 2; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        // The lines differ so that the text read back below shows which page it came from.
        std::u16string line = page == 1 ? u"First page of the report" : u"Second page, written on";
        ExtTextOutW(dc, 100, 100, 0, nullptr, line.c_str(), static_cast<UINT>(line.size()), nullptr);
        Rectangle(dc, 100, 400, 1000, 800);
        // A small picture from a memory bitmap.
        HDC mem = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bm = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(mem, bm);
        RECT all{0, 0, 4, 4};
        FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        // The 4 by 4 bitmap is magnified a hundred times each way, so the job also carries a
        // stretched picture.
        EXPECT_TRUE(StretchBlt(dc, 1200, 400, 400, 400, mem, 0, 0, 4, 4, SRCCOPY));
        // The bitmap has to leave the memory context before it is deleted; GDI does not delete a
        // bitmap that is still selected.
        SelectObject(mem, old);
        DeleteObject(bm);
        DeleteDC(mem);
        ASSERT_GT(EndPage(dc), 0);
    }
    // Both pages have ended but the job is still open, so the final name must not exist until
    // EndDoc.
    EXPECT_FALSE(fs::exists(scratch.dir / "report.pdf")) << "the file appears whole, at the end";
    ASSERT_GT(EndDoc(dc), 0);
    // Two pages, two calls: the abort procedure is asked once for each page.
    EXPECT_EQ(abort_calls, 2);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteDC(dc);

    fs::path pdf = scratch.dir / "report.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    std::string info = run("pdfinfo '" + pdf.string() + "'");
    size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    // "Pages:" is six characters long, and stoi skips the blanks after it.
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2) << info;
    EXPECT_NE(info.find("Quarterly report"), std::string::npos) << info;
    std::string fonts = run("pdffonts '" + pdf.string() + "'");
    // A font in the list shows that the text went out as text and not as a picture of it.
    EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("yes"), std::string::npos) << "embedded: " << fonts;
    std::string page1 = run("pdftotext -f 1 -l 1 '" + pdf.string() + "' -");
    std::string page2 = run("pdftotext -f 2 -l 2 '" + pdf.string() + "' -");
    EXPECT_NE(page1.find("First page of the report"), std::string::npos) << page1;
    EXPECT_NE(page2.find("Second page, written on"), std::string::npos) << page2;
}

TEST(Printer, TextKeepsItsOrderWithShapesItsClipAndItsColour) {
    Scratch scratch;
    std::u16string port = u"FILE:" + scratch.device("layers.pdf");
    HDC dc = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", port.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOW doc{sizeof(DOCINFOW), u"Layers", nullptr};
    ASSERT_GT(StartDocW(dc, &doc), 0);
    HFONT f = font(-200);
    SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    ASSERT_GT(StartPage(dc), 0);
    // The line has to reach past x = 700, or the check to the right of the clip would pass without
    // proving anything.
    const std::u16string text = u"MMMMMMMM";
    const UINT n = static_cast<UINT>(text.size());
    // Text, then a white box over its left half: the box hides it there.
    ExtTextOutW(dc, 100, 300, 0, nullptr, text.c_str(), n, nullptr);
    RECT box{0, 0, 500, 400};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Text in a clip that lets only its middle through.
    IntersectClipRect(dc, 400, 600, 700, 1000);
    ExtTextOutW(dc, 100, 900, 0, nullptr, text.c_str(), n, nullptr);
    // A null region removes the clip; without this the red text at y = 1500 would fall outside it
    // and vanish.
    SelectClipRgn(dc, nullptr);
    // Red text after the clip is gone.
    SetTextColor(dc, RGB(255, 0, 0));
    ExtTextOutW(dc, 100, 1500, 0, nullptr, text.c_str(), n, nullptr);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteDC(dc);

    const Rendered page = render(scratch.dir / "layers.pdf");
    ASSERT_GT(page.width, 0);
    // The sampled areas stay 20 pixels away from the edges of the box and the clip, such as 480
    // and 520 around 500, so blended edge pixels decide nothing.
    EXPECT_EQ(page.ink(100, 150, 480, 400), 0) << "covered by the box drawn after it";
    EXPECT_GT(page.ink(520, 150, 900, 400), 0);
    EXPECT_EQ(page.ink(100, 750, 380, 1000), 0) << "left of the clip";
    EXPECT_GT(page.ink(420, 750, 680, 1000), 0);
    EXPECT_EQ(page.ink(720, 750, 1100, 1000), 0) << "right of the clip";
    // Counts clearly red and clearly dark samples on every fourth pixel. A blended edge such as
    // (255, 128, 128) counts as neither, so dark stays 0 unless the text kept its old black.
    int red = 0, dark = 0;
    for (int y = 1520; y < 1690; y += 4) {
        for (int x = 100; x < 1100; x += 4) {
            const unsigned char* p = page.at(x, y);
            red += p[0] > 200 && p[1] < 80 && p[2] < 80;
            dark += p[0] < 100 && p[1] < 100 && p[2] < 100;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(dark, 0);
}

TEST(Printer, AbortedJobKeepsTheOldFile) {
    Scratch scratch;
    { std::ofstream(scratch.dir / "keep.pdf") << "previous"; }
    std::u16string out = scratch.device("keep.pdf");
    // This port carries no path, so the file must come from the DOCINFOW; without one StartDocW
    // fails and the context stays usable for the next try.
    HDC dc = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", u"FILE", nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(StartDocW(dc, nullptr), SP_ERROR) << "the file port needs a file";
    DOCINFOW doc{sizeof(DOCINFOW), u"x", out.c_str()};
    ASSERT_GT(StartDocW(dc, &doc), 0);
    StartPage(dc);
    SetAbortProc(dc, [](HDC, int) -> BOOL { return FALSE; });
    // EndPage asks the abort procedure, and its FALSE ends the whole job. EndDoc then has no job
    // left to finish.
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DeleteDC(dc);
    std::ifstream in(scratch.dir / "keep.pdf");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "previous");
    // One entry means keep.pdf alone; a temporary file left by the aborted job would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir), fs::directory_iterator()), 1);
}

TEST(Printer, ContextDeletedInAPageLeavesNoFile) {
    Scratch scratch;
    std::u16string port = u"FILE:" + scratch.device("dropped.pdf");
    HDC dc = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", port.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    // A null DOCINFOW is enough here because the port already names the file.
    ASSERT_GT(StartDocW(dc, nullptr), 0);
    ASSERT_GT(StartPage(dc), 0);
    HFONT f = font(-50);
    SelectObject(dc, f);
    ExtTextOutW(dc, 100, 100, 0, nullptr, u"never finished", 14, nullptr);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    // Deleting the context with the page still open drops the job; the folder must then hold
    // neither the PDF nor a temporary file.
    DeleteDC(dc);
    EXPECT_TRUE(fs::is_empty(scratch.dir));
}

// pdfinfo's "Page N size: W x H pts" of one page.
std::string PageSize(const fs::path& pdf, int page) {
    const std::string n = std::to_string(page);
    const std::string info = run("pdfinfo -f " + n + " -l " + n + " '" + pdf.string() + "'");
    const size_t at = info.find(" size:");
    // Returns the whole output when there is no size in it, so the failed comparison shows what
    // pdfinfo said.
    if (at == std::string::npos) return info;
    // Skips the six characters of " size:" and stops before " pts", so "Page 1 size: 595.2 x
    // 841.92 pts" gives "595.2 x 841.92" once the leading blanks are gone.
    const size_t from = at + 6, to = info.find(" pts", from);
    std::string size = info.substr(from, to - from);
    size.erase(0, size.find_first_not_of(' '));
    return size;
}

TEST(Printer, PagesTakeThePaperOfTheDeviceModeGivenBeforeThem) {
    Scratch scratch;
    std::u16string port = u"FILE:" + scratch.device("papers.pdf");
    // Length and width are in tenths of a millimetre: 2100 / 254 * 300 = 2480 pixels wide and 2970
    // / 254 * 300 = 3508 high, both rounded.
    DEVMODEW a4{sizeof(DEVMODEW), DM_PAPERWIDTH | DM_PAPERLENGTH, 0, 2970, 2100};
    HDC dc = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", port.c_str(), &a4);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2480);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 3508);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3508 - 150);
    ASSERT_GT(StartDocW(dc, nullptr), 0);
    HFONT f = font(-50);
    SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    // A line just above the bottom margin of each page: on A4 it lies below Letter's page.
    const DEVMODEW landscape{sizeof(DEVMODEW), DM_ORIENTATION, DMORIENT_LANDSCAPE, 0, 0};
    // Only the orientation is flagged, so the zero sizes are ignored and the paper stays A4.
    const DEVMODEW portrait{sizeof(DEVMODEW), DM_ORIENTATION, DMORIENT_PORTRAIT, 0, 0};
    const DEVMODEW* before[] = {nullptr, &landscape, &portrait};
    const char16_t* lines[] = {u"foot of the first page", u"foot of the wide page", u"foot of the third page"};
    for (int page = 0; page < 3; ++page) {
        if (before[page]) {
            EXPECT_EQ(ResetDCW(dc, before[page]), dc);
        }
        ASSERT_GT(StartPage(dc), 0);
        EXPECT_EQ(ResetDCW(dc, &portrait), nullptr) << "not inside a page";
        // Read again for each page, since ResetDCW changes it: 3358 upright, 2330 on the wide
        // page. Upright the text starts at 3358 - 80 + 75 = 3353 from the top of the paper, past
        // the 3300 pixels of Letter.
        const int bottom = GetDeviceCaps(dc, VERTRES);
        ExtTextOutW(dc, 100, bottom - 80, 0, nullptr, lines[page],
                    static_cast<UINT>(std::char_traits<char16_t>::length(lines[page])), nullptr);
        ASSERT_GT(EndPage(dc), 0);
    }
    // 12 mm is about 142 pixels, less than the two margins of 75 together.
    const DEVMODEW tiny{sizeof(DEVMODEW), DM_PAPERWIDTH, 0, 0, 120};
    EXPECT_EQ(ResetDCW(dc, &tiny), nullptr) << "no printable area";
    // The refused mode leaves the paper as it was.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2480);
    ASSERT_GT(EndDoc(dc), 0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteDC(dc);
    EXPECT_EQ(CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", port.c_str(), &tiny), nullptr);

    const fs::path pdf = scratch.dir / "papers.pdf";
    // Pixels become points by 72 / 300: 2480 gives 595.2 and 3508 gives 841.92.
    EXPECT_EQ(PageSize(pdf, 1), "595.2 x 841.92");
    EXPECT_EQ(PageSize(pdf, 2), "841.92 x 595.2");
    EXPECT_EQ(PageSize(pdf, 3), "595.2 x 841.92");
    for (int page = 0; page < 3; ++page) {
        const std::string n = std::to_string(page + 1);
        const std::string text = run("pdftotext -f " + n + " -l " + n + " '" + pdf.string() + "' -");
        // The lines are plain ASCII, so narrowing them character by character loses nothing.
        EXPECT_NE(text.find(std::string(lines[page], lines[page] + std::char_traits<char16_t>::length(lines[page]))),
                  std::string::npos)
            << "page " << n << ": " << text;
    }
}

TEST(Printer, UnknownDriversPortsAndFoldersAreRefused) {
    EXPECT_EQ(CreateDCW(u"Some Other Driver", u"x", u"FILE:", nullptr), nullptr);
    EXPECT_EQ(CreateDCW(PRINTER_DRIVER_NAME, u"x", u"LPT1:", nullptr), nullptr);
    // The folder is not looked at until StartDocW, so creating the context still succeeds.
    HDC dc = CreateDCW(PRINTER_DRIVER_NAME, u"x", u"FILE:\\no-such-folder-qwk\\x.pdf", nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(StartDocW(dc, nullptr), SP_ERROR);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    DeleteDC(dc);
    EXPECT_EQ(GetPrinterPortCount(), 1);
    EXPECT_TRUE(PrinterPortTakesPath(0));
    // The count is one past the last index, so there is no name for it.
    EXPECT_EQ(GetPrinterDeviceName(GetPrinterDeviceCount()), nullptr);
}

}  // namespace
