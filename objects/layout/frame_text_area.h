// A text frame's text area follows its rectangle, margins and rotation: the
// block of its flow that it shows is set from them.
#pragma once

struct TextFrameObject;

// Recomputes the frame's block from its rectangle, margins, distances and
// rotation; the text is laid out again when the block changed (or forced).
int ReformatFrameText(TextFrameObject* frame, bool force);
