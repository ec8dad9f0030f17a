#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "base/settings/program_files.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "language/textmodules/text_module_table.h"
#include "language/textmodules/text_modules.h"
#include "resources/resource_ids.h"
#include "views/window/view_messages.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kFirstCapacity = 3000;
constexpr int kLineBufferSize = kTextModuleLineMax + 1;
// Where the name and code of a line that has a code end: ':' five bytes
// before the ';' that starts the text.
constexpr int kCodeSpan = kTextModuleCodeLength + 1;
constexpr char kOldLineCode[] = ":-   ";

void TextModuleFilePath(char* path, uint32_t size) { FormatText(path, size, "%s%s", SettingsFileBase(1), ".txm"); }

// A line that fills the buffer without its line feed, unless the file ends
// there, is longer than a line may be: the rest of it is read past and the
// line is dropped, so that its pieces do not come back as modules of their own.
bool ReadLine(char* buffer, FileStream* stream, bool* tooLong) {
    *tooLong = false;
    if (!FileGetLine(buffer, kLineBufferSize, stream)) return false;
    const int32_t length = StrLen(buffer);
    if (length < kLineBufferSize - 1 || buffer[length - 1] == '\n') return true;
    for (int c = FileGetChar(stream); c >= 0; c = FileGetChar(stream)) {
        *tooLong = true;
        if (c == '\n') break;
    }
    return true;
}

// The entry of one line without its line feed; NULL when it holds no module
// or memory ran out.
char* EntryOfLine(char* line) {
    const int32_t length = StrLen(line);
    char* firstSemicolon = std::strchr(line, ';');
    if (!firstSemicolon) return nullptr;
    for (char* q = firstSemicolon; q; q = std::strchr(q + 1, ';')) {
        if (q - line <= kCodeSpan || q[-kCodeSpan] != ':') continue;
        auto* entry = static_cast<char*>(MemAlloc(static_cast<uint32_t>(length + 1)));
        if (!entry) return nullptr;
        std::memcpy(entry, line, static_cast<size_t>(length) + 1);
        entry[q - line - kCodeSpan] = 0;
        entry[q - line] = 0;
        StrToUpper(entry);
        return entry;
    }
    // A line of the older form, without a code: a plain module.
    const size_t nameLength = static_cast<size_t>(firstSemicolon - line);
    auto* entry = static_cast<char*>(MemAlloc(static_cast<uint32_t>(length + kCodeSpan + 1)));
    if (!entry) return nullptr;
    std::memcpy(entry, line, nameLength);
    std::memcpy(entry + nameLength, kOldLineCode, kCodeSpan);
    std::memcpy(entry + nameLength + kCodeSpan, firstSemicolon, static_cast<size_t>(length) - nameLength + 1);
    entry[nameLength] = 0;
    entry[nameLength + kCodeSpan] = 0;
    StrToUpper(entry);
    return entry;
}

void ReadModules(TextModuleTable* table, FileStream* stream) {
    char* line = static_cast<char*>(MemAlloc(kLineBufferSize));
    if (!line) return;
    bool tooLong = false;
    while (ReadLine(line, stream, &tooLong)) {
        int32_t length = StrLen(line);
        if (tooLong || length == 0) continue;
        if (line[length - 1] == '\n') line[--length] = 0;
        char* entry = EntryOfLine(line);
        if (!entry) continue;
        if (!ReserveTextModuleEntry(table)) {
            MemFree(entry);
            break;
        }
        table->entries[table->count++] = entry;
    }
    MemFree(line);
}

// 1 when every byte of every line was written.
bool WriteModules(const TextModuleTable* table, FileStream* stream) {
    for (int32_t i = 0; i < table->count; i++) {
        const char* entry = table->entries[i];
        const char* text = entry + TextModuleTextOffset(entry);
        const int32_t textLength = StrLen(text);
        if (FilePutString(entry, stream) < 0 || FilePutChar(':', stream) < 0) return false;
        if (FileWrite(entry + StrLen(entry) + 1, 1, kTextModuleCodeLength, stream) != kTextModuleCodeLength)
            return false;
        if (FilePutChar(';', stream) < 0 || FilePutString(text, stream) < 0) return false;
        if ((textLength == 0 || text[textLength - 1] != '\n') && FilePutChar('\n', stream) < 0) return false;
    }
    return true;
}

}  // namespace

int LoadTextModules() {
    TextModuleTable* table = TheTextModuleTable();
    if (table->entries) return 1;
    auto** entries = static_cast<char**>(MemAlloc(kFirstCapacity * sizeof(char*)));
    if (!entries) return 0;
    table->entries = entries;
    table->capacity = kFirstCapacity;
    table->count = 0;
    char path[kSavePathSize];
    TextModuleFilePath(path, sizeof path);
    if (FileStream* stream = OpenStream(path, "r")) {
        ReadModules(table, stream);
        FileClose(stream);
    }
    SortTextModules();
    return 1;
}

int SaveTextModules() {
    const TextModuleTable* table = TheTextModuleTable();
    // An unloaded table knows nothing of the file, and must not empty it.
    if (!table->entries) return 1;
    char path[kSavePathSize];
    TextModuleFilePath(path, sizeof path);
    if (table->count == 0) {
        DeleteFileByName(path);
        return 1;
    }
    // The old file stays until the new one is complete on the disk.
    SaveTarget target;
    FileStream* stream = BeginSave(&target, path);
    if (stream && WriteModules(table, stream)) {
        if (CommitSave(&target)) return 1;
    } else {
        AbandonSave(&target);
    }
    ShowFormattedError(GetActiveWindow(), kTextModulesNotWritten, path);
    return 0;
}

int SaveChangedTextModules() {
    if (!IsTextModuleTableModified() || !IsTextModuleTableLoaded()) return 1;
    return SaveTextModules();
}
