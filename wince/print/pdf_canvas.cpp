#include "wince/print/pdf_canvas.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "wince/gdi/fonts.h"
#include "wince/kernel/utf8.h"

namespace wince::print {
namespace {

using namespace wince::gdi;

void set_colour(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Paper shows copies: pen and brush colours as they are, or inverted, black
// or white. Operations that combine with what is already there are left out.
bool paper_colour(int rop, COLORREF in, COLORREF& out) {
    switch (rop) {
        case R2_COPYPEN:
            out = in;
            return true;
        case R2_NOTCOPYPEN:
            out = ~in & 0xFFFFFF;
            return true;
        case R2_BLACK:
            out = 0;
            return true;
        case R2_WHITE:
            out = 0xFFFFFF;
            return true;
        default:
            return false;
    }
}

// Each face file gets a FreeType face of its own, owned by its cairo font face.
cairo_font_face_t* font_face(const FontInstance& f) {
    static std::map<std::pair<std::string, int>, cairo_font_face_t*> faces;
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    auto key = std::make_pair(f.file.path, f.file.index);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, f.file.path.c_str(), f.file.index, &face) != 0) return nullptr;
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t owner{};
    if (cairo_font_face_set_user_data(cf, &owner, face, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); }) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cf);
        FT_Done_Face(face);
        return nullptr;
    }
    faces.emplace(key, cf);
    return cf;
}

class PdfCanvas : public Canvas {
public:
    explicit PdfCanvas(cairo_t* cr) : cr_(cr) {
        // Glyphs stand where the layout put them: no hinted advances.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr_, options);
        cairo_font_options_destroy(options);
    }
    // The next page starts without this page's clip.
    ~PdfCanvas() override {
        flush();
        cairo_reset_clip(cr_);
    }

    void fill(const Dc& dc, const Shape& shape, const Brush& brush, int rop) override {
        if (brush.log.lbStyle == BS_NULL) return;
        flush();
        apply_clip(dc);
        TraceShape(cr_, shape);
        cairo_set_fill_rule(cr_, dc.state.poly_fill == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        if (brush.log.lbStyle == BS_SOLID) {
            COLORREF c;
            if (!paper_colour(rop, brush.log.lbColor, c)) {
                cairo_new_path(cr_);
                return;
            }
            set_source(c);
            cairo_fill(cr_);
            return;
        }
        if (rop != R2_COPYPEN) {
            cairo_new_path(cr_);
            return;
        }
        // Patterns and hatches: an 8 x 8 tile anchored at the brush origin.
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
        int stride = cairo_image_surface_get_stride(tile) / 4;
        for (int i = 0; i < 64; ++i) {
            uint32_t colour;
            bool opaque = true;
            if (brush.log.lbStyle == BS_HATCHED) {
                constexpr uint8_t kRows[6][8] = {
                    {0, 0, 0, 0, 0xFF, 0, 0, 0},          {8, 8, 8, 8, 8, 8, 8, 8},
                    {0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1}, {1, 2, 4, 8, 0x10, 0x20, 0x40, 0x80},
                    {8, 8, 8, 8, 0xFF, 8, 8, 8},          {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}};
                bool on = kRows[brush.log.lbHatch < 6 ? brush.log.lbHatch : 0][i / 8] & (0x80 >> (i % 8));
                colour = ToPixel(on ? brush.log.lbColor : dc.state.bk_colour);
                opaque = on || dc.state.bk_mode == OPAQUE;
            } else if (brush.mono_pattern) {
                bool one = brush.bits[i / 8] & (0x80 >> (i % 8));
                colour = ToPixel(one ? dc.state.bk_colour : dc.state.text_colour);
            } else {
                colour = brush.tile[i];
            }
            px[(i / 8) * stride + i % 8] = opaque ? (0xFF000000u | (colour & 0xFFFFFF)) : 0;
        }
        cairo_surface_mark_dirty(tile);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, -dc.state.brush_org.x, -dc.state.brush_org.y);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(cr_, pattern);
        source_ = kNoColour;
        cairo_fill(cr_);
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(tile);
    }

    void stroke(const Dc& dc, const Shape& shape, const Pen& pen, int rop) override {
        COLORREF c;
        if (pen.log.lopnStyle == PS_NULL || !paper_colour(rop, pen.log.lopnColor, c)) return;
        flush();
        apply_clip(dc);
        TraceShape(cr_, shape);
        double width = pen.log.lopnWidth.x < 1 ? 1 : pen.log.lopnWidth.x;
        cairo_set_line_width(cr_, width);
        static const double kDashes[5][6] = {{0}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
        static const int kCounts[5] = {0, 2, 2, 4, 6};
        int style = static_cast<int>(pen.log.lopnStyle);
        const bool dashed = style >= PS_DASH && style <= PS_DASHDOTDOT;
        if (dashed) cairo_set_dash(cr_, kDashes[style], kCounts[style], 0);
        set_source(c);
        cairo_stroke(cr_);
        if (dashed) cairo_set_dash(cr_, nullptr, 0, 0);
    }

    // Runs in one font, colour and clip are given to cairo together, so that
    // a page costs a few text calls instead of one for each run.
    void glyphs(const Dc& dc, const GlyphRun& run) override {
        if (!run.font || run.glyphs.empty()) return;
        cairo_font_face_t* face = font_face(*run.font);
        if (!face) return;
        if (!glyphs_.empty() && !(same_clip_state(dc) && same_font(face, *run.font) && run.colour == source_)) flush();
        apply_clip(dc);
        set_font(face, *run.font);
        set_source(run.colour);
        for (size_t i = 0; i < run.glyphs.size(); ++i) {
            glyphs_.push_back(cairo_glyph_t{run.glyphs[i], run.x[i], run.y[i]});
            size_t before = utf8_.size();
            if (i < run.text.size()) append_utf8(run.text[i]);
            if (utf8_.size() == before) utf8_.push_back(' ');  // lone surrogates and the like still need a cluster
            clusters_.push_back(cairo_text_cluster_t{static_cast<int>(utf8_.size() - before), 1});
        }
    }

    void image(const Dc& dc, const RECT& dest, const Framebuffer& src, const RECT& src_rect) override {
        int w = src_rect.right - src_rect.left, h = src_rect.bottom - src_rect.top;
        if (w <= 0 || h <= 0 || dest.right <= dest.left || dest.bottom <= dest.top) return;
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        unsigned char* data = cairo_image_surface_get_data(img);
        int stride = cairo_image_surface_get_stride(img);
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = src.row(src_rect.top + y) + src_rect.left;
            uint32_t* out = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < w; ++x) out[x] = row[x] & 0xFFFFFF;
        }
        cairo_surface_mark_dirty(img);
        flush();
        apply_clip(dc);
        cairo_save(cr_);
        cairo_translate(cr_, dest.left, dest.top);
        cairo_scale(cr_, static_cast<double>(dest.right - dest.left) / w,
                    static_cast<double>(dest.bottom - dest.top) / h);
        cairo_set_source_surface(cr_, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_rectangle(cr_, 0, 0, w, h);
        cairo_fill(cr_);
        cairo_restore(cr_);
        cairo_surface_destroy(img);
    }

private:
    static constexpr uint32_t kNoColour = 0xFFFFFFFF;

    // The clip of the context stays set from one call to the next while it is
    // the same: each change of the clip or the colour is more for the page's
    // content stream to say.
    bool same_clip_state(const Dc& dc) const {
        return dc.state.has_clip == has_clip_ && (!has_clip_ || same_clip(dc.state.clip.rects()));
    }

    bool same_font(cairo_font_face_t* face, const FontInstance& f) const {
        return face == face_ && f.em_x == em_x_ && f.em_y == em_y_ && f.escapement == escapement_;
    }

    void flush() {
        if (glyphs_.empty()) return;
        cairo_show_text_glyphs(cr_, utf8_.c_str(), static_cast<int>(utf8_.size()), glyphs_.data(),
                               static_cast<int>(glyphs_.size()), clusters_.data(), static_cast<int>(clusters_.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
        glyphs_.clear();
        clusters_.clear();
        utf8_.clear();
    }

    void apply_clip(const Dc& dc) {
        if (same_clip_state(dc)) return;
        const bool has = dc.state.has_clip;
        cairo_reset_clip(cr_);
        has_clip_ = has;
        clip_.clear();
        if (!has) return;
        clip_ = dc.state.clip.rects();
        for (const RECT& r : clip_) cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_clip(cr_);
    }

    bool same_clip(const std::vector<RECT>& rects) const {
        if (rects.size() != clip_.size()) return false;
        for (size_t i = 0; i < rects.size(); ++i) {
            const RECT &a = rects[i], &b = clip_[i];
            if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
        }
        return true;
    }

    void set_source(COLORREF c) {
        if (c == source_) return;
        set_colour(cr_, c);
        source_ = c;
    }

    void set_font(cairo_font_face_t* face, const FontInstance& f) {
        if (same_font(face, f)) return;
        cairo_set_font_face(cr_, face);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, f.em_x, f.em_y);
        if (f.escapement) {
            cairo_matrix_t r;
            cairo_matrix_init_rotate(&r, -f.escapement * M_PI / 1800.0);
            cairo_matrix_multiply(&m, &m, &r);
        }
        cairo_set_font_matrix(cr_, &m);
        face_ = face;
        em_x_ = f.em_x;
        em_y_ = f.em_y;
        escapement_ = f.escapement;
    }

    // One UTF-16 unit; a surrogate half goes through the general conversion.
    void append_utf8(char16_t c) {
        if (c < 0x80) {
            utf8_.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8_.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0xD800 || c > 0xDFFF) {
            utf8_.push_back(static_cast<char>(0xE0 | (c >> 12)));
            utf8_.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            utf8_ += Utf16ToUtf8(&c, 1);
        }
    }

    cairo_t* cr_;
    bool has_clip_ = false;
    std::vector<RECT> clip_;
    uint32_t source_ = kNoColour;
    cairo_font_face_t* face_ = nullptr;
    int em_x_ = 0, em_y_ = 0, escapement_ = 0;
    std::vector<cairo_glyph_t> glyphs_;
    std::vector<cairo_text_cluster_t> clusters_;
    std::string utf8_;
};

}  // namespace

std::unique_ptr<Canvas> MakePdfCanvas(cairo_t* cr) { return std::make_unique<PdfCanvas>(cr); }

}  // namespace wince::print
