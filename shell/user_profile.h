// The user profile name and the names of the program's own files in the
// user's settings folder and in the program folder.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

constexpr char kDefaultProfileName[] = "QWK";
// The device's folders of this user's settings and documents.
constexpr char kSettingsFolder[] = "\\Application Data\\";
constexpr char kDocumentsFolder[] = "\\My Documents\\";

// A static buffer: the user's settings folder followed by "KDV" when flag
// value 2 is set, by "QWK" when it is clear; bit 0 is ignored. The settings,
// keyboard maps, strip layouts, text modules, user dictionaries and the
// recovery list live there, one set per user.
const char* SettingsFileBase(uint32_t flags);
// The same in the program folder, which holds the files every user starts
// from (KDV.cf0) and which the program never writes to.
const char* ProgramFileBase(uint32_t flags);
// Settles the profile name from the /U option or the registry ("?" the
// default, "*" "BENUTZER", neither stored; an invalid name the default) and
// upper-cases it.
const char* ChooseUserProfileName();
// Whether a name entered in the profile question may be written back.
int ProfileNameMayBeStored();
// Makes sure the per-user files exist; 0 when the profile question was cancelled.
int SetUpUserFiles();
