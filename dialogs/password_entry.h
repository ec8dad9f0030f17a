// Interim service: a password dialog that cannot be made yet (a cancel), until the dialogs are built.
#pragma once

// Runs the password entry dialog of the template; on OK the typed text (at
// most size - 1 characters) is in out and the result is 1; 0 on cancel or
// when the dialog cannot be created.
int RunPasswordEntryDialog(int templateId, char* out, int size);
