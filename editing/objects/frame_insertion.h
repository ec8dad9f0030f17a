// Frames the user makes: drawn with the frame tool, made for headers and
// footers and entered at once, or inserted at the cursor as inline frames.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct TextFrameObject;

// The rectangle (left, top, right, bottom) dragged with the frame tool and
// its page, kept by the view's mouse handling for InsertDrawnFrame.
struct DraggedFrame {
    int16_t rect[4];
    int32_t page;
};
DraggedFrame* TheDraggedFrame();
// CreateFrameObject for a frame the user makes; with enter the view moves
// into the new frame's text (the insertion can be undone); pixelDistances
// keeps one screen pixel between border and text. 1, 0 on failure.
int CreateFrameWithView(Document* document, DocumentView* view, const int16_t rectangle[4], int32_t page,
                        uint32_t flags, bool enter, bool otherParity, int16_t paraFormat, bool pixelDistances);
// The frame tool's end: a frame from the dragged rectangle (a click makes
// one 1890 units square); 1 or 0.
int InsertDrawnFrame(Document* document, DocumentView* view);
// Command 6017: an inline frame (the given one, or a new one that fits its
// text within the text area around it) anchored at the cursor and entered;
// 0 leaves the text unchanged.
int InsertInlineFrame(DocumentView* view, TextFrameObject* frame);
