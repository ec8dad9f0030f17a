// Interim service: the language table read and looked up by number, until the language tools are built.
#include "language/language_table.h"

#include <cstring>

#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"

namespace {

// List positions of the table indexes 5 to 16.
constexpr int kFirstReordered = 5;
constexpr int kListPositions[] = {6, 12, 8, 5, 7, 9, 10, 11, 13, 14, 16, 15};
constexpr int kReorderedCount = sizeof kListPositions / sizeof kListPositions[0];

constexpr uint32_t kTableMagic = 0xFF00564D;
constexpr uint16_t kTableVersion = 21;
constexpr int kMaxLanguages = 100;
constexpr int kDirectorySlotSize = 88;
constexpr int32_t kRecordsOffset = 16 + kMaxLanguages * kDirectorySlotSize;
constexpr int kWindowsIdOffset = 40;
constexpr int kDisplayNameOffset = 44;
constexpr int kDisplayNameSize = 40;
constexpr int kSpellingFileOffset = 84;
constexpr int kHyphenationFileOffset = 130;
constexpr int kThesaurusFileOffset = 190;
constexpr int kFileNameSize = 20;
constexpr int kWeekdaysOffset = 350;
constexpr int kMonthsOffset = 560;  // entry 0 is empty: January is entry 1

LanguageRecord* records = nullptr;
int count = 0;
int defaultIndex = 0;

// The record that stands in while no table is loaded.
LanguageRecord MakeBuiltInRecord() {
    LanguageRecord r = {};
    auto text = [&r](int at, const char* value) { std::memcpy(r.bytes + at, value, std::strlen(value)); };
    text(0, "DEU");
    PutU16LE(r.bytes + kWindowsIdOffset, 0x0407);
    text(kDisplayNameOffset, "Deutsch");
    text(kSpellingFileOffset, "german.dcn");
    PutU32LE(r.bytes + 104, 6);
    PutU16LE(r.bytes + 108, 8);
    text(110, "vlw7s%s.dll");
    text(kHyphenationFileOffset, "german.hyp");
    text(150, "vlw7h%s.dll");
    text(170, "german.udc");
    text(kThesaurusFileOffset, "german.thn");
    text(210, "vlw7t%s.dll");
    static const char* const kClasses[] = {"nennwort", "f\xfcrwort", "verb", "adjektiv", "adverb", "unbekannt"};
    for (int i = 0; i < 6; ++i) text(230 + 20 * i, kClasses[i]);
    static const char* const kDays[][2] = {{"Sonntag", "Son"},  {"Montag", "Mon"},     {"Dienstag", "Die"},
                                           {"Mittwoch", "Mit"}, {"Donnerstag", "Don"}, {"Freitag", "Fre"},
                                           {"Samstag", "Sam"}};
    for (int i = 0; i < 7; ++i) {
        text(kWeekdaysOffset + 30 * i, kDays[i][0]);
        text(kWeekdaysOffset + 30 * i + 20, kDays[i][1]);
    }
    static const char* const kMonths[][2] = {{"Januar", "Jan"},  {"Februar", "Feb"},  {"M\xe4rz", "M\xe4r"},
                                             {"April", "Apr"},   {"Mai", "Mai"},      {"Juni", "Jun"},
                                             {"Juli", "Jul"},    {"August", "Aug"},   {"September", "Sep"},
                                             {"Oktober", "Okt"}, {"November", "Nov"}, {"Dezember", "Dez"}};
    for (int i = 0; i < 12; ++i) {
        text(kMonthsOffset + 30 * (i + 1), kMonths[i][0]);
        text(kMonthsOffset + 30 * (i + 1) + 20, kMonths[i][1]);
    }
    return r;
}

const LanguageRecord builtInRecord = MakeBuiltInRecord();

// The count of a table whose header is sound; -1 otherwise.
int ReadTableCount(FileStream* stream) {
    uint8_t head[16];
    if (FileRead(head, 1, sizeof head, stream) != static_cast<int32_t>(sizeof head)) return -1;
    if (GetU32LE(head) != kTableMagic || GetU16LE(head + 6) != kTableVersion) return -1;
    const int n = GetU16LE(head + 12);
    return n <= kMaxLanguages ? n : -1;
}

// A text field of a record, terminated even when it fills its field; out
// holds size + 1 bytes.
void FieldText(const LanguageRecord* record, int at, int size, char* out) {
    std::memcpy(out, record->bytes + at, size);
    out[size] = 0;
}

const LanguageRecord* FindLanguage(const char* displayName, int tableIndex) {
    if (!records) return nullptr;
    if (!displayName) return tableIndex >= 0 && tableIndex < count ? &records[tableIndex] : nullptr;
    char name[kDisplayNameSize + 1];
    for (int i = 0; i < count; ++i) {
        FieldText(&records[i], kDisplayNameOffset, kDisplayNameSize, name);
        if (StrCmpNoCase(name, displayName) == 0) return &records[i];
    }
    return nullptr;
}

}  // namespace

int32_t LoadLanguageTable() {
    ReleaseLanguageTable();
    char path[sizeof TheAppRecord()->programFolder + 16];
    StrCopy(path, TheAppRecord()->programFolder);
    StrCat(path, "language.inf");
    FileStream* stream = OpenStream(path, "rb");
    if (!stream) return 0;
    const int n = ReadTableCount(stream);
    auto* block = n > 0 ? static_cast<LanguageRecord*>(MemAlloc(n * sizeof(LanguageRecord))) : nullptr;
    // Only a table read whole is used.
    bool whole = block != nullptr && FileSeek(stream, kRecordsOffset, 0) == 0 &&
                 FileRead(block, kLanguageRecordSize, n, stream) == n;
    FileClose(stream);
    if (!whole) {
        MemFree(block);
        return 0;
    }
    records = block;
    count = n;
    defaultIndex = ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDefaultLanguage), 0);
    return 1;
}

void ReleaseLanguageTable() {
    MemFree(records);
    records = nullptr;
    count = 0;
}

int LanguageCount() { return count; }

const LanguageRecord* LanguageByIndex(int language) {
    if (!records) return &builtInRecord;
    if (language >= 1 && language <= count && language != kNoProofingLanguage) return &records[language - 1];
    return &records[defaultIndex >= 0 && defaultIndex < count ? defaultIndex : 0];
}

const uint8_t* LanguageWeekdayNames(int language) { return LanguageByIndex(language)->bytes + kWeekdaysOffset; }

const uint8_t* LanguageMonthNames(int language) { return LanguageByIndex(language)->bytes + kMonthsOffset; }

int LanguageFilesPresent(const char* displayName, int tableIndex, int check) {
    const LanguageRecord* record = FindLanguage(displayName, tableIndex);
    if (!record) return 0;
    if (!check) return 1;
    static const int kFileFields[] = {kHyphenationFileOffset, kSpellingFileOffset, kThesaurusFileOffset};
    for (int at : kFileFields) {
        char name[kFileNameSize + 1];
        FieldText(record, at, kFileNameSize, name);
        if (!name[0]) continue;
        char path[kMaxPathLength + 1];
        if (!JoinFolderAndName(TheAppRecord()->programFolder, path, name) || !FileExists(path)) return 0;
    }
    return 1;
}

void SetDefaultLanguage(int tableIndex) { defaultIndex = tableIndex; }

uint16_t LanguageWindowsId(const LanguageRecord* record) { return GetU16LE(record->bytes + kWindowsIdOffset); }

int LanguageToListPosition(int tableIndex) {
    const int i = tableIndex - kFirstReordered;
    return i >= 0 && i < kReorderedCount ? kListPositions[i] : tableIndex;
}

int ListPositionToLanguage(int position) {
    for (int i = 0; i < kReorderedCount; ++i)
        if (kListPositions[i] == position) return kFirstReordered + i;
    return position;
}

int LanguageOfWindowsId(uint16_t windowsId) {
    for (int i = 0; i < count; ++i)
        if (LanguageWindowsId(&records[i]) == windowsId) return i + 1;
    return 0;
}
