// What the lower layers call in the objects' dialogs. Code below them
// includes this header only, never their inner headers.
#pragma once

// The go-to and object list commands run their dialogs.
#include "objects/dialogs/go_to_dialog.h"
#include "objects/dialogs/object_list_dialog.h"
// The rulers and command 6218 open the grid and guide-line sheet.
#include "objects/dialogs/grid_guides_sheet.h"
// Native files ask the user about linked pictures whose file is gone.
#include "objects/dialogs/missing_picture_dialog.h"
// The properties command and the object tool's double tap open the sheet of the object's kind.
#include "objects/dialogs/object_dialog.h"
// New form fields are set up in their sheets; inserting a picture runs the
// picture file dialog.
#include "objects/dialogs/form_field_sheets.h"
#include "objects/dialogs/picture_file_dialog.h"
