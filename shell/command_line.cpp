/*
 * Cuts a command line into arguments inside the caller's own buffer, and builds the quoted
 * full-path form that another copy can use. The pointer array points into the text it was split
 * from, so that text must outlive the array, and freeing the array leaves the text alone.
 * Forwarding therefore splits a duplicate, appends each argument to one bounded output block, and
 * frees array and duplicate before it returns.
 */
#include "shell/command_line.h"

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"

namespace {

constexpr int kPathSize = 261;

bool IsOption(const char* argument) { return argument[0] == '/' || argument[0] == '-'; }

// Removes quotes from an argument in place.
char* Unquote(char* argument) {
    char* out = argument;
    for (char* p = argument; *p; ++p) {
        if (*p != '"') *out++ = *p;
    }
    *out = 0;
    return argument;
}

// Keeps *length as the count without the terminator; text beyond size - 1 characters is cut, and
// out stays terminated after each call.
void Append(char* out, int size, int* length, const char* text) {
    for (; *text && *length < size - 1; ++text) out[(*length)++] = *text;
    out[*length] = 0;
}

}  // namespace

char** SplitCommandLine(char* text) {
    auto** arguments = static_cast<char**>(MemAlloc((kMaxCommandLineArguments + 1) * sizeof(char*)));
    if (arguments == nullptr) return nullptr;
    int count = 0;
    char* p = text;
    while (p != nullptr && count < kMaxCommandLineArguments) {
        while (*p && IsSpaceChar(static_cast<unsigned char>(*p))) ++p;
        if (*p == 0) break;
        arguments[count++] = p;
        bool quoted = false;
        // Blanks end an argument only outside quotes: "a b" c gives two arguments, and an unclosed
        // quote runs to the end of the text.
        while (*p && (quoted || !IsSpaceChar(static_cast<unsigned char>(*p)))) {
            if (*p == '"') quoted = !quoted;
            ++p;
        }
        // The last argument already ends at the text's own zero; stepping past it would read
        // beyond the buffer.
        if (*p == 0) break;
        *p++ = 0;
    }
    arguments[count] = nullptr;
    return arguments;
}

void FreeCommandLine(char** arguments) { MemFree(arguments); }

char* MakeForwardedCommandLine(const char* commandLine) {
    char* copy = StrDup(commandLine != nullptr ? commandLine : "");
    if (copy == nullptr) return nullptr;
    char** arguments = SplitCommandLine(copy);
    int count = 0;
    while (arguments != nullptr && arguments[count] != nullptr) ++count;
    // A path needs at most 260 characters, two quotes and a blank, which 265 bytes per argument
    // covers; two arguments get 3 * 265 = 795 bytes.
    int size = (count + 1) * (kPathSize + 4);
    auto* out = static_cast<char*>(MemAlloc(static_cast<uint32_t>(size)));
    if (arguments == nullptr || out == nullptr) {
        MemFree(out);
        FreeCommandLine(arguments);
        MemFree(copy);
        return nullptr;
    }
    int length = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) Append(out, size, &length, " ");
        char* argument = arguments[i];
        // Tested before the quotes come off, so a quoted argument that starts with a slash is
        // treated as a path.
        if (IsOption(argument)) {
            Append(out, size, &length, argument);
            continue;
        }
        char full[kPathSize];
        MakeAbsolutePath(Unquote(argument), full);
        if (full[0] == 0) continue;  // too long to name a file
        Append(out, size, &length, "\"");
        Append(out, size, &length, full);
        Append(out, size, &length, "\"");
    }
    FreeCommandLine(arguments);
    MemFree(copy);
    return out;
}
