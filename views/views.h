// What the lower subsystems call in the document views. Code below them
// includes this header only, never their inner headers.
#pragma once

// The document keeps its views and brings their selections and cursors up to
// date after a change.
#include "views/document_view.h"
#include "views/view_list.h"
#include "views/view_selection.h"
// A document's memory pools and key table are made and freed with it.
#include "views/document_pools.h"
// Edits and undo steps set the pending scroll, snap positions to fields,
// show and hide the selection and take the view's drawing context.
#include "views/cursor_state.h"
#include "views/selection_visibility.h"
#include "views/view_context.h"
// Typing reads the overwrite state of the views.
#include "views/view_input.h"
// The painter draws into a view's window through its context and the band buffer.
#include "views/view_painting.h"
