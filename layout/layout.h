// The layout's interface header, through which a layer below would call it.
// None does: the model queues and withdraws flows through FlowLayoutHooks and
// frees a document's screen fonts through DocumentReleaseHooks. The editing
// operations, the RTF writer, plain-text import and the tables include it.
#pragma once

// Edits queue their flows to be laid out again, or lay them out at once.
#include "layout/formatter/format_queue.h"
// An empty cell whose character format changes takes the height of its font.
#include "layout/formatter/object_layout.h"
// Reading inline codes applies their attributes as the formatter does.
#include "layout/formatter/attribute_codes.h"
// Format, outline and frame changes at the cursor set the formatter's
// edit-scroll flag.
#include "layout/formatter/formatter_state.h"
// Frames take their text distances from their border widths.
#include "layout/painter/border_drawing.h"
// A frame the user makes is drawn at once on its page.
#include "layout/painter/object_drawing.h"
#include "layout/painter/view_painter.h"
