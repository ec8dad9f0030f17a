// Screenshot tests that can fail: a PNG the test saved is compared with the
// reference image committed under tests/data/screenshots. To refresh the
// references after a deliberate change in drawing, run the tests with
// QWK_UPDATE_REFERENCES=1 (see tests/data/screenshots/README.md), look at the
// new images and commit them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wince/api/types.h"

struct ImageTolerance {
    // The largest difference of a colour channel that still counts as equal
    // (0: exact).
    int channel = 0;
    // The share of pixels that may differ by more, for glyph edges that
    // another font rasteriser places differently.
    double share = 0.0;
};

// Screens of text: a colour channel may differ by up to 48 (the shade of a
// glyph's edge) and 2 pixels in 10,000 of the image by more (61 of a 640x480
// screen).
// Sanitized and release builds and repeated runs draw the same pixels; one
// menu item greyed or not, or a row of leader dots turned into hyphens,
// differs on hundreds of pixels, so a wider share would let such faults pass.
constexpr ImageTolerance kFontTolerance{48, 0.0002};

// Compares the image at actualPng with the reference of that name: the exact
// area pixel for pixel, the rest within the tolerance. On a difference the
// test fails and a picture of the differing pixels (red) is saved beside the
// actual image. Returns the failure message, empty when the images match.
std::string CompareWithReference(const std::string& actualPng, const std::string& name,
                                 const ImageTolerance& tolerance = {}, const RECT& exactArea = RECT{0, 0, 0, 0});

// Cuts the PNG file down to an area (clipped to the image), so that a
// comparison sees one window and not what earlier tests left around it.
// Returns 1, or 0 when the file cannot be read or written or the area is empty.
int CropPng(const std::string& png, const RECT& area);

// The pixels (0x00RRGGBB, row by row) of an area of a PNG file, clipped to
// the image; empty when the file cannot be read. Lets a test compare one part
// of two screenshots, where the rest of the screen may change anyway.
std::vector<uint32_t> PngArea(const std::string& png, const RECT& area);
