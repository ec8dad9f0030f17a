// Deleting, renaming, copying, making folders and temporary files.
#pragma once
#include <cstdint>

int DeleteFileByName(const char* path);
int RenameFile(const char* oldPath, const char* newPath);
// Renames over an existing file in one step: the target is either the old
// file or the complete new one, never missing; the rename is on the disk when
// it is reported done. 1 or 0.
int ReplaceFileByRename(const char* newFile, const char* target);
int SetFileAttributesText(const char* path, uint32_t attributes);
int CopyFileData(const char* source, const char* target, int failIfExists);
int CreateFolder(const char* path, int enter);
// A new, empty file "<folder>\<prefix><n>.tmp", created exclusively in the
// user's private \Temp (else the current folder); 1, or 0 with out emptied.
int MakeTempFileName(const char* prefix, char* out);
// A new, empty file "<folder>\<prefix><16 random hexadecimal digits>.tmp",
// created exclusively and for the user alone, in \Temp (else the current
// folder): no other user can guess its name or plant a file of it in time.
// 1, or 0 with out emptied.
int MakePrivateTempFile(const char* prefix, char* out);
// A new, empty file beside target in which a save writes what is to take
// target's place. Its name, "~qwk<process id>-<n>.tmp", tells a later save
// into that folder that a copy killed while saving left it behind (it then
// removes it). It is created with the access rights of like (the file it will
// replace, or whose copy it will hold), private to the user when like exists
// but cannot be looked at, and with the default ones when there is no like.
// 1, or 0 with out emptied.
int MakeSaveTempFile(const char* target, const char* like, char* out);
// Deletes the files that copies of the program killed while saving left in folder.
void DeleteLeftoverSaveFiles(const char* folder);
