// Text frames: rectangles with borders, shading and inner margins that show
// a text flow, one block of it per frame of a chain.
#pragma once
#include <cstdint>

struct Document;
struct TextFlow;
struct TextFrameObject;

// A copy of the frame for the target document, not yet placed on a page:
// the first frame of a chain brings its whole text, a continuation frame an
// empty flow of its own. Colours are mapped to the target. NULL on failure.
TextFrameObject* CopyFrameObject(Document* target, Document* source, TextFrameObject* frame, bool withText);
// The paragraph gap (16.16) that spreads `extra` height over the gaps
// between the display rows of a justified frame; a small extra keeps the
// flow's current gap.
int32_t JustifiedParagraphGap(TextFlow* flow, int32_t extra);
