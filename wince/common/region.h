// A region: a set of pixels made of non-overlapping rectangles, used for
// update regions, visible regions of windows and clipping of device contexts.
// Rectangles are right- and bottom-exclusive.
#pragma once
#include <vector>

#include "wince/api/types.h"

namespace wince {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);

    bool empty() const { return rects_.empty(); }
    RECT bounds() const;  // all zero when empty
    const std::vector<RECT>& rects() const { return rects_; }

    void clear() { rects_.clear(); }
    void set_rect(const RECT& r);  // an empty rectangle gives an empty region
    void unite(const Region& other);
    void unite(const RECT& r);
    void intersect(const Region& other);
    void intersect(const RECT& r);
    void subtract(const Region& other);
    void subtract(const RECT& r);
    void xor_with(const Region& other);
    void offset(int dx, int dy);

    bool contains(int x, int y) const;
    bool intersects(const RECT& r) const;
    bool operator==(const Region& other) const;  // same pixel set

private:
    std::vector<RECT> rects_;
};

}  // namespace wince
