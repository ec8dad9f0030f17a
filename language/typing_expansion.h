// Interim service: no corrections or text modules while typing, until the proofing tools are built.
#pragma once

struct DocumentView;
struct TextFlow;
struct UndoRecord;

// Called with each typed character while a typing aid is on: 1 when the word
// before the cursor was replaced (as an undo step of its own, with the
// record's resume point set), else 0.
int ExpandWhileTyping(TextFlow* flow, DocumentView* view, UndoRecord* record, int character);
