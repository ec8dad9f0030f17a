#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "wince/api/gdi.h"
#include "wince/api/print.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("qwk_print_" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
    // The device spelling of a host path.
    std::u16string device(const char* name) const {
        std::u16string out;
        for (char c : (dir / name).string()) out += c == '/' ? u'\\' : static_cast<char16_t>(c);
        return out;
    }
};

std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

HFONT font(int height) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    const char16_t face[] = u"Times New Roman";
    for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&lf);
}

TEST(Printer, TwoPagesBecomeAPdfWithRealText) {
    Scratch scratch;
    std::u16string port = u"FILE:" + scratch.device("report.pdf");
    HDC dc = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", port.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 75);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550 - 150);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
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
        EXPECT_TRUE(StretchBlt(dc, 1200, 400, 400, 400, mem, 0, 0, 4, 4, SRCCOPY));
        SelectObject(mem, old);
        DeleteObject(bm);
        DeleteDC(mem);
        ASSERT_GT(EndPage(dc), 0);
    }
    EXPECT_FALSE(fs::exists(scratch.dir / "report.pdf")) << "the file appears whole, at the end";
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(abort_calls, 2);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteDC(dc);

    fs::path pdf = scratch.dir / "report.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    std::string info = run("pdfinfo '" + pdf.string() + "'");
    size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2) << info;
    EXPECT_NE(info.find("Quarterly report"), std::string::npos) << info;
    std::string fonts = run("pdffonts '" + pdf.string() + "'");
    EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("yes"), std::string::npos) << "embedded: " << fonts;
    std::string page1 = run("pdftotext -f 1 -l 1 '" + pdf.string() + "' -");
    std::string page2 = run("pdftotext -f 2 -l 2 '" + pdf.string() + "' -");
    EXPECT_NE(page1.find("First page of the report"), std::string::npos) << page1;
    EXPECT_NE(page2.find("Second page, written on"), std::string::npos) << page2;
}

TEST(Printer, AbortedJobKeepsTheOldFile) {
    Scratch scratch;
    { std::ofstream(scratch.dir / "keep.pdf") << "previous"; }
    std::u16string out = scratch.device("keep.pdf");
    HDC dc = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", u"FILE", nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(StartDocW(dc, nullptr), SP_ERROR) << "the file port needs a file";
    DOCINFOW doc{sizeof(DOCINFOW), u"x", out.c_str()};
    ASSERT_GT(StartDocW(dc, &doc), 0);
    StartPage(dc);
    SetAbortProc(dc, [](HDC, int) -> BOOL { return FALSE; });
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    DeleteDC(dc);
    std::ifstream in(scratch.dir / "keep.pdf");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "previous");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir), fs::directory_iterator()), 1);
}

TEST(Printer, UnknownDriversPortsAndFoldersAreRefused) {
    EXPECT_EQ(CreateDCW(u"Some Other Driver", u"x", u"FILE:", nullptr), nullptr);
    EXPECT_EQ(CreateDCW(PRINTER_DRIVER_NAME, u"x", u"LPT1:", nullptr), nullptr);
    HDC dc = CreateDCW(PRINTER_DRIVER_NAME, u"x", u"FILE:\\no-such-folder-qwk\\x.pdf", nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(StartDocW(dc, nullptr), SP_ERROR);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    DeleteDC(dc);
    EXPECT_EQ(GetPrinterPortCount(), 1);
    EXPECT_TRUE(PrinterPortTakesPath(0));
    EXPECT_EQ(GetPrinterDeviceName(GetPrinterDeviceCount()), nullptr);
}

}  // namespace
