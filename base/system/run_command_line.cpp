#include "base/system/run_command_line.h"

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/system/processes.h"
#include "base/text/strings.h"

namespace {

constexpr int kCommandSize = 2048;

// Splits the command line into program and arguments (each cut to the buffer).
void SplitCommandLine(const char* line, char* program, const char** arguments) {
    int length = 0;
    const char* end;
    if (line[0] == '"') {
        const char* close = StrFindChar(line + 1, '"');
        end = close ? close : line + StrLen(line);
        for (const char* p = line + 1; p < end && length < kCommandSize - 1; ++p) program[length++] = *p;
        *arguments = close ? close + 1 : end;
    } else {
        const char* dot = StrFindChar(line, '.');
        const char* blank = StrFindChar(dot ? dot : line, ' ');
        end = blank ? blank : line + StrLen(line);
        for (const char* p = line; p < end && length < kCommandSize - 1; ++p) program[length++] = *p;
        *arguments = blank ? blank + 1 : end;
    }
    program[length] = 0;
}

}  // namespace

int RunCommandLine(HINSTANCE, const char* commandLine) {
    if (!commandLine) return 0;
    char* program = static_cast<char*>(MemAlloc(kCommandSize));
    if (!program) return 0;
    const char* arguments = "";
    SplitCommandLine(commandLine, program, &arguments);
    char remembered[kMaxPathLength + 1];
    GetDriveFolder(remembered, sizeof remembered);
    // The program starts from its own folder, named without it.
    const char* name = program;
    bool inFolder = true;
    char* slash = StrFindLastChar(program, '\\');
    char* colon = slash ? nullptr : StrFindLastChar(program, ':');
    if (slash || colon) {
        char* cut = slash ? slash : colon + 1;
        name = slash ? slash + 1 : colon + 1;
        char saved = *cut;
        *cut = 0;
        inFolder = TryChangeCurrentFolder(slash == program ? "\\" : program) == 1;
        *cut = saved;
    }
    // Without its folder the bare name could start a namesake from wherever
    // the current folder happens to be.
    int result = inFolder ? StartProgram(name, arguments) : 0;
    ChangeCurrentFolder(remembered);
    MemFree(program);
    return result < kProcessStarted ? 0 : kProcessStarted;
}
