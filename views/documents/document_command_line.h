// The documents, templates, data sources and print requests of a command
// line, at start-up and when a second start hands its command line over.
#pragma once

#include "wince/api/types.h"

constexpr int kOpenedDocument = 0x1;
constexpr int kPrintNextArgument = 0x2;

// Opens what the arguments (NULL-terminated, or NULL) name; when nothing was
// opened, a new document from the default template. The last window an
// argument returned, or the new document's frame.
HWND OpenCommandLineDocuments(char** arguments, int forwarded);
// One argument: a switch, a file to open or print. Sets kOpenedDocument in
// opened when it opened a document frame.
HWND ParseCommandLine(const char* argument, int* opened, int forwarded);
// At start-up a print switch prints and then ends the program: 1 once such
// a print ran, with its result in *printed.
int StartupPrintRan(int* printed);
// A print of a handed-over command line: 1 once such a print ran since the
// last call, with its result in *printed.
int TakeForwardedPrintResult(int* printed);
// 1 once a command line asked for the main window to stay hidden.
int CommandLineMinimized();
// 1 when the first argument asks for a print, which ends the program once
// done: the main window need never be shown.
int CommandLineStartsWithPrint(char** arguments);
