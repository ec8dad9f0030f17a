// Interim service: taking a text frame out of its chain of linked frames, until the objects are built.
#pragma once

struct DocumentView;
struct TextFrameObject;

// Takes the frame out of its chain: the frames before and after it become
// neighbours, and the text stays with them, laid out again through their
// blocks. The frame keeps the geometry of its block with an empty text of
// its own. 1 (also for a frame in no chain), 0 when out of memory, with
// nothing changed.
int UnlinkFrameFromChain(DocumentView* view, TextFrameObject* frame);
