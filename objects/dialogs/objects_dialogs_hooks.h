// The objects' sheets and dialogs that the layer below runs through its hooks.
#pragma once

// Hands them to the hook table of the object commands (once, at start-up).
void RegisterObjectsDialogsHooks();
