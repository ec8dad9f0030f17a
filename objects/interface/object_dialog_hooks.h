// The objects' sheets and dialogs belong to the layer above, which registers
// them at start-up; the object commands here and the views run them through
// this table. Unregistered, every sheet and dialog counts as cancelled (or as
// not shown) and leaves the document as it was.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocObject;
struct DocumentView;

// Undo type of a change made in an object's property sheet.
constexpr int kUndoTypeObjectProperties = 30;

// The copy option of the picture file dialog: available and off, on, or not
// available (shown off).
constexpr int kPictureCopyOff = 0;
constexpr int kPictureCopyOn = 1;
constexpr int kPictureCopyUnavailable = 2;

// Each routine as its own dialog describes it in the layer above.
struct ObjectDialogHooks {
    // The properties command and the object tool's double tap.
    int (*objectProperties)(Document* document, DocumentView* view);
    // The sheet of the object's kind, with its undo step.
    int (*objectSheet)(Document* document, DocumentView* view, DocObject* object);
    int (*checkBoxSheet)(DocumentView* view, DocObject* checkBox);
    int (*dropDownSheet)(DocumentView* view, DocObject* dropDown);
    int (*pictureFile)(HWND owner, char* path, int* store, int* copy, const char* documentPath, int* format,
                       int withStore);
    int (*goTo)(DocumentView* view);
    int (*objectList)(DocumentView* view);
    int (*gridAndGuides)(DocumentView* view, int32_t page, int32_t hitWord, int32_t orientation);
};
void SetObjectDialogHooks(const ObjectDialogHooks& hooks);

// Their results; 0 when nothing is registered.
int OpenObjectProperties(Document* document, DocumentView* view);
int OpenObjectSheet(Document* document, DocumentView* view, DocObject* object);
int OpenCheckBoxSheet(DocumentView* view, DocObject* checkBox);
int OpenDropDownSheet(DocumentView* view, DocObject* dropDown);
int ChoosePictureFile(HWND owner, char* path, int* store, int* copy, const char* documentPath, int* format,
                      int withStore);
int OpenGoToDialog(DocumentView* view);
int OpenObjectList(DocumentView* view);
int OpenGridAndGuides(DocumentView* view, int32_t page, int32_t hitWord, int32_t orientation);
