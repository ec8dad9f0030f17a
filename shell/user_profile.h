// The user profile name and the per-user files made at start-up.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

constexpr char kDefaultProfileName[] = "QWK";
// Settles the profile name from the /U option or the registry ("?" the
// default, "*" "BENUTZER", neither stored; an invalid name the default) and
// upper-cases it.
const char* ChooseUserProfileName();
// Whether a name entered in the profile question may be written back.
int ProfileNameMayBeStored();
// Makes sure the per-user files exist; 0 when the profile question was cancelled.
int SetUpUserFiles();
