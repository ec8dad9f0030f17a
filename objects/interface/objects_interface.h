// What the lower layers call in the objects' interface. Code below it
// includes this header only, never its inner headers.
#pragma once

// The painter draws the line the link tool pulls from a frame.
#include "objects/interface/link_tool.h"
// Object navigation and undo steps refill the tool bar's list of names.
#include "objects/interface/object_command_states.h"
// Undo steps group and ungroup objects and free the groups they keep.
#include "objects/interface/object_groups.h"
// Object navigation and search enter the text of frames and leave inline
// objects for the text around them; undo steps and pasted objects reselect
// the view's object.
#include "objects/interface/selection/object_anchors.h"
#include "objects/interface/selection/object_selection.h"
