// What the lower subsystems call in the layout. Code below it includes this
// header only, never its inner headers.
#pragma once

// Paragraphs and flows own line and block records of the layout.
#include "document/model/layout_records.h"
// A change to a flow queues it to be laid out again.
#include "layout/formatter/format_queue.h"
// An empty table cell takes the height of its format's font.
#include "layout/formatter/object_layout.h"
// Reading inline codes resolves "back to the base" formats as the formatter does.
#include "layout/formatter/attribute_codes.h"
// Documents realise their screen fonts through the formatter's font cache.
#include "layout/formatter/font_cache.h"
// Format changes at the cursor set the formatter's edit-scroll flag.
#include "layout/formatter/formatter_state.h"
// Frames measure their rows' content and take their text distances from
// their border widths.
#include "layout/formatter/segment_alignment.h"
#include "layout/painter/border_drawing.h"
// A frame the user makes is drawn at once on its page.
#include "layout/painter/object_drawing.h"
#include "layout/painter/view_painter.h"
