// What the text modules dialog does to the table, apart from its controls:
// adding a module by a typed name, storing the editor's text in a module and
// dropping the modules left empty.
#pragma once

// A text of nothing or a single blank leaves a module empty.
bool IsEmptyTextModuleText(const char* text);
// Adds a module of the name in capitals with the code of formatted and the
// text, unless a module of that name exists (case ignored). The module's
// index; -1 when it could not be stored.
int AddNamedTextModule(const char* name, int formatted, const char* text);
// Stores the text, with its code, in the module at index; an empty text
// deletes the module. The index to show next: index when stored, the one
// above a deleted module (0 at the top); -1 when index names no module or the
// text could not be stored (the module is then unchanged).
int StoreTextModuleAt(int index, const char* text, int formatted);
// Deletes every module whose text is empty.
void DeleteEmptyTextModules();
