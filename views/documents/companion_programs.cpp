/*
 * Keeps one set of hooks by value and passes launch requests on; without a registered hook the
 * answer is 0.
 */
#include "views/documents/companion_programs.h"

namespace {
CompanionProgramHooks companionProgramHooks;
}  // namespace

void SetCompanionProgramHooks(const CompanionProgramHooks& hooks) { companionProgramHooks = hooks; }

int StartDatabaseCompanion(int windowNumber, const char* path, int withW) {
    if (!companionProgramHooks.launchDatabaseCompanion) return 0;
    return companionProgramHooks.launchDatabaseCompanion(windowNumber, path, withW);
}
