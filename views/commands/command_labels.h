// The changing labels of menu items and the selection facts they rest on:
// what copy, cut and paste would act on.
#pragma once
#include <cstdint>

#include "resources/resource_ids.h"

struct DocumentView;

// The copy label when nothing can be copied; the cut label follows each copy label.
constexpr int kLabelNothingToDelete = kTextCopyNothing;

// The text number of the copy label (the cut label is that number + 1).
int DeleteCommandLabel(DocumentView* view);
// The text number of the paste label.
int PasteCommandLabel(DocumentView* view);
// 1 when the paste label allows pasting in the view's state.
int PasteAvailable(DocumentView* view);
// 0 when exactly one object is selected and it is a group, else 1.
int SelectionIsNotOneGroup(DocumentView* view);
// One bit (1 << kind) per kind of the selected objects.
uint32_t SelectedObjectKinds(DocumentView* view);
