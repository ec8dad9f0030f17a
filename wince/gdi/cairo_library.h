// The cairo library as the shape masks use it, opened when the first shape
// is rasterised: cairo brings the X11 libraries, which a program printing
// without a screen need not load. Internal to wince/gdi.
#pragma once
#include <cairo.h>

namespace wince::gdi {

struct CairoLibrary {
    decltype(&cairo_arc) arc = nullptr;
    decltype(&cairo_close_path) close_path = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_fill) fill = nullptr;
    decltype(&cairo_image_surface_create) image_surface_create = nullptr;
    decltype(&cairo_image_surface_get_data) image_surface_get_data = nullptr;
    decltype(&cairo_image_surface_get_stride) image_surface_get_stride = nullptr;
    decltype(&cairo_line_to) line_to = nullptr;
    decltype(&cairo_move_to) move_to = nullptr;
    decltype(&cairo_new_sub_path) new_sub_path = nullptr;
    decltype(&cairo_rectangle) rectangle = nullptr;
    decltype(&cairo_restore) restore = nullptr;
    decltype(&cairo_save) save = nullptr;
    decltype(&cairo_scale) scale = nullptr;
    decltype(&cairo_set_antialias) set_antialias = nullptr;
    decltype(&cairo_set_dash) set_dash = nullptr;
    decltype(&cairo_set_fill_rule) set_fill_rule = nullptr;
    decltype(&cairo_set_line_cap) set_line_cap = nullptr;
    decltype(&cairo_set_line_join) set_line_join = nullptr;
    decltype(&cairo_set_line_width) set_line_width = nullptr;
    decltype(&cairo_stroke) stroke = nullptr;
    decltype(&cairo_surface_destroy) surface_destroy = nullptr;
    decltype(&cairo_surface_flush) surface_flush = nullptr;
    decltype(&cairo_surface_status) surface_status = nullptr;
    decltype(&cairo_translate) translate = nullptr;
};

// The library's functions; NULL when cairo cannot be loaded.
const CairoLibrary* LoadCairo();

}  // namespace wince::gdi
