// One call's access to the settings file. Calls work on an image of the file
// in memory, read again only when the file changed; a write saves the whole
// image to a copy beside the file that replaces it only when all of it was
// written, so a failed update never damages the settings.
#pragma once
#include <cstdint>

constexpr uint32_t kProfileHeaderSize = 98;

struct ProfileSession {
    bool open;  // a call is in progress (the busy flag)
    bool writing;
    bool changed;       // something was written
    bool failed;        // a read or write went wrong
    uint32_t fileSize;  // bounds walks through the file's chains
    uint8_t header[kProfileHeaderSize];
};

// The current file's path (KDV.cfg in the user's settings folder by default).
char* ProfilePath();
// The file a missing one is made from (KDV.cf0 in the program folder).
char* ProfileTemplatePath();

// Reads the file when it changed (made from its template when missing) and
// checks its header; false when busy or when the file cannot be opened, made
// or is not a store.
bool BeginProfileCall(ProfileSession& session, bool writing);
// Writes the header back when something changed and, for a write outside a
// batch, saves the image. False when any of it failed.
bool EndProfileCall(ProfileSession& session);

bool ProfileRead(ProfileSession& session, uint32_t offset, void* buffer, uint32_t size);
bool ProfileWrite(ProfileSession& session, uint32_t offset, const void* buffer, uint32_t size);
