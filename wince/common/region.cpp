// Regions are kept in one canonical form: horizontal bands from top to bottom,
// rectangles of a band from left to right, no two rectangles of a band
// touching, and no two touching bands with the same spans. Every operation
// rebuilds that form, so equal pixel sets compare equal rectangle by rectangle.
#include "wince/common/region.h"

#include <algorithm>

namespace wince {
namespace {

// Inverted rectangles count as empty too, not only those of zero width or height.
bool rect_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

struct Span {
    LONG left;
    LONG right;
};

// The spans of the rectangles of a canonical (or any non-overlapping) list
// that cover the whole band [top, bottom).
void spans_in_band(const std::vector<RECT>& rects, LONG top, LONG bottom, std::vector<Span>& out) {
    out.clear();
    for (const RECT& r : rects) {
        // combine cuts the bands at the top and bottom of every rectangle, so none ends inside a
        // band: it covers the band fully or misses it.
        if (r.top <= top && r.bottom >= bottom) out.push_back({r.left, r.right});
    }
    std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
}

enum class Op { Unite, Intersect, Subtract, Xor };

bool keep(Op op, bool in_a, bool in_b) {
    switch (op) {
        case Op::Unite:
            return in_a || in_b;
        case Op::Intersect:
            return in_a && in_b;
        case Op::Subtract:
            return in_a && !in_b;
        case Op::Xor:
            return in_a != in_b;
    }
    return false;
}

// Combines the spans of one band of each operand. Spans within an operand may
// touch or overlap (a caller's raw list); coverage counts handle both.
void combine_spans(Op op, const std::vector<Span>& a, const std::vector<Span>& b, std::vector<Span>& out) {
    // What changes at x: da and db are added to the number of spans of a and b covering the pixels
    // from x on.
    struct Edge {
        LONG x;
        int da;
        int db;
    };
    std::vector<Edge> edges;
    edges.reserve((a.size() + b.size()) * 2);
    for (const Span& s : a) {
        edges.push_back({s.left, 1, 0});
        edges.push_back({s.right, -1, 0});
    }
    for (const Span& s : b) {
        edges.push_back({s.left, 0, 1});
        edges.push_back({s.right, 0, -1});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.x < r.x; });
    out.clear();
    int count_a = 0;
    int count_b = 0;
    size_t i = 0;
    while (i < edges.size()) {
        LONG x = edges[i].x;
        // All edges at one x are applied before coverage is tested, so their sorted order does not
        // matter. With [0,5) and [5,9) in one operand, the count at 5 goes down and up again and
        // stays 1.
        while (i < edges.size() && edges[i].x == x) {
            count_a += edges[i].da;
            count_b += edges[i].db;
            ++i;
        }
        // At the last edge every span is closed, so nothing lies to the right of it.
        if (i == edges.size()) break;
        LONG next = edges[i].x;
        // Coverage is constant from x to next, so one test decides the whole piece. Subtracting
        // [4,6) from [0,10) gives edges 0, 4, 6, 10: [0,4) and [6,10) are kept, [4,6) is dropped.
        if (keep(op, count_a > 0, count_b > 0)) {
            // A kept piece that starts where the last one ended extends it, so spans never touch.
            // Uniting [0,5) and [3,8) yields three pieces but the single span [0,8).
            if (!out.empty() && out.back().right == x)
                out.back().right = next;
            else
                out.push_back({x, next});
        }
    }
}

// Works band by band: between two neighbouring y edges neither operand changes, so each band
// becomes a one-dimensional problem for combine_spans. Since the result is built apart from the
// inputs, a and b may be the same list.
std::vector<RECT> combine(Op op, const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<LONG> ys;
    ys.reserve((a.size() + b.size()) * 2);
    for (const RECT& r : a) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    for (const RECT& r : b) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<RECT> result;
    std::vector<Span> spans_a, spans_b, spans, previous;
    size_t previous_start = 0;  // first rectangle of the previous band in result
    LONG previous_bottom = 0;
    bool have_previous = false;
    // Written as i + 1 < size because size() - 1 would wrap around when both operands are empty;
    // the loop then does not run and the result is empty.
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        LONG top = ys[i];
        LONG bottom = ys[i + 1];
        spans_in_band(a, top, bottom, spans_a);
        spans_in_band(b, top, bottom, spans_b);
        combine_spans(op, spans_a, spans_b, spans);
        if (spans.empty()) {
            have_previous = false;
            continue;
        }
        bool same = have_previous && previous_bottom == top && spans.size() == previous.size() &&
                    std::equal(spans.begin(), spans.end(), previous.begin(),
                               [](const Span& l, const Span& r) { return l.left == r.left && l.right == r.right; });
        if (same) {
            // The band repeats the spans directly above it, so those rectangles grow downwards.
            // Uniting (0,0,10,5) with (0,5,10,9) gives bands 0-5 and 5-9 and ends as the one
            // rectangle (0,0,10,9).
            for (size_t k = previous_start; k < result.size(); ++k) result[k].bottom = bottom;
        } else {
            previous_start = result.size();
            for (const Span& s : spans) result.push_back({s.left, top, s.right, bottom});
            previous = spans;
        }
        // Updated after growing as well, so that a third band with equal spans can still join.
        previous_bottom = bottom;
        have_previous = true;
    }
    return result;
}

}  // namespace

Region::Region(const RECT& r) { set_rect(r); }

RECT Region::bounds() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

void Region::set_rect(const RECT& r) {
    rects_.clear();
    if (!rect_empty(r)) rects_.push_back(r);
}

void Region::unite(const Region& other) { rects_ = combine(Op::Unite, rects_, other.rects_); }
void Region::intersect(const Region& other) { rects_ = combine(Op::Intersect, rects_, other.rects_); }
void Region::subtract(const Region& other) { rects_ = combine(Op::Subtract, rects_, other.rects_); }
void Region::xor_with(const Region& other) { rects_ = combine(Op::Xor, rects_, other.rects_); }

void Region::unite(const RECT& r) { unite(Region(r)); }
void Region::intersect(const RECT& r) { intersect(Region(r)); }
void Region::subtract(const RECT& r) { subtract(Region(r)); }

// Every rectangle moves by the same amount, which keeps their order and gaps, so the canonical
// form needs no rebuilding.
void Region::offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rects_) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}

bool Region::intersects(const RECT& q) const {
    if (rect_empty(q)) return false;
    for (const RECT& r : rects_) {
        // Strict comparisons, since right and bottom are exclusive: rectangles that only share an
        // edge have no pixel in common.
        if (r.left < q.right && q.left < r.right && r.top < q.bottom && q.top < r.bottom) return true;
    }
    return false;
}

bool Region::operator==(const Region& other) const {
    if (rects_.size() != other.rects_.size()) return false;
    // Comparing by position is enough because equal pixel sets have the same rectangles in the
    // same order.
    for (size_t i = 0; i < rects_.size(); ++i) {
        const RECT& a = rects_[i];
        const RECT& b = other.rects_[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
    }
    return true;
}

}  // namespace wince
