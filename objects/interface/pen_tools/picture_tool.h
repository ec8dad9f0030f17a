// The picture tool: the band pulled on a page takes a picture the user chooses.
#pragma once

struct Document;
struct DocumentView;

// A picture chosen by the user in the band of the picture tool (its
// proportions kept; a tap offers the room up to the text area's corner and
// a picture that fits there keeps its own size); 1, or 0 when cancelled or
// when it cannot be made.
int InsertPictureByTool(Document* document, DocumentView* view);
