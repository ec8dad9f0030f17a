// What the lower subsystems call in the document views. Code below them
// includes this header only, never their inner headers.
#pragma once

// The document manager prints and previews a listed file.
#include "views/documents/file_preview.h"
#include "views/documents/printing.h"
// Styles pasted from another document bring their shortcut keys along; a
// paste warns while memory runs low.
#include "views/documents/document_menus.h"
#include "views/window/view_context.h"
// A file RTF cannot read is named in the views' error box.
#include "views/window/view_messages.h"
// The rich-text control shows a hidden document in a view of its own.
#include "views/cursor/selection.h"
#include "views/window/display_margin.h"
#include "views/window/document_frame.h"
// The file list fields tell the templates folder from the others.
