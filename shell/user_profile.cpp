/*
 * Settles the profile name in the application record and gives the user a first set of settings
 * files. ChooseUserProfileName also decides whether the name may be stored, which
 * ProfileNameMayBeStored reports. SetUpUserFiles copies the files from the program's base to the
 * per-user base, taking the .cfg file as the sign that this was done before.
 */
#include "shell/user_profile.h"

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/paths.h"
#include "base/settings/profile_store.h"
#include "base/settings/program_files.h"
#include "base/settings/registry_profile.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "shell/app_record.h"
#include "shell/user_data.h"

namespace {

int storeFlag = 1;
constexpr int kNameCapacity = sizeof(AppRecord::userProfileName);

// Copies every plain file matching the program folder's pattern to the per-user base
// with the found file's extension, never overwriting.
void CopyMatchingFiles(const char* pattern) {
    FindRecord found{};
    char source[300];
    char target[300];
    char folder[300];
    // The search yields bare file names, so the folder is cut from the pattern, with its
    // backslash, to build the source path.
    StrCopy(folder, pattern);
    char* slash = StrFindLastChar(folder, '\\');
    if (slash != nullptr)
        slash[1] = 0;
    else
        folder[0] = 0;
    // Both search calls answer 0 for a match. A found "ABC.LXE" is copied to the per-user base
    // with ".LXE" appended.
    for (int more = FindFirstMatch(pattern, &found, 0) == 0; more; more = FindNextMatch(&found) == 0) {
        const char* dot = StrFindLastChar(found.name, '.');
        FormatText(source, sizeof(source), "%s%s", folder, found.name);
        FormatText(target, sizeof(target), "%s%s", SettingsFileBase(1), dot != nullptr ? dot : "");
        CopyFileData(source, target, 1);
    }
    EndFindMatch(&found);
}

}  // namespace

const char* ChooseUserProfileName() {
    AppRecord* app = TheAppRecord();
    app->multiUser = 0;  // the device has one user
    storeFlag = 1;
    char* name = app->userProfileName;
    // A name already in the record takes precedence over the registry.
    if (name[0] == 0) RegProfileGet("Ostrabyte", "User", kDefaultProfileName, name, kNameCapacity);
    name[kNameCapacity - 1] = 0;
    if (StrCmp(name, "?") == 0) {
        StrCopy(name, kDefaultProfileName);
        storeFlag = 0;
    } else if (StrCmp(name, "*") == 0) {
        StrCopy(name, "Benutzer");
        storeFlag = 0;
    } else if (name[0] == 0 || !IsValidFileName(name)) {
        StrCopy(name, kDefaultProfileName);
    }
    // Done last so that it covers the names put in above as well: "Benutzer" becomes "BENUTZER".
    StrToUpper(name);
    return name;
}

int ProfileNameMayBeStored() { return storeFlag; }

int SetUpUserFiles() {
    // Only a device with several users asks for a profile; this one has one.
    char check[300];
    FormatText(check, sizeof(check), "%s.cfg", SettingsFileBase(1));
    FindRecord found{};
    int exists = FindFirstMatch(check, &found, 0) == 0;
    EndFindMatch(&found);
    // With the .cfg file present the other files are not checked or copied again.
    if (exists) return 1;
    char source[300];
    FormatText(source, sizeof(source), "%s.cfg", ProgramFileBase(0));
    CopyFileData(source, check, 1);
    SetProfileFileNames();
    FormatText(source, sizeof(source), "%s.txm", ProgramFileBase(0));
    FormatText(check, sizeof(check), "%s.txm", SettingsFileBase(1));
    CopyFileData(source, check, 1);
    // The question mark stands for one character, so several files can match and CopyMatchingFiles
    // is needed.
    FormatText(source, sizeof(source), "%s.L?E", ProgramFileBase(0));
    CopyMatchingFiles(source);
    return 1;
}
