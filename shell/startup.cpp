/*
 * Brings the program from process start to its main routine. AppStartup registers the hooks,
 * converts the command line and first tries to hand it to a copy already running. Otherwise it
 * creates the application records, finds the program folder, settles the language, opens the
 * matching resource file and prepares the drawing objects, then enters AppMain. The records must
 * exist before the profile name, folders or language can be stored, and the language must be
 * chosen before the resources are opened.
 */
#include "shell/startup.h"

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/program_files.h"
#include "base/settings/registry_profile.h"
#include "base/settings/registry_text.h"
#include "base/system/platform_facts.h"
#include "base/system/program_folders.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "pictures/picture_facts.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "shell/about_box.h"
#include "shell/app_record.h"
#include "shell/command_line.h"
#include "shell/main_routine.h"
#include "shell/program_hooks.h"
#include "wince/api/error.h"
#include "wince/api/locale.h"
#include "wince/api/memory.h"
#include "wince/api/sync.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kFourMegabytes = 0x400000;
constexpr int kIndicatorIconIds[3] = {7627, 7626, 7628};
constexpr int kGermanVariant = 0;
constexpr int kEnglishVariant = 2;

HICON indicatorIcons[3];

// The 8-bit copy of the command line; NULL when memory is short.
char* NarrowCommandLine(LPCWSTR commandLine) {
    int length = 0;
    while (commandLine != nullptr && commandLine[length] != 0) ++length;
    // Two bytes are reserved for a wide character, as double-byte code pages may need, plus the
    // closing zero: 10 characters take 21 bytes.
    auto* text = static_cast<char*>(MemAlloc(static_cast<uint32_t>(2 * length + 1)));
    if (text == nullptr) return nullptr;
    if (length > 0) WideToNarrow(0, commandLine, -1, text, 2 * length + 1);
    return text;
}

// A running copy takes the command line; true when there is one, with the
// exit code in *exitCode: 1 when the copy did not take the line, or did not
// write the file it was asked to print. It answers once that print is done.
bool HandToRunningCopy(const char* commandLine, int* exitCode) {
    WCHAR className[32];
    NarrowToWide(0, kFrameClassName, -1, className, 32);
    HWND running = FindWindowW(className, nullptr);
    if (running == nullptr) return false;
    SetForegroundWindow(running);
    ShowWindow(running, SW_SHOW);
    *exitCode = 0;
    // With an empty command line the running window is just brought to the front, and the exit
    // code stays 0.
    if (commandLine[0] != 0) {
        // Its current folder is another: names go over as full paths.
        char* forwarded = MakeForwardedCommandLine(commandLine);
        LRESULT answer = 0;
        if (forwarded != nullptr) {
            // The length includes the closing zero. SendMessageW returns after the receiver has
            // handled the data, so the copy can be freed right afterwards.
            COPYDATASTRUCT data{kForwardedCommandLine, static_cast<DWORD>(StrLen(forwarded) + 1), forwarded};
            answer = SendMessageW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
            MemFree(forwarded);
        }
        if (answer != kForwardedOpened && answer != kForwardedPrinted) *exitCode = 1;
    }
    return true;
}

// Covers the time in which another copy has started but has no frame window yet. The handle is
// deliberately left open: the name exists as long as the process holds it. The error code is
// cleared first, so an older value cannot be mistaken for the mutex's answer.
bool AnotherCopyStarting() {
    SetLastError(0);
    HANDLE mutex = CreateMutexW(nullptr, TRUE, u"QWK-Instance-Loaded");
    return mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

void SetMemoryBudget() {
    MEMORYSTATUS status{};
    // The structure has eight 32-bit members, 32 bytes together.
    status.dwLength = 32;
    GlobalMemoryStatus(&status);
    ThePictureFacts()->cacheBudget = ComputeMemoryBudget(status.dwTotalPhys, status.dwAvailPhys);
}

bool OpenLanguageResources() {
    const ProgramFolders* folders = TheProgramFolders();
    if (OpenAnyResourceFile(folders->programFolder, folders->programFileName, kShortVersion, kTextVersion)) {
        // The variant is read back after opening and remembered, so the next start begins with the
        // language whose file was really found.
        TheCommandBarRecord()->languageVariant = ResourceLanguageVariant();
        RememberLanguageVariant(TheCommandBarRecord()->languageVariant);
        return true;
    }
    static const char* const kExtensions[3] = {".dwr", ".nwr", ".uwr"};
    char message[400];
    // The text is built in because the program's own texts are in the file that could not be
    // opened.
    FormatText(message, sizeof(message), "Datei %s%s%s nicht gefunden oder ung\xFCltig", folders->programFolder,
               folders->programFileName, kExtensions[(ResourceLanguageVariant() + 2) % 3]);
    ShowStartupMessage(GetActiveWindow(), message, "Quillwerk", MB_OK);
    return false;
}

void LoadIndicatorIcons(HINSTANCE instance) {
    for (int i = 0; i < 3; ++i) indicatorIcons[i] = LoadAppIcon(instance, kIndicatorIconIds[i]);
}

}  // namespace

// Takes an eighth of the physical memory, but exactly four megabytes when more than that is free.
// With 16 MB in total and 3 MB free the result is 2 MB; with 64 MB in total and 10 MB free it is 4
// MB. The lower limit is applied last and overrides both.
uint32_t ComputeMemoryBudget(uint32_t totalPhysical, uint32_t availablePhysical) {
    uint32_t budget = totalPhysical / 8;
    if (availablePhysical > kFourMegabytes) budget = kFourMegabytes;
    if (budget < kLeastPictureBudget) budget = kLeastPictureBudget;
    return budget;
}

void DestroyStartupIcons() {
    for (HICON& icon : indicatorIcons) {
        if (icon != nullptr) DestroyIcon(icon);
        icon = nullptr;
    }
}

// Reads a profile name at the very start of the command line, in either letter case: "/Uoffice
// letter.doc" gives "office". Without the option, name keeps its content. It needs 49 bytes, for
// 48 characters and the closing zero.
void TakeProfileOption(const char* commandLine, char* name) {
    if (commandLine == nullptr || (commandLine[0] != '/' && commandLine[0] != '-') ||
        CharToUpper(static_cast<unsigned char>(commandLine[1])) != 'U') {
        return;
    }
    StrCopyN(name, commandLine + 2, 48);
    name[48] = 0;
    char* blank = StrFindChar(name, ' ');
    if (blank != nullptr) *blank = 0;
}

void RememberLanguageVariant(int32_t variant) {
    char text[8];
    FormatText(text, sizeof(text), "%d", variant);
    RegProfileSet("Ostrabyte", "Language", text);
}

int32_t ChooseLanguageVariant() {
    char stored[16];
    // The value is read as text first, because a stored 0 is a valid choice and could not be told
    // from a missing entry as a number.
    if (RegProfileGet("Ostrabyte", "Language", "", stored, sizeof(stored)) > 0) {
        return RegProfileGetInt("Ostrabyte", "Language", 0);
    }
    WCHAR language[64] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLANGUAGE, language, 64);
    char narrow[64] = "";
    WideToNarrow(0, language, -1, narrow, sizeof(narrow));
    // Six letters are compared, so a language name with a country after it also matches. The
    // choice is stored at once, and later starts no longer ask the system.
    int32_t variant = StrCmpNoCaseN(narrow, "German", 6) == 0 ? kGermanVariant : kEnglishVariant;
    RegProfileSet("Ostrabyte", "Language", variant == kGermanVariant ? "0" : "2");
    return variant;
}

// The wide buffers hold 1024 and 300 characters including the closing zero, which limits the text
// and the caption.
int ShowStartupMessage(HWND owner, const char* text, const char* caption, UINT type) {
    WCHAR wideText[1024], wideCaption[300];
    NarrowToWide(0, text, -1, wideText, 1024);
    NarrowToWide(0, caption, -1, wideCaption, 300);
    return MessageBoxW(owner, wideText, wideCaption, type);
}

void SplitProgramPath(HINSTANCE instance, char* folderOut, char* nameOut) {
    char path[261], drive[261], folder[261], extension[261];
    GetProgramPath(instance, path, sizeof(path));
    SplitPathInto(path, drive, folder, nameOut, extension);
    FormatText(folderOut, 261, "%s%s", drive, folder);
    // Callers append file names directly, so the folder must end in a backslash; an empty folder
    // becomes the root "\".
    int length = StrLen(folderOut);
    if (length == 0 || folderOut[length - 1] != '\\') StrCat(folderOut, "\\");
}

// Returns -1 when memory, the records or the drawing context are not available, 0 when the
// resource file is missing, and otherwise the result of AppMain. The converted command line
// belongs to this routine, which frees it on each way out.
int AppStartup(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showState) {
    RegisterProgramHooks();
    char* text = NarrowCommandLine(commandLine);
    if (text == nullptr) return -1;
    int handedOver = 0;
    // The window search comes first, because a copy with a frame can take the command line. If
    // just the mutex shows another copy, this one ends with code 0 and hands nothing over.
    if (HandToRunningCopy(text, &handedOver) || AnotherCopyStarting()) {
        MemFree(text);
        return handedOver;
    }
    ReadOSVersion(0, 0);
    if (!CreateAppRecords(previousInstance, instance, nullptr, instance)) {
        MemFree(text);
        return -1;
    }
    SetMemoryBudget();
    AppRecord* app = TheAppRecord();
    ProgramFolders* theProgramFolders = TheProgramFolders();
    CommandBarRecord* bars = TheCommandBarRecord();
    TakeProfileOption(text, app->userProfileName);
    SplitProgramPath(instance, theProgramFolders->programFolder, theProgramFolders->programFileName);
    // The program folder is only read: the user's files live in the user's own folders.
    StrCopy(theProgramFolders->settingsFolder, kSettingsFolder);
    TryChangeCurrentFolder(kDocumentsFolder);
    bars->languageVariant = ChooseLanguageVariant();
    // The resource layer has to know the variant before OpenLanguageResources, which may replace
    // it by the one it finds.
    SetResourceLanguageVariant(bars->languageVariant);
    if (!OpenLanguageResources()) {
        MemFree(text);
        return 0;
    }
    SetAppCursor(kWaitCursor);
    TheProgramFacts()->resourceModule = nullptr;
    LoadIndicatorIcons(instance);
    CreateStockFontRecord();
    if (!CreateScratchContext()) {
        MemFree(text);
        return -1;
    }
    ReserveEmergencyMemory(0);
    int result = AppMain(instance, nullptr, text, showState);
    MemFree(text);
    return result;
}
