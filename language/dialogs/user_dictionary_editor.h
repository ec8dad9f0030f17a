// The user dictionary editor: the words of one language's user dictionary,
// deleted one by one, and the file written back.
#pragma once
#include "wince/api/types.h"

// Runs the editor over the window the command came from; 1, or 0 when the
// dialog cannot be made.
int RunUserDictionaryEditor(HWND owner);
