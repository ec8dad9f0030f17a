// Where the program and the user's settings live. The shell fills it in once at
// start-up; the settings, the resource file and the dictionaries name their
// files after these folders. Empty until then (tools and tests set what they use).
#pragma once

struct ProgramFolders {
    char programPath[261];
    char programFolder[261];    // ends in a backslash
    char programFileName[257];  // base name, no extension
    char commonFolder[262];
    char settingsFolder[261];  // the user's own, ends in a backslash; empty: the current folder
};

ProgramFolders* TheProgramFolders();
