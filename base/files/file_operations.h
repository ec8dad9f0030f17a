// Deleting, renaming, copying, making folders and temporary files.
#pragma once
#include <cstdint>

int DeleteFileByName(const char* path);
int RenameFile(const char* oldPath, const char* newPath);
// Renames over an existing file in one step: the target is either the old
// file or the complete new one, never missing. 1 or 0.
int ReplaceFileByRename(const char* newFile, const char* target);
int SetFileAttributesText(const char* path, uint32_t attributes);
int CopyFileData(const char* source, const char* target, int failIfExists);
int CreateFolder(const char* path, int enter);
// A new, empty file "<folder>\<prefix><n>.tmp", created exclusively in the
// user's private \Temp (else the current folder); 1, or 0 with out emptied.
int MakeTempFileName(const char* prefix, char* out);
// A name "~vl%04x.tmp" in folder, its file created empty and exclusively so
// that no one else can take it; with no folder, a free name in \Temp.
int MakeShortTempFileName(const char* folder, int ignored, char* out);
