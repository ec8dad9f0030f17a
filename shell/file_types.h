// Registering the document and template extensions with the desktop, so that
// opening such a file starts the program with it.
#pragma once

// Registers when this device kind keeps registrations (2, 4 or 7) and the
// registration is missing or differs (force: always). 1 when done or not
// needed, 0 when it could not be written.
int RegisterFileTypes(const char* programFolder, const char* programFileName, int force);
