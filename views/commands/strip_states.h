// The control strips follow the active view: their lists, check states and
// status fields when a view becomes active, and the commands that open a
// strip's list from a key.
#pragma once

struct Document;
struct DocumentView;

// The strips of a document window by what its view edits: the context and
// the flags that ShowContextStrips takes.
constexpr int kStripContextDocument = 1;
constexpr int kStripsText = 1;
constexpr int kStripsOutline = 2;
constexpr int kStripsObjects = 4;

// The undo-list refresh's answer.
int RefreshStripStates(Document* document, DocumentView* view);
// Kind 1 measures the font lists again; 2 fills the text colour lists, 3 the
// second colour lists (with their no-colour entry first); value adds the
// more-colours entry.
void UpdateToolbarControls(int kind, int value);
// The first shown strip with the command's field takes the focus there; 1, else 0.
int FocusStripControl(int command);
// Handler of the commands that open a strip list from the keyboard. 1.
int OpenStripControl(int command);
