// The canvas of a printer page: shapes, text and images as PDF vectors,
// text as real text in embedded fonts.
#pragma once
#include <memory>

#include "wince/gdi/canvas.h"

namespace wince::print {

class PdfDocument;

// Draws one page of doc in device units: scale is points per device unit,
// (left, top) the page point of the device origin. The page is added to the
// document when the canvas goes.
std::unique_ptr<gdi::Canvas> MakePdfCanvas(PdfDocument& doc, double scale, double left, double top);

}  // namespace wince::print
