// The text modules dialog: the modules by name, the shown one's text in a
// formatted-text editor; new, delete, rename and store. OK inserts the shown
// module at the cursor; in define mode it opens on a module of a given name.
#pragma once
#include "wince/api/types.h"

struct DocumentView;
struct TextFlow;

// defineName NULL: the normal mode, whose OK inserts the module and gives 1
// (0 cancelled). Otherwise the define mode: 1 when closed with OK and a
// module of that name exists. A new module starts with text, or in the
// normal mode with the view's selected text when text is NULL.
int RunTextModulesDialog(HWND owner, DocumentView* view, const char* defineName, const char* text);
// The Text Modules command.
int TextModulesCommand(TextFlow* flow, DocumentView* view);
