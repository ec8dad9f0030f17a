// What the document commands record about the files they save and open: the
// recent-files list and the recovery list of autosaved copies. The program's
// start-up code keeps both lists and registers how; unregistered, nothing is
// recorded and no recent file is known.
#pragma once

struct DocumentHistoryHooks {
    void (*saveRecentFile)(const char* section, const char* path, int fileType);
    // 1 and the entry when the command is one of the listed files, else 0.
    int (*getRecentFile)(int commandId, char* pathOut, int* typeOut);
    int (*removeRecoveryEntry)(const char* path, int number);
};
void SetDocumentHistoryHooks(const DocumentHistoryHooks& hooks);

// Puts the file at the top of the recent-files list of that settings section.
void RecordRecentFile(const char* section, const char* path, int fileType);
// 1 and the entry when the command is one of the listed recent files, else 0.
int FindRecentFile(int commandId, char* pathOut, int* typeOut);
// Drops a document's autosaved copy from the recovery list.
void ForgetRecoveryEntry(const char* path, int number);
