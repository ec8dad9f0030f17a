// Writing the options after a command changed one (showing a ruler, a view
// option). The settings are written by the program's start-up and shut-down
// code, which registers how; unregistered, nothing is written.
#pragma once

struct OptionSavingHooks {
    // The number of keys that could not be written.
    int (*saveOptionSettings)();
};
void SetOptionSavingHooks(const OptionSavingHooks& hooks);

// Writes every option now; the number of keys that could not be written.
int SaveOptions();
