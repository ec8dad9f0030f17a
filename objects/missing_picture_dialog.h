// Interim service: missing-picture dialog with a typed path, until frames, pictures and drawing objects are built.
#pragma once
#include "wince/api/types.h"

struct PictureRef;

// Answers of RunMissingPictureDialog.
constexpr int kMissingPictureCancel = 0;
constexpr int kMissingPictureContinue = 1;
constexpr int kMissingPictureSkipAll = 2;
constexpr int kMissingPicturePathChanged = 3;

// Tells the user that the picture's file is not found and asks what to do:
// go on without it, skip every further missing picture, cancel, or use the
// picture file at a path the user types (which then becomes the picture's
// path). The typed path must name an existing picture file.
int RunMissingPictureDialog(PictureRef* picture, HWND owner, const char* documentPath);
