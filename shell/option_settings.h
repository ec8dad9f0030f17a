// The general option settings of section General: read at start-up, written
// at exit and whenever the options change. A key is stored only while its
// option differs from the default.
#pragma once

// Reads the options (the general and display words are OR-ed with what is
// stored); key LockStrips goes to the application record.
void LoadOptionSettings();
// Reads the shell's own options and the frame title (260 characters) from
// section General; the undo limit goes to the undo history.
void LoadShellOptions(char* frameTitle);
// Write the options; the number of keys that could not be written.
int SaveShellOptions();
int SaveOptionSettings();
// The options written only at exit (objects, find and replace).
int SaveExitOnlyOptions();
