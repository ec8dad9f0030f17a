// Frames that fit their size to their text, and text aligned vertically in a
// frame of fixed height, at the end of each layout of the frame's flow.
#pragma once
#include <cstdint>

struct DocumentView;
struct TextFlow;
struct TextFrameObject;

// The width of the widest row and the bottom of the last row of block b,
// each within the block's text area; rawWidth (or NULL) the widest row as it is.
int MeasureFrameText(TextFlow* flow, int32_t block, int32_t* width, int32_t* height, int32_t* rawWidth);
// The paragraph gap (16.16) that spreads `extra` height over the gaps
// between the display rows of a justified frame; a small extra keeps the
// flow's current gap.
int32_t JustifiedParagraphGap(TextFlow* flow, int32_t extra);
// Fits the frame showing block b to its text, or aligns the text vertically
// in a frame of fixed height; endY is the formatter's y after the last row
// (negative: measure the block). 1, 0 when measuring fails.
int AutoFitFrame(DocumentView* view, TextFlow* flow, TextFrameObject* frame, int32_t block, int32_t endY);
// The end of a frame flow's layout: blocks no text reached are emptied and
// every frame of the chain is fitted. 1, 0 on failure.
int FinishFrameTextLayout(TextFlow* flow, DocumentView* view);
