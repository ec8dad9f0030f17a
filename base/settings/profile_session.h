// One call's access to the settings file. Reads work on the file itself;
// writes work on a copy beside it that replaces the file only when every
// write succeeded, so a failed update never damages the settings.
#pragma once
#include <cstdint>

struct FileStream;

constexpr uint32_t kProfileHeaderSize = 98;

struct ProfileSession {
    FileStream* stream;  // NULL while no call is in progress (the busy flag)
    bool writing;
    bool changed;       // something was written
    bool failed;        // a read or write went wrong
    uint32_t fileSize;  // bounds walks through the file's chains
    uint8_t header[kProfileHeaderSize];
};

// The current file's path (KDV.cfg by default).
char* ProfilePath();

// Opens the file (made from its template when missing) and checks its header;
// false when busy or when the file cannot be opened, made or is not a store.
bool BeginProfileCall(ProfileSession& session, bool writing);
// Writes the header back when something changed and, for a write, puts the
// copy in place of the file. False when any of it failed.
bool EndProfileCall(ProfileSession& session);

bool ProfileRead(ProfileSession& session, uint32_t offset, void* buffer, uint32_t size);
bool ProfileWrite(ProfileSession& session, uint32_t offset, const void* buffer, uint32_t size);
