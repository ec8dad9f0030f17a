// The names of the program's own files in the user's settings folder and in
// the program folder, and the device's folders of settings and documents.
#pragma once
#include <cstdint>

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
