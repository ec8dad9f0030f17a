// The program's command line: split into arguments in place, read for its
// options and documents, and made absolute before it is handed to a running
// copy (whose current folder is another).
#pragma once
#include <cstdint>

constexpr int kMaxCommandLineArguments = 64;

// Splits text in place at blanks outside double quotes (the quotes stay in
// the arguments); at most 64 arguments, the rest ignored. A MemAlloc block of
// 65 pointers ending in NULL, or NULL when memory is short.
char** SplitCommandLine(char* text);
void FreeCommandLine(char** arguments);

// What a command line asks for.
struct CommandLineRequest {
    int noDocument;  // /N, /AUTOMATION, /EMBEDDING, /SHELL: start without a document
    int minimized;   // /MINIMIZED: the main window stays hidden
    int print;       // /P: print the documents and end
    int documentCount;
    const char* documents[kMaxCommandLineArguments];  // into the arguments, quotes removed
};

// Reads the arguments: an option begins with '/' or '-' and is known by its
// first letter (AUTOMATION, EMBEDDING and SHELL as whole words); "/Pname"
// names the document to print; quotes around a document are removed in place.
void ReadCommandLine(char** arguments, CommandLineRequest* request);

// The command line for a running copy: every document made a full path from
// the current folder and quoted, the options as they were. NULL when memory
// is short; free with MemFree.
char* MakeForwardedCommandLine(const char* commandLine);
