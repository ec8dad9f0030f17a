// The reform choice dialog: the spellings of a word the reform changed, with
// the explanation of its class, to change it (here or everywhere), add it or
// ignore it everywhere.
#pragma once

struct Document;
struct DocumentView;

// Runs the dialog for the selected word of the last pop-up menu; 1.
int RunReformChoiceDialog(DocumentView* view);
// The handler of its menu entry.
int ReformChoiceCommand(Document* document, DocumentView* view);
