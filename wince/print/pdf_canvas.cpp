/*
 * Turns drawing calls into PDF page content: shapes become paths, glyph runs become TJ arrays, and
 * images and brush patterns become document objects named in the page's resources. Constructing a
 * PdfCanvas opens a graphics state scaled to device units; destroying it closes what is still open
 * and hands the page to the PdfDocument. In between, the members remember the colours, line style,
 * clip, font and text position last written, so that repeated settings can be left out. Shapes and
 * images first end any open text object, then bring the clip up to date.
 */
#include "wince/print/pdf_canvas.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "wince/gdi/fonts.h"
#include "wince/print/pdf_document.h"

namespace wince::print {
namespace {

using namespace wince::gdi;

// Marks a colour as unknown. No three-byte colour equals it, so the next comparison fails and the
// colour is written again.
constexpr uint32_t kNoColour = 0xFFFFFFFF;

// Paper shows copies: pen and brush colours as they are, or inverted, black
// or white. Operations that combine with what is already there are left out.
bool paper_colour(int rop, COLORREF in, COLORREF& out) {
    switch (rop) {
        case R2_COPYPEN:
            out = in;
            return true;
        case R2_NOTCOPYPEN:
            // The mask clears the top byte that ~ sets: 0x0000FF becomes 0xFFFF00.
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

// PDF takes colour parts from 0 to 1. The operator picks the use: rg for filling, RG for stroking.
void append_colour(std::string& out, COLORREF c, const char* op) {
    for (int part : {GetRValue(c), GetGValue(c), GetBValue(c)}) {
        AppendNumber(out, part / 255.0);
        out += ' ';
    }
    out += op;
    out += '\n';
}

void append_point(std::string& out, double x, double y, const char* op) {
    AppendNumber(out, x);
    out += ' ';
    AppendNumber(out, y);
    out += ' ';
    out += op;
    out += '\n';
}

// The re operator wants a corner, a width and a height, so the right and bottom edges are turned
// into differences.
void append_rect(std::string& out, double l, double t, double r, double b) {
    AppendNumber(out, l);
    out += ' ';
    AppendNumber(out, t);
    out += ' ';
    AppendNumber(out, r - l);
    out += ' ';
    AppendNumber(out, b - t);
    out += " re\n";
}

// A shape's path, as the raster masks trace it.
void append_path(std::string& out, const Shape& s) {
    // The inset moves all four edges inwards. Polylines and polygons don't use the box.
    const double l = s.box.left + s.inset, t = s.box.top + s.inset;
    const double r = s.box.right - s.inset, b = s.box.bottom - s.inset;
    switch (s.type) {
        case Shape::Box:
            append_rect(out, l, t, r, b);
            return;
        case Shape::Polyline:
        case Shape::Polygon:
            // Adding 0.5 puts each point at the centre of its pixel: (3, 4) becomes (3.5, 4.5).
            for (size_t i = 0; i < s.points.size(); ++i)
                append_point(out, s.points[i].x + 0.5, s.points[i].y + 0.5, i == 0 ? "m" : "l");
            // Closing joins the last point to the first, so a stroked polygon gets its final side;
            // a polyline stays open.
            if (s.type == Shape::Polygon && !s.points.empty()) out += "h\n";
            return;
        case Shape::Ellipse:
        case Shape::RoundRect: {
            const bool ellipse = s.type == Shape::Ellipse;
            // The corner sizes are full ellipse diameters, hence the halves, and can't exceed half
            // the box. A corner_w of 30 on a box 10 wide gives min(15, 5) = 5.
            const double rx = ellipse ? (r - l) / 2 : std::min(s.corner_w / 2.0, (r - l) / 2);
            const double ry = ellipse ? (b - t) / 2 : std::min(s.corner_h / 2.0, (b - t) / 2);
            // Square corners or a flat box leave nothing to curve, so a plain rectangle is drawn.
            if (rx <= 0 || ry <= 0) {
                append_rect(out, l, t, r, b);
                return;
            }
            // Quarter ellipses as Bezier curves, clockwise on the page from the top edge.
            constexpr double k = 0.5522847498;
            // How far each control point lies from its curve's end, along the tangent there.
            const double kx = k * rx, ky = k * ry;
            auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
                for (double v : {x1, y1, x2, y2, x3, y3}) {
                    AppendNumber(out, v);
                    out += ' ';
                }
                out += "c\n";
            };
            append_point(out, r - rx, t, "m");
            curve(r - rx + kx, t, r, t + ry - ky, r, t + ry);
            // A straight edge is added only where the corners leave one. In an ellipse
            // neighbouring curves meet and these lines drop out.
            if (b - ry > t + ry) append_point(out, r, b - ry, "l");
            curve(r, b - ry + ky, r - rx + kx, b, r - rx, b);
            if (l + rx < r - rx) append_point(out, l + rx, b, "l");
            curve(l + rx - kx, b, l, b - ry + ky, l, b - ry);
            if (t + ry < b - ry) append_point(out, l, t + ry, "l");
            curve(l, t + ry - ky, l + rx - kx, t, l + rx, t);
            out += "h\n";
            return;
        }
    }
}

// Canvas for one page. It keeps a reference to the document, which must outlive it, and the page
// reaches the document only in the destructor.
class PdfCanvas : public Canvas {
public:
    PdfCanvas(PdfDocument& doc, double scale, double left, double top) : doc_(doc) {
        // Device units, y downwards, from the device origin.
        const double page[6] = {scale, 0, 0, -scale, left, top};
        content_ = doc_.page_buffer();
        // Assignment replaces whatever the buffer held. This q is matched by the last Q in the
        // destructor.
        content_ = "q\n";
        for (int i = 0; i < 6; ++i) {
            page_[i] = page[i];
            AppendNumber(content_, page[i]);
            content_ += ' ';
        }
        content_ += "cm\n";
    }

    ~PdfCanvas() override {
        // Order matters: text can't stay open across a Q, and the clip's state lies inside the
        // page's.
        end_text();
        if (has_clip_) content_ += "Q\n";
        content_ += "Q\n";
        doc_.add_page(std::move(content_), resources_);
    }

    void fill(const Dc& dc, const Shape& shape, const Brush& brush, int rop) override {
        if (brush.log.lbStyle == BS_NULL) return;
        // Winding mode uses the nonzero rule (f); otherwise the even-odd rule (f*) leaves holes
        // where a path overlaps itself.
        const char* op = dc.state.poly_fill == WINDING ? "f\n" : "f*\n";
        if (brush.log.lbStyle == BS_SOLID) {
            COLORREF c;
            if (!paper_colour(rop, brush.log.lbColor, c)) return;
            begin_graphics(dc);
            set_fill(c);
            append_path(content_, shape);
            content_ += op;
            return;
        }
        // Hatches and patterns are drawn only as plain copies; with other operations they are left
        // out.
        if (rop != R2_COPYPEN) return;
        begin_graphics(dc);
        const int name = pattern(dc, brush);
        content_ += "/Pattern cs /P";
        AppendInt(content_, name);
        content_ += " scn\n";
        // The pattern has replaced the fill colour in the page, so the next solid fill or text
        // must write its own.
        fill_ = kNoColour;
        append_path(content_, shape);
        content_ += op;
    }

    void stroke(const Dc& dc, const Shape& shape, const Pen& pen, int rop) override {
        COLORREF c;
        if (pen.log.lopnStyle == PS_NULL || !paper_colour(rop, pen.log.lopnColor, c)) return;
        begin_graphics(dc);
        // A pen of width 0 means one device unit here, while a PDF width of 0 would give the
        // thinnest line the output device can draw.
        const int width = pen.log.lopnWidth.x < 1 ? 1 : pen.log.lopnWidth.x;
        if (width != line_width_) {
            AppendInt(content_, width);
            content_ += " w\n";
            line_width_ = width;
        }
        static const char* const kDashes[5] = {"[] 0 d\n", "[18 6] 0 d\n", "[3 3] 0 d\n", "[9 6 3 6] 0 d\n",
                                               "[9 3 3 3 3 3] 0 d\n"};
        int style = static_cast<int>(pen.log.lopnStyle);
        // Styles outside the dashed ones are drawn solid, which also keeps the index within
        // kDashes.
        if (style < PS_DASH || style > PS_DASHDOTDOT) style = 0;
        if (style != dash_) {
            content_ += kDashes[style];
            dash_ = style;
        }
        if (c != stroke_) {
            append_colour(content_, c, "RG");
            stroke_ = c;
        }
        append_path(content_, shape);
        content_ += "S\n";
    }

    // Appends a run to the open text object where it can, so that neighbouring runs may share one
    // TJ array. A text object stays open from call to call until the clip changes, something else
    // is drawn or the page ends.
    void glyphs(const Dc& dc, const GlyphRun& run) override {
        // Positive em sizes are needed further on, where widths and positions are divided by
        // em_x_.
        if (!run.font || run.glyphs.empty() || run.font->em_x <= 0 || run.font->em_y <= 0) return;
        PdfFontSize* size = doc_.font(*run.font);
        if (!size) return;
        if (!in_text_ || !same_clip_state(dc)) {
            // Clip changes write q and Q, which PDF doesn't allow between BT and ET, so the text
            // ends first.
            end_text();
            apply_clip(dc);
            content_ += "BT\n";
            in_text_ = true;
        }
        const FontInstance& f = *run.font;
        if (run.colour != fill_) {
            // A colour operator can't stand inside a TJ array.
            close_array();
            set_fill(run.colour);
        }
        if (f.em_x != em_x_ || f.em_y != em_y_ || f.escapement != escapement_) {
            em_x_ = f.em_x, em_y_ = f.em_y, escapement_ = f.escapement;
            // Escapement is in tenths of a degree: 900 gives a quarter turn.
            const double a = escapement_ * M_PI / 1800.0;
            // Exact for the quarter turns the program uses.
            cos_ = std::round(std::cos(a) * 1e9) / 1e9, sin_ = std::round(std::sin(a) * 1e9) / 1e9;
            // The text matrix holds size and angle, so a change of either makes place() write a
            // new one.
            line_ = false;
        }
        for (size_t i = 0; i < run.glyphs.size(); ++i) {
            const char16_t c = i < run.text.size() ? run.text[i] : u' ';
            const PdfGlyph glyph = doc_.glyph(*size, run.glyphs[i], c);
            // A skipped glyph leaves pen_ where it was; the next one shown makes up the distance
            // in place().
            if (!glyph.font) continue;
            // Set once, by the first run that shows the glyph. It must follow the update of em_x_,
            // cos_ and sin_ above, which layout_width uses.
            if (*glyph.width == PdfFont::kNoWidth) *glyph.width = layout_width(run, i);
            if (glyph.font != text_font_) {
                close_array();
                content_ += "/F";
                AppendInt(content_, glyph.font->number);
                content_ += " 1 Tf\n";
                // Fonts are named by their document number, unlike images and patterns, which are
                // numbered within the page.
                resources_.fonts[glyph.font->number] = glyph.font->number;
                text_font_ = glyph.font;
            }
            // Each glyph's text is made in a small buffer and added to the page at once.
            char token[48];
            // The longest token is a bracket, a number of 20 characters, an opening parenthesis, a
            // backslash and the byte: 24 in all.
            char* out = token;
            // Must come before anything goes into the token: place() may close the array and write
            // a matrix straight to the page.
            const long long adjustment = place(run.x[i], run.y[i]);
            if (!in_array_) {
                *out++ = '[';
                in_array_ = true;
            }
            if (adjustment != 0) {
                // Numbers stand between strings in the array, as in [(A)-200(B)]TJ, so an open
                // string is closed first.
                if (in_string_) *out++ = ')';
                in_string_ = false;
                out = std::to_chars(out, token + 24, adjustment).ptr;
            }
            if (!in_string_) {
                *out++ = '(';
                in_string_ = true;
            }
            // The glyph's code as a byte of a string, escaped where PDF needs it.
            char byte = static_cast<char>(glyph.code);
            if (byte == '(' || byte == ')' || byte == '\\') {
                *out++ = '\\';
            } else if (byte == '\r') {
                *out++ = '\\';
                // A raw carriage return in a PDF string would be read back as a line feed, so it
                // is written as \r.
                byte = 'r';
            }
            *out++ = byte;
            content_.append(token, static_cast<size_t>(out - token));
            // pen_ follows where a viewer will be after this glyph, which place() compares with
            // where the next one belongs.
            pen_ += *glyph.width;
        }
    }

    void image(const Dc& dc, const RECT& dest, const Framebuffer& src, const RECT& src_rect) override {
        const int w = src_rect.right - src_rect.left, h = src_rect.bottom - src_rect.top;
        if (w <= 0 || h <= 0 || dest.right <= dest.left || dest.bottom <= dest.top) return;
        // The source rows are copied into one block with no gaps, holding just the chosen
        // rectangle.
        std::vector<uint32_t> pixels;
        pixels.reserve(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = src.row(src_rect.top + y) + src_rect.left;
            pixels.insert(pixels.end(), row, row + w);
        }
        begin_graphics(dc);
        const int number = doc_.image(w, h, pixels);
        const int name = static_cast<int>(resources_.images.size()) + 1;
        resources_.images[name] = number;
        content_ += "q\n";
        // PDF draws an image in a unit square with its top at y = 1, so the height is negative and
        // the origin is the bottom edge. For top 20 and bottom 50, y = 1 lands at 50 - 30 = 20.
        for (double v :
             {static_cast<double>(dest.right - dest.left), 0.0, 0.0, -static_cast<double>(dest.bottom - dest.top),
              static_cast<double>(dest.left), static_cast<double>(dest.bottom)}) {
            AppendNumber(content_, v);
            content_ += ' ';
        }
        content_ += "cm\n/I";
        AppendInt(content_, name);
        content_ += " Do\nQ\n";
    }

private:
    // The width the layout gave a glyph when it first shows, in thousandths
    // of an em: the mean of its advances in this run, which the layout
    // rounded to whole device units each; the font's own where the run shows
    // it only last.
    double layout_width(const GlyphRun& run, size_t i) const {
        double sum = 0;
        int count = 0;
        for (size_t k = i; k + 1 < run.glyphs.size(); ++k) {
            if (run.glyphs[k] != run.glyphs[i]) continue;
            // The step to the next glyph, measured along the baseline so that turned text works
            // too.
            sum += (run.x[k + 1] - run.x[k]) * cos_ - (run.y[k + 1] - run.y[k]) * sin_;
            ++count;
        }
        const double advance = count > 0 ? sum / count : run.font->advance(i < run.text.size() ? run.text[i] : u' ');
        // Rounded to a tenth of a thousandth of an em. With em_x_ 20, advances of 11 and 10
        // average 10.5, which gives 525.
        return std::round(advance * 10000.0 / em_x_) / 10;
    }

    // Moves the text position to a glyph's origin: to a new line, or along
    // the current line by the adjustment returned, in thousandths of an em
    // (TJ's sense: positive moves back).
    long long place(double x, double y) {
        // From the line's origin, along the baseline and across it.
        const double dx = x - line_x_, dy = y - line_y_;
        // Device y grows downwards, hence the minus sign: at a quarter turn, a step of dy = -10 is
        // 10 along and 0 across.
        const double along = dx * cos_ - dy * sin_, across = dx * sin_ + dy * cos_;
        if (!line_ || std::fabs(across) > 0.01) {
            close_array();
            // The font is selected at size 1, so this matrix carries the em size. Its vertical
            // part is negative to undo the page's flip, which would otherwise show glyphs upside
            // down.
            const double v[6] = {cos_ * em_x_, -sin_ * em_x_, -sin_ * em_y_, -cos_ * em_y_, x, y};
            for (double n : v) {
                AppendNumber(content_, n);
                content_ += ' ';
            }
            content_ += "Tm\n";
            line_ = true;
            line_x_ = x, line_y_ = y;
            pen_ = 0;
            return 0;
        }
        // The layout placed glyphs at whole device units from widths finer
        // than that: differences under one unit are that rounding, and stay.
        const double at = along * 1000.0 / em_x_;
        // With em_x_ 10 one unit is 100 thousandths. If pen_ is 500, a glyph at 560 stays where
        // the widths put it, while one at 700 returns -200 and moves pen_ to 700. Small
        // differences aren't lost: pen_ keeps them until they add up to a unit.
        if (std::fabs(at - pen_) < 1000.0 / em_x_) return 0;
        const long long adjustment = std::llround(pen_ - at);
        pen_ -= static_cast<double>(adjustment);
        return adjustment;
    }

    // Closes the string before the array that holds it. With neither open it writes nothing.
    void close_array() {
        if (in_string_) content_ += ')';
        if (in_array_) content_ += "]TJ\n";
        in_string_ = in_array_ = false;
    }

    void end_text() {
        if (!in_text_) return;
        close_array();
        content_ += "ET\n";
        in_text_ = false;
        // The next text object names its font again, since a Q in between may have undone the
        // choice, and starts from a new matrix because BT resets it.
        text_font_ = nullptr;
        line_ = false;
    }

    // Shapes and images: outside any text object, in the context's clip.
    void begin_graphics(const Dc& dc) {
        end_text();
        apply_clip(dc);
    }

    void set_fill(COLORREF c) {
        if (c == fill_) return;
        append_colour(content_, c, "rg");
        fill_ = c;
    }

    // The clip of the context stays set from one call to the next while it is
    // the same: each change of the clip is more for the page's content stream to say.
    bool same_clip_state(const Dc& dc) const {
        // Without a clip on either side the rectangles don't matter.
        return dc.state.has_clip == has_clip_ && (!has_clip_ || same_clip(dc.state.clip.rects()));
    }

    // Compares in order, so the same area cut into other rectangles counts as a change, which
    // costs only some extra output.
    bool same_clip(const std::vector<RECT>& rects) const {
        if (rects.size() != clip_.size()) return false;
        for (size_t i = 0; i < rects.size(); ++i) {
            const RECT &a = rects[i], &b = clip_[i];
            if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
        }
        return true;
    }

    void apply_clip(const Dc& dc) {
        // Call this only outside a text object, as it may write q or Q.
        if (same_clip_state(dc)) return;
        if (has_clip_) {
            // Leaving the clip's state forgets the colours and lines set inside it.
            content_ += "Q\n";
            fill_ = stroke_ = kNoColour;
            line_width_ = 1;
            dash_ = 0;
        }
        has_clip_ = dc.state.has_clip;
        clip_.clear();
        if (!has_clip_) return;
        clip_ = dc.state.clip.rects();
        content_ += "q\n";
        // All rectangles go into one path, so the clip is their union; a W for each would leave
        // only what they have in common.
        for (const RECT& r : clip_) append_rect(content_, r.left, r.top, r.right, r.bottom);
        // A clip without rectangles hides everything, which an empty rectangle expresses.
        if (clip_.empty()) content_ += "0 0 0 0 re\n";
        content_ += "W n\n";
    }

    // Patterns and hatches: an 8 x 8 tile anchored at the brush origin, its
    // pixels as runs of filled squares; clear pixels are left out.
    int pattern(const Dc& dc, const Brush& brush) {
        uint32_t tile[64];
        bool opaque[64];
        for (int i = 0; i < 64; ++i) {
            opaque[i] = true;
            if (brush.log.lbStyle == BS_HATCHED) {
                constexpr uint8_t kRows[6][8] = {
                    {0, 0, 0, 0, 0xFF, 0, 0, 0},          {8, 8, 8, 8, 8, 8, 8, 8},
                    {0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1}, {1, 2, 4, 8, 0x10, 0x20, 0x40, 0x80},
                    {8, 8, 8, 8, 0xFF, 8, 8, 8},          {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}};
                // Bits run from the left, highest first: pixel 12 is row 1, column 4, tested with
                // 0x08. A hatch number out of range uses the first pattern.
                bool on = kRows[brush.log.lbHatch < 6 ? brush.log.lbHatch : 0][i / 8] & (0x80 >> (i % 8));
                tile[i] = (on ? brush.log.lbColor : dc.state.bk_colour) & 0xFFFFFF;
                opaque[i] = on || dc.state.bk_mode == OPAQUE;
            } else if (brush.mono_pattern) {
                bool one = brush.bits[i / 8] & (0x80 >> (i % 8));
                // In a one-bit pattern set bits take the background colour and clear bits the text
                // colour.
                tile[i] = (one ? dc.state.bk_colour : dc.state.text_colour) & 0xFFFFFF;
            } else {
                const uint32_t p = brush.tile[i];  // a pixel: 0x00RRGGBB
                // Red and blue change places, since a COLORREF has red in its low byte: 0x00FF0000
                // becomes 0x000000FF.
                tile[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        }
        std::string content;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8;) {
                const int i = y * 8 + x;
                // A run goes on while colour and opacity both match, and stops at the end of the
                // row.
                int run = 1;
                while (x + run < 8 && opaque[i + run] == opaque[i] && tile[i + run] == tile[i]) ++run;
                if (opaque[i]) {
                    append_colour(content, tile[i], "rg");
                    append_rect(content, x, y, x + run, y + 1);
                    content += "f\n";
                }
                x += run;
            }
        // Pattern space is the page's: the device matrix, moved to the brush origin.
        std::string matrix;
        // With scale 0.5, left 10, top 700 and a brush origin of (8, 4), the tile starts at (10 +
        // 4, 700 - 2) = (14, 698).
        const double* m = page_;
        for (double v :
             {m[0], 0.0, 0.0, m[3], m[4] + m[0] * dc.state.brush_org.x, m[5] + m[3] * dc.state.brush_org.y}) {
            AppendNumber(matrix, v);
            matrix += ' ';
        }
        const int number = doc_.pattern(matrix, content);
        const int name = static_cast<int>(resources_.patterns.size()) + 1;
        // A pattern object already named on this page keeps its name. Entries are never removed,
        // so size plus one is free for a new one.
        for (const auto& [n, object] : resources_.patterns)
            if (object == number) return n;
        resources_.patterns[name] = number;
        return name;
    }

    PdfDocument& doc_;
    std::string content_;
    double page_[6] = {};
    PageResources resources_;
    bool has_clip_ = false;
    std::vector<RECT> clip_;
    // The colours last written to the page, or kNoColour when the next use must write them.
    uint32_t fill_ = kNoColour, stroke_ = kNoColour;
    int line_width_ = 1, dash_ = 0;
    // Text state.
    bool in_text_ = false, in_array_ = false, in_string_ = false, line_ = false;
    PdfFont* text_font_ = nullptr;
    // An em size of zero matches no accepted run, so the first one sets size and angle.
    int em_x_ = 0, em_y_ = 0, escapement_ = 0;
    double cos_ = 1, sin_ = 0;
    // Origin of the current line in device units, meaningful only while line_ is true.
    double line_x_ = 0, line_y_ = 0;
    double pen_ = 0;  // thousandths of an em from the line's origin
};

}  // namespace

std::unique_ptr<Canvas> MakePdfCanvas(PdfDocument& doc, double scale, double left, double top) {
    return std::make_unique<PdfCanvas>(doc, scale, left, top);
}

}  // namespace wince::print
