// The programs the document commands start beside the word processor: the
// database companion on a document's data source. The program's start-up code
// knows how to start them and registers it; unregistered, nothing starts.
#pragma once

struct CompanionProgramHooks {
    // 1 when started.
    int (*launchDatabaseCompanion)(int windowNumber, const char* path, int withW);
};
void SetCompanionProgramHooks(const CompanionProgramHooks& hooks);

// Starts the database companion on a data source; 1 when started.
int StartDatabaseCompanion(int windowNumber, const char* path, int withW);
