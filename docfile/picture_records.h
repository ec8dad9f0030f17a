// What reading the pictures of a document asks the user: about a linked
// picture whose file is missing, and before a file outside the document's
// folder is read. The object dialogs register the questions at start-up;
// unset, nobody is asked: a missing picture is skipped and a file outside the
// folder is not read.
#pragma once
#include "wince/api/types.h"

// Answers of the question about a missing file.
constexpr int kMissingPictureCancel = 0;
constexpr int kMissingPictureSkip = 1;
constexpr int kMissingPictureSkipAll = 2;
constexpr int kMissingPicturePathChanged = 3;

struct PictureQuestionHooks {
    // Tells the user that the picture file path (kPicturePathSize, in/out)
    // is missing and asks what to do: skip it, skip every further missing
    // picture, stop reading, or search for it (the path then names the
    // chosen file).
    int (*askForMissingFile)(char* path, HWND owner, const char* documentPath);
    // 1 when the user agrees to read the picture file at path, outside the
    // folder of the document that names it; 0 otherwise.
    int (*askToReadOutside)(const char* path, HWND owner);
};
void SetPictureQuestionHooks(const PictureQuestionHooks& hooks);
