/*
 * Runs the controls of a file field: name box at the field's id, folder list at +1, folder text at
 * +2, type list at +3 and drive list at +4. InitFileListField fills them from the record,
 * FileListCommand turns their notifications into folder, type and name changes, and AcceptFileName
 * either moves to what was typed or stores a full path in the record. The pattern, default
 * extension and drop-down state are shared by all file fields, and the lists follow the process's
 * current folder. FillFolderList leaves the current folder's row in scale, where opening and
 * drawing a row look for it.
 */
#include "dialogs/file_list_fields.h"

#include "base/files/file_search.h"
#include "base/files/paths.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/extra_type_entry.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_messages.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "dialogs/message_boxes.h"
#include "dialogs/quick_path_button.h"
#include "dialogs/template_folder.h"
#include "docfile/password.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/quick_paths.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kPathSize = 264;
constexpr int kEntrySize = 262;  // the entry is read for 261 characters
// The last step may write a doubled ampersand, so up to 261 characters and a final zero can
// result.
constexpr int kEscapedLimit = 260;
constexpr uint32_t kStopBox = 16;
constexpr uint32_t kQuestionYesNo = 0x24;
constexpr int kAnswerYes = 6;
constexpr int kFolderIndentStep = 4;
constexpr int kTextIndent = 18;
constexpr int kCodeFocusGained = 0;
constexpr int kCodeFocusLost = 1;
constexpr int kCodeClicked = 2;
constexpr int kCodeChosen = 3;
constexpr int kCodeDoubleTap = 4;
constexpr int kCodeDropDownClosed = 6;
constexpr int kCodeCommit = 7;
constexpr uint32_t kTextSolidBackground = 6;  // opaque and clipped
constexpr uint32_t kDrawWhole = 0x1, kDrawSelection = 0x2;
constexpr uint32_t kStateSelected = 0x1, kStateDisabled = 0x4, kStateFocus = 0x10;

struct FileListState {
    char pattern[kPathSize];
    // Taken from the pattern of the chosen type, with its point, so it can be appended directly to
    // a name or to "*".
    char defaultExtension[kPathSize];
    // The lowest row of the folder list that OpenFolderFromList will go to; 0 sets no bound.
    int templatesLimit;
    // Set when a choice arrives while a list is dropped down, and cleared when it closes.
    int dropDownOpen;
    int extraTypeEntry;  // 1 when the entry of all readable files stands above the types
    HICON subfolderIcon;
    HICON currentFolderIcon;
    HICON upperFolderIcon;
};

FileListState fileLists;

bool HasWildcard(const char* text) { return StrFindChar(text, '*') || StrFindChar(text, '?'); }

void SetPattern(const char* pattern) { StrCopyN(fileLists.pattern, pattern, kPathSize - 1); }

// The pattern of a type entry: its text between '(' and the next ')'.
void EntryPattern(const char* entry, char* out) {
    out[0] = 0;
    const char* open = StrFindChar(entry, '(');
    if (!open) return;
    const char* close = StrFindChar(open + 1, ')');
    // Without a closing bracket the pattern runs to the end of the entry. "Text (*.txt)" gives
    // "*.txt", and an entry without an opening bracket gives an empty pattern.
    const int length = static_cast<int>(close ? close - open - 1 : StrLen(open + 1));
    StrCopyN(out, open + 1, length < kPathSize - 1 ? length : kPathSize - 1);
    out[length < kPathSize - 1 ? length : kPathSize - 1] = 0;
}

void ComboText(HWND dialog, int id, int index, char* out, int size) {
    // Emptied first, so out is a valid string even if the control writes nothing.
    out[0] = 0;
    ListTextBuffer request = {out, static_cast<uint32_t>(size)};
    SendItemMessage(dialog, id, CBM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&request));
}

// A name-only field takes its text through WM_SETTEXT; the open and save fields are combo boxes
// and have the text set in their face.
void SetEntry(HWND dialog, const FieldRecord* f, const char* text) {
    if (f->type == kFieldNameFile)
        SendItemMessage(dialog, f->id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    else
        SendItemMessage(dialog, f->id, CBM_SETFACETEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Stays silent when report is 0, so callers can name the error without testing the mode
// themselves.
void Tell(HWND dialog, const FieldRecord* f, int report, uint32_t text) {
    if (report)
        ShowFieldMessage(dialog, text, f->type == kFieldSaveFile ? kTextProtectedCaption : kTextOpenFileCaption,
                         kStopBox);
}

int CountBackslashes(const char* text) {
    int n = 0;
    for (; *text; text++)
        if (*text == '\\') n++;
    return n;
}

// Whether a folder lies in the templates folder (compared without its final backslash).
bool InTemplatesFolder(const char* folder) {
    const char* templates = TemplatesFolder();
    const int length = StrLen(templates);
    // An empty templates folder contains nothing. The length test also keeps length - 1 from going
    // below 0 before the cast to size_t.
    return length > 0 && StrCmpNoCaseN(folder, templates, static_cast<size_t>(length - 1)) == 0;
}

int CurrentFolder(char* out) { return GetDriveFolder(out, kPathSize) > 0; }

}  // namespace

const char* FileListPattern() { return fileLists.pattern; }

// Gives an index into the record's own types. With the extra entry on top, row 3 is type 2, and
// the extra entry itself gives -1, the same answer as no selection.
int ChosenFileType(HWND dialog, const FieldRecord* f) {
    const int selected = static_cast<int>(SendItemMessage(dialog, f->id + 3, CBM_GETSELECTION, 0, 0));
    return selected < 0 ? -1 : selected - fileLists.extraTypeEntry;
}

void LoadFileListIcons() {
    // The first icon stands for all three: once it is there, nothing is loaded again.
    if (fileLists.subfolderIcon) return;
    fileLists.subfolderIcon = LoadAppIcon(nullptr, kIconTreeFolder);
    fileLists.currentFolderIcon = LoadAppIcon(nullptr, kIconTreeFolderOpenSelected);
    fileLists.upperFolderIcon = LoadAppIcon(nullptr, kIconTreeFolderOpen);
}

void PrepareFileLists() {
    LoadFileListIcons();
    // With no pattern left from an earlier dialog, ApplyTypeSelection takes the chosen type's
    // pattern instead of keeping an old name part.
    fileLists.pattern[0] = 0;
}

// Only the extensions are compared, ignoring case: ".TXT" matches an entry with "(*.txt)".
int MatchTypeEntry(const char* extension, const char* entry) {
    char pattern[kPathSize], patternExtension[kPathSize];
    EntryPattern(entry, pattern);
    SplitPath(pattern, nullptr, nullptr, nullptr, patternExtension);
    return StrCmpNoCase(patternExtension, extension) == 0;
}

// The first matching type wins; -1 means that no type has this extension or that the record has no
// list.
int FindTypeForExtension(const char* extension, const FieldRecord* f) {
    for (int k = 0; f->list && k < f->count; k++)
        if (MatchTypeEntry(extension, FieldListText(f, k))) return k;
    return -1;
}

// A single ampersand in a label marks an accelerator key, so "R&D" becomes "R&&D" to be shown as
// written. The target needs room for 262 characters.
void EscapeAmpersands(char* target, const char* source) {
    int n = 0;
    for (; *source && n < kEscapedLimit; source++) {
        target[n++] = *source;
        if (*source == '&') target[n++] = '&';
    }
    target[n] = 0;
}

// Takes one folder out per call and keeps the first three characters. "C:\Work\Letters\May"
// becomes "C:\...\Letters\May", then "C:\...\May", then "C:\...", which further calls leave as it
// is. A short folder name can make the result longer than before, so a caller that loops must
// watch the length.
void ShortenPathText(char* path) {
    if (StrLen(path) <= 3) return;
    char out[kPathSize];
    StrCopyN(out, path, 3);
    int n = 3;
    const char* p = path + 3;
    if (*p == '.') {
        while (*p == '.') out[n++] = *p++;
    } else {
        out[n++] = '.', out[n++] = '.', out[n++] = '.';
    }
    // One folder goes: the rest of the first, or the one after the dots.
    const char* next = StrFindChar(*p == '\\' ? p + 1 : p, '\\');
    if (!next) next = p + StrLen(p);
    const int rest = StrLen(next);
    if (n + rest >= kPathSize) return;
    StrCopy(out + n, next);
    StrCopy(path, out);
}

// The first entry containing the pattern, in any case, is put into the type list's text. When none
// contains it, the list is left alone.
void SelectTypeByPattern(HWND dialog, FieldRecord* f, const char* pattern) {
    const int count = static_cast<int>(SendItemMessage(dialog, f->id + 3, CBM_GETCOUNT, 0, 0));
    char entry[kPathSize];
    for (int i = 0; i < count; i++) {
        ComboText(dialog, f->id + 3, i, entry, sizeof entry);
        if (!StrFindNoCase(entry, pattern)) continue;
        SendItemMessage(dialog, f->id + 3, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(entry));
        return;
    }
}

// Lists the files matching the pattern in the name box's drop-down. A name-only field has no such
// list and only gets the pattern as its text. On a file system with drive letters the work ends
// after the reset, with 0 as the answer.
int FillFileList(HWND dialog, const char* pattern, FieldRecord* f, int reset) {
    if (f->type != kFieldNameFile) {
        if (reset) SendItemMessage(dialog, f->id, CBM_RESET, 0, 0);
        if (HasDriveLetters()) return 0;
        SendItemMessage(dialog, f->id, CBM_SETREDRAW, 0, 0);
        FindRecord found;
        for (int more = FindFirstMatch(pattern, &found, 0) == 0; more; more = FindNextMatch(&found) == 0) {
            // Folders are shown in the folder list instead.
            if (found.attributes & kFindFolder) continue;
            SendItemMessage(dialog, f->id, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(found.name));
        }
        EndFindMatch(&found);
        SendItemMessage(dialog, f->id, CBM_SETREDRAW, 1, 0);
    }
    // Open and name-only fields show the pattern as their entry. A save field does not, because
    // its box holds the name to save under, which the callers set.
    if (f->type == kFieldOpenFile || f->type == kFieldNameFile) {
        SetEntry(dialog, f, pattern);
        if (f->type == kFieldOpenFile)
            SendItemMessage(dialog, f->id, CBM_SELECTPREFIX, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(pattern));
    }
    return 1;
}

// Builds the rows as the path from the root down, followed by the subfolders in alphabetical
// order. For "\Docs\Work" row 0 is the root, row 1 "Docs" and row 2 "Work", the current folder;
// its subfolders start at row 3.
int FillFolderList(HWND dialog, FieldRecord* f, int reset) {
    const int list = f->id + 1;
    SendItemMessage(dialog, list, LBM_SETREDRAW, 0, 0);
    if (reset) SendItemMessage(dialog, list, LBM_RESET, 0, 0);
    char folder[kPathSize];
    if (!CurrentFolder(folder)) return 0;

    char shown[kPathSize + 4];
    EscapeAmpersands(shown, folder);
    RECT box = {};
    if (GetItemRect(dialog, f->id + 2, &box)) {
        if (DrawingContext* context = BeginDrawing(dialog)) {
            // The width depends on the font, so the dialog's font is selected for measuring and
            // the earlier one put back before drawing ends.
            FontRecord* previous =
                TheInterfaceFonts()->dialogFont ? SetCurrentFont(context, TheInterfaceFonts()->dialogFont) : nullptr;
            for (int32_t width = 0, height = 0;;) {
                MeasureText(context, shown, StrLen(shown), &width, &height);
                const int before = StrLen(shown);
                // Shortens until the text fits its box. The second test ends the loop when a call
                // no longer makes the text shorter, as with "C:\...".
                if (width < box.right - box.left) break;
                ShortenPathText(shown);
                if (StrLen(shown) >= before) break;
            }
            if (previous) SetCurrentFont(context, previous);
            EndDrawing(dialog, context);
        }
    }
    SendItemMessage(dialog, f->id + 2, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown));

    // The root, then every folder down to the current one.
    char entry[kPathSize] = "\\";
    SendItemMessage(dialog, list, LBM_INSERTITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
    int current = 0;
    for (const char* p = folder + 1; *p;) {
        const char* end = StrFindChar(p, '\\');
        const int length = static_cast<int>(end ? end - p : StrLen(p));
        StrCopyN(entry, p, length);
        entry[length] = 0;
        // An empty piece, as left by a doubled backslash, adds no row, so current counts real
        // folders only.
        if (length) {
            SendItemMessage(dialog, list, LBM_INSERTITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
            current++;
        }
        p += length + (end ? 1 : 0);
    }
    if (!HasDriveLetters()) {
        char pattern[kPathSize];
        JoinFolderAndName(folder, pattern, "*.*");
        FindRecord found;
        for (int more = FindFirstMatch(pattern, &found, kFindFolder) == 0; more; more = FindNextMatch(&found) == 0) {
            // Hidden and system folders are left out, as are names starting with a point, which
            // include "." and "..".
            if (!(found.attributes & kFindFolder) || found.name[0] == '.' ||
                (found.attributes & (kFindHidden | kFindSystem)))
                continue;
            const int count = static_cast<int>(SendItemMessage(dialog, list, LBM_GETCOUNT, 0, 0));
            // Finds the first subfolder row with a greater name and inserts before it; -1 appends.
            // With "Alpha" in row 3 and "Gamma" in row 4, "Beta" goes in at row 4. The rows of the
            // path above are not part of the search.
            int at = -1;
            for (int i = current + 1; i < count && at < 0; i++) {
                ListTextBuffer request = {entry, sizeof entry};
                SendItemMessage(dialog, list, LBM_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&request));
                if (StrCmpNoCase(entry, found.name) > 0) at = i;
            }
            SendItemMessage(dialog, list, LBM_INSERTITEM, static_cast<WPARAM>(at),
                            reinterpret_cast<LPARAM>(found.name));
        }
        EndFindMatch(&found);
    }
    SendItemMessage(dialog, list, LBM_SELECTITEM, static_cast<WPARAM>(current), 0);
    // OpenFolderFromList and DrawFolderItem use this row to tell parents from subfolders, so it
    // must be renewed with each filling.
    f->scale = static_cast<uint16_t>(current);
    SendItemMessage(dialog, list, LBM_SETREDRAW, 1, 0);
    return 1;
}

// Makes the chosen type's extension the default, derives the new pattern and lists the files
// again. With withName it also changes the extension of the name in the box; the first filling
// passes 0, because it writes the name itself afterwards.
void ApplyTypeSelection(HWND dialog, int, FieldRecord* f, int withName) {
    const int s = static_cast<int>(SendItemMessage(dialog, f->id + 3, CBM_GETSELECTION, 0, 0));
    fileLists.templatesLimit = 0;
    // Row 1 of the type list is treated as the templates type in a save field with this option.
    if (s == 1 && (f->options & kFieldOptionTemplatesOnly) && f->type == kFieldSaveFile) {
        const char* templates = TemplatesFolder();
        const bool network = templates[0] == '\\' && templates[1] == '\\';
        // Turns the depth of the templates folder into its row. "\Office\Templates\" has three
        // backslashes, which gives 2: the root and "Office" cannot be opened, "Templates" can. A
        // network path loses three more, for its two leading backslashes and the one after the
        // server name.
        fileLists.templatesLimit = CountBackslashes(templates) - (network ? 4 : 1);
        if (fileLists.templatesLimit < 0) fileLists.templatesLimit = 0;
    }
    if (s < 0) return;
    char entry[kPathSize], pattern[kPathSize], extension[kPathSize], name[kPathSize];
    ComboText(dialog, f->id + 3, s, entry, sizeof entry);
    EntryPattern(entry, pattern);
    SplitPath(pattern, nullptr, nullptr, nullptr, extension);
    StrCopy(fileLists.defaultExtension, extension);
    // A pattern with a name part keeps it and only changes its extension: "report*.doc" becomes
    // "report*.txt" when the text type is chosen.
    if (SplitPath(fileLists.pattern, nullptr, nullptr, name, nullptr) & kPathHasName) {
        char joined[kPathSize];
        MergePath(joined, nullptr, nullptr, name, extension);
        SetPattern(joined);
    } else {
        SetPattern(pattern);
    }
    FillFileList(dialog, fileLists.pattern, f, 1);
    if (!withName) return;
    char typed[kEntrySize] = "", drive[kPathSize], folder[kPathSize];
    SendItemMessage(dialog, f->id, WM_GETTEXT, sizeof typed, reinterpret_cast<LPARAM>(typed));
    const int parts = SplitPath(typed, drive, folder, name, nullptr);
    const bool wildcard = parts & kPathHasWildcards;
    // In an open field only a wildcard text takes the new extension, since a plain name means an
    // existing file. In a save field only a plain name does: "letter.doc" becomes "letter.txt".
    if ((!wildcard && f->type == kFieldOpenFile) || (wildcard && f->type == kFieldSaveFile) || !(parts & kPathHasName))
        return;
    MergePath(typed, drive, folder, name, fileLists.defaultExtension);
    SetEntry(dialog, f, typed);
}

// Opens the selected row. A row above the current folder shortens the path, while a subfolder row
// has its name appended. The lists are refilled only after the folder has really been changed.
void OpenFolderFromList(HWND dialog, int list, FieldRecord* f) {
    char path[kPathSize];
    if (!CurrentFolder(path)) return;
    int n = static_cast<int>(SendItemMessage(dialog, list, LBM_GETSELECTION, 0, 0));
    if (n < 0) return;
    if (n < fileLists.templatesLimit) n = fileLists.templatesLimit;
    if (n < f->scale) {
        int seen = 0;
        for (char* p = path; *p; p++) {
            // Only backslashes are counted, and the path is cut at number n + 1. With
            // "\Docs\Work\May" and row 1, the second backslash ends the path, leaving "\Docs". Row
            // 0 would leave an empty text, so the root is written in its place.
            if (*p != '\\' || ++seen <= n) continue;
            *p = 0;
            break;
        }
        if (n == 0) StrCopy(path, "\\");
    } else {
        char entry[kPathSize];
        ListTextBuffer request = {entry, sizeof entry};
        SendItemMessage(dialog, list, LBM_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&request));
        const char* name = entry;
        while (*name == ' ') name++;
        // At the root the path already ends with a backslash, which must not be doubled.
        if (f->scale != 0 || path[StrLen(path) - 1] != '\\') StrCat(path, "\\");
        if (StrLen(path) + StrLen(name) >= kPathSize) return;
        StrCat(path, name);
    }
    if (ChangeCurrentFolder(path) != 0) return;
    // A save field returns to all files of the default type, dropping any name part the pattern
    // had.
    if (f->type == kFieldSaveFile) {
        char pattern[kPathSize] = "*";
        StrCat(pattern, fileLists.defaultExtension);
        SetPattern(pattern);
        SelectTypeByPattern(dialog, f, pattern);
    }
    FillFileList(dialog, fileLists.pattern, f, 1);
    FillFolderList(dialog, f, 1);
}

// Changes nothing; the answer only tells whether the system has drive letters.
int ChangeDrive(int) { return HasDriveLetters() ? 1 : 0; }

void ApplyDriveSelection(HWND dialog, int, FieldRecord* f) {
    // A file system without drive letters never fills the drive list.
    if (!HasDriveLetters()) return;
    FillFileList(dialog, fileLists.pattern, f, 1);
    FillFolderList(dialog, f, 1);
}

// Adds a point to a name picked from the list that has no extension, so "README" becomes
// "README.". AcceptFileName appends the default extension to a text SplitPath finds without one,
// which would name another file.
void KeepExactFileName(HWND dialog, int, FieldRecord* f) {
    if (SendItemMessage(dialog, f->id, CBM_GETSELECTION, 0, 0) < 0) return;
    char typed[kEntrySize] = "";
    // Reads one character less than the buffer holds, leaving room for the added point.
    SendItemMessage(dialog, f->id, WM_GETTEXT, sizeof typed - 1, reinterpret_cast<LPARAM>(typed));
    if (SendItemMessage(dialog, f->id, CBM_FINDEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typed)) < 0)
        return;
    if (SplitPath(typed, nullptr, nullptr, nullptr, nullptr) & kPathHasExtension) return;
    StrCat(typed, ".");
    SetEntry(dialog, f, typed);
}

// The order matters: folder and pattern are settled first, then the type list is filled, then
// ApplyTypeSelection and FillFolderList list what those settings give. The name box is written
// last, because listing the files puts the pattern into it.
void InitFileListField(HWND dialog, FieldRecord* f) {
    if (f->text && !f->text[0] && f->decimals > 2) {
        // The remembered folder of this kind of file becomes current.
        char pattern[kPathSize] = "", folder[kPathSize], path[kPathSize] = "";
        GetRememberedFolder(f->options, 0, pattern);
        if (CurrentFolder(folder)) JoinFolderAndName(folder, path, pattern[0] ? pattern : "*.*");
        StrCopyN(f->text, path, f->decimals - 1u);
        f->text[f->decimals - 1] = 0;
    }
    const char* text = f->text ? f->text : "";
    if (text[0] && text[1] == ':') ChangeDrive(text[0]);
    char drive[kPathSize], folder[kPathSize], name[kPathSize], extension[kPathSize];
    const int parts = SplitPath(text, drive, folder, name, extension);
    // The text's folder must become current before the lists are filled, since they show the
    // current folder.
    if (text[0] && (parts & kPathHasFolder)) {
        char path[kPathSize];
        MergePath(path, drive, folder, nullptr, nullptr);
        TryChangeCurrentFolder(path);
    }
    if (text[0] && HasWildcard(name)) {
        char pattern[kPathSize];
        MergePath(pattern, nullptr, nullptr, name, extension);
        SetPattern(pattern);
    }
    // Without a given type, the one matching the text's extension is taken, or the first type when
    // none matches.
    if (f->value == kFieldNone) {
        const int type = FindTypeForExtension(extension, f);
        f->value = static_cast<int16_t>(type < 0 ? 0 : type);
    }
    const int typeList = f->id + 3;
    SendItemMessage(dialog, typeList, CBM_SETREDRAW, 0, 0);
    // With redraw 0, FillListField does not switch drawing back on before the extra entry is in
    // and the selection is made.
    const ListMessages noRedraw = {CBM_ADDITEM, CBM_SELECTITEM, CBM_RESET, CBM_SELECTPREFIX, 0};
    // In this copy text is removed and the undefined flag cleared, so FillListField selects by
    // value and does not look for the file name among the types.
    FieldRecord types = *f;
    types.flags &= ~kFieldUndefined;
    types.text = nullptr;
    FillListField(dialog, typeList, noRedraw, &types, 1);
    // Only open and name-only fields whose first or second type begins with "Do" get the extra
    // entry.
    if (f->type != kFieldSaveFile && f->count > 0 &&
        (StrCmpN(FieldListText(f, 0), "Do", 2) == 0 || (f->count > 1 && StrCmpN(FieldListText(f, 1), "Do", 2) == 0)))
        InsertExtraTypeEntry(dialog, typeList, f->type);
    // Recognised by the row count: 6 rows for 5 types mean that the extra entry was added.
    fileLists.extraTypeEntry = SendItemMessage(dialog, typeList, CBM_GETCOUNT, 0, 0) > f->count ? 1 : 0;
    // value indexes the record's types: the extra entry above them shifts the list by one.
    SendItemMessage(dialog, typeList, CBM_SELECTITEM, static_cast<WPARAM>(f->value + fileLists.extraTypeEntry), 0);
    SendItemMessage(dialog, typeList, CBM_SETREDRAW, 1, 0);
    ApplyTypeSelection(dialog, f->id, f, 0);
    FillFolderList(dialog, f, 1);

    char current[kPathSize];
    if (!text[0]) {
        SetEntry(dialog, f, f->type == kFieldSaveFile ? "" : fileLists.pattern);
        return;
    }
    if (CurrentFolder(current)) {
        // Both sides of the comparison need a final backslash. A file in the current folder is
        // shown by name alone: with "\Docs" current, "\Docs\May.txt" appears as "May.txt", and
        // from elsewhere the whole text stays.
        if (StrLen(current) > 3) StrCat(current, "\\");
        char own[kPathSize];
        MergePath(own, drive, folder, nullptr, nullptr);
        if (StrCmpNoCase(current, own) == 0) {
            char short_name[kPathSize];
            MergePath(short_name, nullptr, nullptr, name, extension);
            SetEntry(dialog, f, short_name);
            return;
        }
    }
    SetEntry(dialog, f, text);
}

// Has two outcomes. A folder, a wildcard or a mode other than kAcceptChecked only moves the lists
// and gives 0, so the dialog stays open. A checked plain name goes through the tests below and
// gives 1. Errors are shown only in the checked mode.
int AcceptFileName(HWND dialog, FieldRecord* f, const char* text, int mode) {
    const int report = mode == kAcceptChecked;
    if (mode == kAcceptNothing) return 0;
    char drive[kPathSize], folder[kPathSize], name[kPathSize], extension[kPathSize], full[kPathSize];
    int parts = SplitPath(text, drive, folder, name, extension);
    if (!parts) {
        Tell(dialog, f, report, kTextBadFileName);
        return 0;
    }
    const bool wildcard = parts & kPathHasWildcards;
    bool isFolder = false;
    if (!wildcard && MakeFullPath(full, text) == 0 && IsFolder(full)) {
        SetTrailingBackslash(full, 1);
        isFolder = ValidatePath(full) == kPathValid;
        // While the templates type is chosen, a folder outside the templates folder is not
        // accepted as a place to go.
        if (isFolder && f->type == kFieldSaveFile && (f->options & kFieldOptionTemplatesOnly) &&
            SendItemMessage(dialog, f->id + 3, CBM_GETSELECTION, 0, 0) == 1 && !InTemplatesFolder(full))
            isFolder = false;
    }
    if (mode != kAcceptChecked || (wildcard && f->type != kFieldNameFile) || isFolder) {
        char saved[kPathSize];
        // Kept to fill in a missing extension and to see at the end whether the pattern changed.
        // With "*.doc" saved, a typed "rep*" becomes "rep*.doc".
        StrCopy(saved, fileLists.pattern);
        if (!(parts & kPathHasExtension) && !isFolder) SplitPath(saved, nullptr, nullptr, nullptr, extension);
        if (wildcard) {
            char pattern[kPathSize];
            MergePath(pattern, nullptr, nullptr, name, extension);
            SetPattern(pattern);
        }
        // In "Docs\May" the last folder has been split off as a name. It is joined to the folder
        // part again, and the flag makes a lone "May" lead to the folder change below as well.
        if (isFolder && (parts & (kPathHasName | kPathHasExtension))) {
            char joined[kPathSize];
            MergePath(joined, nullptr, folder, name, extension);
            StrCopy(folder, joined);
            parts |= kPathHasFolder;
        }
        bool changed = false;
        if (parts & kPathHasFolder) {
            char path[kPathSize];
            if (isFolder)
                StrCopy(path, full);
            else
                MergePath(path, drive, folder, nullptr, nullptr);
            SetTrailingBackslash(path, 1);
            if (ValidatePath(path) == kPathValid) {
                // The final backslash goes before the change of folder, except for the root, which
                // consists of nothing else.
                if (StrLen(path) > 1) SetTrailingBackslash(path, 0);
                changed = ChangeCurrentFolder(path) == 0;
            } else if (InTemplatesFolder(path)) {
                // A path inside the templates folder that fails the test leads to the templates
                // folder itself.
                changed = ChangeCurrentFolder(TemplatesFolder()) == 0;
            }
        }
        if (changed) {
            if (f->type == kFieldSaveFile && !wildcard) {
                char pattern[kPathSize] = "*";
                StrCat(pattern, fileLists.defaultExtension);
                SetPattern(pattern);
            }
            FillFolderList(dialog, f, 1);
        }
        if (!fileLists.pattern[0]) SetPattern(saved);
        // The files are listed again only if the folder or the pattern differs from before.
        if (changed || StrCmpNoCase(saved, fileLists.pattern) != 0) {
            if (wildcard) SelectTypeByPattern(dialog, f, fileLists.pattern);
            FillFileList(dialog, fileLists.pattern, f, 1);
            if (f->type == kFieldSaveFile) {
                char entry[kPathSize] = "";
                // After a move to a folder the save box is left empty; otherwise the typed name
                // stays, with its extension completed.
                if (!isFolder) MergePath(entry, nullptr, nullptr, name, extension);
                SetEntry(dialog, f, entry);
            }
            // Start 0 in the low word and end -1 in the high word select the whole text, ready to
            // be typed over.
            SendItemMessage(dialog, f->id, CBM_SETEDITSEL, 0, static_cast<LPARAM>(0xFFFF0000u));
        }
        return 0;
    }
    if (MakeFullPath(full, text) != 0) {
        Tell(dialog, f, report, kTextBadFileName);
        return 0;
    }
    // "letter" becomes "letter.doc" when ".doc" is the default. The extension is left off when the
    // path would outgrow the buffer.
    if (!(parts & kPathHasExtension) && StrLen(full) + StrLen(fileLists.defaultExtension) < kPathSize)
        StrCat(full, fileLists.defaultExtension);
    if (wildcard) SelectTypeByPattern(dialog, f, text);
    if (f->type != kFieldNameFile) {
        if (f->type == kFieldSaveFile && (f->options & kFieldOptionTemplatesOnly) &&
            SendItemMessage(dialog, f->id + 3, CBM_GETSELECTION, 0, 0) == 1 && !InTemplatesFolder(full))
            return 0;
        // A quiet field is answered with 1 here, before the checks and before anything is written
        // to the record.
        if (f->flags & kFieldQuiet) return 1;
        switch (ValidatePath(text)) {
            case kPathValid:
                if (f->type == kFieldOpenFile && !FileExists(full)) {
                    Tell(dialog, f, report, kTextFileNotFound);
                    return 0;
                }
                if (f->type == kFieldSaveFile && FileExists(full) && !(f->options & kFieldOptionReplaceSilently) &&
                    report) {
                    // Yes alone is not enough: IsFileProtected can still refuse, and its answer is
                    // also the text shown in the message box.
                    if (ShowFieldMessage(dialog, kTextReplaceFile, kTextProtectedCaption, kQuestionYesNo) != kAnswerYes)
                        return 0;
                    if (const int refusal = IsFileProtected(full)) {
                        ShowMessageBox(nullptr, uintptr_t(refusal), kTextProtectedCaption, MB_OK | MB_ICONSTOP);
                        return 0;
                    }
                }
                break;
            case kPathDriveNotAvailable:
                Tell(dialog, f, report, kTextDriveNotAvailable);
                return 0;
            case kPathBadName:
                Tell(dialog, f, report, kTextBadFileName);
                return 0;
            case kPathFolderNotFound:
                Tell(dialog, f, report, kTextFolderNotFound);
                return 0;
            case kPathNameTooLong:
                Tell(dialog, f, report, kTextPathTooLong);
                return 0;
            default:
                return 0;
        }
    }
    if (f->text && f->decimals) {
        StrCopyN(f->text, full, f->decimals - 1u);
        f->text[f->decimals - 1] = 0;
    }
    // May be -1 when the extra entry is chosen, since that entry has no place among the record's
    // types.
    f->value = static_cast<int16_t>(ChosenFileType(dialog, f));
    // Stored under the same options that InitFileListField uses to look up the folder next time.
    RememberFolder(f->options, full);
    return 1;
}

// Sorts notifications by the control's distance from the field's id. The answer tells the caller
// whether the matter ends here, goes on to further handling or counts as OK. selectionPending in
// the context marks a choice that has not been applied yet.
int FileListCommand(HWND dialog, FieldRecord* f, int c, int code) {
    // Quick path commands are tried first, since their ids do not belong to the field's own
    // controls.
    if (QuickPathCommand(dialog, c)) return kFileListHandled;
    FieldDialogContext* context = FindFieldContext(dialog);
    switch (c - f->id) {
        case 0:
            if (code == kCodeFocusGained && context) context->selectionPending = 0;
            if (code == kCodeClicked) return kFileListOk;
            if (code == kCodeChosen || code == kCodeDoubleTap) {
                KeepExactFileName(dialog, c, f);
                if (context) context->selectionPending = 1;
                return kFileListGoOn;
            }
            return code == kCodeCommit ? kFileListGoOn : kFileListHandled;
        case 1:
            // A single click only selects a folder; a double tap or the commit code opens it.
            if (code == kCodeDoubleTap || code == kCodeCommit) {
                OpenFolderFromList(dialog, c, f);
                return kFileListAnswered;
            }
            return kFileListHandled;
        case 3:
        case 4:
            if (code == kCodeFocusGained) {
                if (context && !fileLists.dropDownOpen) context->selectionPending = 0;
                f->flags |= kFieldListHasFocus;
                return kFileListHandled;
            }
            if (code == kCodeFocusLost) {
                f->flags &= ~kFieldListHasFocus;
                return kFileListGoOn;
            }
            if (code == kCodeChosen) {
                // While the list is dropped down a choice is only noted, so moving through the
                // entries does not list the files each time. It is applied when the list closes.
                if (SendItemMessage(dialog, c, CBM_GETDROPPEDSTATE, 0, 0)) {
                    if (context) context->selectionPending = 1;
                    fileLists.dropDownOpen = 1;
                    return kFileListHandled;
                }
                if (context) context->selectionPending = 0;
                if (c - f->id == 3) {
                    ApplyTypeSelection(dialog, f->id, f, 1);
                    return kFileListGoOn;
                }
                ApplyDriveSelection(dialog, c, f);
                return kFileListHandled;
            }
            if (code == kCodeDropDownClosed) {
                fileLists.dropDownOpen = 0;
                bool typeChosen = false;
                if (context && context->selectionPending) {
                    // Paints what the closed drop-down uncovered before the files are read, which
                    // can take a while.
                    UpdateWindow(TheProgramFacts()->frameWindow);
                    UpdateWindow(dialog);
                    typeChosen = c - f->id == 3;
                    if (typeChosen)
                        ApplyTypeSelection(dialog, f->id, f, 1);
                    else
                        ApplyDriveSelection(dialog, c, f);
                    context->selectionPending = 0;
                }
                // The focus goes to the name box only if the list still has it and the dialog is
                // active, so a user who has moved elsewhere is not pulled back.
                if (GetFocusItemId(dialog) == c && GetActiveWindow() == dialog && (f->flags & kFieldListHasFocus))
                    FocusItem(dialog, f->id);
                // A type chosen from the drop-down reaches the dialog's callback as one chosen without it.
                if (typeChosen) return kFileListGoOn;
            }
            return kFileListHandled;
        case kQuickPathButtonOffset:
            if (code != kCodeClicked) return kFileListHandled;
            ShowQuickPathMenu(dialog, f, f->id);
            return kFileListAnswered;
        default:
            return kFileListHandled;
    }
}

// Draws one row of the folder list; requests for other controls are answered with 1 and not drawn.
int DrawFolderItem(HWND dialog, FieldRecord* f, const DrawItemRecord* request) {
    if (static_cast<int>(request->controlId) != f->id + 1) return 1;
    DrawingContext* context = request->context;
    const RECT& box = request->rect;
    if (request->action & (kDrawWhole | kDrawSelection)) {
        const int c = f->scale, n = static_cast<int>(request->itemIndex);
        int indent = 0;
        HICON icon = nullptr;
        // Parents step in by 4 per level, and all subfolders share one indent below the current
        // folder. With the current folder in row 2, rows 0 to 2 start at 2, 6 and 10, and every
        // later row at 14.
        if (n > c) {
            indent = c * kFolderIndentStep + 6;
            icon = fileLists.subfolderIcon;
        } else {
            indent = n * kFolderIndentStep + 2;
            icon = n == c ? fileLists.currentFolderIcon : fileLists.upperFolderIcon;
        }
        char text[kPathSize] = "";
        ListTextBuffer buffer = {text, sizeof text};
        SendItemMessage(dialog, f->id + 1, LBM_GETTEXT, request->itemIndex, reinterpret_cast<LPARAM>(&buffer));
        const bool selected = request->state & kStateSelected;
        // Selection takes precedence over the disabled grey, so a selected row stays readable on
        // the highlight colour.
        const uint32_t ink = selected                            ? SysColour(COLOR_HIGHLIGHTTEXT)
                             : (request->state & kStateDisabled) ? RGB(192, 192, 192)
                                                                 : SysColour(COLOR_WINDOWTEXT);
        const uint32_t paper = selected ? SysColour(COLOR_HIGHLIGHT) : SysColour(COLOR_WINDOW);
        const uint32_t oldInk = SetContextTextColour(context, ink);
        const uint32_t oldPaper = SetContextBackColour(context, paper);
        DrawFormattedText(context, box.left + indent + kTextIndent, box.top + 1, kTextSolidBackground, &box, text,
                          StrLen(text), nullptr, 0);
        SetContextTextColour(context, oldInk);
        SetContextBackColour(context, oldPaper);
        // Drawn after the text, because the opaque text output fills the row's box and would cover
        // the icon.
        if (icon) DrawIconAt(context, box.left + indent, box.top + 2, icon, nullptr, 1);
    }
    if (request->state & kStateFocus) DrawFocusRectangle(context, &box);
    return 1;
}
