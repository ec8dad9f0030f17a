/*
 * Loads the language table from "language.inf" and answers questions about its records, such as
 * names, file names and Windows identifiers. LoadLanguageTable checks the header, reads the
 * records as one block and puts them in force; while no table is loaded, LanguageByIndex hands out
 * a built-in German record. Two numberings meet here: table indexes count from 0, language numbers
 * from 1. Record pointers lead into the shared block, so they become invalid when the table is
 * freed or loaded anew.
 */
#include "language/language_table.h"

#include <cstring>

#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/files/paths.h"
#include "base/numbers/regional_settings.h"
#include "base/memory/allocator.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"

namespace {

// List positions of the table indexes 5 to 16.
constexpr int kFirstReordered = 5;
// Entry i holds the position of table index 5 + i, so index 6 is listed at 12. The entries are the
// numbers 5 to 16, each once, which lets ListPositionToLanguage invert the mapping.
constexpr int kListPositions[] = {6, 12, 8, 5, 7, 9, 10, 11, 13, 14, 16, 15};
constexpr int kReorderedCount = sizeof kListPositions / sizeof kListPositions[0];

constexpr uint32_t kTableMagic = 0xFF00564D;
constexpr uint16_t kTableVersion = 21;
constexpr int kMaxLanguages = 100;
constexpr int kDirectorySlotSize = 88;
constexpr int kDirectoryOffset = 12;
// The records follow room for all 100 directory slots, whatever the count: 16 + 100 * 88 = 8816.
// The 16 bytes are the 12-byte header and the 4 bytes of count and default.
constexpr int32_t kRecordsOffset = 16 + kMaxLanguages * kDirectorySlotSize;
constexpr int kHyphenationNumberOffset = 108;
constexpr int kWindowsIdOffset = 40;
constexpr int kDisplayNameSize = 40;
constexpr int kFileNameSize = 20;
constexpr int kWeekdaysOffset = 350;
constexpr int kMonthsOffset = 560;  // entry 0 is empty: January is entry 1

LanguageRecord* records = nullptr;
int count = 0;
int defaultIndex = 0;

// The record that stands in while no table is loaded.
LanguageRecord MakeBuiltInRecord() {
    LanguageRecord r = {};
    // Copies no terminator: the record starts zeroed, so a text shorter than its field is ended by
    // the zeros behind it.
    auto text = [&r](int at, const char* value) { std::memcpy(r.bytes + at, value, std::strlen(value)); };
    text(0, "DEU");
    PutU16LE(r.bytes + kWindowsIdOffset, 0x0407);
    text(kLanguageDisplayName, "Deutsch");
    text(kLanguageSpellingFile, "german.dcn");
    PutU32LE(r.bytes + 104, 6);
    PutU16LE(r.bytes + kHyphenationNumberOffset, 8);
    text(110, "vlw7s%s.dll");
    text(kLanguageHyphenationFile, "german.hyp");
    text(kLanguageHyphenationLibrary, "libqwkhyph.so");
    text(kLanguageUserFile, "german.udc");
    text(kLanguageThesaurusFile, "german.thn");
    text(210, "vlw7t%s.dll");
    // A hex escape takes in every hex digit that follows, so \xfc ends where it should only
    // because 'r' is not one.
    static const char* const kClasses[] = {"nennwort", "f\xfcrwort", "verb", "adjektiv", "adverb", "unbekannt"};
    for (int i = 0; i < 6; ++i) text(230 + 20 * i, kClasses[i]);
    static const char* const kDays[][2] = {{"Sonntag", "Son"},  {"Montag", "Mon"},     {"Dienstag", "Die"},
                                           {"Mittwoch", "Mit"}, {"Donnerstag", "Don"}, {"Freitag", "Fre"},
                                           {"Samstag", "Sam"}};
    for (int i = 0; i < 7; ++i) {
        // An entry has 30 bytes, the name in the first 20 and the short form after it: Tuesday, i
        // = 2, lies at 350 + 60 = 410 and its short form at 430.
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

// The count of languages of a table whose header and directory are sound;
// -1 otherwise. The directory slots are read whole but not used further.
int ReadTableHeader(FileStream* stream) {
    uint8_t head[kDirectoryOffset];
    if (FileRead(head, 1, sizeof head, stream) != static_cast<int32_t>(sizeof head)) return -1;
    if (GetU32LE(head) != kTableMagic || GetU16LE(head + 6) != kTableVersion) return -1;
    uint8_t countAndDefault[4];
    if (FileRead(countAndDefault, 1, sizeof countAndDefault, stream) != 4) return -1;
    const int n = GetU16LE(countAndDefault);
    // The limit keeps the slots within the room before kRecordsOffset, at most 8800 bytes.
    if (n > kMaxLanguages) return -1;
    const int32_t directorySize = n * kDirectorySlotSize;
    // The extra byte keeps the request above zero when the count is 0.
    void* directory = MemAlloc(directorySize + 1);
    if (!directory) return -1;
    const bool read = FileRead(directory, 1, directorySize, stream) == directorySize;
    MemFree(directory);
    return read ? n : -1;
}

// A text field of a record, terminated even when it fills its field; out
// holds size + 1 bytes.
void FieldText(const LanguageRecord* record, int at, int size, char* out) {
    std::memcpy(out, record->bytes + at, size);
    out[size] = 0;
}

int FieldSize(LanguageText field) {
    return field == kLanguageCode || field == kLanguageDisplayName ? kDisplayNameSize : kFileNameSize;
}

// A display name, compared without regard to case, takes precedence over the index. No match or no
// table gives null, where LanguageByIndex would fall back to another record.
const LanguageRecord* FindLanguage(const char* displayName, int tableIndex) {
    if (!records) return nullptr;
    if (!displayName) return tableIndex >= 0 && tableIndex < count ? &records[tableIndex] : nullptr;
    char name[kDisplayNameSize + 1];
    for (int i = 0; i < count; ++i) {
        FieldText(&records[i], kLanguageDisplayName, kDisplayNameSize, name);
        if (StrCmpNoCase(name, displayName) == 0) return &records[i];
    }
    return nullptr;
}

}  // namespace

int32_t LoadLanguageTable() {
    // The old table goes first, so a failed load leaves the built-in record in force, not the
    // former table.
    FreeLanguageTable();
    char path[sizeof TheProgramFolders()->programFolder + 16];
    StrCopy(path, TheProgramFolders()->programFolder);
    StrCat(path, "language.inf");
    FileStream* stream = OpenStream(path, "rb");
    if (!stream) return 0;
    const int n = ReadTableHeader(stream);
    // A count of 0 or -1 leaves block null, so an empty table counts as a failed load.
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

// The result tells of the language table alone: on 0 the settings have still been filled from the
// device.
int32_t ReadRegionalSettings() {
    FillRegionalSettingsFromDevice();
    return LoadLanguageTable();
}

int32_t ReleaseRegionalSettings(int32_t, int32_t) {
    FreeLanguageTable();
    return 1;
}

void FreeLanguageTable() {
    MemFree(records);
    records = nullptr;
    count = 0;
}

int LanguageCount() { return count; }

// Language 1 is records[0]. Numbers outside the table and kNoProofingLanguage get the default
// language, and a default out of range gets the first record, which exists because a table without
// languages is not accepted.
const LanguageRecord* LanguageByIndex(int language) {
    if (!records) return &builtInRecord;
    if (language >= 1 && language <= count && language != kNoProofingLanguage) return &records[language - 1];
    return &records[defaultIndex >= 0 && defaultIndex < count ? defaultIndex : 0];
}

void LanguageField(const LanguageRecord* record, LanguageText field, char* out) {
    FieldText(record, field, FieldSize(field), out);
}

int16_t LanguageHyphenationNumber(const LanguageRecord* record) {
    return static_cast<int16_t>(GetU16LE(record->bytes + kHyphenationNumberOffset));
}

const uint8_t* LanguageWeekdayNames(int language) { return LanguageByIndex(language)->bytes + kWeekdaysOffset; }

const uint8_t* LanguageMonthNames(int language) { return LanguageByIndex(language)->bytes + kMonthsOffset; }

// With check 0 it is enough that the language is in the table. Otherwise the hyphenation, spelling
// and thesaurus files the record names must exist in the program folder; an empty name is passed
// over.
int LanguageFilesPresent(const char* displayName, int tableIndex, int check) {
    const LanguageRecord* record = FindLanguage(displayName, tableIndex);
    if (!record) return 0;
    if (!check) return 1;
    static const int kFileFields[] = {kLanguageHyphenationFile, kLanguageSpellingFile, kLanguageThesaurusFile};
    for (int at : kFileFields) {
        char name[kFileNameSize + 1];
        FieldText(record, at, kFileNameSize, name);
        if (!name[0]) continue;
        char path[kMaxPathLength + 1];
        if (!JoinFolderAndName(TheProgramFolders()->programFolder, path, name) || !FileExists(path)) return 0;
    }
    return 1;
}

void SetDefaultLanguage(int tableIndex) { defaultIndex = tableIndex; }

int DefaultLanguageIndex() { return defaultIndex; }

uint16_t LanguageWindowsId(const LanguageRecord* record) { return GetU16LE(record->bytes + kWindowsIdOffset); }

int LanguageToListPosition(int tableIndex) {
    const int i = tableIndex - kFirstReordered;
    return i >= 0 && i < kReorderedCount ? kListPositions[i] : tableIndex;
}

// Position 12 is found at entry 1 and gives index 5 + 1 = 6; a position not in the list is its own
// index.
int ListPositionToLanguage(int position) {
    for (int i = 0; i < kReorderedCount; ++i)
        if (kListPositions[i] == position) return kFirstReordered + i;
    return position;
}

// Returns a language number as LanguageByIndex takes it, so a match in records[0] gives 1. The
// first match wins; 0 means no match or no table.
int LanguageOfWindowsId(uint16_t windowsId) {
    for (int i = 0; i < count; ++i)
        if (LanguageWindowsId(&records[i]) == windowsId) return i + 1;
    return 0;
}
