/*
 * Lets the user pick one character of a font from a grid, then hands it to a caller or inserts it
 * at the cursor. Both entry points go through RunSymbolPicker, which puts the font names into the
 * loaded field table and keeps its state in a SymbolDialog until the dialog ends. SymbolEvent
 * receives the messages: the first kFieldsWritten fills the grid, and later font or selection
 * changes update that state and invalidate the preview. The results are read from the state after
 * the dialog has closed.
 */
#include "formatdialogs/symbol_dialog.h"

#include <algorithm>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/formatting/char_reading.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/symbol_fonts.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/font_list.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/window/format_strip.h"
#include "wince/api/user.h"

namespace {

// These index the loaded field table, so their order must match its records; kSymbolFieldCount is
// the smallest table RunSymbolPicker accepts.
enum SymbolField { kGridField, kFontField, kSymbolFieldCount };
constexpr int kFontId = 10, kGridId = 12, kPreviewId = 13, kCodeId = 15, kOkId = 1;
constexpr int kFirstCode = 32, kItemCount = 224, kGridRows = 8, kGridColumns = 28;
constexpr int32_t kLeastItemHeight = 14;
constexpr int kFontNameChars = 30;
constexpr int kCodeTextSize = 30;
constexpr int32_t kUndoTypeSymbol = 116;
constexpr int32_t kPreviewMargin = 8, kPreviewTop = 4, kFrameWidth = 2;
constexpr uint32_t kDrawWholeItem = 0x1;

// The font of the symbol inserted last, for the next use of the command.
int rememberedFont = kUnsetWord;

// Lives on RunSymbolPicker's stack and reaches SymbolEvent through the extra parameter. It owns
// both fonts, which FreeFonts releases; the document is borrowed.
struct SymbolDialog {
    Document* document;
    FontRecord* gridFont;
    FontRecord* previewFont;
    int fontIndex;
    int filled;
    char startFont[kFontNameChars + 1];
    int startItem;
    int chosen;  // the character last selected in the grid
};

// Gives 0 when the list reports no item inside the grid; no cell has code 0, so callers can take
// it as no character.
int Selected(HWND dialog) {
    const auto item = static_cast<int>(SendItemMessage(dialog, kGridId, LBM_GETSELECTION, 0, 0));
    return item >= 0 && item < kItemCount ? SymbolGridCharacter(item) : 0;
}

// The pointers are cleared because DrawPreview takes a null previewFont as the sign to make a new
// one, and because this runs again after the dialog.
void FreeFonts(SymbolDialog* d) {
    FreeFontRecord(d->previewFont);
    d->previewFont = nullptr;
    FreeFontRecord(d->gridFont);
    d->gridFont = nullptr;
}

void FontName(HWND dialog, char* name) {
    name[0] = 0;
    SendItemMessage(dialog, kFontId, WM_GETTEXT, kFontNameChars + 1, reinterpret_cast<LPARAM>(name));
    name[kFontNameChars] = 0;
}

// Interns the name in the font field and fits a grid font to the present cell height. The new font
// goes to the grid before FreeFonts drops the old one, so the control is not left holding a freed
// font. The preview font is dropped too, and the repaint makes DrawPreview build one for the new
// name.
void FontChanged(HWND dialog, SymbolDialog* d) {
    char name[kFontNameChars + 1];
    FontName(dialog, name);
    d->fontIndex = InternFontName(d->document, name);
    const auto height = static_cast<int32_t>(SendItemMessage(dialog, kGridId, LBM_GETITEMHEIGHT, 0, 0));
    DrawingContext* context = BeginDrawing(dialog);
    FontRecord* font = context ? MakeSymbolFont(context, name, height) : nullptr;
    if (context) EndDrawing(dialog, context);
    // A font that cannot be made leaves the grid with the one it had.
    if (!font) return;
    SendItemMessage(dialog, kGridId, CTL_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    SendItemMessage(dialog, kGridId, LBM_SETITEMHEIGHT, 0, height);
    FreeFonts(d);
    d->gridFont = font;
    InvalidateItem(dialog, kGridId, nullptr);
    InvalidateItem(dialog, kPreviewId, nullptr);
}

// Copies the selection into d->chosen, from which both the preview and the dialog's result are
// taken. Without a selection it becomes 0.
void SelectionChanged(HWND dialog, SymbolDialog* d) {
    d->chosen = Selected(dialog);
    InvalidateItem(dialog, kPreviewId, nullptr);
    char format[kCodeTextSize] = "", text[kCodeTextSize] = "";
    LoadResString(nullptr, kTextSymbolCode, format, sizeof format);
    FormatText(text, sizeof text, format, d->chosen);
    SendItemMessage(dialog, kCodeId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// The order matters: the cell height is raised to at least 14 before FontChanged fits a font to
// it, and the start item is selected before SelectionChanged reads it back.
void FirstFill(HWND dialog, SymbolDialog* d) {
    d->filled = 1;
    const auto height = static_cast<int32_t>(SendItemMessage(dialog, kGridId, LBM_GETITEMHEIGHT, 0, 0));
    SendItemMessage(dialog, kGridId, LBM_SETITEMHEIGHT, 0, std::max(height, kLeastItemHeight));
    SendItemMessage(dialog, kGridId, LBM_RESET, 0, 0);
    for (int k = 0; k < kItemCount; k++) {
        const char cell[2] = {static_cast<char>(SymbolGridCharacter(k)), 0};
        SendItemMessage(dialog, kGridId, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(cell));
    }
    SendItemMessage(dialog, kGridId, LBM_SELECTITEM, static_cast<WPARAM>(d->startItem), 0);
    FontChanged(dialog, d);
    // Sized for its rows once the grid font gave them their height.
    SendItemMessage(dialog, kGridId, LBM_SETCOLUMNS, 0, MAKELONG(kGridColumns, kGridRows));
    SelectionChanged(dialog, d);
    FocusItem(dialog, kGridId);
}

void DrawPreview(HWND dialog, SymbolDialog* d, const DrawItemRecord* item) {
    DrawingContext* context = item->context;
    RECT r = item->rect;
    FrameRectangle(context, r.left, r.top, r.right, r.bottom, kFrameWidth, kFrameWidth, CachedBrush(kBrushBlack));
    if (!(item->action & kDrawWholeItem)) return;
    InflateRect(&r, -1, -1);
    FillRectangleWith(context, &r, CachedBrush(kBrushFieldBackground));
    // Made on the first draw, where the item's height is known, and kept until the font changes.
    // An inner rectangle 58 high gives a cell of 58 - 8 = 50.
    if (!d->previewFont) {
        char name[kFontNameChars + 1];
        FontName(dialog, name);
        d->previewFont = MakeSymbolFont(context, name, r.bottom - r.top - kPreviewMargin);
    }
    if (!d->previewFont) return;
    const char character = static_cast<char>(d->chosen);
    if (!character) return;
    const int saved = SaveContextState(context);
    SetContextBackColour(context, kTransparentColour);
    SetCurrentFont(context, d->previewFont);
    int32_t width = 0, height = 0;
    MeasureText(context, &character, 1, &width, &height);
    // Centred, but at least 1 from the left: in a width of 58 a character 20 wide starts at 19,
    // while one 70 wide would give -6 and starts at 1.
    const int32_t x = r.left + std::max<int32_t>(1, (r.right - r.left - width) / 2);
    DrawFormattedText(context, x, r.top + kPreviewTop, 0, nullptr, &character, 1, nullptr, 0);
    RestoreContextState(context, saved);
}

// Font changes and double taps end here, but a grid selection change is also passed on to
// DefaultFieldCallback. Draw requests for items other than the preview return 1 with nothing
// drawn.
LRESULT SymbolEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                    LPARAM extra) {
    auto* d = reinterpret_cast<SymbolDialog*>(extra);
    if (message == kFieldsWritten) {
        if (d->filled) return 0;
        FirstFill(dialog, d);
        return 1;  // the grid has the focus
    }
    if (message == kFieldDrawRequest) {
        const auto* item = reinterpret_cast<const DrawItemRecord*>(lParam);
        if (item && item->controlId == kPreviewId) DrawPreview(dialog, d, item);
        return 1;
    }
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == kFontId && (code == kComboSelectionChanged || code == kComboEditChanged)) {
            FontChanged(dialog, d);
            return 1;
        }
        if (id == kGridId && code == kListNotifySelChange) SelectionChanged(dialog, d);
        // A double tap on a character confirms it.
        if (id == kGridId && code == kListNotifyDoublePress) {
            EndFieldDialog(dialog, kOkId);
            return 1;
        }
    }
    return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
}

// The installed fonts' names for the font list; NULL without memory.
char** FontNames() {
    // The caller frees the array only: its names point into the application's font list. One slot
    // is allocated even when there are no fonts.
    auto** names =
        static_cast<char**>(MemAlloc(sizeof(char*) * static_cast<size_t>(std::max(TheAppFontList().count, 1))));
    if (!names) return nullptr;
    for (int32_t i = 0; i < TheAppFontList().count; i++) names[i] = TheAppFontList().entries[i].name;
    return names;
}

// The dialog from a start font; *character in: the character to select
// first (0 for the first), out: the one chosen. The chosen font's index in
// the document's pool goes to *font. 1 when confirmed with a character.
int RunSymbolPicker(HWND owner, Document* document, int startFont, int* character, int* font) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogInsertSymbol, &count);
    char** names = FontNames();
    if (!table || count < kSymbolFieldCount || !table[kFontField].text || !names) {
        MemFree(table);
        MemFree(names);
        return 0;
    }
    SymbolDialog d = {};
    d.document = document;
    // Finds the cell by trying all of them: character 65 is item 41, as 32 + 41 / 8 + (41 % 8) *
    // 28 = 32 + 5 + 28. A character outside the grid, such as 0, leaves item 0.
    for (int k = 0; k < kItemCount; k++)
        if (SymbolGridCharacter(k) == *character) d.startItem = k;
    FieldRecord* fonts = &table[kFontField];
    fonts->list = names;
    fonts->count = static_cast<uint16_t>(std::min<int32_t>(TheAppFontList().count, 0xFFFF));
    // The start font as the list spells it, else the list's first font.
    const char* start =
        startFont >= 0 && startFont < document->fonts.count ? document->fonts.records[startFont].name : "";
    const char* shown = TheAppFontList().count > 0 ? names[0] : "";
    for (int32_t i = 0; i < TheAppFontList().count; i++)
        if (StrCmpNoCase(names[i], start) == 0) shown = names[i];
    // decimals bounds the field's text buffer, so the name is cut at 30 characters or at decimals
    // - 1, whichever is smaller.
    StrCopyN(fonts->text, shown, std::min<int>(kFontNameChars, fonts->decimals - 1));
    fonts->text[std::min<int>(kFontNameChars, fonts->decimals - 1)] = 0;
    const int code =
        RunFieldDialog(nullptr, kDialogInsertSymbol, owner, SymbolEvent, table, count, reinterpret_cast<LPARAM>(&d));
    FreeFonts(&d);
    MemFree(table);
    MemFree(names);
    // Cancelling, or confirming with no character selected, leaves both outputs as they were.
    if (code <= 0 || d.chosen == 0) return 0;
    *character = d.chosen;
    *font = d.fontIndex;
    return 1;
}

}  // namespace

// The quotient is the column and the remainder the row, and one row down adds 28: item 0 is 32,
// item 1 is 60, item 8 is 33, and item 223 is 32 + 27 + 7 * 28 = 255.
int SymbolGridCharacter(int item) { return kFirstCode + item / kGridRows + (item % kGridRows) * kGridColumns; }

int RunSymbolDialog(HWND owner, Document* document, char* fontName, uint32_t* character) {
    if (!document || !fontName || !character) return 0;
    int chosen = static_cast<int>(*character), font = 0;
    if (!RunSymbolPicker(owner, document, InternFontName(document, fontName), &chosen, &font)) return 0;
    *character = static_cast<uint32_t>(chosen);
    StrCopyN(fontName, document->fonts.records[font].name, kFontNameChars - 1);
    fontName[kFontNameChars - 1] = 0;
    return 1;
}

// Opens the undo step before the dialog, then inserts the character in the selection's format with
// only the font replaced. Returns 0 when the undo step, the dialog or the insertion does not
// succeed.
int RunInsertSymbolCommand(TextFlow* flow, DocumentView* view) {
    Document* document = view->document;
    UndoCheckpoint(0);
    if (!BeginTextUndo(flow, view, kUndoTypeSymbol)) return 0;
    CharFormat format = {};
    GetSelectionCharFormat(document, view, &format);
    const int oldFont = format.font;
    // The remembered index counts only when it lies inside this document's font pool; otherwise
    // the dialog starts from the selection's font.
    const bool remembered = rememberedFont >= 0 && rememberedFont < document->fonts.count;
    int character = 0, font = 0;
    SetAppCursor(kWaitCursor);
    const int confirmed =
        RunSymbolPicker(view->window, document, remembered ? rememberedFont : oldFont, &character, &font);
    int inserted = 0;
    if (confirmed && character != 0) {
        format.font = static_cast<int16_t>(font);
        // Kept once the dialog is confirmed, even if the insertion then fails.
        rememberedFont = font;
        const char byte = static_cast<char>(character);
        inserted = InsertTextAtCursor(flow, view, &byte, 1, &format, 1) ? 1 : 0;
        // Typing goes on in the font the selection had.
        if (inserted && oldFont >= 0 && oldFont < document->fonts.count)
            ApplyFontOrCharStyleName(flow, view, document->fonts.records[oldFont].name);
    }
    SetAppCursor(kArrowCursor);
    return inserted;
}
