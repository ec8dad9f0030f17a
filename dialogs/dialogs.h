// What the lower subsystems call in the dialogs. Code below the dialogs
// includes this header only, never their inner headers.
#pragma once

// Errors of memory, files, resources and starting programs are shown as
// message boxes with resource texts; loading a document tells the user once
// what becomes of its embedded objects in a notice.
#include "dialogs/message_boxes.h"
// The printer list fills the items of the print dialog.
#include "dialogs/dialog_items.h"
// Opening and saving a protected document asks for its password.
#include "dialogs/password_entry.h"
// Widths in dialog units and list header columns of field tables.
#include "dialogs/dialog_units.h"
// Colour lists fill, select and read the colour-list fields of field dialogs.
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
// The colour dialog and the printer setup run as field dialogs.
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_reading.h"
// The main routine registers the dialog window class.
#include "dialogs/dialog_window.h"
// Search format descriptions show sizes and lengths as dialogs do.
#include "dialogs/field_numbers.h"
// The quick-path dialogs take the file field of the running dialog to a folder.
#include "dialogs/quick_path_button.h"
// The shell's tips run as a tabbed dialog of field pages.
#include "dialogs/tabbed_dialogs.h"
// Printing shows its abort dialog modeless.
#include "dialogs/dialog_templates.h"
// The save-as dialog writes a typed name in the format its extension names.
#include "dialogs/file_list_fields.h"
// The open and save-as commands and the data-source command run the file dialog.
#include "dialogs/file_dialog.h"
// The find and replace dialog is a tabbed dialog of page objects with a step bar.
#include "dialogs/control_proxy.h"
#include "dialogs/tabbed_dialog_object.h"
// The options switch the sound of message boxes.
#include "dialogs/message_box_facts.h"
