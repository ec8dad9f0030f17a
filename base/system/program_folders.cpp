/*
 * Holds the one shared folder record that callers fill and read through a pointer.
 */
#include "base/system/program_folders.h"

namespace {

ProgramFolders programFolders;

}  // namespace

ProgramFolders* TheProgramFolders() { return &programFolders; }
