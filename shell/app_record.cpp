/*
 * Owns the shell's two heap records and decides when they exist. Start-up makes them through
 * CreateAppRecords, which also resets the lower layers' records; an accessor called earlier makes
 * the shell's two alone. After FreeAppRecords the accessors return NULL until CreateAppRecords
 * runs again. Making records frees the previous ones, so pointers taken before that call are no
 * longer valid.
 */
#include "shell/app_record.h"

#include "base/memory/allocator.h"
#include "base/system/program_folders.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "docfile/document_opening.h"
#include "document/model/new_document_defaults.h"
#include "layout/formatter/cache_stamps.h"
#include "pictures/picture_facts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/printer_facts.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/pointer_facts.h"
#include "platform/windows/program_facts.h"

namespace {

AppRecord* appRecord = nullptr;
HistoryRecord* historyRecord = nullptr;
// Tells "not made yet" from "already freed": both leave the pointers NULL, but only the first lets
// an accessor make the records.
bool recordsFreed = false;

constexpr int32_t kDefaultRecentCount = 4;

void SetStartValues(AppRecord* app, HistoryRecord* history) {
    app->loopState = 1;
    history->recentCount = kDefaultRecentCount;
}

// The records of the lower layers start again with the application record, as
// their fields did when they were part of it.
void ResetLowerRecords() {
    *TheProgramFolders() = ProgramFolders{};
    *TheProgramFacts() = ProgramFacts{};
    *TheDisplayFacts() = DisplayFacts{};
    *TheMessageLoopFlags() = MessageLoopFlags{};
    *ThePointerFacts() = PointerFacts{};
    *TheInterfaceFonts() = InterfaceFonts{};
    *ThePrinterFacts() = PrinterFacts{};
    *TheNewDocumentDefaults() = NewDocumentDefaults{};
    *TheCacheStamps() = CacheStamps{};
    *TheDocumentOpening() = DocumentOpening{};
    *TheControlLook() = ControlLook{};
    *TheHeaderPenMode() = HeaderPenMode{};
    *TheStripButtonState() = StripButtonState{};
    *TheMessageBoxFacts() = MessageBoxFacts{};
    *TheCommandBarRecord() = CommandBarRecord{};
    *ThePictureFacts() = PictureFacts{};
}

// The shell's two records alone: a first use before start-up makes them so,
// leaving what a tool or test already set in the lower records.
int MakeShellRecords() {
    FreeAppRecords();
    // FreeAppRecords has just set the flag, so it is cleared after that call; otherwise a failed
    // allocation could not be tried again by an accessor.
    recordsFreed = false;
    appRecord = static_cast<AppRecord*>(MemAlloc(sizeof(AppRecord)));
    if (appRecord == nullptr) return 0;
    historyRecord = static_cast<HistoryRecord*>(MemAlloc(sizeof(HistoryRecord)));
    if (historyRecord == nullptr) return 0;
    SetStartValues(appRecord, historyRecord);
    return 1;
}

}  // namespace

int CreateAppRecords(HINSTANCE previousInstance, HINSTANCE instance, HINSTANCE resourceModule,
                     HINSTANCE settingsModule) {
    if (!MakeShellRecords()) return 0;
    // The reset has to come before the instances are stored, because it clears the program facts
    // that hold them.
    ResetLowerRecords();
    appRecord->previousInstance = previousInstance;
    appRecord->settingsModule = settingsModule;
    TheProgramFacts()->instance = instance;
    TheProgramFacts()->resourceModule = resourceModule;
    return 1;
}

// Releases only the two blocks; pointers inside them, such as userData or fontNames, are not
// followed.
void FreeAppRecords() {
    MemFree(historyRecord);
    historyRecord = nullptr;
    MemFree(appRecord);
    appRecord = nullptr;
    recordsFreed = true;
}

AppRecord* TheAppRecord() {
    if (appRecord == nullptr && !recordsFreed) MakeShellRecords();
    return appRecord;
}

HistoryRecord* TheHistoryRecord() {
    if (historyRecord == nullptr && !recordsFreed) MakeShellRecords();
    return historyRecord;
}
