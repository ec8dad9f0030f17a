/*
 * Starts the browser, the mail program and companion programs, and checks or encodes outside text
 * before it is passed on. Links are tested by prefix, program paths come from fixed names, the
 * program folder or the open commands in the registry, and a registered command is cut to its
 * program part and unquoted before the start. A start counts as successful when the result is at
 * least kProcessStarted.
 */
#include "shell/launching.h"

#include "base/files/file_search.h"
#include "base/settings/program_files.h"
#include "base/settings/registry_profile.h"
#include "base/system/processes.h"
#include "base/system/program_folders.h"
#include "base/system/program_window.h"
#include "base/system/run_command_line.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "wince/api/registry.h"
#include "wince/api/user.h"

namespace {

constexpr int kCommandSize = 261;
constexpr char kMailProgram[] = "\\windows\\mail.exe";

// Ignores case and wants at least one character after the prefix: "mailto:" alone gives 0,
// "MAILTO:a" gives 1. Null text gives 0.
int HasPrefixWithMore(const char* text, const char* prefix) {
    int length = StrLen(prefix);
    return text != nullptr && StrCmpNoCaseN(text, prefix, static_cast<size_t>(length)) == 0 && text[length] != 0;
}

// Compares only the tail, ignoring case: for "page.HTM" and ".htm" it starts at 8 - 4 = 4. The
// length test keeps that start inside the text.
int EndsWithNoCase(const char* text, const char* end) {
    int length = StrLen(text), endLength = StrLen(end);
    return length >= endLength && StrCmpNoCase(text + length - endLength, end) == 0;
}

// Reads the default value of a registry key as 8-bit text.
int ReadDefaultValue(HKEY root, const char* keyPath, char* out, int size) {
    // Emptied first, so a key that cannot be opened leaves an empty string behind.
    out[0] = 0;
    WCHAR wideKey[kCommandSize];
    if (NarrowToWide(0, keyPath, -1, wideKey, kCommandSize) <= 0) return 0;
    HKEY key;
    if (RegOpenKeyExW(root, wideKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    WCHAR value[kCommandSize] = {};
    // The query may fill all but the last character of the zeroed array, so the value is
    // terminated even when the registry stores it without a zero.
    DWORD type = 0, bytes = sizeof(value) - sizeof(WCHAR);
    LONG result = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(value), &bytes);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) return 0;
    return WideToNarrow(0, value, -1, out, size) > 0;
}

// Cuts a command after its ".exe", closing a leading quote there.
int CutToProgram(char* command, int size) {
    // For example, "\windows\mail.exe" %1 with its quotes becomes "\windows\mail.exe", still
    // quoted. A command without ".exe" is left as it was, and the result is 0.
    char* exe = StrFindString(command, ".exe");
    if (exe == nullptr) exe = StrFindString(command, ".EXE");
    if (exe == nullptr) return 0;
    char* end = exe + 4;
    // The closing quote is written only when the terminator still fits behind it.
    if (command[0] == '"' && end + 1 < command + size) *end++ = '"';
    *end = 0;
    return 1;
}

// A program text that may be quoted, unquoted for starting.
void Unquote(char* program) {
    int length = StrLen(program);
    // Both quotes must be there; a text with only one is left alone. The inner length - 2
    // characters move down by one place.
    if (length >= 2 && program[0] == '"' && program[length - 1] == '"') {
        for (int i = 0; i < length - 2; ++i) program[i] = program[i + 1];
        program[length - 2] = 0;
    }
}

// A null argument starts the program with an empty argument list.
int StartWithOneArgument(const char* program, const char* argument) {
    const char* argv[1] = {argument};
    return StartProgramWithArguments(program, argv, argument != nullptr ? 1 : 0) >= kProcessStarted;
}

}  // namespace

// The result lives in one static buffer that each call fills again, so callers must not free it.
// The fallback is returned without checking that it exists.
const char* BrowserPath() {
    static char path[64];
    StrCopy(path, "\\windows\\iexplore.exe");
    if (!FileExists(path)) StrCopy(path, "\\windows\\webview.exe");
    return path;
}

int IsWebLink(const char* text) { return HasPrefixWithMore(text, "http://") || HasPrefixWithMore(text, "https://"); }

int IsMailLink(const char* text) { return HasPrefixWithMore(text, "mailto:"); }

int OpenInBrowser(const char* target) {
    if (target == nullptr) return 0;
    // Besides web links only the program's own pages are opened: a document
    // must not make the browser open or run a local file.
    const char* folder = TheProgramFolders()->programFolder;
    // An empty folder would match every target, so it is ruled out first. No backslash may follow
    // the folder text, which keeps pages of deeper folders out.
    bool ownPage = folder[0] != 0 && StrCmpNoCaseN(target, folder, static_cast<size_t>(StrLen(folder))) == 0 &&
                   StrFindChar(target + StrLen(folder), '\\') == nullptr &&
                   (EndsWithNoCase(target, ".htm") || EndsWithNoCase(target, ".html"));
    if (!IsWebLink(target) && !ownPage) return 0;
    return StartWithOneArgument(BrowserPath(), target);
}

int StartBrowser() {
    StartWithOneArgument(BrowserPath(), nullptr);
    return 1;
}

int PercentEncodeLink(const char* text, char* out, int size) {
    static const char kHex[] = "0123456789ABCDEF";
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        // A percent sign counts as plain, so escapes already in the link are not encoded twice; a
        // blank becomes %20.
        bool plain = *p > 0x20 && *p < 0x7F && *p != '"' && *p != '<' && *p != '>' && *p != '\\' && *p != '`' &&
                     *p != '{' && *p != '}' && *p != '|' && *p != '^';
        int need = plain ? 1 : 3;
        // Using >= keeps one byte for the terminator: with size 4 one encoded character fits, with
        // size 3 it does not.
        if (n + need >= size) return 0;
        if (plain) {
            out[n++] = static_cast<char>(*p);
        } else {
            out[n++] = '%';
            out[n++] = kHex[*p >> 4];
            out[n++] = kHex[*p & 15];
        }
    }
    // Only an empty text gets here with no room at all, because the loop refuses any character in
    // that case.
    if (size <= 0) return 0;
    out[n] = 0;
    return 1;
}

int SendMailTo(const char* link) {
    if (!IsMailLink(link)) return 0;
    char encoded[2048];
    if (!PercentEncodeLink(link, encoded, sizeof(encoded))) return 0;
    // The registered mail program, started without its registered arguments:
    // the link is its one argument.
    char program[kCommandSize];
    // The fixed mail program is used both when nothing is registered and when the registered
    // command names no ".exe".
    if (!ReadDefaultValue(HKEY_LOCAL_MACHINE, "Software\\Classes\\MailTo\\Shell\\Open\\Command", program,
                          sizeof(program)) ||
        !CutToProgram(program, sizeof(program))) {
        StrCopy(program, kMailProgram);
    }
    Unquote(program);
    return StartWithOneArgument(program, encoded);
}

int GetClassOpenCommand(const char* className, char* out, int size) {
    char key[kCommandSize];
    FormatText(key, sizeof(key), "%s\\shell\\open\\command", className);
    return ReadDefaultValue(HKEY_CLASSES_ROOT, key, out, size);
}

int GetClassProgram(const char* className, char* out, int size) {
    if (!GetClassOpenCommand(className, out, size)) {
        out[0] = 0;
        return 0;
    }
    // The result is not needed: a command without ".exe" is handed back whole.
    CutToProgram(out, size);
    return 1;
}

namespace {

// Starts a companion by its command line, or says that it cannot be started.
void RunCompanionCommand(const char* commandLine) {
    // The second attempt passes the text as a command line, and only when that fails too does the
    // user see a message.
    if (RunCommandLine(nullptr, commandLine)) return;
    ShowFormattedMessageBox(ProgramWindow(), kTextCannotStartProgram, kTextProgramName, MB_ICONEXCLAMATION,
                            commandLine);
}

}  // namespace

// Goes on when the class is not registered, so the user gets a message, whereas the spreadsheet
// start returns 0 without one.
int StartDatabaseProduct() {
    char program[kCommandSize];
    GetClassProgram("RZX", program, sizeof(program));
    Unquote(program);
    // An unregistered class ends in the start-failure message.
    if (program[0] == 0 || StartProgram(program, "") < kProcessStarted) RunCompanionCommand(program);
    return 1;
}

int StartSpreadsheetProduct() {
    char program[kCommandSize];
    if (!GetClassProgram("JFX", program, sizeof(program))) return 0;
    Unquote(program);
    if (StartProgram(program, "") < kProcessStarted) RunCompanionCommand(program);
    return 1;
}

// The number and path come first, the switches after them. At most 7 entries are written, which
// fits kMaxCompanionArguments. The entries are borrowed pointers, so buffer and path must stay
// valid until the program has been started.
int BuildCompanionArguments(int windowNumber, const char* path, int withW, int withUser, const char** argv,
                            char* buffer, int size) {
    int count = 0;
    FormatText(buffer, static_cast<uint32_t>(size), "%d", windowNumber);
    argv[count++] = buffer;
    argv[count++] = path;
    if (withW) argv[count++] = "/W";
    argv[count++] = (TheDisplayFacts()->displayFlags & kDisplayAllButClassic) ? "/D1" : "/D0";
    if (TheAppRecord()->databaseSwitch == 0) argv[count++] = "/T0";
    if (withUser) {
        argv[count++] = "/U";
        argv[count++] = SettingsFileBase(3);
    }
    return count;
}

int LaunchDatabaseCompanion(int windowNumber, const char* path, int withW) {
    char program[kCommandSize + 16];
    FormatText(program, sizeof(program), "%sQWWDB.EXE", TheProgramFolders()->programFolder);
    const char* argv[kMaxCompanionArguments];
    char number[16];
    // The list is built anew for each try: first with the user switch, then without it.
    for (int withUser = 1; withUser >= 0; --withUser) {
        int count = BuildCompanionArguments(windowNumber, path, withW, withUser, argv, number, sizeof(number));
        if (StartProgramWithArguments(program, argv, count) >= kProcessStarted) return 1;
    }
    ShowMessageBox(GetActiveWindow(), kTextCompanionNotStarted, kTextProgramName, MB_ICONSTOP);
    return 0;
}
