/*
 * Keeps list templates in a profile file of their own, each as an index entry that maps a key
 * number to a name and a section under that name holding the fields. Each public function holds a
 * TemplateFile while it works, and the helpers above them rely on that, since they read and write
 * whichever profile is selected. FindKey goes from a name to its key number; ReadSection and
 * WriteTemplate then move the fields between record and section. Deleting leaves a gap in the
 * numbering, so the searches step over empty keys up to a limit.
 */
#include "datasources/dialogs/list_template_store.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kKeySize = 16;
// Keys up to here are looked at even behind gaps left by deleted templates.
constexpr int kScannedKeys = 49;
// Listing steps over gaps through key 99 and stops at the first empty key from 100 on.
constexpr int kListedKeys = 99;
constexpr int kLastKey = 999;
constexpr int kNumberSize = 16;
constexpr int16_t kDefaultKind = kSourceDosDbase;
constexpr int32_t kDefaultRowValue = 200;

// Fills the caller's buffer and returns it, so the result lives as long as that buffer. Numbers up
// to 999 give seven characters, for example 7 gives List007.
const char* Key(int number, char* buffer) {
    snprintf(buffer, kKeySize, "List%03d", number);
    return buffer;
}

const char* Index() { return ProfileTextNumber(kTextListTemplateIndex); }

// Every call reads or writes the list-template file and hands the profile
// back to the settings file afterwards.
struct TemplateFile {
    TemplateFile() { SelectProfileFile(nullptr, ".LBT", 0); }
    ~TemplateFile() { SelectProfileFile(nullptr, nullptr, 0); }
    // A copy's destructor would switch the profile back to the settings file while the first
    // object is still in use.
    TemplateFile(const TemplateFile&) = delete;
    TemplateFile& operator=(const TemplateFile&) = delete;
};

// The index value of key number; empty when there is none.
void IndexValue(int number, char* name) {
    char key[kKeySize];
    ProfileGetString(Index(), Key(number, key), "", name, kListTemplateNameSize);
}

// The key number holding the name exactly, or 0.
int FindKey(const char* name) {
    char value[kListTemplateNameSize];
    for (int number = 1; number <= kLastKey; number++) {
        IndexValue(number, value);
        // With keys 1, 5 and 48 in use and 49 empty, all three are compared, but a name under key
        // 60 is not reached.
        if (!value[0] && number >= kScannedKeys) return 0;
        if (value[0] && StrCmp(value, name) == 0) return number;
    }
    return 0;
}

// The caller's value survives a missing key and a text that does not start with a number, so
// callers put their default into the field beforehand.
int32_t RangeValue(const char* section, uint16_t key, int32_t unchanged) {
    char text[kNumberSize];
    if (!ProfileGetString(section, ProfileTextNumber(key), "", text, sizeof text)) return unchanged;
    char* end = nullptr;
    const long value = strtol(text, &end, 10);
    return end == text ? unchanged : static_cast<int32_t>(value);
}

// A range bound of -1 (no range) is left out.
int WriteRangeValue(const char* section, uint16_t key, int32_t value) {
    // The test looks at the upper 16 bits only, so -1 (0xFFFFFFFF) is left out along with the
    // other values from -65536 up. Returning 1 keeps the skipped bound from counting as a failed
    // write in WriteTemplate.
    if ((static_cast<uint32_t>(value) >> 16) == 0xFFFF) return 1;
    char text[kNumberSize];
    snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    return ProfileSetString(section, ProfileTextNumber(key), text);
}

// Needs record->name set, and first and last holding their defaults, because absent bounds leave
// them as they are. A null text pointer skips the text; otherwise it must have room for
// kListTemplateTextSize bytes.
void ReadSection(ListTemplate* record) {
    const char* section = record->name;
    ProfileGetString(section, ProfileTextNumber(kTextListTemplatePathKey), "", record->path, sizeof record->path);
    record->firstRecordNames = ProfileGetInt(section, ProfileTextNumber(kTextListTemplateNamesKey), 1);
    record->kind =
        static_cast<int16_t>(ProfileGetInt(section, ProfileTextNumber(kTextListTemplateKindKey), kDefaultKind));
    if (record->text) {
        ProfileGetString(section, ProfileTextNumber(kTextListTemplateTextKey), "", record->text, kListTemplateTextSize);
        // Line ends are stored as backslash-n: a profile value is one line.
        char* out = record->text;
        // Decoding in place works because two characters are read for each two written, so out
        // never overtakes in.
        for (const char* in = record->text; *in; in++) {
            if (in[0] == '\\' && in[1] == 'n') {
                *out++ = '\r';
                *out++ = '\n';
                in++;
            } else {
                *out++ = *in;
            }
        }
        *out = 0;
    }
    record->columns = ProfileGetInt(section, ProfileTextNumber(kTextListTemplateColumnsKey), 0);
    record->rowValue = ProfileGetInt(section, ProfileTextNumber(kTextListTemplateRowKey), kDefaultRowValue);
    record->selection = ProfileGetInt(section, ProfileTextNumber(kTextListTemplateSelectionKey), kSelectAll);
    record->first = RangeValue(section, kTextListTemplateFirstKey, record->first);
    record->last = RangeValue(section, kTextListTemplateLastKey, record->last);
}

// Results are gathered with &= instead of returning at the first failure, so the remaining fields
// are still written and the batch is closed. A single failed step, including the closing one,
// makes the result 0.
int WriteTemplate(int number, const ListTemplate* record) {
    char key[kKeySize];
    const char* section = record->name;
    // One save of the file for the whole template.
    BeginProfileBatch();
    int written = ProfileSetString(Index(), Key(number, key), record->name);
    written &= ProfileSetString(section, ProfileTextNumber(kTextListTemplatePathKey), record->path);
    written &= ProfileSetInt(section, ProfileTextNumber(kTextListTemplateNamesKey),
                             static_cast<uint32_t>(record->firstRecordNames));
    written &= ProfileSetInt(section, ProfileTextNumber(kTextListTemplateKindKey), static_cast<uint32_t>(record->kind));
    // Each CR LF becomes backslash-n: the stored text is never longer.
    const char* text = record->text ? record->text : "";
    // One extra byte for the terminator is enough, since a CR LF pair and its stored form both
    // take two characters. A null text is stored as an empty one.
    auto* stored = static_cast<char*>(MemAlloc(static_cast<uint32_t>(StrLen(text)) + 1));
    if (!stored) {
        // The batch has to be ended on this way out too, or the begin call above would stay
        // unpaired.
        EndProfileBatch();
        return 0;
    }
    char* out = stored;
    for (const char* in = text; *in; in++) {
        if (in[0] == '\r' && in[1] == '\n') {
            *out++ = '\\';
            *out++ = 'n';
            in++;
        } else {
            *out++ = *in;
        }
    }
    *out = 0;
    written &= ProfileSetString(section, ProfileTextNumber(kTextListTemplateTextKey), stored);
    MemFree(stored);
    written &=
        ProfileSetInt(section, ProfileTextNumber(kTextListTemplateColumnsKey), static_cast<uint32_t>(record->columns));
    written &=
        ProfileSetInt(section, ProfileTextNumber(kTextListTemplateRowKey), static_cast<uint32_t>(record->rowValue));
    written &= ProfileSetInt(section, ProfileTextNumber(kTextListTemplateSelectionKey),
                             static_cast<uint32_t>(record->selection));
    written &= WriteRangeValue(section, kTextListTemplateFirstKey, record->first);
    written &= WriteRangeValue(section, kTextListTemplateLastKey, record->last);
    written &= EndProfileBatch();
    return written ? 1 : 0;
}

}  // namespace

int LoadListTemplate(ListTemplate* record) {
    TemplateFile file;
    // The index alone decides whether a template exists; a section without an index entry is not
    // loaded.
    if (!record->name[0] || !FindKey(record->name)) return 0;
    ReadSection(record);
    return 1;
}

int SaveListTemplate(const ListTemplate* record) {
    if (!record->name[0]) return 0;
    TemplateFile file;
    char value[kListTemplateNameSize];
    int freeKey = 0;
    // One pass looks for the name and for a free key. The free key is only remembered, so a gap at
    // 3 does not win over the same name at 7, which would leave two entries for one name.
    for (int number = 1; number <= kLastKey; number++) {
        IndexValue(number, value);
        // A match that differs only in case reuses the key, and the index entry takes on the
        // spelling in the record.
        if (value[0] && StrCmpNoCase(value, record->name) == 0) return WriteTemplate(number, record);
        if (!value[0] && !freeKey) freeKey = number;
        if (!value[0] && number >= kScannedKeys) break;
    }
    // Zero here means that the name is new and keys 1 to 999 are all in use.
    return freeKey ? WriteTemplate(freeKey, record) : 0;
}

void DeleteListTemplate(const char* name) {
    TemplateFile file;
    char value[kListTemplateNameSize], key[kKeySize];
    // The loop goes on after a match so that duplicate entries of the name go as well. Later keys
    // keep their numbers.
    for (int number = 1; number <= kLastKey; number++) {
        IndexValue(number, value);
        if (!value[0] && number >= kScannedKeys) break;
        if (!value[0] || StrCmp(value, name) != 0) continue;
        // A null value removes the one index key; the null key in the next call removes the whole
        // section.
        ProfileSetString(Index(), Key(number, key), nullptr);
        ProfileSetString(name, nullptr, nullptr);
    }
}

int RenameListTemplate(const char* oldName, const char* newName) {
    char* text = static_cast<char*>(MemAlloc(kListTemplateTextSize));
    if (!text) return 0;
    ListTemplate record{};
    record.text = text;
    // ReadSection leaves absent bounds alone, so they must say "no range" before it runs.
    record.first = record.last = kListTemplateNoRange;
    StrCopyN(record.name, oldName, sizeof record.name - 1);
    TemplateFile file;
    const int number = FindKey(record.name);
    int renamed = 0;
    if (number) {
        ReadSection(&record);
        // The old section goes before the new one is written. In the other order, renaming a
        // template to the name it already has would delete the section just written.
        ProfileSetString(record.name, nullptr, nullptr);
        StrCopyN(record.name, newName, sizeof record.name - 1);
        record.name[sizeof record.name - 1] = 0;
        renamed = WriteTemplate(number, &record);
    }
    MemFree(text);
    return renamed;
}

// The add callback runs while the template file is selected, so it must not call other functions
// of this store: their TemplateFile would hand the profile back in the middle of the loop. The
// name it gets sits in a buffer reused for the next key.
void ForEachListTemplateName(void (*add)(const char* name, void* context), void* context) {
    TemplateFile file;
    char value[kListTemplateNameSize];
    for (int number = 0; number <= kLastKey; number++) {
        IndexValue(number, value);
        if (!value[0] && number > kListedKeys) break;
        if (value[0]) add(value, context);
    }
}
