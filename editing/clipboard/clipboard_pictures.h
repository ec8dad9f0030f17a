// Pictures that other programs put on the system clipboard, taken in as
// the program's clipboard object.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;

// Reads the clipboard's bitmap (format 8, a device-independent bitmap; 0:
// whichever is there) into a picture file of its own and makes it the
// clipboard's one object, sized to the text area of the page in view. 1, or
// 0 with the error shown.
int ImportClipboardPicture(Document* document, DocumentView* view, uint32_t format);
