// The property sheet of a picture: crop, size, scale, position and the
// distances from the text; storage, colours, how the text passes it, its
// quarter turns and the common object options; its borders. It records no
// undo step: its caller does.
#pragma once

struct Document;
struct DocObject;
struct DocumentView;

// Runs the sheet on the picture; a picture whose file is missing is looked
// for first, and the sheet does not open when it is not found. Nonzero when
// the user confirmed and the picture took the values.
int RunPictureSheet(Document* document, DocumentView* view, DocObject* picture);
