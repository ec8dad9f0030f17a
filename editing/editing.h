// What the lower subsystems call in the editing engine. Code below it
// includes this header only, never its inner headers.
#pragma once

// Flows and column changes find the positions at a flow's ends and of a selection.
#include "editing/flow_positions.h"
// A column layout change splits paragraphs at its boundaries.
#include "editing/paragraph_split.h"
// A column layout change leaves an undo record of the paragraphs it touches.
#include "editing/paragraph_undo.h"
// Copied paragraphs carry their inline objects into the target document.
#include "editing/object_copy.h"
