// File-list fields: the file-name entry, folder list, current folder, type
// list, drive list and quick-path button of the program's file dialogs,
// bound to one field record of type 11 (open), 12 (save) or 30 (name a file).
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FieldRecord;

// Loading a table with a file list: the folder icons are loaded once and
// the shared pattern is cleared.
void PrepareFileLists();
void LoadFileListIcons();
