// The find and replace dialog: a tabbed dialog whose Find and Replace pages
// share one request and mirror each other's settings, in a compact or a
// wider form; and the commands Find, Replace and Find Again.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocumentView;
class FindReplaceDialog;

int FindReplaceCommand(DocumentView* view, int parameter);
int FindAgainCommand(DocumentView* view);
void RunFindReplaceDialog(DocumentView* view, int page, int searchOnOpen);
int ApplyDialogWidth(FindReplaceDialog* dialog, int toggle);
int IsLettersAndDigits(const char* text);
void FocusTextAtEnd(HWND dialog, int control);
// 1 while Find Again has something to repeat.
int CanFindAgain();
