/*
 * Loads the user's options from the general section of the settings and writes them back. Two
 * tables describe most of them: a row ties a settings key to bits of an option word or to a
 * variable, and LoadRow and SaveRow interpret it in opposite directions. A value equal to its
 * default is removed from the settings instead of written, so both directions must use the same
 * default. The rows of kExitRows are loaded with the others but saved separately by
 * SaveExitOnlyOptions. The save functions return the number of failed writes, 0 meaning success.
 */
#include "shell/option_settings.h"

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "editing/text/option_values.h"
#include "editing/undo/undo_history.h"
#include "language/language.h"
#include "layout/painter/display_options.h"
#include "pictures/picture_facts.h"
#include "resources/resource_ids.h"
#include "shell/about_box.h"
#include "shell/app_record.h"

namespace {

// Says how a row is stored and, by that, when its key is absent. The first three kinds hold one
// bit, and an absent key must load as the state in which SaveRow deletes it.
enum class Kind {
    BitDefaultSet,    // stored "0" while clear
    BitDefaultClear,  // stored "1" while set
    BitInverted,      // stored "0" while set
    BitGroup,         // the bits' value in decimal
    Value,            // "%d" unless the default
    Flag,             // "1" unless 0
    ZeroOnly,         // "0" when 0, else deleted
};

// The word that holds a row's bits. None is for rows whose value lies in a variable; a bit row
// must not use it, because LoadRow and SaveRow go through the word's address unchecked.
enum class Word { General, Display, Object, None };

struct OptionRow {
    uint16_t key;
    Kind kind;
    Word word;
    // A single bit, except for BitGroup, where it is the mask of the whole group; 0 for rows
    // without bits.
    uint32_t bits;
    // Null for bit rows, and for values kept outside OptionValues, which ValueOf or the scroll bar
    // case finds by key.
    int32_t OptionValues::*value;
    // Used both when the key is missing on load and to decide on saving whether a Value row is
    // written. For the default language RowDefault replaces it.
    int32_t defaultValue;
};

// In the order SaveOptionSettings writes them.
const OptionRow kRows[] = {
    {kTextKeyBackupCopies, Kind::BitDefaultSet, Word::General, 0x0001, nullptr, 1},
    {kTextKeyHyperlinks, Kind::BitDefaultSet, Word::General, 0x0002, nullptr, 1},
    {kTextKeyShowGrid, Kind::BitDefaultSet, Word::Display, 0x0008, nullptr, 1},
    {kTextKeyFrameBoundaries, Kind::BitDefaultSet, Word::Display, 0x0002, nullptr, 1},
    {kTextKeyOleBoundaries, Kind::BitDefaultSet, Word::Display, 0x2000, nullptr, 1},
    {kTextKeyTextBoundaries, Kind::BitDefaultSet, Word::Display, 0x4000, nullptr, 1},
    {kTextKeyMarksShown, Kind::BitGroup, Word::Display, 0x0F00, nullptr, 0},
    {kTextKeyHorizontalRuler, Kind::BitDefaultSet, Word::Display, 0x0010, nullptr, 1},
    {kTextKeyVerticalRuler, Kind::BitDefaultClear, Word::Display, 0x0020, nullptr, 0},
    {kTextKeyShowGuides, Kind::BitInverted, Word::Display, 0x0080, nullptr, 1},
    {kTextKeyRedrawLevel, Kind::Value, Word::None, 0, nullptr, 1},
    {kTextKeySaveOption, Kind::BitDefaultClear, Word::General, 0x0200, nullptr, 0},
    {kTextKeyAutosave, Kind::BitDefaultSet, Word::General, 0x0100, nullptr, 1},
    {kTextKeyRulers, Kind::BitDefaultClear, Word::General, 0x0800, nullptr, 0},
    {kTextKeyAutosaveMinutes, Kind::Value, Word::None, 0, &OptionValues::autosaveMinutes, 8},
    {kTextKeyDefaultLanguage, Kind::Value, Word::None, 0, &OptionValues::defaultLanguage, 0},
    {kTextKeyTypingAids, Kind::BitDefaultClear, Word::General, 0x0004, nullptr, 0},
    {kTextKeyTextModules, Kind::BitDefaultSet, Word::General, 0x0008, nullptr, 1},
    {kTextKeyProofing, Kind::BitDefaultClear, Word::General, 0x0020, nullptr, 0},
    {kTextKeySpellWhileTyping, Kind::BitDefaultClear, Word::General, 0x1000, nullptr, 0},
    {kTextKeySpellMarks1, Kind::BitDefaultClear, Word::General, 0x2000, nullptr, 0},
    {kTextKeySpellMarks2, Kind::BitDefaultClear, Word::General, 0x4000, nullptr, 0},
    {kTextKeyReformValue, Kind::Value, Word::None, 0, &OptionValues::reformValue, 2},
    {kTextKeyReformFlag, Kind::Flag, Word::None, 0, &OptionValues::reformFlag, 0},
    {kTextKeyRunCommands, Kind::BitDefaultSet, Word::General, 0x0400, nullptr, 1},
    {kTextKeySounds, Kind::ZeroOnly, Word::None, 0, nullptr, 1},
    {kTextKeyQuoteStyle, Kind::Value, Word::None, 0, &OptionValues::quoteStyle, 1},
    {kTextKeyFontListFlag, Kind::Flag, Word::None, 0, &OptionValues::fontListFlag, 0},
    {kTextKeyScrollBarMode, Kind::Value, Word::None, 0, nullptr, 2},
};

// Both object options share a word of their own, which must be filled from objectOptions before
// these rows are saved and copied back there after they are loaded.
const OptionRow kExitRows[] = {
    {kTextKeyObjectOption1, Kind::BitDefaultClear, Word::Object, 0x0001, nullptr, 0},
    {kTextKeyObjectOption2, Kind::BitDefaultClear, Word::Object, 0x0002, nullptr, 0},
    {kTextKeyObjectValue, Kind::Value, Word::None, 0, &OptionValues::objectValue, 1},
    {kTextKeyPicturePreview, Kind::Value, Word::None, 0, &OptionValues::picturePreview, 1},
    {kTextKeyFindFlag, Kind::Flag, Word::None, 0, &OptionValues::findFlag, 0},
};

const char* General() { return ProfileTextNumber(kTextSectionGeneral); }

constexpr int32_t kEnglishInterface = 2;
constexpr uint16_t kGermanWindowsId = 0x0407;
constexpr uint16_t kUnitedStatesWindowsId = 0x0409;

// Until the user picks one, the default language is the interface's own: text
// typed in an English interface is not checked against the German dictionary.
int32_t InterfaceDefaultLanguage() {
    // Only variant 2 counts as English; the others take the German id.
    const int language =
        LanguageOfWindowsId(ResourceLanguageVariant() == kEnglishInterface ? kUnitedStatesWindowsId : kGermanWindowsId);
    // Language numbers start at 1 here, while the option holds an index from 0: number 3 gives
    // index 2. An unknown language gives index 0.
    return language > 0 ? language - 1 : 0;
}

int32_t RowDefault(const OptionRow& row) {
    // A default language equal to the interface's is not stored, so it follows the interface if
    // that changes later. The interface language must be settled before options are loaded, as
    // AppMain does.
    return row.key == kTextKeyDefaultLanguage ? InterfaceDefaultLanguage() : row.defaultValue;
}

uint32_t* WordOf(Word word) {
    // A holding place for the object bits, so that they can go through the same row code as the
    // others; the lasting copy is objectOptions.
    static uint32_t objectWord;
    switch (word) {
        case Word::General:
            return &TheDisplayOptions()->editOptions;
        case Word::Display:
            return &TheDisplayOptions()->viewOptions;
        case Word::Object:
            return &objectWord;
        case Word::None:
            break;
    }
    return nullptr;
}

// The variable of a value row: the option values, or a field elsewhere.
int32_t* ValueOf(const OptionRow& row) {
    if (row.value != nullptr) return &(TheOptionValues()->*row.value);
    switch (row.key) {
        case kTextKeyRedrawLevel:
            return &TheDisplayOptions()->redrawLevel;
        case kTextKeySounds:
            return &TheMessageBoxFacts()->soundsOn;
        default:
            // Null for bit rows, and for the scroll bar mode, which is a single byte and cannot be
            // reached through an int32_t pointer. LoadRow and SaveRow treat that key themselves.
            return nullptr;
    }
}

void LoadRow(const OptionRow& row) {
    // A missing key yields the row's default, so every row is processed the same way whether or
    // not it was stored.
    int32_t stored = ProfileGetInt(General(), ProfileTextNumber(row.key), RowDefault(row));
    uint32_t* word = WordOf(row.word);
    switch (row.kind) {
        case Kind::BitDefaultSet:
        case Kind::BitDefaultClear:
            // Bits are only added: a stored 0 leaves the bit as it is, so the word must start with
            // it clear.
            if (stored != 0) *word |= row.bits;
            break;
        case Kind::BitInverted:
            // Here the bit means "off". The default of 1 leaves it clear and a stored 0 sets it,
            // as with 0x0080 for the guides.
            if (stored == 0) *word |= row.bits;
            break;
        // The mask keeps a stored number from touching other bits of the word: with mask 0x0F00,
        // 1283 (0x0503) sets only 0x0500.
        case Kind::BitGroup:
            *word |= static_cast<uint32_t>(stored) & row.bits;
            break;
        case Kind::Value:
        case Kind::Flag:
        case Kind::ZeroOnly:
            if (row.key == kTextKeyScrollBarMode)
                TheAppRecord()->scrollBarMode = static_cast<uint8_t>(stored);
            else if (int32_t* value = ValueOf(row))
                *value = stored;
            break;
    }
}

// 1 when written (or deleted), 0 when the store refused.
int SaveRow(const OptionRow& row) {
    const uint32_t* word = WordOf(row.word);
    int32_t value = 0;
    if (row.key == kTextKeyScrollBarMode)
        value = TheAppRecord()->scrollBarMode;
    else if (const int32_t* variable = ValueOf(row))
        value = *variable;
    // Room for the longest number, "-2147483648", and its closing zero. It has to outlive the
    // switch because the stored pointer may refer to it.
    char text[16];
    const char* stored = nullptr;
    switch (row.kind) {
        case Kind::BitDefaultSet:
            stored = (*word & row.bits) ? nullptr : "0";
            break;
        case Kind::BitDefaultClear:
            stored = (*word & row.bits) ? "1" : nullptr;
            break;
        case Kind::BitInverted:
            stored = (*word & row.bits) ? "0" : nullptr;
            break;
        case Kind::BitGroup:
            // An empty group equals the default of 0 and is deleted; 0x0500 is written as "1280".
            if (*word & row.bits) {
                FormatText(text, sizeof(text), "%u", *word & row.bits);
                stored = text;
            }
            break;
        case Kind::Value:
            // Compared with the same default that LoadRow uses. With 8 autosave minutes the key is
            // deleted, with 10 it becomes "10".
            if (value != RowDefault(row)) {
                FormatText(text, sizeof(text), "%d", value);
                stored = text;
            }
            break;
        case Kind::Flag:
            stored = value != 0 ? "1" : nullptr;
            break;
        case Kind::ZeroOnly:
            stored = value == 0 ? "0" : nullptr;
            break;
    }
    return ProfileSetString(General(), ProfileTextNumber(row.key), stored);
}

// For options outside the tables. As a flag only 0 is written and the default value is not looked
// at; as a number, an undo limit of 99 is deleted and 50 is written as "50".
int SaveKey(uint16_t key, int32_t value, int32_t defaultValue, bool asFlag) {
    char text[16];
    const char* stored = nullptr;
    if (asFlag && value == 0) stored = "0";
    if (!asFlag && value != defaultValue) {
        FormatText(text, sizeof(text), "%d", value);
        stored = text;
    }
    return ProfileSetString(General(), ProfileTextNumber(key), stored);
}

// A default language whose files are missing gives way to the first language
// of the language list that has them; when none has, the stored one stays.
void SettleDefaultLanguage() {
    // A reference, so a replacement found below becomes the option itself and is stored by the
    // next save if it differs from the interface's default.
    int32_t& language = TheOptionValues()->defaultLanguage;
    if (!LanguageFilesPresent(nullptr, language, 1)) {
        int32_t entries = 0;
        void* list = LoadResBlock(nullptr, kListLanguages, &entries);
        // Entry 0 is the default language itself; entry p + 1 names list position p.
        for (int32_t position = 0; list && position + 1 < entries; ++position) {
            const int index = ListPositionToLanguage(position);
            // The index starts at 0 and kNoProofingLanguage is compared in numbers that start at
            // 1, hence the added one. That entry is skipped because it cannot serve as a
            // replacement.
            if (index + 1 != kNoProofingLanguage && LanguageFilesPresent(nullptr, index, 1)) {
                language = index;
                break;
            }
        }
        MemFree(list);
    }
    // Runs even when nothing was replaced, since this call passes the loaded choice on to the
    // language code.
    SetDefaultLanguage(language);
}

}  // namespace

void LoadOptionSettings() {
    for (const OptionRow& row : kRows) LoadRow(row);
    // Must follow the first table, which loads the default language that is checked here.
    SettleDefaultLanguage();
    *WordOf(Word::Object) = 0;
    for (const OptionRow& row : kExitRows) LoadRow(row);
    // Collects the two bits read by the exit rows: with both options on, objectOptions becomes 3.
    TheOptionValues()->objectOptions = static_cast<uint16_t>(*WordOf(Word::Object));
    TheOptionValues()->printValue = ProfileGetInt(General(), ProfileTextNumber(kTextKeyPrintValue), 1);
    TheOptionValues()->fileValue = ProfileGetInt(General(), ProfileTextNumber(kTextKeyRescueDamaged), 0);
    TheCommandBarRecord()->stripsLocked = ProfileGetInt(General(), ProfileTextNumber(kTextKeyLockStrips), 0);
}

// The title is both input and output: it supplies the default and receives the stored title. Its
// buffer must hold 261 characters; a null pointer skips the title.
void LoadShellOptions(char* frameTitle) {
    AppRecord* app = TheAppRecord();
    ControlLook* look = TheControlLook();
    app->databaseSwitch = ProfileGetInt(General(), ProfileTextNumber(kTextKeyDatabaseSwitch), 1);
    TheOptionValues()->undoLimit = ProfileGetInt(General(), ProfileTextNumber(kTextKeyUndoLimit), 99);
    // The undo history is told the limit separately; setting the option value alone would not
    // reach it.
    SetUndoLimit(TheOptionValues()->undoLimit);
    ProfileGetString(General(), ProfileTextNumber(kTextKeyDialogPicture), "", look->dialogPicture,
                     sizeof(look->dialogPicture));
    look->dialogPictureSet = look->dialogPicture[0] != 0;
    app->ownerDrawMenus = ProfileGetInt(General(), ProfileTextNumber(kTextKeyOwnerDrawMenus), 1);
    if (frameTitle != nullptr) {
        // A separate buffer, because the frame title is still being read as the default while the
        // result is written.
        char title[261];
        ProfileGetString(General(), ProfileTextNumber(kTextKeyFrameTitle), frameTitle, title, sizeof(title));
        StrCopy(frameTitle, title);
    }
    ThePictureFacts()->quality = ProfileGetInt(General(), ProfileTextNumber(kTextKeyPictureQuality), 1);
}

// The dialog picture, the frame title and the picture quality are loaded above but not written
// here.
int SaveShellOptions() {
    AppRecord* app = TheAppRecord();
    int failed = 0;
    // A refused write gives 0, which the negation turns into one more failure; the remaining
    // options are still tried.
    failed += !SaveKey(kTextKeyDatabaseSwitch, app->databaseSwitch, 1, true);
    failed += !SaveKey(kTextKeyUndoLimit, TheOptionValues()->undoLimit, 99, false);
    failed += !SaveKey(kTextKeyOwnerDrawMenus, app->ownerDrawMenus, 1, true);
    return failed;
}

int SaveOptionSettings() {
    // One write of the settings file for all the options.
    BeginProfileBatch();
    int failed = SaveShellOptions();
    for (const OptionRow& row : kRows) failed += !SaveRow(row);
    failed += !SaveVersionSetting();
    // The batch is closed even after failures, and a failed close counts as one more: two refused
    // rows and a failed close give 3.
    failed += !EndProfileBatch();
    return failed;
}

int SaveExitOnlyOptions() {
    *WordOf(Word::Object) = TheOptionValues()->objectOptions;
    int failed = 0;
    // Needs the object word filled first, since SaveRow reads the bits from there and not from
    // objectOptions.
    for (const OptionRow& row : kExitRows) failed += !SaveRow(row);
    return failed;
}
