/*
 * Turns pages, images, patterns and text into PDF objects and hands them to a PdfWriter. Looking
 * up a glyph gives it a one-byte code in its face and a font object number that a page can name at
 * once, while the font objects themselves wait. Pages, images and patterns go to the writer as
 * they come. finish() then writes the faces, cut down to the glyphs that were given codes, then
 * the page tree, the catalogue and the title. So finish() comes last, after the last glyph and the
 * last page.
 */
#include "wince/print/pdf_document.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string_view>

#include "wince/gdi/fonts.h"
#include "wince/kernel/utf8.h"
#include "wince/print/font_subset.h"

namespace wince::print {

// A face file as the pages use it: the one-byte code each glyph has, in
// blocks of 256, and the text each stands for.
struct PdfFace {
    // Marks both a glyph without a code and a code without a glyph. It cannot be 0, because 0 is a
    // real glyph number and a real code.
    static constexpr int32_t kNoCode = -1;
    std::string path;
    int index = 0;
    FT_Face ft = nullptr;
    int units_per_em = 1000;
    std::vector<int32_t> code;                       // by glyph: block * 256 + code; kNoCode while unused
    std::vector<char16_t> character;                 // by glyph; 0 when none
    std::vector<std::array<int32_t, 256>> glyph_at;  // by block and code; kNoCode while free
    std::vector<int> codes_used;                     // by block

    // Gives a glyph its code, block * 256 + position: block 1, position 5 makes 261, which glyph()
    // splits again with / 256 and % 256. The glyph must be below code.size() and have no code yet,
    // since a second call would take a second slot. A glyph used for several characters keeps the
    // character of its first use.
    int32_t assign(unsigned glyph, char16_t c) {
        if (glyph_at.empty()) add_block();
        size_t block = glyph_at.size(), at = 0;
        // A character of the first 256 keeps its own code where that is free:
        // the page's strings then read as the text they show.
        if (c < 256)
            for (size_t b = 0; b < glyph_at.size(); ++b)
                if (glyph_at[b][c] == kNoCode) {
                    // 'A' (65) takes code 65 in the first block where that is free. A second glyph
                    // for 'A' finds it taken there and tries the next block, then falls through to
                    // the search for any free code.
                    block = b, at = c;
                    break;
                }
        // Still equal to the block count means nothing was found yet. The inner break leaves only
        // the loop over codes; the outer condition then stops the search because block has
        // changed.
        if (block == glyph_at.size())
            for (size_t b = 0; b < glyph_at.size() && block == glyph_at.size(); ++b)
                if (codes_used[b] < 256)
                    for (size_t k = 0; k < 256; ++k)
                        if (glyph_at[b][k] == kNoCode) {
                            block = b, at = k;
                            break;
                        }
        // With every block full, block already equals the index the new one gets and at is still
        // 0, so the glyph takes the first code of the new block.
        if (block == glyph_at.size()) add_block();
        glyph_at[block][at] = static_cast<int32_t>(glyph);
        ++codes_used[block];
        code[glyph] = static_cast<int32_t>(block * 256 + at);
        // Lone surrogate halves stand for no text of their own.
        if (glyph != 0 && !(c >= 0xD800 && c <= 0xDFFF)) character[glyph] = c;
        return code[glyph];
    }

    // The three per-block facts grow together: glyph_at and codes_used must have the same length,
    // since assign() indexes both by block.
    void add_block() {
        glyph_at.emplace_back();
        glyph_at.back().fill(kNoCode);
        codes_used.push_back(0);
    }
};

namespace {

// A font file's bytes, mapped rather than read: the subset touches only the
// directory and the outlines it keeps.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        // Only a regular file with some content is mapped: mmap refuses a length of 0. On any
        // failure data_ stays null and bytes() gives an empty view.
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                data_ = static_cast<const char*>(at);
                size_ = static_cast<size_t>(st.st_size);
            }
        }
        // The mapping stays valid after its descriptor is closed, so the file is closed on success
        // and failure alike.
        close(fd);
    }
    ~MappedFile() {
        if (data_ != nullptr) munmap(const_cast<char*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    // The view lives only as long as this object, whose destructor unmaps the bytes.
    std::string_view bytes() const { return {data_ != nullptr ? data_ : "", size_}; }

private:
    const char* data_ = nullptr;
    size_t size_ = 0;
};

// One FreeType library for all documents, made on first use. It is null when FreeType could not
// start, and font() then treats the face as one it cannot embed.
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

// Four digits, highest first: 0x20AC becomes 20AC. Bits above the low sixteen are dropped.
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
    // FreeType returns null for a face without such a name, hence the fallback; a name left empty
    // by the filter gets the same one. Bytes from 128 up fail the test whether char is signed or
    // not.
    const char* name = FT_Get_Postscript_Name(face);
    std::string out;
    for (const char* p = name ? name : "Font"; *p; ++p)
        if (*p > ' ' && *p < 127 && std::string_view("()<>[]{}/%#").find(*p) == std::string_view::npos) out += *p;
    return out.empty() ? "Font" : out;
}

// Six capitals that tell the subsets of one file apart: from the face and
// its glyphs, made another while a subset before has them.
std::string subset_tag(const PdfFace& face, std::set<std::string>& taken) {
    // Mixes in the path, the face index and the number of each glyph with a code, in that order.
    // The unsigned product wraps, which is well defined, so the same face with the same glyphs
    // gives the same first tag.
    uint32_t hash = 2166136261u;
    for (char c : face.path) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    hash = (hash ^ static_cast<uint32_t>(face.index)) * 16777619u;
    for (size_t g = 0; g < face.code.size(); ++g)
        if (face.code[g] != PdfFace::kNoCode) hash = (hash ^ static_cast<uint32_t>(g)) * 16777619u;
    for (;; hash = hash * 16777619u + 1) {
        std::string tag;
        // Base 26, lowest digit first: a hash of 27 gives B, B and then four times A, so BBAAAA.
        // When the tag is already in taken, the outer loop changes the hash and tries again.
        for (uint32_t i = 0, h = hash; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
        if (taken.insert(tag).second) return tag;
    }
}

void append_hex2(std::string& out, unsigned value) {
    static const char kDigits[] = "0123456789ABCDEF";
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

// A character map of one-byte codes: its head (up to the code space), each
// code's entry in sections of at most 100, and its end.
std::string one_byte_cmap(const std::string& head, const char* kind,
                          const std::vector<std::pair<unsigned, std::string>>& entries) {
    std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n" + head +
                      "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    // 250 entries make sections of 100, 100 and 50, each headed by its own count. No entries make
    // no section.
    for (size_t i = 0; i < entries.size(); i += 100) {
        const size_t n = std::min<size_t>(100, entries.size() - i);
        AppendInt(out, static_cast<long long>(n));
        out += std::string(" begin") + kind + "\n";
        for (size_t k = i; k < i + n; ++k) {
            out += '<';
            append_hex2(out, entries[k].first);
            out += "> " + entries[k].second + '\n';
        }
        out += std::string("end") + kind + "\n";
    }
    return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The one-byte codes of a block to the glyph numbers, which are the CIDs.
std::string encoding_cmap(const PdfFace& face, size_t block, const std::string& name) {
    // A glyph 36 at code 0x41 gives the line "<41> 36": the code in hexadecimal, the CID in
    // decimal. Going through k in order leaves the codes sorted.
    std::vector<std::pair<unsigned, std::string>> entries;
    for (unsigned k = 0; k < 256; ++k)
        if (face.glyph_at[block][k] != PdfFace::kNoCode)
            entries.emplace_back(k, std::to_string(face.glyph_at[block][k]));
    return one_byte_cmap("/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n/CMapName /" +
                             name + " def\n/CMapType 1 def\n",
                         "cidchar", entries);
}

// The text each code of a block stands for.
std::string to_unicode_cmap(const PdfFace& face, size_t block) {
    std::vector<std::pair<unsigned, std::string>> entries;
    for (unsigned k = 0; k < 256; ++k) {
        const int32_t glyph = face.glyph_at[block][k];
        // A code without a known character is left out rather than mapped to U+0000, so a reader
        // is told nothing false about its text.
        if (glyph == PdfFace::kNoCode || !face.character[static_cast<size_t>(glyph)]) continue;
        std::string text = "<";
        append_hex4(text, face.character[static_cast<size_t>(glyph)]);
        entries.emplace_back(k, text + ">");
    }
    return one_byte_cmap(
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n",
        "bfchar", entries);
}

// Font units to the thousandths of an em that PDF font metrics use: 1536 units at 2048 per em give
// 750.
int thousandths(long units, int units_per_em) {
    return static_cast<int>(std::lround(static_cast<double>(units) * 1000.0 / units_per_em));
}

}  // namespace

std::unique_ptr<PdfDocument> PdfDocument::Create(const std::string& path, double width, double height,
                                                 const std::string& title) {
    std::unique_ptr<PdfDocument> doc(new PdfDocument);
    if (!doc->writer_.open(path)) return nullptr;
    // The page tree's number is set aside before any page exists, because each page names it as
    // its parent. Its object can only be written in finish(), when all the pages are known.
    doc->pages_ = doc->writer_.reserve();
    doc->width_ = doc->page_width_ = width;
    doc->height_ = doc->page_height_ = height;
    doc->title_ = title;
    return doc;
}

// The faces stay open until here since write_face() still reads their metrics while the document
// finishes.
PdfDocument::~PdfDocument() {
    for (auto& f : faces_)
        if (f->ft) FT_Done_Face(f->ft);
}

// Two lookups: the file and index find the face, then the face with its em and embolden flag finds
// the size. Sizes of one face share its codes and its embedded program but have widths of their
// own.
PdfFontSize* PdfDocument::font(const gdi::FontInstance& instance) {
    auto key = std::make_pair(instance.file.path, instance.file.index);
    auto it = faces_by_file_.find(key);
    PdfFace* face = nullptr;
    if (it != faces_by_file_.end()) {
        face = it->second;
    } else {
        FT_Face ft = nullptr;
        if (!library() || FT_New_Face(library(), key.first.c_str(), key.second, &ft) != 0) ft = nullptr;
        // A face with only bitmaps has no outlines to embed, so it counts as one that failed to
        // open.
        if (ft && !FT_IS_SCALABLE(ft)) {
            FT_Done_Face(ft);
            ft = nullptr;
        }
        if (ft) {
            auto made = std::make_unique<PdfFace>();
            made->path = key.first;
            made->index = key.second;
            made->ft = ft;
            // A divisor in thousandths(), so it must not be 0.
            made->units_per_em = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
            made->code.assign(static_cast<size_t>(ft->num_glyphs), PdfFace::kNoCode);
            made->character.assign(static_cast<size_t>(ft->num_glyphs), 0);
            face = made.get();
            faces_.push_back(std::move(made));
        }
        // A null face is remembered too, so a file that cannot be used is not opened again for
        // each piece of text.
        faces_by_file_.emplace(key, face);
    }
    if (!face) return nullptr;
    auto size_key = std::make_tuple(face, instance.em_x, instance.embolden);
    auto found = sizes_by_key_.find(size_key);
    if (found != sizes_by_key_.end()) return found->second;
    auto made = std::make_unique<PdfFontSize>();
    made->face = face;
    // The raw pointer stays good when sizes_ grows: the vector moves its unique_ptrs, not the
    // objects they own. faces_ and fonts_ rely on the same.
    PdfFontSize* size = made.get();
    sizes_.push_back(std::move(made));
    sizes_by_key_.emplace(size_key, size);
    return size;
}

// Finds or makes the code of a glyph and the font that holds its block at this size. The character
// c matters only on the first use of the glyph in its face; later calls, at other sizes too, reuse
// the code.
PdfGlyph PdfDocument::glyph(PdfFontSize& size, unsigned glyph, char16_t c) {
    PdfFace& face = *size.face;
    PdfGlyph out;
    if (glyph >= face.code.size()) return out;  // no such glyph: drawn as nothing
    int32_t code = face.code[glyph];
    if (code == PdfFace::kNoCode) code = face.assign(glyph, c);
    const size_t block = static_cast<size_t>(code) / 256;
    // Blocks belong to the face, so another size may have opened blocks this one has never used.
    // Their places stay null, and no font object is made for them.
    if (block >= size.fonts.size()) size.fonts.resize(block + 1, nullptr);
    PdfFont*& font = size.fonts[block];
    if (!font) {
        auto made = std::make_unique<PdfFont>();
        // Only the number is taken now, so that pages can name the font. The object follows in
        // write_face(), when the widths are complete.
        made->number = writer_.reserve();
        made->face = &face;
        made->block = static_cast<int>(block);
        font = made.get();
        fonts_.push_back(std::move(made));
    }
    out.font = font;
    out.code = static_cast<unsigned char>(code % 256);
    // Points into the font itself, so a width the caller sets is the one write_font() declares. A
    // code left at kNoWidth gets no entry there.
    out.width = &font->widths[out.code];
    return out;
}

int PdfDocument::image(int width, int height, const std::vector<uint32_t>& pixels) {
    std::string rgb;
    rgb.reserve(pixels.size() * 3);
    // Three bytes a pixel, red first: 0x00FF8000 becomes FF 80 00. The top byte is ignored.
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
    // Each call writes a new image object; unlike patterns, equal images are not looked up here.
    const int number = writer_.reserve();
    writer_.stream(number, dictionary, rgb);
    return number;
}

int PdfDocument::pattern(const std::string& matrix, const std::string& content) {
    // The matrix is part of the key because it is written into the pattern object: the same
    // drawing under another matrix needs an object of its own.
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

// Writes the content stream, then the page object that refers to it. The order of the calls is the
// order of the pages.
void PdfDocument::add_page(std::string&& content, const PageResources& resources) {
    const int contents = writer_.reserve();
    writer_.stream(contents, "", content);
    // Only after the stream has been handed over may the buffer be taken back; page_buffer() gives
    // its memory to the next page.
    page_buffer_ = std::move(content);
    std::string page = "<< /Type /Page /Parent " + reference(pages_) + " /Contents " + reference(contents);
    // A page of another size than the page tree's carries its own.
    if (page_width_ != width_ || page_height_ != height_) {
        page += " /MediaBox [0 0 ";
        AppendNumber(page, page_width_);
        page += ' ';
        AppendNumber(page, page_height_);
        page += ']';
    }
    page += " /Resources << /ProcSet [/PDF /Text /ImageB /ImageC]";
    // Writes one kind of resource, or nothing when the page uses none. A font entry 7 -> 7 comes
    // out as "/Font << /F7 7 0 R >>".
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

// Writes all that belongs to one face: the subset program, the descriptor, two character maps for
// each block and the fonts of its sizes. It must run after the last glyph() call, as a glyph given
// a code later would be missing from the subset.
void PdfDocument::write_face(const PdfFace& face, std::set<std::string>& tags) {
    FT_Face ft = face.ft;
    const std::string tag = subset_tag(face, tags);
    const std::string name = tag + "+" + postscript_name(ft);
    const int descriptor = writer_.reserve();

    std::vector<bool> used(face.code.size());
    for (size_t g = 0; g < used.size(); ++g) used[g] = face.code[g] != PdfFace::kNoCode;
    // The temporary mapping lasts to the end of this statement, thus for the whole call.
    const std::string subset = SubsetTrueType(MappedFile(face.path).bytes(), face.index, used);
    int program = 0;
    // Without a subset the descriptor simply has no /FontFile2, and a reader must find a font by
    // itself.
    if (!subset.empty()) {
        program = writer_.reserve();
        // The length of the font program before compression, which the format asks for besides the
        // /Length of the packed stream.
        std::string dictionary = " /Length1 ";
        AppendInt(dictionary, static_cast<long long>(subset.size()));
        writer_.stream(program, dictionary, subset);
    }

    const int upem = face.units_per_em;
    // The ascender stands in for the height of capitals when the OS/2 table is absent or older
    // than version 2, which brought sCapHeight.
    long cap = ft->ascender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)); os2 && os2->version >= 2)
        cap = os2->sCapHeight;
    double italic = 0;
    // The angle is a 16.16 fixed-point number: -786432 / 65536 is -12 degrees.
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST)))
        italic = static_cast<double>(post->italicAngle) / 65536.0;
    std::string d = "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [";
    for (long v : {ft->bbox.xMin, ft->bbox.yMin, ft->bbox.xMax, ft->bbox.yMax}) {
        AppendInt(d, thousandths(v, upem));
        d += ' ';
    }
    d += "] /ItalicAngle ";
    AppendNumber(d, italic);
    d += " /Ascent ";
    AppendInt(d, thousandths(ft->ascender, upem));
    d += " /Descent ";
    AppendInt(d, thousandths(ft->descender, upem));
    d += " /CapHeight ";
    AppendInt(d, thousandths(cap, upem));
    d += " /StemV 80";
    if (program) d += " /FontFile2 " + reference(program);
    writer_.object(descriptor, d + " >>");

    // Each block's codes and text, shared by the face's sizes.
    for (size_t block = 0; block < face.glyph_at.size(); ++block) {
        const std::string cmap_name = tag + "-" + std::to_string(block);
        const int encoding = writer_.reserve(), to_unicode = writer_.reserve();
        writer_.stream(encoding,
                       " /Type /CMap /CMapName /" + cmap_name +
                           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>",
                       encoding_cmap(face, block, cmap_name));
        writer_.stream(to_unicode, "", to_unicode_cmap(face, block));
        // A font object for each size that used this block. They differ only in their widths.
        for (const auto& font : fonts_)
            if (font->face == &face && font->block == static_cast<int>(block))
                write_font(*font, name, descriptor, encoding, to_unicode);
    }
}

void PdfDocument::write_font(const PdfFont& font, const std::string& name, int descriptor, int encoding,
                             int to_unicode) {
    // Widths by glyph number, in runs of neighbouring numbers.
    std::vector<std::pair<int32_t, double>> used;
    for (unsigned k = 0; k < 256; ++k)
        if (font.widths[k] != PdfFont::kNoWidth)
            used.emplace_back(font.face->glyph_at[static_cast<size_t>(font.block)][k], font.widths[k]);
    // Sorting by glyph number brings neighbours together, whatever codes they have.
    std::sort(used.begin(), used.end());
    std::string widths = "[";
    // Glyphs 36, 37 and 40 with widths 667, 667 and 722 give "[36 [667 667 ] 40 [722 ] ]". The do
    // loop takes one entry before it looks back at k - 1, so that index is never below i.
    for (size_t i = 0; i < used.size();) {
        AppendInt(widths, used[i].first);
        widths += " [";
        size_t k = i;
        do {
            AppendNumber(widths, used[k].second);
            widths += ' ';
            ++k;
        } while (k < used.size() && used[k].first == used[k - 1].first + 1);
        widths += "] ";
        i = k;
    }
    widths += "]";
    const int descendant = writer_.reserve();
    // The identity map takes a CID as the glyph number in the embedded program, so the subset must
    // keep the face's own numbering.
    writer_.object(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                                   " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                   " /FontDescriptor " +
                                   reference(descriptor) + " /W " + widths + " /CIDToGIDMap /Identity >>");
    // Goes under the number that glyph() reserved and that pages already name.
    writer_.object(font.number, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding " +
                                    reference(encoding) + " /DescendantFonts [" + reference(descendant) +
                                    "] /ToUnicode " + reference(to_unicode) + " >>");
}

// Writes what had to wait for the last page, then closes the file through the writer. It is called
// once: the page tree and the fonts have one reserved number each, and the writer takes a second
// object under the same number as a failure.
bool PdfDocument::finish() {
    std::set<std::string> tags;
    for (const auto& face : faces_) write_face(*face, tags);
    std::string kids = "<< /Type /Pages /Kids [";
    for (int page : page_objects_) kids += reference(page) + ' ';
    kids += "] /Count ";
    AppendInt(kids, static_cast<long long>(page_objects_.size()));
    // Pages inherit this size, which is why add_page() writes a box only for a page that differs.
    kids += " /MediaBox [0 0 ";
    AppendNumber(kids, width_);
    kids += ' ';
    AppendNumber(kids, height_);
    writer_.object(pages_, kids + "] >>");
    const int catalog = writer_.reserve();
    writer_.object(catalog, "<< /Type /Catalog /Pages " + reference(pages_) + " >>");
    // 0 tells the writer to leave /Info out of the trailer.
    int info = 0;
    if (!title_.empty()) {
        info = writer_.reserve();
        writer_.object(info, "<< /Title " + text_string(title_) + " >>");
    }
    return writer_.finish(catalog, info);
}

}  // namespace wince::print
