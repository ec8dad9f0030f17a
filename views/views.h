// What the lower subsystems call in the document views. Code below them
// includes this header only, never their inner headers.
#pragma once

// The document manager prints and previews a listed file.
#include "views/documents/file_preview.h"
#include "views/documents/printing.h"
// Styles pasted from another document bring their shortcut keys along; a
// paste warns while memory runs low.
#include "views/documents/document_menus.h"
#include "views/view_context.h"
