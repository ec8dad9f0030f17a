// Document frames made for a file, a template or a new empty document, the
// New commands, templates and the database a template brings along.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocumentView;

// The new frame window; the frame of the view that already shows the file;
// NULL when nothing could be made (a failed load has said why).
HWND OpenDocumentFrame(const char* path, int format, int fromTemplate);
// Command 5620: a new document from the last chosen template in a frame of its own.
int NewDocumentFromDefaultTemplate(Document* document, DocumentView* view);
// Starts the database companion on the data source the frame's document brought along.
void OpenAttachedDatabase(HWND frame);
// 1 when the file is a template (its description, without carriage returns,
// into comment when given), 0 when not.
int ReadTemplateComment(const char* path, char* comment);
// The template folder followed by the last chosen template's name.
void DefaultTemplatePath(char* path);
