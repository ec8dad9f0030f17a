// The editing engine's interface header, through which a layer below would
// call it. None does: the model lets go of the undo steps, find formats and
// clipboard content it keeps of a document through DocumentReleaseHooks. The
// editing operations of the sub-folders formatting, outline, objects and
// text include it for what they share with the engine.
#pragma once

// The format and outline commands find the selected paragraphs and the
// formats at positions; the outline view moves by rows and paragraphs.
#include "editing/text/text_positions.h"
// Column changes split paragraphs at their boundaries.
#include "editing/text/paragraph_edits.h"
// Edits take the position from which the layout restarts; frames made in the
// text are anchored at the cursor.
#include "editing/text/typing.h"
// Format, column and outline changes record their undo steps; object format
// changes and inserted frames snapshot the selected objects.
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_objects.h"
#include "editing/undo/undo_records.h"
// Copied paragraphs carry their inline objects into the target document.
#include "editing/text/object_copies.h"
