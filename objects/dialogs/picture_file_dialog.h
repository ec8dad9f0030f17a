// The picture-file dialog: the file selection dialog with a preview of the
// selected picture and the options to store the picture in the document or
// to copy its file into the document's folder.
#pragma once
#include <cstdint>

#include "wince/api/types.h"
// The values of the copy option.
#include "objects/interface/object_dialog_hooks.h"

struct DrawingContext;
struct PictureRef;

// The format code reported when OK confirmed the file the dialog opened with.
constexpr int kPictureFormatUnchanged = -1;

// path (kPicturePathSize) in: a file to start with, or empty; out: the chosen
// file, or its copy in the document's folder. store and copy (in/out, or NULL):
// the two options; documentPath names the folder a copy goes to (NULL or no
// folder: the copy option is shown disabled). withStore 0 hides the store
// option and gives the dialog the caption of changing a picture. 1 on OK, 0
// on Cancel (nothing changed then).
int RunPictureFileDialog(HWND owner, char* path, int* store, int* copy, const char* documentPath, int* format,
                         int withStore);

// 1 when no preview can be shown for the name: none, wildcards, or no such file.
int IsNoPreviewName(const char* name);
// Fits a picture of pixelWidth x pixelHeight into an area of width x height
// without enlarging it, keeping its proportions; the result goes to size.
void FitPreviewSize(int32_t pixelWidth, int32_t pixelHeight, int32_t width, int32_t height, int32_t size[2]);
// Draws the picture fitted and centred into rect, on the dialog's background
// with a black frame; an unavailable picture leaves the area empty.
void DrawPicturePreview(DrawingContext* context, const RECT* rect, PictureRef* picture);
