/*
 * Shows the next tip of a page when that page is first activated and stores the progress once the
 * dialog ends. RunTipsDialog reads the settings, loads the field tables and hands TipsPageCallback
 * to the sheet; the callback moves through the tips with ShowTip, and SaveTipsSettings writes what
 * the visited pages reached. The pages array and showAtStart are shared by these functions and
 * outlive the dialog, so a page already visited reopens at the tip it last showed.
 */
#include "shell/tips_dialog.h"

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/text/format_text.h"
#include "controls/controls.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialogs.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kPageCount = 3;
constexpr int kTipLabel = 12;
constexpr int kShowAtStartBox = 13;
constexpr UINT kGetCheck = 1270;
constexpr int kTipSize = 1024;
constexpr int32_t kPageWidth = 300;
constexpr int32_t kPageHeight = 78;
constexpr int32_t kNextTipWidth = 80;

// One page: its range of text numbers, both ends included, and the settings key of its progress. A
// tip's text number is firstTip + current - 1, so current 3 with a firstTip of 100 means text 102.
struct TipsPage {
    uint32_t table;
    int32_t firstTip;
    int32_t lastTip;
    uint16_t key;
    int32_t current;  // 1 = the first tip
    // Set at the first activation. Until then current has not been read from the settings, and
    // SaveTipsSettings leaves the stored value alone.
    int32_t visited;
};

TipsPage pages[kPageCount] = {
    {kDialogTipsGeneral, kTextTipGeneral1, 19053, kTextKeyTipsFirstPage, 0, 0},
    {kDialogTipsWriting, kTextTipWriting1, 19102, kTextKeyTipsSecondPage, 0, 0},
    {kDialogTipsFormatting, kTextTipFormatting1, 19141, kTextKeyTipsThirdPage, 0, 0},
};
int32_t showAtStart = 1;

const char* General() { return ProfileTextNumber(kTextSectionGeneral); }

// Puts the tip at current, or the one after it when advance is set, into the label and leaves
// current at the tip really shown.
void ShowTip(HWND page, TipsPage* tips, int advance) {
    if (advance) {
        ++tips->current;
        if (tips->firstTip + tips->current - 1 > tips->lastTip) tips->current = 1;
    }
    // A negative stored number would otherwise start the search before the page's range.
    if (tips->current < 1) tips->current = 1;
    // Missing numbers are skipped; past the last tip the search starts again
    // from the first, so that a page never shows an empty tip.
    char text[kTipSize];
    // With tips 100 to 104 and current 4, the first pass tries 103 and 104 and the second 100 to
    // 102, so no number is tried twice.
    const int32_t start = tips->firstTip + tips->current - 1;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t from = pass == 0 ? start : tips->firstTip;
        const int32_t to = pass == 0 ? tips->lastTip : start - 1;
        for (int32_t number = from; number <= to; ++number) {
            if (LoadResString(TheProgramFacts()->instance, static_cast<uint32_t>(number), text, sizeof text) <= 0)
                continue;
            tips->current = number - tips->firstTip + 1;
            SendItemMessage(page, kTipLabel, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
            FocusItem(page, kTipLabel);
            return;
        }
    }
    // The range holds no tip at all: the label keeps its text.
    tips->current = 1;
    FocusItem(page, kTipLabel);
}

LRESULT TipsPageCallback(FieldRecord*, FieldRecord*, HWND page, UINT message, WPARAM wParam, LPARAM, LPARAM extra) {
    // The index that RunTipsDialog put into the descriptor's param arrives here as extra.
    TipsPage* tips = &pages[extra];
    switch (message) {
        case kPageActivated:
            if (!tips->visited) {
                tips->visited = 1;
                // The setting holds the tip shown last. Its default of 0, raised by the advance
                // below, makes a new user begin with tip 1.
                tips->current = ProfileGetInt(General(), ProfileTextNumber(tips->key), 0);
                ShowTip(page, tips, 1);
            } else {
                ShowTip(page, tips, 0);
            }
            SetItemCheck(page, kShowAtStartBox, showAtStart ? 1 : 0);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kSheetExtraButton) {
                ShowTip(page, tips, 1);
                return 0;
            }
            if (LOWORD(wParam) == kShowAtStartBox && HIWORD(wParam) == kNotifyClicked) {
                // The box only reports the press; it is ticked or cleared here.
                showAtStart = SendItemMessage(page, kShowAtStartBox, kGetCheck, 0, 0) != 0 ? 0 : 1;
                SetItemCheck(page, kShowAtStartBox, showAtStart);
                FocusItem(page, kTipLabel);
            }
            return 0;
        default:
            // A page never objects to being left: the question whether it may end is answered with
            // 1.
            return message == kFieldPageMayEnd ? 1 : 0;
    }
}

// An integer setting, deleted at its default of 0.
int WriteNumber(uint16_t key, int32_t value) {
    char text[16];
    FormatText(text, sizeof text, "%d", value);
    return ProfileSetString(General(), ProfileTextNumber(key), value != 0 ? text : nullptr);
}

int SaveTipsSettings(int32_t activePage) {
    int ok = ProfileSetString(General(), ProfileTextNumber(kTextKeyTipsAtStart), showAtStart ? "1" : "0");
    ok &= WriteNumber(kTextKeyTipsPage, activePage);
    for (const TipsPage& page : pages)
        if (page.visited) ok &= WriteNumber(page.key, page.current);
    return ok;
}

}  // namespace

int RunTipsDialog(HWND owner, int onRequest) {
    // Also the result when a table cannot be loaded, so a failed dialog looks to the caller like
    // one that was not shown.
    const int notShown = onRequest ? 0 : 1;
    // Read before the early return and for requests as well, because the tick box on the pages
    // shows this value.
    showAtStart = ProfileGetInt(General(), ProfileTextNumber(kTextKeyTipsAtStart), 1) != 0 ? 1 : 0;
    if (!showAtStart && !onRequest) return notShown;
    int32_t activePage = ProfileGetInt(General(), ProfileTextNumber(kTextKeyTipsPage), 0);
    // The stored page may be out of range, and it selects the page the sheet opens with.
    if (activePage < 0 || activePage >= kPageCount) activePage = 0;

    ProgramFacts* program = TheProgramFacts();
    // Zeroed, so that the clean-up below finds null for each table that was not loaded.
    TabPageDescriptor descriptors[kMaxSheetPages] = {};
    TabDialogData data =
        MakeTabDialogData(program->instance, kTextTipsCaption, descriptors, kPageWidth, kPageHeight, activePage);
    data.extraTextId = kTextNextTip;
    data.extraWidth = kNextTipWidth;
    int32_t sheetCount = 0;
    FieldRecord* sheet = LoadFieldTable(program->resourceModule, kDialogTabSheet, &sheetCount);
    bool complete = sheet != nullptr;
    // The first table that fails ends the loop, and the dialog is then not run; the tables loaded
    // so far are still freed below.
    for (int i = 0; i < kPageCount && complete; ++i) {
        TabPageDescriptor& d = descriptors[i];
        d.module = program->instance;
        d.tableId = pages[i].table;
        d.callback = TipsPageCallback;
        d.param = i;
        d.defaultItem = -1;
        d.table = LoadFieldTable(program->instance, pages[i].table, &d.count);
        complete = d.table != nullptr;
        data.pageCount = i + 1;
    }
    int result = notShown;
    if (complete) {
        result = RunTabbedDialog(program->resourceModule, owner, kDialogTabSheet, &data, sheet, sheetCount);
        // Saved whatever the result, so that the tips seen and the tick box count however the
        // dialog was closed.
        SaveTipsSettings(data.currentPage);
    }
    for (int i = 0; i < kPageCount; ++i) MemFree(descriptors[i].table);
    MemFree(sheet);
    return result;
}

int32_t ShownTip(int page) {
    if (page < 0 || page >= kPageCount || !pages[page].visited) return 0;
    return pages[page].firstTip + pages[page].current - 1;
}

void ResetTipsRun() {
    // With visited cleared, the next activation reads the progress from the settings again.
    for (TipsPage& page : pages) page.visited = page.current = 0;
}
