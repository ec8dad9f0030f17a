/*
 * Binds cairo at run time instead of at link time and hands its functions out as one table of
 * pointers. The first call to the loader opens the library and fills the table; later calls return
 * the same answer without trying again. Callers reach cairo through the returned pointer and have
 * to test it for null before the first use.
 */
#include "wince/gdi/cairo_library.h"

#include <iterator>

#include "wince/common/shared_library.h"

namespace wince::gdi {

const CairoLibrary* LoadCairo() {
    static CairoLibrary cairo;
    // The initialiser runs once, even with several threads calling, and its result is kept, so a
    // failed load is not retried. It writes into the table declared just above.
    static const bool loaded = [] {
        // A function added to the struct needs an entry here too, or its pointer stays null
        // although loading succeeds.
        const LibrarySymbol symbols[] = {
            Symbol("cairo_arc", cairo.arc),
            Symbol("cairo_close_path", cairo.close_path),
            Symbol("cairo_create", cairo.create),
            Symbol("cairo_destroy", cairo.destroy),
            Symbol("cairo_fill", cairo.fill),
            Symbol("cairo_image_surface_create", cairo.image_surface_create),
            Symbol("cairo_image_surface_get_data", cairo.image_surface_get_data),
            Symbol("cairo_image_surface_get_stride", cairo.image_surface_get_stride),
            Symbol("cairo_line_to", cairo.line_to),
            Symbol("cairo_move_to", cairo.move_to),
            Symbol("cairo_new_sub_path", cairo.new_sub_path),
            Symbol("cairo_rectangle", cairo.rectangle),
            Symbol("cairo_restore", cairo.restore),
            Symbol("cairo_save", cairo.save),
            Symbol("cairo_scale", cairo.scale),
            Symbol("cairo_set_antialias", cairo.set_antialias),
            Symbol("cairo_set_dash", cairo.set_dash),
            Symbol("cairo_set_fill_rule", cairo.set_fill_rule),
            Symbol("cairo_set_line_cap", cairo.set_line_cap),
            Symbol("cairo_set_line_join", cairo.set_line_join),
            Symbol("cairo_set_line_width", cairo.set_line_width),
            Symbol("cairo_stroke", cairo.stroke),
            Symbol("cairo_surface_destroy", cairo.surface_destroy),
            Symbol("cairo_surface_flush", cairo.surface_flush),
            Symbol("cairo_surface_status", cairo.surface_status),
            Symbol("cairo_translate", cairo.translate),
        };
        return OpenLibrarySymbols("libcairo.so.2", symbols, std::size(symbols));
    }();
    return loaded ? &cairo : nullptr;
}

}  // namespace wince::gdi
