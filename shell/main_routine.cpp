#include "shell/main_routine.h"

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/numbers/regional_settings.h"
#include "base/resources/resource_file.h"
#include "base/settings/default_extensions.h"
#include "base/settings/profile_store.h"
#include "base/settings/program_files.h"
#include "base/settings/registry_text.h"
#include "base/system/program_folders.h"
#include "base/system/program_window.h"
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "dialogs/template_folder.h"
#include "document/formats/palette.h"
#include "formatdialogs/formatdialogs.h"
#include "language/language.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/help.h"
#include "platform/windows/menu_layer.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/quick_paths.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "shell/about_box.h"
#include "shell/app_record.h"
#include "shell/autosave.h"
#include "shell/command_line.h"
#include "shell/document_windows.h"
#include "shell/file_types.h"
#include "shell/main_frame.h"
#include "shell/option_settings.h"
#include "shell/recent_files.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/tips_dialog.h"
#include "shell/user_data.h"
#include "shell/user_data_dialogs.h"
#include "shell/user_profile.h"
#include "views/documents/document_command_line.h"
#include "views/documents/document_frames.h"
#include "views/richtext/rtf_control.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int kIndicatorStyle = 0x4080000E;  // child, border, bitmap
constexpr int kIndicatorSize = 18;

char frameTitle[261];

using ClassRegistration = int (*)(HINSTANCE);

void LoadFrameTitle() {
    ProgramFacts* program = TheProgramFacts();
    ProgramFolders* folders = TheProgramFolders();
    GetProgramPath(program->instance, folders->programPath, sizeof(folders->programPath));
    LoadResString(program->instance, kTextProgramName, frameTitle, sizeof(frameTitle));
}

// A stored interface language other than the one open opens its file instead.
void CheckLanguageSetting() {
    CommandBarRecord* bars = TheCommandBarRecord();
    ProgramFolders* folders = TheProgramFolders();
    int32_t stored = ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyLanguage),
                                   bars->languageVariant);
    if (stored == bars->languageVariant || stored < 0 || stored > 2) return;
    bars->languageVariant = stored;
    SetResourceLanguageVariant(stored);
    FlushResourceCaches();
    if (OpenAnyResourceFile(folders->programFolder, folders->programFileName, kShortVersion, kTextVersion)) {
        bars->languageVariant = ResourceLanguageVariant();
    }
}

void CheckProgramFolder() {
    // The folder question needs the dialog manager; a missing folder leaves
    // the program without its hyphenation library, as a refused question would.
    if (!IsFolder(ProgramFolder())) TheAppRecord()->programFolderRefused = 1;
}

void RegisterFrameClass() {
    WindowClassRecord record{};
    record.windowProc = MainFrameWindowProc;
    record.instance = TheProgramFacts()->instance;
    record.cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(kArrowCursor));
    record.className = kFrameClassName;
    RegisterAppWindowClass(&record);
}

HWND CreateMainFrame(DWORD style) {
    ProgramFacts* program = TheProgramFacts();
    program->frameWindow = CreateAppWindow(kFrameClassName, frameTitle, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, program->instance, nullptr);
    // The frame owns the clipboard and base's message boxes.
    SetProgramWindow(program->frameWindow);
    return program->frameWindow;
}

void CreateBusyIndicator() {
    AppRecord* app = TheAppRecord();
    ProgramFacts* program = TheProgramFacts();
    app->indicatorWindow = CreateAppWindow("STATIC", "", kIndicatorStyle, GetSystemMetrics(SM_CXSCREEN) - 71, 12, 0, 0,
                                           program->frameWindow, nullptr, program->instance, nullptr);
    HDC dc = GetDC(app->indicatorWindow);
    app->indicatorBitmap = CreateCompatibleBitmap(dc, kIndicatorSize, kIndicatorSize);
    ReleaseDC(app->indicatorWindow, dc);
}

void ShowMainFrame(int showState) {
    HWND frame = TheProgramFacts()->frameWindow;
    if (ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyShowFrame), 1) != 0) {
        showState = SW_SHOW;
    }
    ShowWindow(frame, showState);
}

// From the main frame to the end of the message loop; false when the frame
// could not be made (the user has been told).
bool RunMainFrame(char** arguments, int showState) {
    ProgramFacts* theProgramFacts = TheProgramFacts();
    CommandBarRecord* bars = TheCommandBarRecord();
    // A print at start-up ends the program: its window is never painted.
    const bool printOnly = CommandLineStartsWithPrint(arguments) != 0;
    if (CreateMainFrame(printOnly ? 0 : WS_VISIBLE) == nullptr) {
        ShowErrorBox(nullptr, kTextCannotCreateWindow);
        return false;
    }
    CreateBusyIndicator();
    SendMessageW(theProgramFacts->frameWindow, WM_SETICON, 0,
                 reinterpret_cast<LPARAM>(LoadAppIcon(theProgramFacts->instance, kIconProgram)));
    SetForegroundWindow(theProgramFacts->frameWindow);
    SetAppCursor(kArrowCursor);
    SetBusyState(theProgramFacts->frameWindow, 0);
    if (!printOnly) ShowSplash();
    InitHelpFile(TheProgramFolders()->programPath);
    if (!printOnly) ShowMainFrame(showState);
    LoadListIcons();
    // Colours of documents and of the colour lists name entries of the built-in palette.
    if (!LoadBuiltinPalette()) return false;
    // Documents take their key tables from the application's, so the keyboard
    // is set up before the first document is made.
    InstallCommandCatalogue();
    LoadUserTools(theProgramFacts->instance);
    SetUpKeyboard();
    // The menu bar is a strip whose buttons open the pop-ups of the frame's menu.
    bars->mainMenu = LoadMenuResource(theProgramFacts->instance, kMenuMain);
    SetFrameMenu(nullptr, 0, 0);
    bars->tooltipWindow = CreateToolTipWindow(theProgramFacts->instance, theProgramFacts->frameWindow);
    // Strips serve a shown window only; their layout stays as stored.
    if (!printOnly) {
        CreateAllStrips();
        ShowContextStrips(0, 0);
    }
    if (!InitDocumentWindows()) {
        ShowErrorBox(nullptr, kTextCannotCreateWindow);
        return false;
    }
    LoadQuickPaths();
    LoadRecentFileSettings(ProfileTextNumber(kTextSectionRecentFiles));
    HWND started = OpenCommandLineDocuments(arguments, 0);
    ShowContextStrips(ActiveFrameWindow() != nullptr ? 1 : 0, 0);
    CloseSplash();
    SetBusyState(nullptr, 0);
    // A print asked for at start-up ends the program once it is done.
    int printed = 0;
    if (StartupPrintRan(&printed)) return printed != 0;
    if (!CommandLineMinimized()) {
        ShowWindow(theProgramFacts->frameWindow, SW_SHOW);
        UpdateWindow(theProgramFacts->frameWindow);
    }
    if (arguments[0] == nullptr) RunTipsDialog(theProgramFacts->frameWindow, 0);
    AskUserDataAtFirstStart(theProgramFacts->frameWindow);
    // Autosave copies and the channel between copies need a folder of this user's own.
    if (!IsFolder("\\Temp")) ShowErrorBox(theProgramFacts->frameWindow, kTextNoPrivateFolder);
    StartAutosaveTimer();
    SendMessageW(theProgramFacts->frameWindow, WM_SETFOCUS, 0, 0);
    // A new document's data source is offered once no autosaved document came back.
    if (!RecoverAutosavedDocuments(OpenRecoveredDocument) && started != nullptr && IsWindow(started))
        OpenAttachedDatabase(started);
    SetAcceleratorTable(nullptr);
    RunMessageLoop(theProgramFacts->frameWindow, bars->activeKeyTable);
    return true;
}

}  // namespace

const char* FrameTitle() { return frameTitle; }

const char* ProgramFolder() { return TheProgramFolders()->programFolder; }

void CopyProgramFolder(char* target) { StrCopy(target, TheProgramFolders()->programFolder); }

int RegisterControlClasses() {
    const ClassRegistration registrations[] = {RegisterSpinClass,       RegisterListBoxClass,    RegisterEditClass,
                                               RegisterComboBoxClasses, RegisterButtonClass,     RegisterStaticClass,
                                               RegisterScrollBarClass,  RegisterListHeaderClass, RegisterDialogClass,
                                               RegisterRtfControlClass, RegisterStripClass,      RegisterToolTipClass};
    for (ClassRegistration registration : registrations) {
        if (!registration(TheProgramFacts()->instance)) return 0;
    }
    return 1;
}

int AppMain(HINSTANCE instance, HINSTANCE previousInstance, char* commandLine, int showState) {
    ProgramFolders* theProgramFolders = TheProgramFolders();
    TheProgramFacts()->instance = instance;
    InitDisplaySettings();
    CopyProgramFolder(theProgramFolders->commonFolder);
    ChooseUserProfileName();
    SetProfileFileNames();
    InitDisplaySettings();
    if (!RegisterControlClasses()) return -1;
    char** arguments = SplitCommandLine(commandLine);
    int exitCode = 0;
    if (arguments != nullptr) {
        if (previousInstance == nullptr) RegisterFrameClass();
        LoadFrameTitle();
        if (StartUserData() && SetUpUserFiles()) {
            // What copies killed while saving left in the user's own folders goes.
            DeleteLeftoverSaveFiles(theProgramFolders->settingsFolder);
            DeleteLeftoverSaveFiles(kDocumentsFolder);
            CheckLanguageSetting();
            CheckProgramFolder();
            ReadRegionalSettings();
            LoadShellOptions(frameTitle);
            LoadOptionSettings();
            LoadDefaultExtensions();
            InitTemplateFolder();
            RegisterFileTypes(theProgramFolders->programFolder, theProgramFolders->programFileName, 0);
            exitCode = RunMainFrame(arguments, showState) ? 0 : 1;
        }
        FreeCommandLine(arguments);
    }
    int code = AppShutdown() ? exitCode : 1;
    return FinalCleanup(code);
}
