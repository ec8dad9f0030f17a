/*
 * Starts programs and checks whether one can be found. The three public start functions differ in
 * how they take the arguments, and all end in Start, which converts program, arguments and current
 * folder to wide text and creates the process. Nothing waits for the started program.
 */
#include "base/system/processes.h"

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "wince/api/process.h"

namespace {

constexpr int kWideCommandSize = 2048;

// The length is passed separately because StartProcess gives a piece of a longer command line that
// has no terminator of its own.
int Start(const char* program, int programLength, const char* arguments) {
    WCHAR* wideProgram = static_cast<WCHAR*>(MemAlloc(kWideCommandSize * sizeof(WCHAR)));
    WCHAR* wideArguments = static_cast<WCHAR*>(MemAlloc(kWideCommandSize * sizeof(WCHAR)));
    WCHAR folder[kWideCommandSize];
    int started = 0;
    // Text that does not fit is refused: a cut argument would name something else.
    bool fits = programLength < kWideCommandSize && (!arguments || StrLen(arguments) < kWideCommandSize);
    // An empty name is refused here, which also covers a command line that begins with a blank.
    if (fits && wideProgram && wideArguments && programLength > 0 &&
        NarrowToWide(0, program, programLength, wideProgram, kWideCommandSize - 1) > 0 &&
        NarrowToWide(0, CurrentFolderPath(), -1, folder, kWideCommandSize) > 0) {
        NarrowToWide(0, arguments ? arguments : "", -1, wideArguments, kWideCommandSize);
        // A bare program name is found in the program's own current folder:
        // the device has none of its own.
        PROCESS_INFORMATION info;
        if (CreateProcessW(wideProgram, wideArguments, nullptr, nullptr, FALSE, 0, nullptr, folder, nullptr, &info)) {
            // Closing both handles does not end the program; keeping them would leak them, since
            // only a result code goes back.
            CloseHandle(info.hThread);
            CloseHandle(info.hProcess);
            started = kProcessStarted;
        }
    }
    MemFree(wideProgram);
    MemFree(wideArguments);
    return started;
}

// Appends one argument quoted so that the device's splitting gives it back
// unchanged; false when the text would not fit.
bool AppendQuoted(char* out, int size, int& length, const char* argument) {
    // Always leaves one byte free, so the terminator written at the end fits.
    auto put = [&](char c) {
        if (length + 1 >= size) return false;
        out[length++] = c;
        return true;
    };
    // The separating blank comes before each argument but the first.
    if (length > 0 && !put(' ')) return false;
    if (!put('"')) return false;
    int slashes = 0;
    for (const char* p = argument; *p; ++p) {
        if (*p == '\\') {
            ++slashes;
        } else {
            // Backslashes before a quote are doubled, and the quote escaped.
            for (int i = 0; *p == '"' && i < slashes + 1; ++i) {
                if (!put('\\')) return false;
            }
            slashes = 0;
        }
        if (!put(*p)) return false;
    }
    for (int i = 0; i < slashes; ++i) {
        if (!put('\\')) return false;
    }
    if (!put('"')) return false;
    out[length] = 0;
    return true;
}

}  // namespace

int StartProgram(const char* program, const char* arguments) {
    return program ? Start(program, StrLen(program), arguments) : 0;
}

// "edit.exe a b" gives a program length of 8 and the arguments "a b". A program name with blanks
// would be cut at the first one and needs StartProgram.
int StartProcess(const char* commandLine, int) {
    if (!commandLine) return 0;
    const char* blank = StrFindChar(commandLine, ' ');
    int programLength = blank ? static_cast<int>(blank - commandLine) : StrLen(commandLine);
    return Start(commandLine, programLength, blank ? blank + 1 : "");
}

// Quotes the arguments into one text. A NULL argument or one that does not fit prevents the start,
// so the program is not run with a shortened list.
int StartProgramWithArguments(const char* program, const char* const* arguments, int count) {
    if (!program) return 0;
    char* text = static_cast<char*>(MemAlloc(kWideCommandSize));
    if (!text) return 0;
    int length = 0;
    bool fits = true;
    for (int i = 0; fits && i < count; ++i)
        fits = arguments[i] && AppendQuoted(text, kWideCommandSize, length, arguments[i]);
    int started = fits ? StartProgram(program, text) : 0;
    MemFree(text);
    return started;
}

// Takes the same current folder as Start, so that both look for a bare name from the same place.
int ProgramInstalled(const char* program) {
    WCHAR wide[kWideCommandSize];
    WCHAR folder[kWideCommandSize];
    if (!program || !*program || NarrowToWide(0, program, -1, wide, kWideCommandSize) <= 0 ||
        NarrowToWide(0, CurrentFolderPath(), -1, folder, kWideCommandSize) <= 0)
        return 0;
    return QwkProgramInstalled(wide, folder) ? 1 : 0;
}
