// Quick paths (named folders in two lists, offered under a file field's
// quick-path button) and the remembered folder of each kind of file.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

constexpr int kQuickPathListCapacity = 30;
constexpr int kQuickPathFirstCommand = 30112;
constexpr int kQuickPathAddCommand = 30101;
constexpr int kQuickPathManageCommand = 30103;
constexpr int kQuickPathLastCommand = kQuickPathFirstCommand + 2 * kQuickPathListCapacity - 1;

// The file field's option bits that choose a remembered folder.
constexpr uint32_t kFileFieldDocuments = 0x04;
constexpr uint32_t kFileFieldDatabases = 0x08;
constexpr uint32_t kFileFieldPictures = 0x10;

enum RememberedFolderSlot { kFolderDocuments = 1, kFolderDatabases = 2, kFolderPictures = 3, kFolderMacros = 4 };

struct QuickPathEntry {
    char* name;
    char* folder;
};

struct QuickPathList {
    QuickPathEntry entries[kQuickPathListCapacity];
    int count;
};

// Reads both lists and the remembered folders (a folder never stored is the
// program folder).
void LoadQuickPaths();
void FreeQuickPaths();
// Sorts both lists by name and writes them densely numbered.
void SaveQuickPaths();
void SaveRememberedFolders();
// The first list (list 0) or the second (list 1).
QuickPathList* TheQuickPathList(int list);
// Appends a copy to a list; 0 when the list is full or memory is short.
int AddQuickPath(int list, const char* name, const char* folder);
QuickPathEntry* FindQuickPath(const char* name);
int RemoveQuickPath(QuickPathEntry* entry);
// The k-th entry in the joint order (first list, then second), NULL past the end.
QuickPathEntry* QuickPathAt(int k);

// Records the folder of a chosen file for the kinds named by the file field's
// option bits (0: documents) and writes the folders.
void RememberFolder(uint32_t fieldOptions, const char* path);
// Makes the remembered folder of the field's kind (by option bits; with 0 the
// slot number decides) the current folder. When the folder ends in a file
// pattern, the pattern is copied into patternOut (261 bytes) when given.
void GetRememberedFolder(uint32_t fieldOptions, int slot, char* patternOut);
// The remembered folder of a slot (1-4) as stored, NULL for another number.
const char* RememberedFolder(int slot);
// The quick-path menu: the names of both lists with commands 30112 + k, then
// the add and (with quick paths) manage items. The caller shows and destroys it.
HMENU BuildQuickPathMenu();
