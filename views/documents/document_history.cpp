/*
 * Forwards recent-file and recovery calls to the function pointers held in one shared record. Each
 * pointer is tested before use, so before registration the calls do nothing or return 0;
 * registering again replaces all three together.
 */
#include "views/documents/document_history.h"

namespace {
DocumentHistoryHooks documentHistoryHooks;
}  // namespace

void SetDocumentHistoryHooks(const DocumentHistoryHooks& hooks) { documentHistoryHooks = hooks; }

void RecordRecentFile(const char* section, const char* path, int fileType) {
    if (documentHistoryHooks.saveRecentFile) documentHistoryHooks.saveRecentFile(section, path, fileType);
}

int FindRecentFile(int commandId, char* pathOut, int* typeOut) {
    return documentHistoryHooks.getRecentFile ? documentHistoryHooks.getRecentFile(commandId, pathOut, typeOut) : 0;
}

void ForgetRecoveryEntry(const char* path, int number) {
    if (documentHistoryHooks.removeRecoveryEntry) documentHistoryHooks.removeRecoveryEntry(path, number);
}
