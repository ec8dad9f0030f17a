/*
 * Keeps the current template folder in one static buffer and stores it, with the last used
 * template's name, in the profile. InitTemplateFolder has to run before TemplatesFolder gives a
 * useful path. Both ways of setting the folder go through CopyWithBackslash, so callers can append
 * a file name directly.
 */
#include "views/documents/template_folder.h"

#include "base/files/file_search.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"

namespace {

char templateFolder[kTemplateFolderSize];

const char* Section() { return ProfileTextNumber(kTextSectionTemplates); }

// The copy stops two bytes short of the buffer, which leaves room for a backslash and the
// terminator. An empty folder becomes a single backslash.
void CopyWithBackslash(char* target, const char* folder) {
    StrCopyN(target, folder, kTemplateFolderSize - 2);
    target[kTemplateFolderSize - 2] = 0;
    const int length = StrLen(target);
    if (length == 0 || target[length - 1] != '\\') StrCat(target, "\\");
}

// The parent of the program folder followed by the templates' folder name.
void DefaultTemplateFolder(char* folder) {
    char parent[kTemplateFolderSize];
    StrCopyN(parent, TheAppRecord()->programFolder, kTemplateFolderSize - 1);
    parent[kTemplateFolderSize - 1] = 0;
    int length = StrLen(parent);
    // The final backslash goes first, or the next cut would remove just that. "C:\Apps\Editor\"
    // becomes "C:\Apps\Editor" and then "C:\Apps", to which the folder name is added.
    if (length > 0 && parent[length - 1] == '\\') parent[--length] = 0;
    if (char* cut = StrFindLastChar(parent, '\\')) *cut = 0;
    char name[64] = {};
    LoadResString(TheAppRecord()->instance, kTextTemplateFolderName, name, sizeof name);
    FormatText(folder, kTemplateFolderSize, "%s%s\\", parent, name);
}

bool IsDriveStart(const char* text) {
    const int letter = CharToUpper(static_cast<unsigned char>(text[0]));
    return letter >= 'A' && letter <= 'Z' && text[1] == ':';
}

}  // namespace

const char* TemplatesFolder() { return templateFolder; }

void InitTemplateFolder() {
    char fallback[kTemplateFolderSize];
    DefaultTemplateFolder(fallback);
    char stored[kTemplateFolderSize] = {};
    ProfileGetString(Section(), ProfileTextNumber(kTextKeyTemplateFolder), fallback, stored, sizeof stored);
    CopyWithBackslash(templateFolder, stored);
    // The stored folder gives way only when the default one exists; the profile keeps its entry.
    if (!IsFolder(templateFolder) && IsFolder(fallback)) StrCopy(templateFolder, fallback);
}

int SetTemplateFolder(const char* folder) {
    if (folder == nullptr || folder[0] == 0 || !IsFolder(folder)) return 0;
    CopyWithBackslash(templateFolder, folder);
    ProfileSetString(Section(), ProfileTextNumber(kTextKeyTemplateFolder), templateFolder);
    return 1;
}

void GetLastTemplateName(char* name, uint32_t size) {
    ProfileGetString(Section(), ProfileTextNumber(kTextKeyLastTemplate), ProfileTextNumber(kTextDefaultTemplateName),
                     name, size);
}

void SetLastTemplateName(const char* name) {
    ProfileSetString(Section(), ProfileTextNumber(kTextKeyLastTemplate), name);
}

// Answers 1 with the folder part of the last template's name: "Letters\Fax" gives "Letters\". A
// plain "Fax", or a path such as "C:\T\Fax", gives 0 and an empty buffer, since the result is
// meant to be relative.
int GetLastTemplateSubfolder(char* buffer, uint32_t size) {
    GetLastTemplateName(buffer, size);
    char* cut = StrFindLastChar(buffer, '\\');
    if (buffer[0] != 0 && cut != nullptr) {
        *cut = 0;
        if (buffer[0] != '\\' && !IsDriveStart(buffer)) {
            if (buffer[0] != 0 && static_cast<uint32_t>(StrLen(buffer)) + 1 < size) StrCat(buffer, "\\");
            return 1;
        }
    }
    buffer[0] = 0;
    return 0;
}
