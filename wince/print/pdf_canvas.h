// The canvas of a printer page: shapes, text and images as PDF vectors,
// text as real text in embedded fonts.
#pragma once
#include <memory>

#include "wince/gdi/canvas.h"

typedef struct _cairo cairo_t;

namespace wince::print {

// cr draws on the page in device units, its origin at the printable area.
std::unique_ptr<gdi::Canvas> MakePdfCanvas(cairo_t* cr);

}  // namespace wince::print
