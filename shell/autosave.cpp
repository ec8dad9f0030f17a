/*
 * Saves changed documents as numbered copies in the temporary folder and keeps a text list that
 * ties each copy to its document, so that a later start can offer them again. The timer only
 * counts and raises a pending flag; AutosavePending hands that flag over once, and AutosaveNow
 * writes the copies and updates the list. Each change to the list reads it whole, edits it in
 * memory and writes it back through a temporary file. At start-up RecoverAutosavedDocuments reads
 * a filtered list, asks about each entry and opens or removes it.
 */
#include "shell/autosave.h"

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/resources/resource_file.h"
#include "base/system/program_folders.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "docfile/document_save.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/file_settings.h"
#include "document/model/view_list.h"
#include "editing/text/option_values.h"
#include "layout/painter/display_options.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "shell/startup.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

constexpr char kTempFolder[] = "\\Temp\\";
constexpr char kCopyPrefix[] = "QWK";
constexpr int kMaxEntries = 256;
constexpr int kLineSize = 3 * kRecoveryPathSize + 32;

int minuteCount = 0;
int pending = 0;

bool AutosaveOn() { return (TheDisplayOptions()->editOptions & kGeneralAutosave) != 0; }

// A document with a path is known by that path alone, an untitled one by its number. An empty path
// with number 3 therefore never matches an entry that has a path, whatever its number.
bool SameDocument(const RecoveryEntry& entry, const char* path, int32_t number) {
    if (path != nullptr && path[0] != 0) return StrCmp(entry.path, path) == 0;
    return entry.path[0] == 0 && entry.number == number;
}

// Texts of a line are escaped, so that any path survives: "\\", "\t", "\n".
void PutEscaped(FileStream* stream, const char* text) {
    for (; *text; ++text) {
        if (*text == '\\')
            FilePutString("\\\\", stream);
        else if (*text == '\t')
            FilePutString("\\t", stream);
        else if (*text == '\n')
            FilePutString("\\n", stream);
        else if (*text == '\r')
            FilePutString("\\r", stream);
        else
            FilePutChar(static_cast<unsigned char>(*text), stream);
    }
}

// Reads an escaped text up to a tab or the line's end; false when it does not fit.
bool GetEscaped(const char** p, char* out, int size) {
    int n = 0;
    for (; **p && **p != '\t' && **p != '\n'; ++*p) {
        char c = **p;
        // A backslash before a character other than t, n or r stands for that character itself. If
        // the text ends right after the backslash, the entry is refused before the loop can step
        // past the terminator.
        if (c == '\\') {
            ++*p;
            c = **p == 't' ? '\t' : **p == 'n' ? '\n' : **p == 'r' ? '\r' : **p;
            if (c == 0) return false;
        }
        // Keeps one place for the terminator; a text too long is refused rather than cut, since a
        // cut path would name another file.
        if (n >= size - 1) return false;
        out[n++] = c;
    }
    out[n] = 0;
    return true;
}

// A decimal number that fits a 32-bit signed integer.
bool GetNumber(const char** p, int32_t* number) {
    bool negative = **p == '-';
    if (negative) ++*p;
    if (**p < '0' || **p > '9') return false;
    int64_t value = 0;
    for (; **p >= '0' && **p <= '9'; ++*p) {
        value = value * 10 + (**p - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however many digits follow.
        // The test is on the size without the sign: 2147483647 passes, while -2147483648 is
        // refused.
        if (value > INT32_MAX) return false;
    }
    *number = static_cast<int32_t>(negative ? -value : value);
    return true;
}

// The whole list; entries of another form are dropped.
int ReadAll(RecoveryEntry* entries, int capacity) {
    FileStream* stream = OpenStream(RecoveryListPath(), "rb");
    // A list that cannot be opened counts as empty.
    if (stream == nullptr) return 0;
    int count = 0;
    char line[kLineSize];
    while (count < capacity && FileGetLine(line, sizeof(line), stream) != nullptr) {
        // A line is number, tab, path, tab, copy. Untitled document 3 has nothing between its
        // tabs, and its copy \Temp\QWK12.tmp is stored as \\Temp\\QWK12.tmp. A line dropped here
        // is gone from the file after the next WriteAll.
        const char* p = line;
        RecoveryEntry entry{};
        if (!GetNumber(&p, &entry.number) || *p++ != '\t' || !GetEscaped(&p, entry.path, sizeof(entry.path)) ||
            *p++ != '\t' || !GetEscaped(&p, entry.copy, sizeof(entry.copy))) {
            continue;
        }
        entries[count++] = entry;
    }
    FileClose(stream);
    return count;
}

// Writes the list whole through a new file put in its place in one step.
int WriteAll(const RecoveryEntry* entries, int count) {
    // An empty list is kept as no file at all.
    if (count == 0) {
        DeleteFileByName(RecoveryListPath());
        return 1;
    }
    char temp[kRecoveryPathSize];
    if (!MakeSaveTempFile(RecoveryListPath(), RecoveryListPath(), temp)) return 0;
    FileStream* stream = OpenStream(temp, "wb");
    if (stream == nullptr) {
        DeleteFileByName(temp);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        char number[16];
        FormatText(number, sizeof(number), "%d\t", entries[i].number);
        FilePutString(number, stream);
        PutEscaped(stream, entries[i].path);
        FilePutChar('\t', stream);
        PutEscaped(stream, entries[i].copy);
        FilePutChar('\n', stream);
    }
    // The data is committed before the rename, so the old list is not replaced by one still
    // waiting to be written. The stream is closed even when an earlier step failed, and a failure
    // leaves the old list in place.
    bool ok = FileError(stream) == 0 && FileCommit(stream) == 1;
    ok = FileClose(stream) == 0 && ok;
    if (ok) ok = ReplaceFileByRename(temp, RecoveryListPath()) != 0;
    if (!ok) DeleteFileByName(temp);
    return ok ? 1 : 0;
}

// Saves one document as a new autosave copy; the copy's name, or false.
bool SaveCopy(Document* document, char* copy) {
    if (!MakeTempFileName(kCopyPrefix, copy)) return false;
    // The copy replaces the empty file the name was reserved with, so that
    // no backup of that empty file is kept beside it.
    DeleteFileByName(copy);
    SetBusyState(TheProgramFacts()->frameWindow, kTextAutosaving);
    // A reference into the document: the flag set for this one save is seen by SaveDocument and
    // has to be taken back afterwards.
    uint16_t& saveFlags = document->fileSettings.saveFlags;
    uint16_t before = saveFlags;
    saveFlags |= kSaveCopy;
    int saved = SaveDocument(document, copy);
    // Restores only the copy bit to what it was; changes SaveDocument made to the other bits stay.
    saveFlags = static_cast<uint16_t>((saveFlags & ~kSaveCopy) | (before & kSaveCopy));
    SetBusyState(nullptr, 0);
    if (!saved) DeleteFileByName(copy);
    return saved != 0;
}

}  // namespace

const char* RecoveryListPath() {
    // One static buffer, filled again on each call; the result is not the caller's to free or keep
    // changed. The folder and name are joined without a separator, so settingsFolder has to end
    // with a backslash.
    static char path[sizeof(ProgramFolders::settingsFolder) + 16];
    FormatText(path, sizeof(path), "%s%s", TheProgramFolders()->settingsFolder, "QWK32SAV.INI");
    return path;
}

// Decides which files named by the list may be opened or deleted. \Temp\QWK12.tmp passes;
// \Temp\QWK.tmp has no digits and \Temp\QWK12.tmp.txt has text after the ending, so both fail. The
// folder is compared without regard to case, the rest exactly.
int IsAutosaveCopyName(const char* path) {
    int folderLength = StrLen(kTempFolder);
    if (path == nullptr || StrCmpNoCaseN(path, kTempFolder, static_cast<size_t>(folderLength)) != 0) return 0;
    const char* name = path + folderLength;
    if (StrCmpN(name, kCopyPrefix, 3) != 0) return 0;
    const char* p = name + 3;
    if (*p < '0' || *p > '9') return 0;
    while (*p >= '0' && *p <= '9') ++p;
    return StrCmp(p, ".tmp") == 0;
}

int IsRecoverablePath(const char* path) {
    if (path == nullptr || path[0] != '\\') return 0;
    for (const char* p = path; *p; ++p) {
        // The cast keeps bytes from 0x80 up from counting as negative, and so as control
        // characters.
        if (static_cast<unsigned char>(*p) < 0x20 || *p == '*' || *p == '?' || *p == '/') return 0;
        // Empty, "." and ".." steps would lead elsewhere than the folders the path seems to name.
        if (p[0] != '\\') continue;
        const char* step = p + 1;
        const char* end = StrFindChar(step, '\\');
        size_t length = end != nullptr ? static_cast<size_t>(end - step) : static_cast<size_t>(StrLen(step));
        // Comparing only the step's own length lets one text serve for both "." and "..", while
        // "..." has length 3 and passes. A trailing backslash or a doubled one gives length 0 and
        // is refused.
        if (length == 0 || (length <= 2 && StrCmpN(step, "..", length) == 0)) return 0;
    }
    const char* const privateFolders[] = {kTempFolder, "\\Windows\\", TheProgramFolders()->settingsFolder,
                                          TheProgramFolders()->programFolder};
    for (const char* folder : privateFolders) {
        size_t length = static_cast<size_t>(StrLen(folder));
        // An empty folder name would match every path, and a lone backslash every absolute one, so
        // lengths below 2 are passed over.
        if (length > 1 && StrCmpNoCaseN(path, folder, length) == 0) return 0;
    }
    const char* slash = StrFindLastChar(path, '\\');
    // The search starts at the last backslash, which exists because the path begins with one; a
    // dot in a folder name is thus not taken for an extension.
    const char* dot = StrFindLastChar(slash, '.');
    if (dot == nullptr) return 0;
    static const char* const kDocumentExtensions[] = {".qwd", ".qwv", ".rtf", ".txt"};
    for (const char* extension : kDocumentExtensions) {
        if (StrCmpNoCase(dot, extension) == 0) return 1;
    }
    return 0;
}

// The entries for recovery: those whose copy has an autosave name, up to capacity. The file itself
// is not changed.
int ReadRecoveryEntries(RecoveryEntry* entries, int capacity) {
    RecoveryEntry all[kMaxEntries];
    int count = ReadAll(all, kMaxEntries);
    int kept = 0;
    for (int i = 0; i < count && kept < capacity; ++i) {
        if (!IsAutosaveCopyName(all[i].copy)) continue;
        entries[kept] = all[i];
        // A path that is not a document's comes back as an untitled document,
        // so that no save of the copy can write over what it names.
        if (entries[kept].path[0] != 0 && !IsRecoverablePath(entries[kept].path)) entries[kept].path[0] = 0;
        ++kept;
    }
    return kept;
}

int AddRecoveryEntry(const char* path, const char* copy, int32_t number) {
    RecoveryEntry entries[kMaxEntries];
    int count = ReadAll(entries, kMaxEntries);
    // Without a match the entry goes to the end: with 3 entries it becomes index 3 and 4 are
    // written. A match at index 1 is overwritten and 3 are written. A list of 256 takes no new
    // document.
    int at = count;
    for (int i = 0; i < count; ++i) {
        if (SameDocument(entries[i], path, number)) at = i;
    }
    if (at == kMaxEntries) return 0;
    RecoveryEntry& entry = entries[at];
    entry = RecoveryEntry{};
    StrCopyN(entry.path, path != nullptr ? path : "", kRecoveryPathSize - 1);
    StrCopyN(entry.copy, copy, kRecoveryPathSize - 1);
    // A document with a path is found by the path, so its number is stored as 0.
    entry.number = path != nullptr && path[0] != 0 ? 0 : number;
    return WriteAll(entries, at == count ? count + 1 : count);
}

// Removes the entry and its copy together. The result is 0 when no entry matches, when the copy
// cannot be deleted or when the list cannot be written.
int RemoveRecoveryEntry(const char* path, int32_t number) {
    RecoveryEntry entries[kMaxEntries];
    int count = ReadAll(entries, kMaxEntries);
    for (int i = 0; i < count; ++i) {
        if (!SameDocument(entries[i], path, number)) continue;
        // A failed delete matters only if the file is still there; a copy already gone does not
        // hold its entry back. A name not of the autosave form loses its entry, but the file is
        // left alone.
        if (IsAutosaveCopyName(entries[i].copy) && DeleteFileByName(entries[i].copy) != 0 &&
            FileExists(entries[i].copy)) {
            return 0;  // the copy stays, and so does its entry
        }
        for (int j = i + 1; j < count; ++j) entries[j - 1] = entries[j];
        return WriteAll(entries, count - 1);
    }
    return 0;
}

// Finds only untitled entries, by their old number. With a new path the entry becomes that
// document's and its number 0; without one it takes the new number.
int RenameRecoveryEntry(const char* newPath, int32_t newNumber, int32_t oldNumber) {
    RecoveryEntry entries[kMaxEntries];
    int count = ReadAll(entries, kMaxEntries);
    for (int i = 0; i < count; ++i) {
        if (!SameDocument(entries[i], "", oldNumber)) continue;
        StrCopyN(entries[i].path, newPath != nullptr ? newPath : "", kRecoveryPathSize - 1);
        entries[i].number = newPath != nullptr && newPath[0] != 0 ? 0 : newNumber;
        return WriteAll(entries, count);
    }
    return 0;
}

void DeleteRecoveryList() {
    RecoveryEntry entries[kMaxEntries];
    int count = ReadAll(entries, kMaxEntries);
    // The copies go first, since the list is the only place here that holds their names.
    for (int i = 0; i < count; ++i) {
        if (IsAutosaveCopyName(entries[i].copy)) DeleteFileByName(entries[i].copy);
    }
    DeleteFileByName(RecoveryListPath());
}

void StartAutosaveTimer() {
    HWND frame = TheProgramFacts()->frameWindow;
    // Stopped first in any case, so a call after the option was switched off leaves no timer
    // running, and a call while it is on starts the count again.
    KillTimer(frame, kAutosaveTimer);
    // Copies go only to the user's own temporary folder; without one the start said so.
    if (!AutosaveOn() || !IsFolder("\\Temp")) return;
    SetTimer(frame, kAutosaveTimer, kAutosaveTickMs, nullptr);
    minuteCount = 0;
}

void AutosaveTick() {
    if (!AutosaveOn()) return;
    // With autosaveMinutes at 5, four ticks only count and the fifth asks for a save.
    if (++minuteCount < TheOptionValues()->autosaveMinutes) return;
    minuteCount = 0;
    pending = 1;
    // The save runs at the next idle moment, not inside the timer message.
    SetIdleTargetWindow(TheProgramFacts()->frameWindow);
}

int AutosavePending() {
    // Reading clears the request, so one request leads to one answer of 1.
    int was = pending;
    pending = 0;
    return was;
}

void AutosaveNow() {
    // Nothing is lost by returning here: needsSave stays set, and a later round takes the
    // documents.
    if (IsBackgroundWorkSuspended()) return;
    // The list is of views, so a document with two views comes up twice; needsSave, cleared after
    // the first save, makes the second view pass.
    for (DocumentView* view = ViewListHead(); view != nullptr; view = view->nextView) {
        Document* document = view->document;
        // A view that cannot be drawn on now does not keep the others from being saved.
        if (document == nullptr || !document->modified || !document->needsSave) continue;
        if (AcquireViewDC(view) == nullptr) continue;
        char copy[kRecoveryPathSize];
        if (SaveCopy(document, copy)) {
            // Cleared only when saved: a failed autosave is tried again.
            document->needsSave = 0;
            // The new copy is complete before the old one is deleted. If the old file cannot be
            // deleted its entry stays, and AddRecoveryEntry then overwrites that entry instead of
            // adding a second.
            RemoveRecoveryEntry(document->path, document->number);
            AddRecoveryEntry(document->path, copy, document->number);
        }
        ReleaseViewDC(view);
    }
}

// Works from entries read once, so removing one from the file does not disturb the loop. The
// result is 1 once the questions were asked, and 0 when there was nothing to ask or the question's
// text could not be loaded.
int RecoverAutosavedDocuments(RecoveryOpener opener) {
    RecoveryEntry entries[kMaxEntries];
    int count = ReadRecoveryEntries(entries, kMaxEntries);
    if (count == 0) return 0;
    HINSTANCE module = TheProgramFacts()->instance;
    char question[256], untitled[64];
    if (LoadResString(module, kTextRecoverQuestion, question, sizeof(question)) <= 0) return 0;
    LoadResString(module, kTextUntitledName, untitled, sizeof(untitled));
    for (int i = 0; i < count; ++i) {
        const RecoveryEntry& entry = entries[i];
        char name[kRecoveryPathSize + 64];
        if (entry.path[0] == 0) {
            FormatText(name, sizeof(name), "%s %d", untitled, entry.number);
        } else {
            const char* slash = StrFindLastChar(entry.path, '\\');
            StrCopy(name, slash != nullptr ? slash + 1 : entry.path);
        }
        char text[kRecoveryPathSize + 320];
        // The loaded question is itself the format, and the name fills its place.
        FormatText(text, sizeof(text), question, name);
        int answer = ShowStartupMessage(TheProgramFacts()->frameWindow, text, entry.path[0] ? entry.path : name,
                                        MB_YESNO | MB_ICONQUESTION);
        if (answer == IDYES) {
            // Each copy opens as a document of its own; the entry stays until
            // that document is saved or closed.
            TheAppRecord()->recoveryActive = 1;
            // recoveryActive is set just around the call, so documents opened later by the user
            // are not taken for recovered ones.
            if (opener != nullptr) opener(&entry);
            TheAppRecord()->recoveryActive = 0;
        } else {
            // A refused copy is deleted together with its entry, so it is not offered at the next
            // start.
            RemoveRecoveryEntry(entry.path, entry.number);
        }
    }
    SendMessageW(TheProgramFacts()->frameWindow, WM_SETFOCUS, 0, 0);
    return 1;
}
