// Interim service: the common start of the settings files' paths, until the shell is built.
// The common start of the settings files' paths.
#pragma once
#include <cstdint>

// A static buffer: the program folder followed by "KDV" when flag value 2 is
// set, by "QWK" when it is clear; bit 0 is ignored.
const char* SettingsFileBase(uint32_t flags);
