// A PDF document written page by page: each page's content stream goes to
// the file when the page ends; the embedded fonts, cut down to the glyphs the
// pages used, follow when the document ends.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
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

struct PdfFace;

// What a page names to show text: one face at one size, up to 256 of its
// glyphs, each a one-byte code. The widths are those the layout placed the
// glyphs at, so that runs of text need no position adjustments.
struct PdfFont {
    int number = 0;  // the resource name's number and the font object's number
    PdfFace* face = nullptr;
    int block = 0;       // which 256 glyphs of the face
    double widths[256];  // thousandths of an em by code; kNoWidth while unused
    static constexpr double kNoWidth = -1;
    PdfFont() {
        for (double& w : widths) w = kNoWidth;
    }
};

// One face at one size: its fonts, one for each block of codes in use.
struct PdfFontSize {
    PdfFace* face = nullptr;
    std::vector<PdfFont*> fonts;  // by block; null until the block is used at this size
};

// A glyph as a page's text shows it.
struct PdfGlyph {
    PdfFont* font = nullptr;  // null: a glyph the face does not have
    unsigned char code = 0;
    double* width = nullptr;  // the declared width; kNoWidth until the first use sets it
};

class PdfDocument {
public:
    // A document of pages of the given size in points; null when the file cannot be made.
    static std::unique_ptr<PdfDocument> Create(const std::string& path, double width, double height,
                                               const std::string& title);
    ~PdfDocument();

    // The face at the instance's size; null when the face has no outlines to embed.
    PdfFontSize* font(const gdi::FontInstance& instance);
    PdfGlyph glyph(PdfFontSize& size, unsigned glyph, char16_t c);
    // An RGB image (0x00RRGGBB pixels, rows top down), smoothed when scaled.
    int image(int width, int height, const std::vector<uint32_t>& pixels);
    // A tiling pattern drawn in page space by the given content, repeating every 8 units; cached by its content.
    int pattern(const std::string& matrix, const std::string& content);

    // The size in points of the pages added from now on.
    void set_page_size(double width, double height) {
        page_width_ = width;
        page_height_ = height;
    }
    // The buffer a page's content is made in: the last page's, so that its memory is reused.
    std::string page_buffer() { return std::move(page_buffer_); }
    void add_page(std::string&& content, const PageResources& resources);
    bool ok() const { return writer_.ok(); }
    bool finish();  // fonts, page tree and catalogue; false when writing failed

private:
    PdfDocument() = default;
    void write_face(const PdfFace& face, std::set<std::string>& tags);
    void write_font(const PdfFont& font, const std::string& name, int descriptor, int encoding, int to_unicode);

    PdfWriter writer_;
    int pages_ = 0;
    double width_ = 0, height_ = 0;            // the page tree's size
    double page_width_ = 0, page_height_ = 0;  // the next page's
    std::string title_;
    std::vector<int> page_objects_;
    std::string page_buffer_;
    std::vector<std::unique_ptr<PdfFace>> faces_;
    std::vector<std::unique_ptr<PdfFont>> fonts_;
    std::vector<std::unique_ptr<PdfFontSize>> sizes_;
    std::map<std::pair<std::string, int>, PdfFace*> faces_by_file_;
    // By face, em and whether the face is thickened: what sets the advances.
    std::map<std::tuple<PdfFace*, int, bool>, PdfFontSize*> sizes_by_key_;
    std::map<std::string, int> patterns_;
};

}  // namespace wince::print
