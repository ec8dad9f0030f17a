#include "views/documents/document_command_line.h"

#include <cstdio>

#include "base/files/file_search.h"
#include "base/files/paths.h"
#include "base/resources/resource_file.h"
#include "base/settings/default_extensions.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "dialogs/dialogs.h"
#include "document/model/document_view.h"
#include "formatdialogs/formatdialogs.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/documents/document_frames.h"
#include "views/documents/printing.h"
#include "views/window/document_frame.h"
#include "wince/api/user.h"

namespace {

constexpr int kArgumentSize = 264;

int startupPrintRan = 0;
int startupPrintResult = 0;
int forwardedPrintRan = 0;
int forwardedPrintResult = 0;
int commandLineMinimized = 0;

struct Argument {
    char text[kArgumentSize];
    bool noDocument;
    bool print;
    bool isTemplate;
};

// A switch word compared as a prefix, letter case ignored: true when the
// argument from the letter on starts with it.
bool StartsWithWord(const char* text, const char* word) {
    return StrCmpNoCaseN(text, word, static_cast<size_t>(StrLen(word))) == 0;
}

// The rest of a switch argument after its letter; what is left names a file.
const char* ReadSwitch(const char* letter, Argument* argument) {
    switch (CharToUpper(static_cast<unsigned char>(*letter))) {
        case 'A':
            if (!StartsWithWord(letter, "AUTOMATION")) return letter;
            argument->noDocument = true;
            return letter + 10;
        case 'E':
            if (!StartsWithWord(letter, "EMBEDDING")) return letter;
            argument->noDocument = true;
            return letter + 9;
        case 'S':
            if (!StartsWithWord(letter, "SHELL")) return letter;
            argument->noDocument = true;
            return letter + 5;
        case 'M':
            if (!StartsWithWord(letter, "MINIMIZED")) return letter;
            commandLineMinimized = 1;
            ShowWindow(TheProgramFacts()->frameWindow, SW_HIDE);
            return letter + 9;
        case 'N':
            argument->noDocument = true;
            return letter + 1;
        case 'P':
            argument->print = true;
            return letter + 1;
        case 'U': {
            // The profile name was taken at start-up.
            const char* p = letter + 1;
            while (*p != 0 && !IsSpaceChar(static_cast<unsigned char>(*p))) ++p;
            return p;
        }
        default:
            return letter + 1;
    }
}

// The file text of the argument: unquoted, given the document extension
// when it has none, made absolute. false when it does not fit.
bool CompleteFileName(const char* rest, Argument* argument) {
    char name[kArgumentSize];
    if (*rest == '"') {
        ++rest;
        const char* end = StrFindChar(rest, '"');
        const int length = end != nullptr ? static_cast<int>(end - rest) : StrLen(rest);
        if (length >= kArgumentSize) return false;
        StrCopyN(name, rest, static_cast<size_t>(length));
        name[length] = 0;
    } else {
        if (StrLen(rest) >= kArgumentSize) return false;
        StrCopy(name, rest);
    }
    if (name[0] == 0) return true;
    const char* dot = StrFindChar(name, '.');
    if (dot != nullptr) {
        argument->isTemplate = StrCmpNoCase(dot + 1, TemplateExtension()) == 0;
    } else {
        if (StrLen(name) + 1 + StrLen(DocumentExtension()) >= kArgumentSize) return false;
        StrCat(name, ".");
        StrCat(name, DocumentExtension());
    }
    MakeAbsolutePath(name, argument->text);
    return argument->text[0] != 0;
}

// A file to print that is not there: a print at start-up ends the program at
// once, so its terminal is told; a running program shows the message.
void ReportMissingPrintFile(const char* path, int forwarded) {
    if (forwarded) {
        ShowFormattedMessageBox(nullptr, kTextCannotOpenNamedFile, kTextErrorCaption, MB_OK | MB_ICONSTOP, path);
        return;
    }
    char format[kArgumentSize], message[kArgumentSize * 2];
    if (LoadResString(nullptr, kTextCannotOpenNamedFile, format, sizeof format) <= 0) return;
    FormatText(message, sizeof message, format, path);
    std::fprintf(stderr, "qwk32: %s\n", message);
}

}  // namespace

int CommandLineMinimized() { return commandLineMinimized; }

int CommandLineStartsWithPrint(char** arguments) {
    const char* first = arguments != nullptr ? arguments[0] : nullptr;
    if (first == nullptr || (*first != '/' && *first != '-')) return 0;
    return CharToUpper(static_cast<unsigned char>(first[1])) == 'P' ? 1 : 0;
}

int TakeForwardedPrintResult(int* printed) {
    const int ran = forwardedPrintRan;
    if (printed != nullptr) *printed = forwardedPrintResult;
    forwardedPrintRan = forwardedPrintResult = 0;
    return ran;
}

int StartupPrintRan(int* printed) {
    if (printed != nullptr) *printed = startupPrintResult;
    return startupPrintRan;
}

HWND ParseCommandLine(const char* text, int* opened, int forwarded) {
    Argument argument = {};
    // "/P" alone prints the file of the next argument.
    argument.print = (*opened & kPrintNextArgument) != 0;
    *opened &= ~kPrintNextArgument;
    const char* rest = text;
    if (*rest == '/' || *rest == '-') rest = ReadSwitch(rest + 1, &argument);
    if (argument.print && *rest == 0) {
        *opened |= kPrintNextArgument;
        return nullptr;
    }
    if (*rest != 0) {
        argument.noDocument = false;
        // A name too long for a path opens nothing rather than a cut name.
        if (!CompleteFileName(rest, &argument)) {
            ShowFormattedMessageBox(nullptr, kTextCannotOpenNamedFile, kTextErrorCaption, MB_OK | MB_ICONSTOP, rest);
            return nullptr;
        }
        if (argument.print) {
            int result = 0;
            if (!FileExists(argument.text)) {
                ReportMissingPrintFile(argument.text, forwarded);
            } else {
                SetBusyState(nullptr, 0);
                result = PrintFile(TheProgramFacts()->frameWindow, argument.text, 0, kPrintAtOnce);
            }
            // The copy that started the print is told how it went.
            int& ran = forwarded ? forwardedPrintRan : startupPrintRan;
            int& outcome = forwarded ? forwardedPrintResult : startupPrintResult;
            outcome = ran && !outcome ? 0 : result;
            ran = 1;
            return nullptr;
        }
    }
    // A switch that names no file opens nothing, so that the files after it still open.
    if (argument.noDocument || (rest != text && *rest == 0)) return nullptr;
    if (argument.text[0] == 0) argument.isTemplate = true;
    HWND window = OpenDocumentFrame(argument.text[0] != 0 ? argument.text : nullptr, 0, argument.isTemplate);
    if (window != nullptr) *opened |= kOpenedDocument;
    return argument.isTemplate ? window : nullptr;
}

HWND OpenCommandLineDocuments(char** arguments, int forwarded) {
    HWND result = nullptr;
    int opened = 0;
    for (int i = 0; arguments != nullptr && arguments[i] != nullptr && !(opened & kOpenedDocument); ++i) {
        HWND window = ParseCommandLine(arguments[i], &opened, forwarded);
        if (window != nullptr) result = window;
        // A print at start-up ends the program: nothing further opens.
        if (!forwarded && startupPrintRan) return nullptr;
    }
    if (!(opened & kOpenedDocument)) result = OpenDocumentFrame(nullptr, 0, 1);
    if (DocumentFrameCount() == 0) {
        SetAcceleratorTable(nullptr);
        SetFrameMenu(nullptr, 0, 0);
        ShowContextStrips(0, 0);
    }
    return result;
}
