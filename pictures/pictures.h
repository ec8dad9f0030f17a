// What the lower subsystems call in the picture files. Code below them
// includes this header only, never their inner headers.
#pragma once

// RTF writes pictures into picture files and places picture objects that refer
// to them; native files read pictures embedded in a document or linked from it.
#include "pictures/picture_ref.h"
// RTF speaks of crops as lengths cut off the whole picture; documents keep shares of it.
#include "pictures/picture_crops.h"
// Documents, the clipboard, undo steps and the readers bind picture references
// to files; each holder of a temporary picture file gives back its use.
#include "pictures/picture_files.h"
// The painter draws picture objects and background pictures; printing and
// leaving the program empty the picture cache.
#include "pictures/picture_cache.h"
// Copying a picture object renders its picture on the clipboard; pasting
// writes the clipboard's picture into a file of its own.
#include "pictures/picture_clipboard.h"
#include "pictures/picture_paste.h"
#include "pictures/picture_drawing.h"
// Native files read the size of pictures, store them as PNG, and fit a
// replaced picture to its new proportions.
#include "pictures/picture_headers.h"
#include "pictures/rotated_bounds.h"
