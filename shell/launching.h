// Starting other programs of the device: the web browser, the mail program,
// the companion database and spreadsheet programs and the database companion.
// Every program gets an argument vector; outside text is always one argument.
#pragma once
#include "wince/api/types.h"

constexpr int kMaxCompanionArguments = 8;

// "\windows\iexplore.exe" when it exists, else "\windows\webview.exe".
const char* BrowserPath();
// 1 for an http:// or https:// link with something after the scheme.
int IsWebLink(const char* text);
// 1 for a mailto: link with something after the scheme.
int IsMailLink(const char* text);
// Starts the browser on a web link or on a page of the program folder;
// anything else is refused. 1 when started.
int OpenInBrowser(const char* target);
int StartBrowser();
// Starts the mail program on a mail link (one argument, unsafe characters
// percent-encoded); 1 when started.
int SendMailTo(const char* link);
// Copies text into out (size bytes) with blanks, quotes, control and
// non-ASCII bytes percent-encoded; 0 when it does not fit.
int PercentEncodeLink(const char* text, char* out, int size);
int GetClassOpenCommand(const char* className, char* out, int size);
// The program part of a class's open command (up to ".exe", quotes kept).
int GetClassProgram(const char* className, char* out, int size);
int StartDatabaseProduct();
int StartSpreadsheetProduct();

// The companion's arguments: the window number, the path, "/W" when asked,
// "/D1" or "/D0", "/T0" when the switch is off, and (withUser) "/U" and the
// settings base as two arguments. Strings live in buffer; returns the count.
int BuildCompanionArguments(int windowNumber, const char* path, int withW, int withUser, const char** argv,
                            char* buffer, int size);
// Starts the database companion on a data source; without success a second
// start leaves out the user switch; when that fails too, a message says so.
int LaunchDatabaseCompanion(int windowNumber, const char* path, int withW);
