/*
 * Plugs the dialogs of the objects into two tables of function pointers, through which the lower
 * layer opens them without including their headers.
 */
#include "objects/dialogs/objects_dialogs_hooks.h"

#include "docfile/picture_records.h"
#include "objects/dialogs/form_field_sheets.h"
#include "objects/dialogs/go_to_dialog.h"
#include "objects/dialogs/grid_guides_sheet.h"
#include "objects/dialogs/missing_picture_dialog.h"
#include "objects/dialogs/object_dialog.h"
#include "objects/dialogs/object_list_dialog.h"
#include "objects/dialogs/picture_file_dialog.h"
#include "objects/interface/object_dialog_hooks.h"

void RegisterObjectsDialogsHooks() {
    // The braces fill the hooks by position, so the order must match the members of the table.
    SetObjectDialogHooks({ObjectPropertiesCommand, ObjectDialog, RunCheckBoxFieldSheet, RunDropDownFieldSheet,
                          RunPictureFileDialog, RunGoToDialog, ObjectListCommand, RunGridAndGuidesSheet});
    SetPictureQuestionHooks({AskForMissingLinkedFile, AskToReadOutsidePicture});
}
