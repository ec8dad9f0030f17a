/*
 * Passes requests for dialogs and property sheets on to routines registered from outside, through
 * one table held for the whole program. Each opener calls its routine if there is one and
 * otherwise returns 0, so the routines can be registered singly or not at all.
 */
#include "objects/interface/object_dialog_hooks.h"

namespace {

// Static storage starts out zeroed, so before registration each pointer is null and each opener
// returns 0.
ObjectDialogHooks objectDialogHooks;

}  // namespace

// Replaces the whole table by a copy: a routine left null in the new table is no longer available,
// even if it was registered before.
void SetObjectDialogHooks(const ObjectDialogHooks& hooks) { objectDialogHooks = hooks; }

int OpenObjectProperties(Document* document, DocumentView* view) {
    return objectDialogHooks.objectProperties ? objectDialogHooks.objectProperties(document, view) : 0;
}

int OpenObjectSheet(Document* document, DocumentView* view, DocObject* object) {
    return objectDialogHooks.objectSheet ? objectDialogHooks.objectSheet(document, view, object) : 0;
}

int OpenCheckBoxSheet(DocumentView* view, DocObject* checkBox) {
    return objectDialogHooks.checkBoxSheet ? objectDialogHooks.checkBoxSheet(view, checkBox) : 0;
}

int OpenDropDownSheet(DocumentView* view, DocObject* dropDown) {
    return objectDialogHooks.dropDownSheet ? objectDialogHooks.dropDownSheet(view, dropDown) : 0;
}

int ChoosePictureFile(HWND owner, char* path, int* store, int* copy, const char* documentPath, int* format,
                      int withStore) {
    // Without a routine, path, store, copy and format are left untouched, so a caller must look at
    // the result before reading them.
    if (!objectDialogHooks.pictureFile) return 0;
    return objectDialogHooks.pictureFile(owner, path, store, copy, documentPath, format, withStore);
}

int OpenGoToDialog(DocumentView* view) { return objectDialogHooks.goTo ? objectDialogHooks.goTo(view) : 0; }

int OpenObjectList(DocumentView* view) { return objectDialogHooks.objectList ? objectDialogHooks.objectList(view) : 0; }

int OpenGridAndGuides(DocumentView* view, int32_t page, int32_t hitWord, int32_t orientation) {
    if (!objectDialogHooks.gridAndGuides) return 0;
    return objectDialogHooks.gridAndGuides(view, page, hitWord, orientation);
}
