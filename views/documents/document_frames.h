// Document frames made for a file, a template or a new empty document, the
// New commands, templates and the database a template brings along.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocumentView;

// The new frame window; the frame of the view that already shows the file;
// NULL when nothing could be made (a failed load has said why).
HWND OpenDocumentFrame(const char* path, int format, int fromTemplate);
// Command 5620: a new document from the last chosen template, in a frame of
// its own unless the option keeps new documents in the current view.
int NewDocumentFromDefaultTemplate(Document* document, DocumentView* view);
// A new document from the template at path (empty: an empty document): in a
// frame of its own when ownFrame or without a view, else in the view after
// the save question. 1 when a frame was made.
int NewDocumentFromTemplate(const char* path, Document* document, DocumentView* view, int ownFrame);
// Starts the database companion on the data source the frame's document brought along.
void OpenAttachedDatabase(HWND frame);
// 1 when the file is a template (its description, without carriage returns,
// into comment when given), 0 when not.
int ReadTemplateComment(const char* path, char* comment);
// The owner of the document commands' dialogs: the main frame, so that a
// dialog stands above the document windows and is not cut by the window it
// was asked from; the given window when there is no main frame.
HWND DocumentDialogOwner(HWND window);
// The template folder followed by the last chosen template's name.
void DefaultTemplatePath(char* path);
