// Interim service: a formatted row is shown by the view's next paint, until the painter is built.
// formatted. Drawing the laid-out lines of a text flow.
#pragma once

struct DocumentView;
struct TextFlow;
struct TextPosition;

// The display row holding the position's line, drawn while it is formatted.
void DrawTextLine(TextFlow* flow, DocumentView* view, const TextPosition* position);
