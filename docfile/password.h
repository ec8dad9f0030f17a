// Passwords of a document file.
#pragma once
#include "document/model/password_state.h"

// No passwords, full access: the state of a new document.
void InitPasswordRecord(PasswordState* record);
