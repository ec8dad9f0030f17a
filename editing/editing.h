// What the lower subsystems call in the editing engine. Code below it
// includes this header only, never its inner headers.
#pragma once

// Flows, selections and the formatter find positions and move them.
#include "editing/text_positions.h"
// Column changes split paragraphs at their boundaries.
#include "editing/paragraph_edits.h"
// Edits take the position from which the layout restarts.
#include "editing/typing.h"
// Every change of a document records its undo step; a freed document drops its steps.
#include "editing/undo_commands.h"
#include "editing/undo_history.h"
#include "editing/undo_records.h"
// The remembered find formats of a document go with it.
#include "editing/find_state.h"
// Object and table format changes snapshot the selected objects.
#include "editing/object_snapshots.h"
#include "editing/undo_objects.h"
// Copied paragraphs carry their inline objects into the target document.
#include "editing/object_copies.h"
// A document whose contents are released hands the clipboard's content over first.
#include "editing/clipboard_source.h"
