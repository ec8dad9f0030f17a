#include "platform/windows/program_facts.h"

namespace {

ProgramFacts programFacts;

}  // namespace

ProgramFacts* TheProgramFacts() { return &programFacts; }
