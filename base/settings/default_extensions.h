// The extensions the user configured (three lower-case characters at most)
// and the file-type texts of file dialogs rewritten to show them.
#pragma once

// Reads the extensions from the general section (defaults "qwd", "bak", "qwv");
// a value that is not one to three letters gives the default.
void LoadDefaultExtensions();
const char* DocumentExtension();
const char* BackupExtension();
const char* TemplateExtension();
// In the first text holding "qwd" (the first or the second), that place and
// the rest become the document extension and ")"; in the text after it,
// "qwv" and the rest become the template extension and ")".
void PatchFilterExtensions(char** texts, int count);
