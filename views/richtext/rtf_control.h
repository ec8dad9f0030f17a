// The rich-text control: a "VLRTFCONTROL" window whose only child is a
// document view window ("DUZIROR") showing a small document of its own, so
// that a dialog holds a formatted-text editor. The dialog fills, reads and
// formats its content with the RTM_* messages, in the control's RTF subset.
#pragma once
#include "wince/api/types.h"

struct CharFormat;
struct DocumentView;

// wParam of RTM_INSERTTEXT, RTM_GETTEXT and RTM_SETTEXT: 0 exchanges plain
// text (characters and breaks), nonzero the character formats too.
constexpr UINT RTM_COMMAND = 1324;     // WM_COMMAND (wParam, lParam) run by the view; 0
constexpr UINT RTM_GETVIEW = 1325;     // the DocumentView
constexpr UINT RTM_INSERTTEXT = 1326;  // lParam: subset text read in at the cursor; 0
constexpr UINT RTM_GETTEXT = 1327;     // lParam: buffer or NULL; the text's length + 1
constexpr UINT RTM_SETTEXT = 1328;     // lParam: subset text, or NULL to empty the control; 0
constexpr UINT RTM_SELECTALL = 1329;   // wParam nonzero selects all, 0 ends the selection; 0

constexpr char kRtfControlClass[] = "VLRTFCONTROL";

// The view of the rich-text control while one exists (one at a time: the
// dialogs that hold one are modal), else NULL.
DocumentView*& RtfControlView();

// Registers "VLRTFCONTROL"; the class atom, 0 on failure.
int RegisterRtfControlClass(HINSTANCE instance);
LRESULT CALLBACK RtfControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Reads a subset text into the view at its cursor: the first insertion
// replaces the selection, breaks split paragraphs without undo records. With
// a base format the text ends with the codes that return to it. 1, or 0 when
// memory ran out or an insertion failed.
int ReadRtfSubset(DocumentView* view, const CharFormat* base, const char* text, int withFormats);
