/*
 * Takes the program down in two stages. AppShutdown destroys the windows, frees menus, language
 * data and key tables, writes the settings and releases the application records. FinalCleanup then
 * drops pictures, drawing objects and resource caches. The order matters: the settings are written
 * while the records they come from still exist, and the error message is shown before the records
 * go.
 */
#include "shell/shutdown.h"

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/resources/resource_text_cache.h"
#include "base/settings/profile_store.h"
#include "base/system/program_window.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "document/formats/palette.h"
#include "document/model/new_document_defaults.h"
#include "editing/clipboard/clipboard.h"
#include "language/language.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/quick_paths.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "shell/autosave.h"
#include "shell/option_settings.h"
#include "shell/startup.h"
#include "shell/user_data.h"
#include "wince/api/user.h"

namespace {

// Clearing the handle lets a second call pass without destroying the window again.
void DestroyAndClear(HWND* window) {
    if (*window != nullptr) DestroyWindow(*window);
    *window = nullptr;
}

// A record is a block of pointers whose first two entries are separately allocated, so they are
// freed before the block itself. The array may be missing.
void FreeMenuItemRecords(AppRecord* app) {
    for (int i = 0; i < app->menuItemRecordCount && app->menuItemRecords != nullptr; ++i) {
        auto** record = static_cast<void**>(app->menuItemRecords[i]);
        if (record != nullptr) {
            MemFree(record[0]);
            MemFree(record[1]);
            MemFree(record);
        }
        app->menuItemRecords[i] = nullptr;
    }
    MemFree(app->menuItemRecords);
    app->menuItemRecords = nullptr;
    app->menuItemRecordCount = 0;
}

}  // namespace

int SaveSettingsAtExit() {
    // The settings file is written once, when all of them are in.
    BeginProfileBatch();
    // Both savers return a number of failures, which are added up. A failed write of the whole
    // batch counts as one more.
    int failed = SaveExitOnlyOptions();
    failed += SaveOptionSettings();
    FreeQuickPaths();
    // A normal end: the autosave copies are not needed again.
    DeleteRecoveryList();
    StopUserData();
    if (!EndProfileBatch()) ++failed;
    return failed;
}

int AppShutdown() {
    AppRecord* app = TheAppRecord();
    CommandBarRecord* bars = TheCommandBarRecord();
    NewDocumentDefaults* defaults = TheNewDocumentDefaults();
    ProgramFacts* program = TheProgramFacts();
    // Without an application record nothing was set up, so there is nothing to save and the end
    // counts as successful.
    if (app == nullptr) return 1;
    DestroyAndClear(&bars->tooltipWindow);
    FreeMenuItemRecords(app);
    for (int i = 0; i < bars->stripCount && i < kMaxStrips; ++i) {
        DestroyAndClear(&bars->stripWindow[i]);
        bars->stripVisible[i] = bars->stripShown[i] = 0;
    }
    bars->stripCount = 0;
    FreeListIcons();
    FreeBuiltinPalette();
    FreeUserTools();
    FreeKeyboardMaps();
    FreeTypingCorrection();
    FreeSpellCheckState();
    CloseConversionTables(0);
    // Words added to the user dictionaries are written as their checkers close.
    CloseAllSpellCheckers();
    // The message loop and the command bars let go of their key tables before the default table is
    // freed; otherwise they could keep a pointer to released memory.
    SetLoopKeyTable(nullptr);
    bars->activeKeyTable = nullptr;
    FreeKeyTable(defaults->defaultKeyTable);
    defaults->defaultKeyTable = nullptr;
    DestroyAndClear(&app->indicatorWindow);
    if (app->indicatorBitmap != nullptr) DeleteObject(app->indicatorBitmap);
    app->indicatorBitmap = nullptr;
    DestroyAndClear(&program->frameWindow);
    SetProgramWindow(nullptr);
    // The frame rendered what it had promised other programs as it went.
    ClearInternalClipboard();
    program->shuttingDown = 1;
    // The settings are saved after the windows are gone, so anything a window stores while being
    // destroyed is still included.
    int failed = SaveSettingsAtExit();
    FreeStringCache();
    // A failed write at exit is not silent: the next start would lose the change.
    if (failed > 0) ShowErrorBox(nullptr, kTextSettingsNotSaved);
    FreeAppRecords();
    return failed == 0;
}

// The exit code is passed through unchanged, so the caller can return this call's result directly.
int FinalCleanup(int code) {
    ClearPictureCache();
    FreeScratchContext();
    FlushResourceCaches();
    FreeCachedBrushes(0);
    FreeCachedPens(0);
    FreeStockFontRecord();
    DestroyStartupIcons();
    ReleaseEmergencyReserve();
    return code;
}
