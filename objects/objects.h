// What the lower subsystems call in the objects. Code below them includes
// this header only, never their inner headers.
#pragma once

// Every kind's margins, the geometry of new objects and the end points of lines.
#include "objects/layout/object_kinds.h"
// Deleted anchors and table commands destroy objects; the views register
// these routines for the model. The page records of flows come along.
#include "objects/editing/object_lifecycle.h"
// Object lists changed by commands refill the tool bar's list of names; the
// commands choose objects by name and restack them.
#include "objects/interface/object_command_states.h"
// The object list dialog and the go-to dialog.
#include "objects/dialogs/go_to_dialog.h"
#include "objects/dialogs/object_list_dialog.h"
// Object navigation selects objects and enters the text of frames; the cursor
// keys leave inline objects for the text around them.
#include "objects/interface/selection/object_anchors.h"
#include "objects/interface/selection/object_selection.h"
// Flows and object navigation follow the chains of linked text frames (the
// frame record belongs to the document model).
#include "document/objects/text_frames.h"
// Frames are placed on pages and sections with the program's default look.
#include "objects/model/object_placement.h"
// The header and footer commands take the cursor into the frames of the pages.
#include "objects/interface/header_footer_frames.h"
// Objects changed by editing are laid out again with the text around them.
#include "objects/interface/object_relayout.h"
// A table the table tool made is drawn in its view at once.
#include "objects/interface/object_redraw.h"
// The formatter measures and places inline objects.
#include "objects/layout/inline_objects.h"
// RTF makes form-field objects; copies of form fields take their entries along.
#include "objects/interface/form_fields.h"
#include "objects/model/form_field_object.h"
// Native files read and write lines, shapes, groups, rules and form fields.
#include "objects/model/shape_objects.h"
// Native files keep the data of embedded objects of other programs; the
// painter draws their place.
#include "objects/model/ole_object.h"
// The pen presses and moves with the link tool; the painter draws its line;
// the tool's change leaves it.
#include "objects/interface/link_tool.h"
// Undo steps make and cut the links of text frames; a cut or deleted text
// frame leaves its chain.
#include "objects/editing/linked_frames.h"
// Undo steps group and ungroup objects and free the groups they keep.
#include "objects/interface/object_groups.h"
// The character command edits the format of a selected form field.
#include "objects/interface/form_field_format.h"
// The painter draws form fields.
#include "objects/layout/form_field_drawing.h"
// The painter draws the marks of the objects a view selects; commands and
// undo steps walk them.
#include "objects/model/selectable_objects.h"
// A tap of the pen toggles check boxes and opens drop-downs; the keys of the
// object tool change them too.
#include "objects/interface/form_field_clicks.h"
// The rulers and command 6218 open the grid and guide-line sheet.
#include "objects/dialogs/grid_guides_sheet.h"
// The properties command and the object tool's double tap open the sheet of the object's kind.
#include "objects/dialogs/object_dialog.h"
// The pen finds the object under it and the object tool's cursor; the
// drawing and insert tools pull their band and make shapes and pictures.
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
// The object tool's presses, drags and releases move, resize and select objects.
#include "objects/interface/object_drags.h"
// Native files ask the user about linked pictures whose file is gone.
#include "objects/dialogs/missing_picture_dialog.h"
// Pictures copied into another document and pictures whose document file is
// saved over keep their data in a temporary file of their own.
#include "objects/editing/picture_copies.h"
// Copied paragraphs, clipboard objects and undo steps copy lines, shapes,
// groups, embedded objects and rules.
#include "objects/editing/shape_copies.h"
// Command 6018 inserts a horizontal rule at the cursor; pasted rules go in the same way.
#include "objects/interface/rule_objects.h"
// Command 6019 inserts a picture the user chooses at the cursor.
#include "objects/interface/picture_objects.h"
// Native files place pictures turned by quarter turns in older files.
#include "objects/layout/picture_rotation.h"
// The format commands edit the borders and lines of the selected objects;
// the cell borders command runs the borders dialog.
#include "objects/interface/border_commands.h"
#include "objects/interface/object_lines.h"
