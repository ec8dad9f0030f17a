// The format commands that open a dialog on the selection's format (the
// character and paragraph dialogs, the character and paragraph styles
// dialogs) and the character-format reset commands.
#pragma once

struct CommandEntry;
struct Document;
struct DocumentView;
struct TextFlow;

// The character format goes back to the paragraph's (mode 1) or its style's
// (mode 2) default character format.
int ResetCharFormatCommand(TextFlow* flow, DocumentView* view, int mode);
int CharacterDialogCommand(TextFlow* flow, DocumentView* view);
int CharacterStylesCommand(TextFlow* flow, DocumentView* view);
// Opens the paragraph dialog at the page given.
int ParagraphDialogCommand(Document* document, DocumentView* view, TextFlow* flow, int page);
int ParaStylesCommand(Document* document, DocumentView* view, TextFlow* flow);
// 0 when the entry's handler only opens a format dialog that cannot be shown.
int FormatDialogOfCommandShown(const CommandEntry& entry);
