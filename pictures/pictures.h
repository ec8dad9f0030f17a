// What the lower subsystems call in the picture files. Code below them
// includes this header only, never their inner headers.
#pragma once

// RTF writes pictures into picture files and places picture objects that refer
// to them; native files read pictures embedded in a document or linked from it.
#include "pictures/picture_ref.h"
// Documents, the clipboard, undo steps and the readers bind picture references
// to files; each holder of a temporary picture file gives back its use.
#include "pictures/picture_files.h"
// The painter draws picture objects and background pictures.
#include "pictures/picture_drawing.h"
// Native files store bitmaps kept compressed as PNG, and fit a replaced
// picture to its new proportions.
#include "pictures/picture_png.h"
#include "pictures/rotated_bounds.h"
