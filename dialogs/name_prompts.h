// The one small dialog every naming command uses: a prompt line, an edit
// field for the name, OK and Cancel. The caller's validator may refuse a
// name, which keeps the dialog open.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// Non-zero when the name may be used; says why not itself.
typedef int (*NameValidator)(const char* name);

// The edit field starts with the buffer's text; the prompt line shows a resource text.
int PromptForName(HWND owner, char* buffer, int32_t size, uint32_t captionText, uint32_t promptText, int32_t helpTopic,
                  NameValidator validator);
// The prompt line and the edit field both show the current name (the buffer's text).
int PromptForRename(HWND owner, char* buffer, int32_t size, uint32_t captionText, int32_t helpTopic,
                    NameValidator validator);
int PromptForCopyName(HWND owner, char* buffer, int32_t size, uint32_t captionText, int32_t helpTopic,
                      NameValidator validator);
