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

// Compares the image at actualPng with the reference of that name: the exact
// area pixel for pixel, the rest within the tolerance. On a difference the
// test fails and a picture of the differing pixels (red) is saved beside the
// actual image. Returns the failure message, empty when the images match.
std::string CompareWithReference(const std::string& actualPng, const std::string& name,
                                 const ImageTolerance& tolerance = {}, const RECT& exactArea = RECT{0, 0, 0, 0});

// The pixels (0x00RRGGBB, row by row) of an area of a PNG file, clipped to
// the image; empty when the file cannot be read. Lets a test compare one part
// of two screenshots, where the rest of the screen may change anyway.
std::vector<uint32_t> PngArea(const std::string& png, const RECT& area);
