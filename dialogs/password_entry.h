// The password dialogs of protected documents: the prompt for a password
// and the confirmation of a new one. Typed passwords show as stars and are
// wiped from every buffer of the dialog once it has ended.
#pragma once
#include <cstdint>

#include "document/model/password_state.h"
#include "wince/api/types.h"

// Runs the password entry dialog of the template; on OK the typed text (at
// most 30 characters and at most size - 1) is in out and the result is 1; 0
// on cancel or when the dialog cannot be made.
int RunPasswordEntryDialog(int templateId, char* out, int size);
// Asks for the password once more: the caption and prompt texts by number,
// with a second text below the field when secondTextId is not 0. 1 only when
// the user confirms with exactly the same text.
int ConfirmPassword(HWND owner, const char* text, uint32_t captionId, uint32_t promptId, uint32_t secondTextId);
