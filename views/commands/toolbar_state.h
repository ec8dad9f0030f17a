// The enabled state of the strip items, kept in step with the command table.
#pragma once

struct DocumentView;

// Enables or disables every item of the shown strips by its command's state.
void UpdateToolbarStates(DocumentView* view);
// Copy, cut, delete and the table command follow whether anything is selected.
void UpdateSelectionButtons(DocumentView* view);
