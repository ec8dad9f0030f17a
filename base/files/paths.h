// Paths as 8-bit text with backslashes: splitting and joining, the program's
// own current folder (the device has none), and the checks of names and paths
// that the file dialogs use. The drive is always empty on this device.
#pragma once
#include <cstdint>

constexpr int kMaxPathLength = 260;
constexpr int kMaxPathPart = 255;
constexpr int kMaxFileNameLength = 254;

// Bits of SplitPathInto's result.
constexpr int kPathHasDrive = 16;
constexpr int kPathHasFolder = 8;
constexpr int kPathHasName = 4;
constexpr int kPathHasExtension = 2;
constexpr int kPathHasWildcards = 1;

// Codes of ValidateFileNamePart and ValidatePath.
constexpr int kPathValid = 0;
constexpr int kPathEmpty = 1;
constexpr int kPathDriveNotAvailable = 1;
constexpr int kPathBadName = 2;
constexpr int kPathFolderNotFound = 4;
constexpr int kPathNameTooLong = 8;

// Output buffers hold at least 261 bytes; NULL ones are skipped.
int SplitPathInto(const char* path, char* drive, char* folder, char* name, char* extension);
int SplitPath(const char* path, char* drive, char* folder, char* name, char* extension);
void MergePath(char* out, const char* drive, const char* folder, const char* name, const char* extension);
int JoinPath(const char* path, char* out, const char* fileName);
int JoinPathSubfolder(const char* path, char* out, const char* subfolder, const char* fileName);
int JoinFolderAndName(const char* folder, char* out, const char* fileName);
// 1 when the absolute path lies in the folder of documentPath or below it
// (no ".." step in it, case ignored); 0 for a relative path.
int IsPathWithinFolderOf(const char* path, const char* documentPath);
void ReplaceExtension(const char* path, char* out, const char* extension);
void FileNameOfPath(const char* path, char* out);
void ExtensionOfPath(const char* path, char* out);
void FolderOfPath(const char* path, char* out);
int SetTrailingBackslash(char* text, int add);

int GetCurrentDrive();
void SetCurrentDrive(int number);
int HasDriveLetters();

char* GetCurrentFolder(char* buffer, int size);
// The current folder as the file layer keeps it: absolute, no trailing
// backslash except for the root, changed only by ChangeCurrentFolder.
const char* CurrentFolderPath();
int GetDriveFolder(char* buffer, int size);
int ChangeCurrentFolder(const char* path);
int TryChangeCurrentFolder(const char* path);
// out holds 261 bytes; a result longer than 260 characters gives an empty text.
void MakeAbsolutePath(const char* path, char* out);
int32_t MakeFullPath(char* out, const char* path);

int ValidateFileNamePart(const char* path);
int IsValidFileName(const char* name);
int ValidatePath(const char* path);
void GetInvalidNameChars(int drive, char* characters, int* maximumLength, int* maximumExtensionLength,
                         int* extensionSeparator);
