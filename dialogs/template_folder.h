// The folder of document templates and the name of the template chosen last,
// both kept in the settings.
#pragma once
#include <cstdint>

constexpr int kTemplateFolderSize = 261;

// The template folder; it ends in a backslash.
const char* TemplatesFolder();
// At start-up, after the options are read: the stored folder, or the default
// beside the program folder when the stored one does not exist.
void InitTemplateFolder();
// 1 when the folder exists: it becomes the template folder and is stored.
int SetTemplateFolder(const char* folder);
// The last chosen template, relative to the template folder (size bytes).
void GetLastTemplateName(char* name, uint32_t size);
void SetLastTemplateName(const char* name);
// 1 with the subfolder part of the last template's name (with a trailing
// backslash when not empty); 0 with an empty buffer.
int GetLastTemplateSubfolder(char* buffer, uint32_t size);
