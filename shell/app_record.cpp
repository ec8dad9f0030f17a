#include "shell/app_record.h"

#include "base/memory/allocator.h"
#include "document/formats/tab_stops.h"

namespace {

AppRecord* appRecord = nullptr;
HistoryRecord* historyRecord = nullptr;
bool recordsFreed = false;

constexpr int32_t kDefaultRecentCount = 4;

void SetStartValues(AppRecord* app, HistoryRecord* history) {
    app->stripContext = 0x100;
    app->closeWithDocument = 1;
    app->loopState = 1;
    app->pictureQuality = 1;
    app->defaultTabDistance = kStandardTabDistance;
    // Document frames show both scroll bars; no setting switches them off.
    app->scrollBarOptions = kHorizontalBarShown | kVerticalBarShown;
    history->recentCount = kDefaultRecentCount;
}

}  // namespace

int CreateAppRecords(HINSTANCE previousInstance, HINSTANCE instance, HINSTANCE resourceModule,
                     HINSTANCE settingsModule) {
    FreeAppRecords();
    recordsFreed = false;
    appRecord = static_cast<AppRecord*>(MemAlloc(sizeof(AppRecord)));
    if (appRecord == nullptr) return 0;
    historyRecord = static_cast<HistoryRecord*>(MemAlloc(sizeof(HistoryRecord)));
    if (historyRecord == nullptr) return 0;
    SetStartValues(appRecord, historyRecord);
    appRecord->previousInstance = previousInstance;
    appRecord->instance = instance;
    appRecord->resourceModule = resourceModule;
    appRecord->settingsModule = settingsModule;
    return 1;
}

void FreeAppRecords() {
    MemFree(historyRecord);
    historyRecord = nullptr;
    MemFree(appRecord);
    appRecord = nullptr;
    recordsFreed = true;
}

AppRecord* TheAppRecord() {
    if (appRecord == nullptr && !recordsFreed) CreateAppRecords(nullptr, nullptr, nullptr, nullptr);
    return appRecord;
}

HistoryRecord* TheHistoryRecord() {
    if (historyRecord == nullptr && !recordsFreed) CreateAppRecords(nullptr, nullptr, nullptr, nullptr);
    return historyRecord;
}
