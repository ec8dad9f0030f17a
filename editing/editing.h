// What the lower subsystems call in the editing engine. Code below it
// includes this header only, never its inner headers.
#pragma once

// Flows, selections and the formatter find positions and move them.
#include "editing/text/text_positions.h"
// Column changes split paragraphs at their boundaries.
#include "editing/text/paragraph_edits.h"
// Edits take the position from which the layout restarts.
#include "editing/text/typing.h"
// Every change of a document records its undo step; a freed document drops its steps.
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
// The remembered find formats of a document go with it.
#include "editing/search/find_state.h"
// Object and table format changes snapshot the selected objects.
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_objects.h"
// Copied paragraphs carry their inline objects into the target document.
#include "editing/text/object_copies.h"
// A document whose contents are released hands the clipboard's content over first.
#include "editing/clipboard/clipboard_source.h"
