/*
 * Hands the section copying and undo code the functions of this subsystem that they reach through
 * hooks.
 */
#include "formatdialogs/formatdialogs_hooks.h"

#include "document/formats/sections.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/section_page_lists.h"
#include "formatdialogs/section_undo.h"

void RegisterFormatdialogsHooks() {
    SetSectionCopyHooks({CopySectionObjectLists});
    SetSectionUndoHooks({RestoreSectionUndo, FreeSectionUndo});
}
