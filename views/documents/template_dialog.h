// The New command's template dialog: the templates of the template folder
// and its subfolders as a tree, with the description of the chosen one.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct ControlHost;
struct ControlCore;
struct ListItem;

// Making a template the default registers the file types with the desktop
// again; the program's start-up code knows how and registers it. Unregistered,
// nothing is registered.
struct FileTypeHooks {
    int (*registerFileTypes)(const char* programFolder, const char* programFileName, int force);
};
void SetFileTypeHooks(const FileTypeHooks& hooks);

// Command 5600: 1 when a new frame was made (without a view), else 0.
int NewFromTemplateCommand(HWND window, Document* document, DocumentView* view);
// Lists the templates of folder (a path ending in a backslash), then its
// subfolders, under parent (NULL: the top level). 0 when the folder text is
// longer than 248 characters.
int FillTemplateTree(HWND dialog, int listId, ListItem* parent, const char* folder);
void FillTemplateRoot(HWND dialog, int listId);
// The tree's expand hook: lists a folder item's entries on its first opening.
int ExpandTemplateFolder(ControlHost* host, ControlCore* core, ListItem* item);
