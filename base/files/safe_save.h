// Saving without risking the previous file: the new file is written under a
// temporary name in the same folder and replaces the old one only when it is
// complete, so a failed save leaves the old file as it was.
#pragma once

struct FileStream;

constexpr int kSavePathSize = 264;

struct SaveTarget {
    char path[kSavePathSize];
    char temporary[kSavePathSize];
    FileStream* stream;
};

// The stream of the temporary file; NULL when it cannot be made (nothing is left behind).
FileStream* BeginSave(SaveTarget* target, const char* path);
// Puts the temporary file on the disk, closes it and puts it in place of the
// target; 1, or 0 when the file could not be flushed or renamed (the
// temporary file is deleted). The new file has the old one's access rights.
int CommitSave(SaveTarget* target);
// Closes and deletes the temporary file.
void AbandonSave(SaveTarget* target);
