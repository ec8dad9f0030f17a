// The table dialogs that the table commands below run through their hooks.
#pragma once

// Hands them to the hook table of the table commands (once, at start-up).
void RegisterTablesDialogsHooks();
