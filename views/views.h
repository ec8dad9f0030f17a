// What the lower subsystems call in the document views. Code below them
// includes this header only, never their inner headers.
#pragma once

// Edits set the selection of a view.
#include "views/selection.h"
// Edits and undo steps set the pending scroll, snap positions to fields,
// show and hide the selection and take the view's drawing context; the
// painter draws the caret and finds the page under a window row.
#include "views/cursor_state.h"
#include "views/selection_visibility.h"
#include "views/view_context.h"
// Typing reads the overwrite state of the views.
#include "views/view_input.h"
// Positions are found under a point through the blocks of a flow.
#include "views/hit_testing.h"
#include "views/pen_pointer.h"
// Objects brought into sight and the formatter's cursor scroll.
#include "views/scrolling.h"
// New pages count in the status line as the formatter makes them.
#include "views/status_fields.h"
// Frames made by the user switch the view to the text tool and refresh the
// strip items.
#include "views/toolbar_state.h"
#include "views/view_tools.h"
// A search from the start of a flow moves the cursor as Ctrl+Home and Ctrl+End do.
#include "views/cursor_movement.h"
// The document manager prints and previews a listed file.
#include "views/documents/file_preview.h"
#include "views/documents/printing.h"
// Styles pasted from another document bring their shortcut keys along.
#include "views/documents/document_menus.h"
// The paragraph controls' idle step fills the horizontal ruler.
#include "views/ruler_sync.h"
