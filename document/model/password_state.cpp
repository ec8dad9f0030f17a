/*
 * Resets a password record by zeroing it, then granting full access.
 */
#include "document/model/password_state.h"

#include <cstring>

void InitPasswordRecord(PasswordState* record) {
    std::memset(record, 0, sizeof *record);
    record->accessFlags = kPasswordFullAccess;
}
