// The extensions the user configured (three lower-case characters at most)
// and the file-type texts of file dialogs rewritten to show them.
#pragma once

// Reads the extensions from the general section (defaults "qwd", "bak", "qwv");
// a value that is not one to three letters gives the default.
void LoadDefaultExtensions();
// 1 when the text is one to three letters, the only extensions taken.
int IsValidExtension(const char* value);
// Takes the three extensions in lower case and writes them to the general
// section, deleting a key whose extension is the default; an extension that
// is not valid leaves that one as it was.
void StoreDefaultExtensions(const char* document, const char* templ, const char* backup);
const char* DocumentExtension();
const char* BackupExtension();
const char* TemplateExtension();
// In the first text holding "qwd" (the first or the second), that place and
// the rest become the document extension and ")"; in the text after it,
// "qwv" and the rest become the template extension and ")".
void PatchFilterExtensions(char** texts, int count);
