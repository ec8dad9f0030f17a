/*
 * Fills a document list from a folder pattern, shows it in a dialog and returns the path the user
 * picks. RunDocumentManager resets the shared state, sets column edges and pattern, scans the
 * folder and hands over to ManagerCallback, which finds its ManagerRun in the dialog's extra
 * argument. Rows are drawn from the state's entries, not from the text in the list control, so row
 * number and entry index must agree and FillList must follow when entries are added or removed.
 * Column edges also live in the state: the header changes them, drawing reads them, and they are
 * saved when the dialog ends.
 */
#include "views/documents/document_manager.h"

#include "base/files/file_operations.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/default_extensions.h"
#include "base/settings/profile_store.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "docfile/document_list.h"
#include "formatdialogs/formatdialogs.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/popup_menus.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/quick_paths.h"
#include "platform/windows/stored_window_size.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/views.h"
#include "wince/api/user.h"

namespace {

constexpr int kListId = 10;
constexpr int kHeaderId = 20;
constexpr int kSearchId = 13;
constexpr int kDeleteId = 12;
constexpr int kPrintId = 11;
constexpr int kPreviewId = 14;
// Left-to-right order on the screen; LayOut walks it backwards from the right edge.
constexpr int kButtonIds[] = {1, kSearchId, kPrintId, kDeleteId, kPreviewId, 2};
constexpr int kCodeDoubleTap = 4;
constexpr int kCellInset = 2;
constexpr int kMargin = 4;
constexpr int kButtonGap = 4;
constexpr int kDefaultColumnWidths[kDocumentColumns] = {200, 120, 100, 100, 150};
constexpr uint32_t kStateSelected = 0x1, kStateFocus = 0x10;
constexpr uint32_t kClipped = 4;  // ETO_CLIPPED

// What one run shares with its callback. It lives on the stack of RunDocumentManager, so the
// pointer is good only while RunFieldDialog runs. An empty chosen means that no document was
// picked.
struct ManagerRun {
    DocumentManagerState* state;
    char chosen[kDocumentPathSize];
    int sortColumn;
    int startWidth;
    int startHeight;
};

// Reads numbers separated by blanks or semicolons. The defaults go in first and parsing stops at
// the first character that is neither separator nor digit, so "180; 90" gives 180, 90, 100, 100,
// 150 and an empty setting gives the defaults.
void ReadColumnWidths(int32_t* widths) {
    char text[80] = "";
    ProfileGetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyManagerColumns), "", text,
                     sizeof text);
    for (int i = 0; i < kDocumentColumns; ++i) widths[i] = kDefaultColumnWidths[i];
    const char* p = text;
    for (int i = 0; i < kDocumentColumns && *p; ++i) {
        int32_t value = 0;
        while (*p == ' ' || *p == ';') ++p;
        if (*p < '0' || *p > '9') break;
        while (*p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
        widths[i] = value;
    }
    // Only a stored 0 gets here, and it takes the fourth column's width. When the fifth number is
    // missing, the default of 150 is still in place.
    if (widths[4] == 0) widths[4] = widths[3];
}

// Turns widths into edges, one more than there are columns, so that column c spans columnX[c] to
// columnX[c + 1]. The default widths give the edges 0, 200, 320, 420, 520 and 670.
void PlaceColumns(DocumentManagerState* state, const int32_t* widths) {
    state->columnX[0] = 0;
    for (int i = 0; i < kDocumentColumns; ++i) state->columnX[i + 1] = state->columnX[i] + widths[i];
}

void WriteColumnWidths(const DocumentManagerState* state) {
    char text[80];
    int32_t w[kDocumentColumns];
    // Widths are not stored in the state, so they are recovered as the distance between
    // neighbouring edges.
    for (int i = 0; i < kDocumentColumns; ++i) w[i] = state->columnX[i + 1] - state->columnX[i];
    FormatText(text, sizeof text, "%d; %d; %d; %d; %d", w[0], w[1], w[2], w[3], w[4]);
    ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyManagerColumns), text);
}

// The header across the top, the list below it, the buttons along the bottom.
void LayOut(HWND dialog) {
    RECT client;
    GetClientRect(dialog, &client);
    RECT button;
    // The size of button 1 serves for all the buttons; without it nothing is moved.
    if (!GetItemRect(dialog, 1, &button)) return;
    const int buttonWidth = button.right - button.left, buttonHeight = button.bottom - button.top;
    RECT header;
    GetItemRect(dialog, kHeaderId, &header);
    const int headerHeight = header.bottom - header.top;
    const int bottom = client.bottom - kMargin - buttonHeight;
    const RECT headerRect = {kMargin, kMargin, client.right - kMargin, kMargin + headerHeight};
    const RECT listRect = {kMargin, kMargin + headerHeight, client.right - kMargin, bottom - kMargin};
    SetItemRect(dialog, kHeaderId, &headerRect);
    SetItemRect(dialog, kListId, &listRect);
    // Placed from right to left. In a client area 600 wide with buttons 70 wide, button 2 spans
    // 526 to 596 and the preview button 452 to 522.
    int x = client.right - kMargin - buttonWidth;
    for (int i = static_cast<int>(sizeof kButtonIds / sizeof kButtonIds[0]) - 1; i >= 0; --i) {
        const RECT place = {x, bottom, x + buttonWidth, bottom + buttonHeight};
        SetItemRect(dialog, kButtonIds[i], &place);
        x -= buttonWidth + kButtonGap;
    }
    InvalidateRect(dialog, nullptr, TRUE);
}

void FillList(HWND dialog, const DocumentManagerState* state) {
    // Redrawing stays off while the list is emptied and refilled, so that it is not repainted for
    // each row; the InvalidateItem at the end shows the result.
    SendItemMessage(dialog, kListId, LBM_SETREDRAW, 0, 0);
    SendItemMessage(dialog, kListId, LBM_RESET, 0, 0);
    for (int32_t i = 0; i < state->count; ++i)
        SendItemMessage(dialog, kListId, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(state->entries[i]->name));
    if (state->count > 0) SendItemMessage(dialog, kListId, LBM_SELECTITEM, 0, 0);
    SendItemMessage(dialog, kListId, LBM_SETREDRAW, 1, 0);
    // These four commands act on the selected row and are disabled for an empty list. Search and
    // button 2 stay usable, so a new search can still fill the list.
    const int any = state->count > 0 ? 1 : 0;
    EnableItem(dialog, 1, any);
    EnableItem(dialog, kDeleteId, any);
    EnableItem(dialog, kPrintId, any);
    EnableItem(dialog, kPreviewId, any);
    InvalidateItem(dialog, kListId, nullptr);
}

// Returns -1 when nothing is selected or the list reports a row beyond the entries, so a result of
// 0 or more can index the entries directly.
int32_t SelectedRow(HWND dialog, const DocumentManagerState* state) {
    const int32_t row = static_cast<int32_t>(SendItemMessage(dialog, kListId, LBM_GETSELECTION, 0, 0));
    return row >= 0 && row < state->count ? row : -1;
}

int32_t MeasureWidth(const char* text, void* context) {
    int32_t width = 0, height = 0;
    MeasureText(static_cast<DrawingContext*>(context), text, StrLen(text), &width, &height);
    return width;
}

// Draws one column's text, centred vertically. A column of 4 pixels or less has no room between
// its insets and is skipped; one from 0 to 200 leaves 196 pixels for text. Clipping to the whole
// cell keeps text that is still too wide out of the next column.
void DrawCell(DrawingContext* context, const RECT& row, int32_t left, int32_t right, const char* text, bool path) {
    if (right - left <= 2 * kCellInset) return;
    char shown[kDocumentPathSize * 2];
    int32_t extent[2] = {right - left - 2 * kCellInset, 0};
    if (path) {
        StrCopyN(shown, text, sizeof shown - 1);
        // Set by hand so that a path cut to the buffer's size still ends in a terminator.
        shown[sizeof shown - 1] = 0;
        ShortenPathForColumn(shown, extent[0], MeasureWidth, context);
    } else {
        FitTextWithEllipsis(context, text, shown, sizeof shown, extent, nullptr, nullptr);
    }
    int32_t width = 0, height = 0;
    MeasureText(context, shown, StrLen(shown), &width, &height);
    const RECT clip = {left, row.top, right, row.bottom};
    DrawFormattedText(context, left + kCellInset, row.top + (row.bottom - row.top - height) / 2, kClipped, &clip, shown,
                      StrLen(shown), nullptr, 0);
}

void DrawDocumentEntry(const DocumentManagerState* state, const DrawItemRecord* request) {
    DrawingContext* context = request->context;
    const RECT& row = request->rect;
    const bool selected = (request->state & kStateSelected) != 0;
    FillRectangleWith(context, &row, CachedBrush(selected ? kBrushSelection : kBrushWindowColour));
    // The comparison is unsigned, so an index of -1 fails it too. A row without an entry still
    // gets its background and, if asked for, its focus rectangle.
    if (request->itemIndex < static_cast<uint32_t>(state->count)) {
        const DocumentEntry* entry = state->entries[request->itemIndex];
        const uint32_t oldInk =
            SetContextTextColour(context, SysColour(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const uint32_t oldPaper = SetContextBackColour(context, kTransparentColour);
        // The font must be current before DrawCell runs, because fitting and centring measure text
        // with it. Font and colours are put back afterwards, since the context came with the
        // request.
        FontRecord* oldFont = SetCurrentFont(context, TheInterfaceFonts()->dialogFont);
        char path[kDocumentPathSize * 2];
        FormatText(path, sizeof path, "%s%s", entry->folder, entry->name);
        const char* cells[kDocumentColumns] = {path, entry->title, entry->subject, entry->keywords, entry->comment};
        for (int c = 0; c < kDocumentColumns; ++c)
            DrawCell(context, row, row.left + state->columnX[c], row.left + state->columnX[c + 1], cells[c], c == 0);
        SetCurrentFont(context, oldFont);
        SetContextTextColour(context, oldInk);
        SetContextBackColour(context, oldPaper);
    }
    if (request->state & kStateFocus) DrawFocusRectangle(context, &row);
}

// The columns' widths as the header holds them now.
void TakeHeaderWidths(HWND dialog, DocumentManagerState* state) {
    int32_t widths[kDocumentColumns];
    for (int i = 0; i < kDocumentColumns; ++i) {
        HeaderColumn column = {};
        column.mask = LHC_WIDTH;
        // A column the header cannot report keeps its present width. All widths are gathered
        // before PlaceColumns runs, because it overwrites the edges read here.
        widths[i] =
            SendItemMessage(dialog, kHeaderId, LHM_GETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column))
                ? column.width
                : state->columnX[i + 1] - state->columnX[i];
    }
    PlaceColumns(state, widths);
    InvalidateItem(dialog, kListId, nullptr);
}

void DeleteSelected(HWND dialog, ManagerRun* run) {
    DocumentManagerState* state = run->state;
    const int32_t row = SelectedRow(dialog, state);
    char path[kDocumentPathSize];
    if (row < 0 || !DocumentEntryPath(state->entries[row], path)) return;
    if (ShowFormattedMessageBox(dialog, kTextDeleteDocumentQuestion, kTextDeleteDocumentCaption,
                                MB_YESNO | MB_ICONQUESTION, path) == IDYES) {
        // A result of 0 means deleted. Only then does the entry leave the list, so a file that
        // could not be deleted stays visible.
        if (DeleteFileByName(path) != 0) {
            ShowErrorBox(dialog, kTextDocumentNotDeleted);
        } else {
            RemoveDocumentEntry(state, row);
            FillList(dialog, state);
            // FillList has just selected row 0; this moves the selection to the entry that took
            // the deleted one's place, or to the last. Counting from 0, deleting row 4 of five
            // selects row 3; deleting the only entry gives -1 and selects nothing.
            const int32_t next = row < state->count ? row : state->count - 1;
            if (next >= 0) SendItemMessage(dialog, kListId, LBM_SELECTITEM, static_cast<WPARAM>(next), 0);
        }
    }
    FocusItem(dialog, kListId);
}

// The two print commands in a pop-up menu at the Print button's lower-left
// corner; the chosen one comes back to the dialog as a command.
void ShowPrintMenu(HWND dialog) {
    RECT place = {};
    GetItemRect(dialog, kPrintId, &place);
    POINT corner = {place.left, place.bottom};
    ClientToScreen(dialog, &corner);
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return;
    char text[80];
    const int commands[] = {kCommandPrint, kCommandPrintWithData};
    for (int command : commands) {
        // The menu text is the resource string that carries the command's own number; a command
        // without one is left out of the menu.
        if (LoadResString(TheProgramFacts()->instance, static_cast<uint32_t>(command), text, sizeof text) > 0)
            AppendMenuNarrow(menu, MF_STRING, static_cast<UINT_PTR>(command), text, nullptr);
    }
    TrackPopupMenuAt(menu, TPM_LEFTALIGN, corner.x, corner.y, 0, dialog, 0, 0, 0);
    DestroyMenu(menu);
}

void PrintSelected(HWND dialog, const ManagerRun* run, int withData) {
    const int32_t row = SelectedRow(dialog, run->state);
    char path[kDocumentPathSize];
    if (row < 0 || !DocumentEntryPath(run->state->entries[row], path)) return;
    PrintFile(dialog, path, 0, withData ? kPrintMerge : 0);
    FocusItem(dialog, kListId);
}

// A confirmed preview chooses the file as OK does.
void PreviewSelected(HWND dialog, const ManagerRun* run) {
    const int32_t row = SelectedRow(dialog, run->state);
    char path[kDocumentPathSize];
    if (row < 0 || !DocumentEntryPath(run->state->entries[row], path)) return;
    if (RunFilePreviewDialog(dialog, path) == 1)
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, 2), 0);
    else
        FocusItem(dialog, kListId);
}

// The size includes the terminator and must be at least 1. A longer source is cut, and a null
// source gives an empty string.
void CopyText(char* target, int size, const char* source) {
    StrCopyN(target, source != nullptr ? source : "", static_cast<size_t>(size - 1));
    target[size - 1] = 0;
}

// Commands 1 to 3 and the question whether the page may end are answered with 1, all other
// messages with 0. No field is checked here.
LRESULT SearchCallback(FieldRecord*, FieldRecord*, HWND, UINT message, WPARAM wParam, LPARAM, LPARAM) {
    if (message == WM_COMMAND) return LOWORD(wParam) >= 1 && LOWORD(wParam) <= 3 ? 1 : 0;
    return message == kFieldPageMayEnd ? 1 : 0;
}

// The search dialog: pattern, subfolders and the five filters. 1 makes a new
// list, 3 adds to it, 0 changes nothing.
int RunDocumentSearchDialog(HWND owner, DocumentManagerState* state) {
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogDocumentSearch, &count);
    if (table == nullptr) return 0;
    struct Binding {
        char* text;
        int size;
    } texts[] = {
        {state->searchPattern, sizeof state->searchPattern},   {state->filterTitle, sizeof state->filterTitle},
        {state->filterSubject, sizeof state->filterSubject},   {state->filterAuthor, sizeof state->filterAuthor},
        {state->filterKeywords, sizeof state->filterKeywords}, {state->filterComment, sizeof state->filterComment}};
    // The table fields that belong to texts[0] to texts[5], in the same order; field 1, the
    // subfolder choice, lies between them. A change to the dialog's field order must be matched
    // here.
    const int textFields[] = {0, 2, 3, 4, 5, 6};
    const int kSubfolderField = 1;
    int result = 0;
    // Field 6 is the highest one used, so the table needs at least seven records. With fewer the
    // dialog is not shown and the result is 0.
    if (count > 6) {
        for (int i = 0; i < 6; ++i) {
            FieldRecord& f = table[textFields[i]];
            // The field's decimals value is used as the size of its text buffer, so a longer
            // stored text is cut to fit.
            if (f.text != nullptr && f.decimals > 0) CopyText(f.text, f.decimals, texts[i].text);
        }
        table[kSubfolderField].value = static_cast<int16_t>(state->subfolders ? 1 : 0);
        result = RunFieldDialog(instance, kDialogDocumentSearch, owner, SearchCallback, table, count, 0);
        if (result > 0) {
            // The texts are read back from the table and must be copied before it is freed. They
            // stay in the state, so the next search starts with them.
            for (int i = 0; i < 6; ++i) CopyText(texts[i].text, texts[i].size, table[textFields[i]].text);
            state->subfolders = table[kSubfolderField].value == 1 ? 1 : 0;
        }
    }
    MemFree(table);
    return result < 0 ? 0 : result;
}

void Search(HWND dialog, ManagerRun* run) {
    DocumentManagerState* state = run->state;
    const int result = RunDocumentSearchDialog(dialog, state);
    if (result == 0) return;
    // Result 1 starts from an empty list; any other result that gets here keeps the entries, and
    // the scan adds to them.
    if (result == 1) ClearDocumentList(state);
    CopyText(state->pattern, sizeof state->pattern, state->searchPattern);
    ScanDocumentFolder(state, state->pattern, state->subfolders);
    FillList(dialog, state);
}

LRESULT ManagerCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                        LPARAM extra) {
    auto* run = reinterpret_cast<ManagerRun*>(extra);
    DocumentManagerState* state = run->state;
    switch (message) {
        case WM_INITDIALOG: {
            // The stored size is applied first, because LayOut places the controls by the client
            // area it finds.
            PlaceWindowAtStoredSize(dialog, ProfileTextNumber(kTextSectionGeneral),
                                    ProfileTextNumber(kTextKeyManagerWindow));
            LayOut(dialog);
            RECT rect;
            GetWindowRect(dialog, &rect);
            run->startWidth = rect.right - rect.left;
            run->startHeight = rect.bottom - rect.top;
            return 0;
        }
        case kFieldsWritten:
            FillList(dialog, state);
            FocusItem(dialog, kListId);
            return 1;  // the focus stays on the list
        case WM_SIZE:
            LayOut(dialog);
            return 0;
        case kFieldDrawRequest: {
            auto* request = reinterpret_cast<DrawItemRecord*>(lParam);
            if (request != nullptr && request->controlId == kListId) DrawDocumentEntry(state, request);
            return 0;
        }
        case CTL_NOTIFY: {
            auto* notify = reinterpret_cast<HeaderNotifyRecord*>(lParam);
            if (notify == nullptr || notify->controlId != kHeaderId) return 0;
            if (notify->code == LHN_COLUMNCLICK && notify->column >= 0 && notify->column < kDocumentColumns) {
                run->sortColumn = notify->column;
                // Rows are drawn from the entries by index, so after sorting a repaint is enough
                // and the list need not be refilled.
                SortDocumentEntries(state, notify->column);
                InvalidateItem(dialog, kListId, nullptr);
            } else if (notify->code == LHN_TRACK || notify->code == LHN_ENDTRACK || notify->code == LHN_COLUMNCHANGED) {
                // Taken during the drag as well as at its end, so the rows follow the header while
                // a column is being resized.
                TakeHeaderWidths(dialog, state);
            }
            return 0;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == kListId && HIWORD(wParam) == kCodeDoubleTap) {
                PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, 2), 0);
                return 0;
            }
            if (id == 1) {
                // Without a selected row or a usable path, chosen stays empty; the command is
                // still answered with 1, and RunDocumentManager then returns 0.
                const int32_t row = SelectedRow(dialog, state);
                if (row >= 0 && DocumentEntryPath(state->entries[row], run->chosen)) RememberFolder(0, run->chosen);
                return 1;
            }
            if (id == 2) return 1;
            if (id == kDeleteId) DeleteSelected(dialog, run);
            if (id == kSearchId) Search(dialog, run);
            if (id == kPrintId) ShowPrintMenu(dialog);
            if (id == kPreviewId) PreviewSelected(dialog, run);
            // These arrive from the menu that ShowPrintMenu opens.
            if (id == kCommandPrint || id == kCommandPrintWithData)
                PrintSelected(dialog, run, id == kCommandPrintWithData);
            return 0;
        }
        case kFieldDialogEnds:
            WriteColumnWidths(state);
            StoreWindowSize(dialog, ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyManagerWindow));
            return 0;
        default:
            return 0;
    }
}

// The pattern of a start pattern: a folder gets the documents' pattern added.
void StartPattern(const char* start, char* pattern) {
    if (start != nullptr && start[0]) {
        CopyText(pattern, kDocumentPathSize, start);
        // A start text that already holds a wildcard is a complete pattern and is used unchanged.
        if (StrFindChar(start, '*') || StrFindChar(start, '?')) return;
        if (pattern[StrLen(pattern) - 1] != '\\' && StrLen(pattern) < kDocumentPathSize - 1) StrCat(pattern, "\\");
    } else {
        if (GetDriveFolder(pattern, kDocumentPathSize) <= 0) pattern[0] = 0;
        // A result of up to three characters, such as C:\, gets no further backslash; an empty one
        // stays empty, and the pattern is then the tail alone.
        if (StrLen(pattern) > 3) StrCat(pattern, "\\");
    }
    char tail[16];
    FormatText(tail, sizeof tail, "*.%s", DocumentExtension());
    // A folder too long to take the tail keeps its text without it.
    if (StrLen(pattern) + StrLen(tail) < kDocumentPathSize) StrCat(pattern, tail);
}

}  // namespace

int RunDocumentManager(HWND owner, int useRememberedFolder, const char* startPattern, char* pathOut) {
    if (useRememberedFolder) GetRememberedFolder(0, kFolderDocuments, nullptr);
    DocumentManagerState* state = TheDocumentManagerState();
    if (state == nullptr) return 0;
    ClearDocumentList(state);
    int32_t widths[kDocumentColumns];
    ReadColumnWidths(widths);
    // The same widths go to the state here and to the header below, so that rows and headings line
    // up from the start.
    PlaceColumns(state, widths);
    StartPattern(startPattern, state->pattern);
    // The search dialog opens with the pattern the list was made from.
    CopyText(state->searchPattern, sizeof state->searchPattern, state->pattern);
    ScanDocumentFolder(state, state->pattern, 0);

    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogDocumentManager, &count);
    if (table == nullptr) return 0;
    // The header's columns take the widths of the last run.
    for (int32_t i = 0; i < count; ++i) {
        if (table[i].type != kFieldListHeader || table[i].list == nullptr) continue;
        auto** columns = static_cast<HeaderColumn**>(table[i].list);
        for (int c = 0; c < table[i].count && c < kDocumentColumns; ++c) {
            columns[c]->width = widths[c];
            columns[c]->mask |= LHC_WIDTH;
            // With this flag cleared the width is not taken as dialog units, which matches the
            // edges used for drawing.
            columns[c]->format &= static_cast<uint16_t>(~LHF_DIALOGUNITS);
            if (columns[c]->text != nullptr) {
                columns[c]->mask |= LHC_TEXT | LHC_FORMAT;
                columns[c]->format |= LHF_STRING;
            }
        }
    }
    ManagerRun run = {state, "", 0, 0, 0};
    const int end = RunFieldDialog(instance, kDialogDocumentManager, owner, ManagerCallback, table, count,
                                   reinterpret_cast<LPARAM>(&run));
    MemFree(table);
    // Both tests are needed: the dialog can end with 1 while no document was selected.
    if (end != 1 || run.chosen[0] == 0) return 0;
    if (pathOut != nullptr) StrCopy(pathOut, run.chosen);
    return 1;
}

int OpenDocumentManager(HWND owner, int useRememberedFolder) {
    return RunDocumentManager(owner, useRememberedFolder, nullptr, nullptr);
}
