// A PDF document written page by page: each page's content stream goes to
// the file when the page ends; the embedded fonts, cut down to the glyphs the
// pages used, follow when the document ends.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wince/print/pdf_writer.h"

namespace wince::gdi {
struct FontInstance;
}

namespace wince::print {

// The resources one page names, each by its object number.
struct PageResources {
    std::map<int, int> fonts;     // /F<n> -> object
    std::map<int, int> images;    // /I<n> -> object
    std::map<int, int> patterns;  // /P<n> -> object
};

// A face file as the pages use it: glyph widths in thousandths of an em, as
// the font's width table says them, and the text each glyph stands for.
struct PdfFont {
    int number = 0;  // the resource name's number and the font object's number
    std::string path;
    int index = 0;
    std::vector<int> widths;          // by glyph; -1 while unused
    std::vector<char16_t> character;  // by glyph; 0 when none
    // The glyph's width, registering the glyph on first use.
    int use(unsigned glyph, char16_t c) {
        if (glyph < widths.size() && widths[glyph] >= 0) return widths[glyph];
        return first_use(glyph, c);
    }

private:
    friend class PdfDocument;
    int first_use(unsigned glyph, char16_t c);
    void* face = nullptr;  // FreeType face the widths come from
    int units_per_em = 1000;
};

class PdfDocument {
public:
    // A document of pages of the given size in points; null when the file cannot be made.
    static std::unique_ptr<PdfDocument> Create(const std::string& path, double width, double height,
                                               const std::string& title);
    ~PdfDocument();

    PdfFont* font(const gdi::FontInstance& instance);  // null when the face has no outlines to embed
    // An RGB image (0x00RRGGBB pixels, rows top down), smoothed when scaled.
    int image(int width, int height, const std::vector<uint32_t>& pixels);
    // A tiling pattern drawn in page space by the given content, repeating every 8 units; cached by its content.
    int pattern(const std::string& matrix, const std::string& content);

    void add_page(const std::string& content, const PageResources& resources);
    bool ok() const { return writer_.ok(); }
    bool finish();  // fonts, page tree and catalogue; false when writing failed

private:
    PdfDocument() = default;
    void write_font(const PdfFont& font);

    PdfWriter writer_;
    int pages_ = 0;
    double width_ = 0, height_ = 0;
    std::string title_;
    std::vector<int> page_objects_;
    std::vector<std::unique_ptr<PdfFont>> fonts_;
    std::map<std::pair<std::string, int>, PdfFont*> fonts_by_file_;
    std::map<std::string, int> patterns_;
};

}  // namespace wince::print
