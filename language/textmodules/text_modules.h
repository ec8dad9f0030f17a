// Text modules: named pieces of text (an abbreviation and what it stands
// for), plain or with character formats, kept in one table for the process
// and in one file of the user's settings folder, "QWK.txm". The table is
// read on first use and written back at exit when anything changed.
#pragma once
#include <cstdint>

constexpr int kTextModuleNameMax = 79;
// A line of the file, its line feed included, holds at most this many bytes:
// a module whose line would be longer is refused, and a longer line met when
// reading is skipped whole rather than split into bogus modules.
constexpr int kTextModuleLineMax = 16383;
constexpr int kTextModuleCodeLength = 4;
constexpr char kTextModuleCodeFormatted = '+';
constexpr char kTextModuleCodePlain = '-';

// 1; 0 when the table cannot be allocated (it stays unloaded).
int LoadTextModules();
// Writes the file in place of the old one (through a temporary file, every
// write checked), or deletes it when there are no modules. 1; 0 when it could
// not be written (the user has been told, the old file is kept).
int SaveTextModules();
// Saves the table when it was loaded and changed; called at exit.
int SaveChangedTextModules();
// Frees the table; it reads the file again on its next use.
void FreeTextModules();

// The text of the module of that name (case ignored), loading the table first; NULL when none.
const char* FindTextModule(const char* name);
// The index of the module of that name (case ignored), -1 when none.
int TextModuleIndex(const char* name);
// Blanks, tabs, no-break spaces and . ! ? " ' in name become '_'.
void CleanTextModuleName(char* name);
// Blanks, tabs, no-break spaces and . ! ? " ' in name become '_'. 1
// accepted; 0 refused: longer than 79 characters (silently) or the name of
// another module (the user has been told).
int ValidateTextModuleName(char* name);
// Adds the module or replaces the one of that name; code is the 4-character
// code ("+   " formatted, "-   " plain), a NULL text an empty one. 1; 0 when
// memory runs out or the module's line would not fit the file (the table
// is then unchanged).
int SetTextModule(const char* name, const char* code, const char* text);
// 1 deleted, 0 not found.
int DeleteTextModule(const char* name);
// 1; 0 when the old name is not found. The new name was validated.
int RenameTextModule(const char* oldName, const char* newName);
// The entry at index (its name first, then its code, then its text, each
// zero-terminated); NULL outside 0..count-1.
const char* TextModuleName(int index);
const char* TextModuleText(int index);
int TextModuleCount();
// 1 when the entry's code marks a formatted module.
int IsFormattedTextModule(const char* entry);
void SortTextModules();
int IsTextModuleTableLoaded();
int IsTextModuleTableModified();
