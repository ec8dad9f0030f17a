#include "wince/print/pdf_document.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <fstream>
#include <iterator>

#include "wince/gdi/fonts.h"
#include "wince/kernel/utf8.h"
#include "wince/print/font_subset.h"

namespace wince::print {
namespace {

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

std::string reference(int number) {
    std::string out;
    AppendInt(out, number);
    return out + " 0 R";
}

void append_hex4(std::string& out, unsigned value) {
    static const char kDigits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// A text string as UTF-16 with its byte-order mark.
std::string text_string(const std::string& utf8) {
    std::u16string text = Utf8ToUtf16(utf8);
    std::string out = "<FEFF";
    for (char16_t c : text) append_hex4(out, c);
    return out + ">";
}

// A PostScript name keeps printable characters other than delimiters.
std::string postscript_name(FT_Face face) {
    const char* name = FT_Get_Postscript_Name(face);
    std::string out;
    for (const char* p = name ? name : "Font"; *p; ++p)
        if (*p > ' ' && *p < 127 && std::string_view("()<>[]{}/%#").find(*p) == std::string_view::npos) out += *p;
    return out.empty() ? "Font" : out;
}

// Six capitals that tell subsets of one font apart.
std::string subset_tag(const std::vector<int>& widths) {
    uint32_t hash = 2166136261u;
    for (size_t g = 0; g < widths.size(); ++g)
        if (widths[g] >= 0) hash = (hash ^ static_cast<uint32_t>(g)) * 16777619u;
    std::string tag;
    for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    return tag;
}

std::string to_unicode_cmap(const PdfFont& font) {
    std::vector<std::pair<unsigned, char16_t>> pairs;
    for (size_t g = 1; g < font.character.size(); ++g)
        if (font.character[g]) pairs.emplace_back(static_cast<unsigned>(g), font.character[g]);
    std::string out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (size_t i = 0; i < pairs.size(); i += 100) {
        const size_t n = std::min<size_t>(100, pairs.size() - i);
        AppendInt(out, static_cast<long long>(n));
        out += " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k) {
            out += '<';
            append_hex4(out, pairs[k].first);
            out += "> <";
            append_hex4(out, pairs[k].second);
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

int thousandths(long units, int units_per_em) {
    return static_cast<int>(std::lround(static_cast<double>(units) * 1000.0 / units_per_em));
}

}  // namespace

int PdfFont::first_use(unsigned glyph, char16_t c) {
    if (glyph >= widths.size()) return 0;  // no such glyph: drawn as nothing
    FT_Fixed advance = 0;
    FT_Get_Advance(static_cast<FT_Face>(face), glyph, FT_LOAD_NO_SCALE, &advance);
    widths[glyph] = thousandths(advance, units_per_em);
    // Lone surrogate halves stand for no text of their own.
    if (glyph != 0 && !(c >= 0xD800 && c <= 0xDFFF)) character[glyph] = c;
    return widths[glyph];
}

std::unique_ptr<PdfDocument> PdfDocument::Create(const std::string& path, double width, double height,
                                                 const std::string& title) {
    std::unique_ptr<PdfDocument> doc(new PdfDocument);
    if (!doc->writer_.open(path)) return nullptr;
    doc->pages_ = doc->writer_.reserve();
    doc->width_ = width;
    doc->height_ = height;
    doc->title_ = title;
    return doc;
}

PdfDocument::~PdfDocument() {
    for (auto& f : fonts_)
        if (f->face) FT_Done_Face(static_cast<FT_Face>(f->face));
}

PdfFont* PdfDocument::font(const gdi::FontInstance& instance) {
    auto key = std::make_pair(instance.file.path, instance.file.index);
    auto it = fonts_by_file_.find(key);
    if (it != fonts_by_file_.end()) return it->second;
    FT_Face face = nullptr;
    if (!library() || FT_New_Face(library(), key.first.c_str(), key.second, &face) != 0) face = nullptr;
    if (face && !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    PdfFont* font = nullptr;
    if (face) {
        auto made = std::make_unique<PdfFont>();
        made->number = writer_.reserve();
        made->path = key.first;
        made->index = key.second;
        made->face = face;
        made->units_per_em = face->units_per_EM > 0 ? face->units_per_EM : 1000;
        made->widths.assign(static_cast<size_t>(face->num_glyphs), -1);
        made->character.assign(static_cast<size_t>(face->num_glyphs), 0);
        font = made.get();
        fonts_.push_back(std::move(made));
    }
    fonts_by_file_.emplace(key, font);
    return font;
}

int PdfDocument::image(int width, int height, const std::vector<uint32_t>& pixels) {
    std::string rgb;
    rgb.reserve(pixels.size() * 3);
    for (uint32_t p : pixels) {
        rgb += static_cast<char>((p >> 16) & 0xFF);
        rgb += static_cast<char>((p >> 8) & 0xFF);
        rgb += static_cast<char>(p & 0xFF);
    }
    std::string dictionary = " /Type /XObject /Subtype /Image /Width ";
    AppendInt(dictionary, width);
    dictionary += " /Height ";
    AppendInt(dictionary, height);
    dictionary += " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate true";
    const int number = writer_.reserve();
    writer_.stream(number, dictionary, rgb);
    return number;
}

int PdfDocument::pattern(const std::string& matrix, const std::string& content) {
    const std::string key = matrix + '\n' + content;
    auto it = patterns_.find(key);
    if (it != patterns_.end()) return it->second;
    const int number = writer_.reserve();
    writer_.stream(number,
                   " /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 8] /XStep 8 /YStep 8"
                   " /Resources << >> /Matrix [" +
                       matrix + "]",
                   content);
    patterns_.emplace(key, number);
    return number;
}

void PdfDocument::add_page(const std::string& content, const PageResources& resources) {
    const int contents = writer_.reserve();
    writer_.stream(contents, "", content);
    std::string page = "<< /Type /Page /Parent " + reference(pages_) + " /Contents " + reference(contents) +
                       " /Resources << /ProcSet [/PDF /Text /ImageB /ImageC]";
    auto names = [&](const char* kind, char prefix, const std::map<int, int>& used) {
        if (used.empty()) return;
        page += std::string(" /") + kind + " <<";
        for (const auto& [name, object] : used) {
            page += " /";
            page += prefix;
            AppendInt(page, name);
            page += ' ' + reference(object);
        }
        page += " >>";
    };
    names("Font", 'F', resources.fonts);
    names("XObject", 'I', resources.images);
    names("Pattern", 'P', resources.patterns);
    page += " >> >>";
    const int number = writer_.reserve();
    writer_.object(number, page);
    page_objects_.push_back(number);
}

void PdfDocument::write_font(const PdfFont& font) {
    FT_Face face = static_cast<FT_Face>(font.face);
    const std::string name = subset_tag(font.widths) + "+" + postscript_name(face);
    const int descendant = writer_.reserve(), descriptor = writer_.reserve(), cmap = writer_.reserve();

    std::vector<bool> used(font.widths.size());
    for (size_t g = 0; g < used.size(); ++g) used[g] = font.widths[g] >= 0;
    std::ifstream in(font.path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string subset = SubsetTrueType(file, font.index, used);
    int program = 0;
    if (!subset.empty()) {
        program = writer_.reserve();
        std::string dictionary = " /Length1 ";
        AppendInt(dictionary, static_cast<long long>(subset.size()));
        writer_.stream(program, dictionary, subset);
    }

    const int upem = font.units_per_em;
    long cap = face->ascender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version >= 2)
        cap = os2->sCapHeight;
    double italic = 0;
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        italic = static_cast<double>(post->italicAngle) / 65536.0;
    std::string d = "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [";
    for (long v : {face->bbox.xMin, face->bbox.yMin, face->bbox.xMax, face->bbox.yMax}) {
        AppendInt(d, thousandths(v, upem));
        d += ' ';
    }
    d += "] /ItalicAngle ";
    AppendNumber(d, italic);
    d += " /Ascent ";
    AppendInt(d, thousandths(face->ascender, upem));
    d += " /Descent ";
    AppendInt(d, thousandths(face->descender, upem));
    d += " /CapHeight ";
    AppendInt(d, thousandths(cap, upem));
    d += " /StemV 80";
    if (program) d += " /FontFile2 " + reference(program);
    writer_.object(descriptor, d + " >>");

    // Widths of the glyphs used, in runs of neighbouring glyph numbers.
    std::string widths = "[";
    for (size_t g = 0; g < font.widths.size();) {
        if (font.widths[g] < 0) {
            ++g;
            continue;
        }
        AppendInt(widths, static_cast<long long>(g));
        widths += " [";
        for (; g < font.widths.size() && font.widths[g] >= 0; ++g) {
            AppendInt(widths, font.widths[g]);
            widths += ' ';
        }
        widths += "] ";
    }
    widths += "]";
    writer_.object(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                                   " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                   " /FontDescriptor " +
                                   reference(descriptor) + " /W " + widths + " /CIDToGIDMap /Identity >>");
    writer_.stream(cmap, "", to_unicode_cmap(font));
    writer_.object(font.number, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                    " /Encoding /Identity-H /DescendantFonts [" + reference(descendant) +
                                    "] /ToUnicode " + reference(cmap) + " >>");
}

bool PdfDocument::finish() {
    for (const auto& font : fonts_) write_font(*font);
    std::string kids = "<< /Type /Pages /Kids [";
    for (int page : page_objects_) kids += reference(page) + ' ';
    kids += "] /Count ";
    AppendInt(kids, static_cast<long long>(page_objects_.size()));
    kids += " /MediaBox [0 0 ";
    AppendNumber(kids, width_);
    kids += ' ';
    AppendNumber(kids, height_);
    writer_.object(pages_, kids + "] >>");
    const int catalog = writer_.reserve();
    writer_.object(catalog, "<< /Type /Catalog /Pages " + reference(pages_) + " >>");
    int info = 0;
    if (!title_.empty()) {
        info = writer_.reserve();
        writer_.object(info, "<< /Title " + text_string(title_) + " >>");
    }
    return writer_.finish(catalog, info);
}

}  // namespace wince::print
