/*
 * Holds the single program record; closeWithDocument starts at 1 and the other fields at zero.
 */
#include "platform/windows/program_facts.h"

#include "wince/api/user.h"

namespace {

ProgramFacts programFacts;

}  // namespace

ProgramFacts* TheProgramFacts() { return &programFacts; }

// Before the frame exists the answer is false.
bool IsProgramUnattended() { return programFacts.frameWindow != nullptr && !IsWindowVisible(programFacts.frameWindow); }
