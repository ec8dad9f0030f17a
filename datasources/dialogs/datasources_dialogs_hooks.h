// The routines of the data-source dialogs that lower layers call through their hooks.
#pragma once

// Hands them to the hook tables of the layers below (once, at start-up).
void RegisterDatasourcesDialogsHooks();
