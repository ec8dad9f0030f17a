// Linked pictures of a document being read: the question when a picture's
// file is missing, and the one before a file outside the document's folder
// is read.
#pragma once
// The answers (kMissingPicture...).
#include "docfile/picture_records.h"
#include "wince/api/types.h"

// Tells the user that the picture file path (kPicturePathSize, in/out) is
// missing and asks what to do: skip it, skip every further missing picture,
// stop reading, or search for it with the picture-file dialog (the path then
// names the chosen file).
int AskForMissingLinkedFile(char* path, HWND owner, const char* documentPath);
// 1 when the user agrees to read the picture file at path, outside the folder
// of the document that names it; 0 otherwise.
int AskToReadOutsidePicture(const char* path, HWND owner);
