// What the PDF printer writes for text the fonts must carry whole (characters
// beyond ASCII, glyph numbers that need escaping), for turned text and for
// hatched brushes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/wince/print/print_fixture.h"
#include "wince/api/gdi.h"
#include "wince/api/print.h"
#include "wince/kernel/utf8.h"

namespace {

using namespace print_fixture;

// Prints one page drawn by draw and returns the PDF's path.
template <typename Draw>
fs::path print_page(const Scratch& scratch, const char* name, Draw draw) {
    // The FILE: port sends the output to a path in device spelling, while the value returned names
    // the same file for the host's tools.
    std::u16string port = u"FILE:" + scratch.device(name);
    HDC dc = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", port.c_str(), nullptr);
    EXPECT_NE(dc, nullptr);
    DOCINFOW doc{sizeof(DOCINFOW), u"Page", nullptr};
    EXPECT_GT(StartDocW(dc, &doc), 0);
    EXPECT_GT(StartPage(dc), 0);
    // With an opaque background each text would also paint a box behind itself, which would count
    // as ink.
    SetBkMode(dc, TRANSPARENT);
    // Runs while the page is open; whatever draw selects is released with the DC before this
    // function returns, so callers may delete their fonts afterwards.
    draw(dc);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    return scratch.dir / name;
}

void text_out(HDC dc, int x, int y, const std::u16string& text) {
    ExtTextOutW(dc, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

// pdftotext chooses its own line breaks and ends each page with a form feed. Dropping these and
// the spaces leaves the characters in their order.
std::string squeeze(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\f') out += c;
    return out;
}

// The first page's content stream, inflated.
std::string first_page_content(const fs::path& pdf) {
    // run appends by length, so zero bytes in the PDF survive.
    const std::string file = run("cat '" + pdf.string() + "'");
    std::smatch m;
    if (!std::regex_search(file, m, std::regex("/Contents (\\d+) 0 R"))) return {};
    // The line break in front keeps object 2 from being found inside "12 0 obj".
    const size_t object = file.find("\n" + m[1].str() + " 0 obj\n");
    const size_t length = file.find("/Length ", object), data = file.find("stream\n", object);
    // A search that starts at npos finds nothing, so a missing object is caught here too, before
    // any offset is used.
    if (object == std::string::npos || length == std::string::npos || data == std::string::npos) return {};
    // 7 and 8 are the lengths of "stream\n" and "/Length "; stoul stops at the first character
    // that is no digit.
    const std::string packed = file.substr(data + 7, std::stoul(file.substr(length + 8)));
    // Room for 1 MiB. Content that inflates to more makes uncompress fail and gives an empty
    // string.
    std::string out(1 << 20, '\0');
    uLongf size = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   packed.size()) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

TEST(PdfPages, TextAtTheLayoutsAdvancesNeedsNoAdjustments) {
    // As a layout at a coarser resolution places text: each glyph's advance
    // rounded to whole dots, so the same letter advances 12 or 13 dots;
    // the last line justified, its spaces wider.
    const std::u16string line = u"a tale of a tall table";
    // Each advance is the distance between two rounded positions, so rounding errors do not add
    // up. The line starts with a at 12.5, rounded to 13; the space ends at 21.9, rounded to 22,
    // and advances 9; the t ends at 34.4, rounded to 34, and advances 12. Two letters of equal
    // width thus get 13 and 12.
    std::vector<INT> plain, justified;
    double ideal = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const double width = line[i] == u' ' ? 9.4 : line[i] == u'l' ? 9.5 : 12.5;
        const int before = static_cast<int>(ideal + 0.5);
        ideal += width;
        plain.push_back(static_cast<int>(ideal + 0.5) - before);
        // A justified space grows by 20 dots, for example from 9 to 29; the letters keep their
        // advances.
        justified.push_back(plain.back() + (line[i] == u' ' ? 20 : 0));
    }
    Scratch scratch;
    HFONT f = font(-50);
    const fs::path pdf = print_page(scratch, "advances.pdf", [&](HDC dc) {
        SelectObject(dc, f);
        for (int row = 0; row < 3; ++row)
            ExtTextOutW(dc, 100, 100 + 60 * row, 0, nullptr, line.c_str(), static_cast<UINT>(line.size()),
                        plain.data());
        ExtTextOutW(dc, 100, 300, 0, nullptr, line.c_str(), static_cast<UINT>(line.size()), justified.data());
    });
    DeleteObject(f);
    const std::string content = first_page_content(pdf);
    ASSERT_FALSE(content.empty());
    std::vector<std::string> arrays;
    // The dot does not match a line break, so the greedy group stays within one line of the
    // content stream.
    const std::regex text_array("\\[(.*)\\]TJ");
    for (std::sregex_iterator it(content.begin(), content.end(), text_array), end; it != end; ++it)
        arrays.push_back((*it)[1].str());
    // One array for each ExtTextOutW call: three plain rows and the justified one.
    ASSERT_EQ(arrays.size(), 4u) << content;
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(arrays[static_cast<size_t>(row)], "(" + wince::Utf16ToUtf8(line.c_str(), line.size()) + ")")
            << "one byte a glyph, no adjustment";
    // Only the widened spaces move the text along.
    const std::regex number("\\)(-?\\d+)\\(");
    // In a TJ array a number between two strings shifts what follows. The line has five spaces, so
    // five numbers mean that no letter was adjusted.
    EXPECT_EQ(std::distance(std::sregex_iterator(arrays[3].begin(), arrays[3].end(), number), std::sregex_iterator()),
              5)
        << arrays[3];
    // Shows that the text can still be extracted in full, whatever the adjustments.
    EXPECT_EQ(squeeze(run("pdftotext '" + pdf.string() + "' -")), squeeze("a tale of a tall table a tale of a tall "
                                                                          "table a tale of a tall table a tale of a "
                                                                          "tall table"));
}

TEST(PdfPages, EachSubsetHasATagOfItsOwn) {
    // The same letters upright, bold and italic: the same glyph numbers in three files.
    Scratch scratch;
    std::vector<HFONT> fonts;
    for (int style = 0; style < 3; ++style) {
        LOGFONTW lf{};
        lf.lfHeight = -50;
        // Style 0 is upright, 1 bold and 2 italic.
        lf.lfWeight = style == 1 ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = style == 2;
        const char16_t face[] = u"Times New Roman";
        for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
        fonts.push_back(CreateFontIndirectW(&lf));
    }
    const fs::path pdf = print_page(scratch, "tags.pdf", [&](HDC dc) {
        for (size_t i = 0; i < fonts.size(); ++i) {
            SelectObject(dc, fonts[i]);
            text_out(dc, 100, 100 + 80 * static_cast<int>(i), u"Same words");
        }
        // Takes the last of the three fonts out of the DC, so none is selected when they are
        // deleted.
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
    });
    for (HFONT f : fonts) DeleteObject(f);
    const std::string listing = run("pdffonts '" + pdf.string() + "'");
    std::set<std::string> tags, names;
    // A subset font is listed as six capitals, a plus sign and the font's name, as in ABCDEF+Name.
    const std::regex subset_name("([A-Z]{6})\\+(\\S+)");
    for (std::sregex_iterator it(listing.begin(), listing.end(), subset_name), end; it != end; ++it) {
        tags.insert((*it)[1].str());
        names.insert((*it)[2].str());
    }
    // Both are sets, so duplicates vanish: three names show that three fonts were embedded, and a
    // tag used twice would leave fewer than three tags.
    EXPECT_EQ(names.size(), 3u) << listing;
    EXPECT_EQ(tags.size(), 3u) << listing;
}

TEST(PdfPages, EveryCharacterReadsBackAsWritten) {
    // Hundreds of different glyphs (more than one block of the text map),
    // among them characters whose glyph numbers hold the bytes of the
    // string delimiters, the escape and the carriage return.
    std::u16string text = u"()\\ EFy*";
    // With the eight characters above, 94 from this loop, 192 from the next and three at the end,
    // the text has 297 characters.
    for (char16_t c = 0x21; c < 0x7F; ++c) text += c;
    for (char16_t c = 0xC0; c < 0x180; ++c) text += c;
    text += u"\u2014\u20AC\u2122";
    Scratch scratch;
    HFONT f = font(-40);
    const fs::path pdf = print_page(scratch, "chars.pdf", [&](HDC dc) {
        SelectObject(dc, f);
        // Forty characters a line, 60 dots apart, make eight lines. The last holds 17, as substr
        // stops at the end of the text.
        for (size_t at = 0, line = 0; at < text.size(); at += 40, ++line)
            text_out(dc, 100, 100 + 60 * static_cast<int>(line), text.substr(at, 40));
    });
    DeleteObject(f);
    const std::string read = run("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    // Reading back needs the right code for each glyph and the right entry in the text map, so an
    // error in either changes the string.
    EXPECT_EQ(squeeze(read), squeeze(wince::Utf16ToUtf8(text.c_str(), text.size())));
    const std::string fonts = run("pdffonts '" + pdf.string() + "'");
    // pdffonts prints embedded, subset and Unicode map as three neighbouring columns.
    EXPECT_NE(fonts.find("yes yes yes"), std::string::npos) << "embedded, cut down, with its text map: " << fonts;
}

TEST(PdfPages, TurnedTextRunsUpThePage) {
    Scratch scratch;
    LOGFONTW lf{};
    lf.lfHeight = -100;
    // Escapement is in tenths of a degree, counterclockwise, so 900 turns the line to run straight
    // up.
    lf.lfEscapement = 900;
    const char16_t face[] = u"Arial";
    for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
    HFONT f = CreateFontIndirectW(&lf);
    const fs::path pdf = print_page(scratch, "turned.pdf", [&](HDC dc) {
        SelectObject(dc, f);
        text_out(dc, 1000, 2000, u"Upwards text");
    });
    DeleteObject(f);
    const Rendered page = render(pdf);
    // render sets the width to 0 when it gets no usable picture, and reading pixels from that
    // would run outside the buffer.
    ASSERT_GT(page.width, 0);
    // y grows downwards, so above the point at (1000, 2000) means smaller values. The strip is 110
    // dots wide for letters 100 dots high. ink samples every fourth dot here, one sample for each
    // pixel at 75 dots per inch.
    EXPECT_GT(page.ink(1000, 1400, 1110, 1990), 40) << "right of the point and above it";
    EXPECT_EQ(page.ink(1120, 900, 2200, 1990), 0) << "not along the line as unturned text";
    EXPECT_EQ(page.ink(900, 2010, 1200, 2400), 0) << "not below the point";
    EXPECT_NE(run("pdftotext '" + pdf.string() + "' -").find("Upwards"), std::string::npos);
}

TEST(PdfPages, HatchedBrushFillsOnlyItsShape) {
    Scratch scratch;
    const fs::path pdf = print_page(scratch, "hatch.pdf", [&](HDC dc) {
        HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
        // Right and bottom are exclusive, so the box covers 800 by 600 dots.
        RECT box{400, 400, 1200, 1000};
        FillRect(dc, &box, hatch);
        // The brush is gone before the page ends, so the fill must not depend on the handle
        // afterwards.
        DeleteObject(hatch);
    });
    // One pixel a dot: the hatch's lines are one dot wide.
    const Rendered page = render(pdf, 300, RECT{300, 300, 1300, 1100});
    // The rendered part reaches 100 dots beyond the box on each side, which leaves room for the
    // check outside it.
    ASSERT_GT(page.width, 0);
    int blue = 0, white = 0, other = 0;
    for (int y = 400; y < 1000; ++y)
        for (int x = 400; x < 1200; ++x) {
            const unsigned char* p = page.at(x, y);
            // Blue has to be bright and lead red by more than 60, so a line softened by smoothing
            // still counts while near-white does not.
            if (p[2] > 150 && p[0] < p[2] - 60) {
                ++blue;
            } else if (p[0] > 240 && p[1] > 240 && p[2] > 240) {
                ++white;
            } else {
                ++other;
            }
        }
    // Two diagonals of every 8 x 8 tile: a quarter of the box, most of the rest clear.
    EXPECT_GT(blue, 800 * 600 / 8) << "the lines of the hatch";
    // The box has 480000 pixels. A quarter would be 120000 blue ones, and the limit above is half
    // of that; at least 160000 must be white. A solid fill fails here and an empty one fails
    // above.
    EXPECT_GT(white, 800 * 600 / 3) << "the gaps between them stay clear";
    // The strips at the left, at the right and below keep 10 dots away from the box, so smoothing
    // at its edge does not count.
    EXPECT_EQ(page.ink(300, 300, 390, 1100) + page.ink(1210, 300, 1300, 1100) + page.ink(300, 1010, 1300, 1100), 0)
        << "nothing outside the box";
}

}  // namespace
