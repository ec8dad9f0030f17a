// Picture objects made from files the user chooses: fitted to the rectangle
// they are given with their proportions kept, on a page by the picture tool
// or inline at the cursor.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocObject;
struct DocumentView;
struct PictureObject;
struct PictureRef;

// Bits of the option word (OptionValues::objectOptions) that the picture
// dialog starts from and stores back.
constexpr uint16_t kPictureOptionStore = 0x0001;
constexpr uint16_t kPictureOptionCopyToFolder = 0x0002;

// Shrinks rect (left, top, right, bottom in 1/1200 inch) to the picture's
// proportions at the screen's pixels per inch; with keepSize a picture whose
// pixels fit is shown at its own pixel size instead.
void FitPictureRectangle(const PictureRef* picture, int keepSize, int32_t rect[4]);
// A path on a removable medium (its first character no later than 'B') is
// replaced by a counted temporary copy of its file; *copied tells whether one
// was made. 1, or 0 when the copy failed (the user was told).
int MakeLocalPictureCopy(PictureRef* picture, int* copied);
// Runs the picture-file dialog and makes a picture object of the chosen file
// fitted into rect (left, top, right, bottom); NULL when cancelled or when the
// picture cannot be loaded or made (no temporary copy is left then).
PictureObject* ChoosePictureAndCreate(Document* document, HWND owner, const int32_t rect[4], int32_t page,
                                      int32_t outerMargin, int keepSize);
// Command 6019: a picture the user chooses is inserted at the cursor, as
// wide as the text area allows. 1, or 0 when cancelled or failed.
int InsertPictureAtCursor(DocumentView* view, DocObject* object);
