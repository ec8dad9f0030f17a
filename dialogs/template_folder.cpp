#include "dialogs/template_folder.h"

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

char templateFolder[kTemplateFolderSize];

const char* Section() { return ProfileTextNumber(kTextSectionTemplates); }

void CopyWithBackslash(char* target, const char* folder) {
    StrCopyN(target, folder, kTemplateFolderSize - 2);
    target[kTemplateFolderSize - 2] = 0;
    const int length = StrLen(target);
    if (length == 0 || target[length - 1] != '\\') StrCat(target, "\\");
}

// The templates' folder in base: base without its trailing backslash, the
// folder name (which begins with a backslash) and a backslash; an empty base
// is the current folder.
void FolderInside(const char* base, char* folder) {
    char parent[kTemplateFolderSize];
    StrCopyN(parent, base, kTemplateFolderSize - 1);
    parent[kTemplateFolderSize - 1] = 0;
    const int length = StrLen(parent);
    if (length > 0 && parent[length - 1] == '\\') parent[length - 1] = 0;
    char name[64] = {};
    LoadResString(TheProgramFacts()->instance, kTextTemplateFolderName, name, sizeof name);
    const char* named = length == 0 && name[0] == '\\' ? name + 1 : name;
    FormatText(folder, kTemplateFolderSize, "%s%s\\", parent, named);
}

// The templates that come with the program: beside the program folder, which
// the program only reads.
void ProgramTemplateFolder(char* folder) {
    char parent[kTemplateFolderSize];
    StrCopyN(parent, TheProgramFolders()->programFolder, kTemplateFolderSize - 1);
    parent[kTemplateFolderSize - 1] = 0;
    int length = StrLen(parent);
    if (length > 0 && parent[length - 1] == '\\') parent[--length] = 0;
    if (char* cut = StrFindLastChar(parent, '\\')) cut[1] = 0;
    FolderInside(parent, folder);
}

// Copies the files and subfolders of source into target, both ending in a
// backslash, keeping what target holds already.
void CopyFolderTree(const char* source, const char* target) {
    char pattern[kTemplateFolderSize + 4];
    FormatText(pattern, sizeof pattern, "%s*.*", source);
    FindRecord found{};
    for (int more = FindFirstMatch(pattern, &found, kFindFolder) == 0; more; more = FindNextMatch(&found) == 0) {
        if (StrCmp(found.name, ".") == 0 || StrCmp(found.name, "..") == 0) continue;
        char from[kTemplateFolderSize], to[kTemplateFolderSize];
        // Names that would not fit a path are left where they are.
        if (FormatText(from, sizeof from, "%s%s", source, found.name) >= kTemplateFolderSize - 2 ||
            FormatText(to, sizeof to, "%s%s", target, found.name) >= kTemplateFolderSize - 2) {
            continue;
        }
        if (!(found.attributes & kFindFolder)) {
            CopyFileData(from, to, 1);
        } else if (IsFolder(to) || CreateFolder(to, 0)) {
            StrCat(from, "\\");
            StrCat(to, "\\");
            CopyFolderTree(from, to);
        }
    }
    EndFindMatch(&found);
}

// Makes the user's own template folder, starting with the program's templates.
void MakeTemplateFolder(const char* folder) {
    char made[kTemplateFolderSize];
    StrCopy(made, folder);
    made[StrLen(made) - 1] = 0;
    if (!CreateFolder(made, 0)) return;
    char shipped[kTemplateFolderSize];
    ProgramTemplateFolder(shipped);
    if (IsFolder(shipped)) CopyFolderTree(shipped, folder);
}

bool IsDriveStart(const char* text) {
    const int letter = CharToUpper(static_cast<unsigned char>(text[0]));
    return letter >= 'A' && letter <= 'Z' && text[1] == ':';
}

}  // namespace

const char* TemplatesFolder() { return templateFolder; }

void InitTemplateFolder() {
    // The user's own folder in the settings folder, where saving a template can write.
    char fallback[kTemplateFolderSize];
    FolderInside(TheProgramFolders()->settingsFolder, fallback);
    char stored[kTemplateFolderSize] = {};
    ProfileGetString(Section(), ProfileTextNumber(kTextKeyTemplateFolder), fallback, stored, sizeof stored);
    CopyWithBackslash(templateFolder, stored);
    if (IsFolder(templateFolder)) return;
    if (!IsFolder(fallback)) MakeTemplateFolder(fallback);
    if (IsFolder(fallback)) StrCopy(templateFolder, fallback);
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
