// The user profile name and the names of the program's own files in the
// program folder.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

constexpr char kDefaultProfileName[] = "QWK";

// A static buffer: the program folder followed by "KDV" when flag value 2 is
// set, by "QWK" when it is clear; bit 0 is ignored.
const char* SettingsFileBase(uint32_t flags);
// Settles the profile name from the /U option or the registry ("?" the
// default, "*" "BENUTZER", neither stored; an invalid name the default) and
// upper-cases it.
const char* ChooseUserProfileName();
// Whether a name entered in the profile question may be written back.
int ProfileNameMayBeStored();
// Makes sure the per-user files exist; 0 when the profile question was cancelled.
int SetUpUserFiles();
