#include "datasources/dbase_create.h"

#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "base/files/safe_save.h"
#include "base/numbers/calendar.h"
#include "base/text/strings.h"
#include "datasources/xbase_streams.h"

namespace {

bool HasMemoField(const XbaseFieldInfo* fields, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (fields[i].type == 'M') return true;
    }
    return false;
}

// The memo file's extension in the case of the table's: the host's file
// system tells case apart, and other programs look for "x.dbt" beside "x.dbf".
const char* MemoExtension(const char* path) {
    char extension[kMaxPathLength + 1];
    ExtensionOfPath(path, extension);
    const int n = StrLen(extension);
    return n > 0 && extension[n - 1] >= 'a' && extension[n - 1] <= 'z' ? ".dbt" : ".DBT";
}

}  // namespace

int CreateDbaseTableFile(const char* path, const XbaseFieldInfo* fields, int32_t count) {
    if (!path || !fields || count < 1) return 0;
    bool memos = HasMemoField(fields, count);
    char memoPath[kMaxPathLength + 1];
    ReplaceExtension(path, memoPath, MemoExtension(path));
    SaveTarget table{}, memo{};
    if (!BeginSave(&table, path)) return 0;
    if (memos && !BeginSave(&memo, memoPath)) {
        AbandonSave(&table);
        return 0;
    }
    int32_t now = GetCurrentTimeSeconds(nullptr);
    const CalendarTime* today = SecondsToCalendar(&now);
    XbaseIo tableIo = XbaseStreamIo(table.stream);
    XbaseIo memoIo = XbaseStreamIo(memo.stream);
    int created = XbaseCreate(&tableIo, memos ? &memoIo : nullptr, fields, count, today->yearSince1900 + 1900,
                              today->month + 1, today->dayOfMonth);
    if (created != kXbaseSuccess) {
        AbandonSave(&table);
        if (memos) AbandonSave(&memo);
        return 0;
    }
    // The memo file first: a table whose memos are missing still reads.
    if (memos && !CommitSave(&memo)) {
        AbandonSave(&table);
        return 0;
    }
    return CommitSave(&table);
}
