// The language page of the options sheet: the default language, what
// happens to words while typing, the spelling marks and the spelling-reform
// settings.
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "editing/text/option_values.h"
#include "formatdialogs/dialog_values.h"
#include "language/language.h"
#include "layout/painter/display_options.h"
#include "resources/resource_ids.h"
#include "shell/options_pages.h"
#include "shell/options_sheet.h"
#include "wince/api/user.h"

namespace {

enum LanguageField {
    kLanguageField,
    kTypingField,
    kCorrectionSoundField,
    kTextModulesField,
    kMisspeltMarksField,
    kReformMarksField,
    kLanguageFieldCount
};

constexpr int kLanguageList = 310;
// The button for typing value v has the id kTypingFirst + v - 1, so correcting (2) is 321 and
// checking (3) is 322.
constexpr int kTypingFirst = 320, kTypingLast = 322;
constexpr int kCorrectionSound = 316, kMisspeltMarks = 312, kReformMarks = 313, kReformButton = 315;

// What happens to a word while typing, as the radio group counts it.
constexpr int32_t kTypingNothing = 1, kTypingCorrect = 2, kTypingCheck = 3;

// The box for misspelt marks is inverted because its bit hides the marks: it is ticked while the
// bit is clear. The typing choice is not in this table, since it spreads three values over two
// bits.
constexpr OptionBit kLanguageBits[] = {
    {kCorrectionSoundField, kOptionCorrectionSound, false},
    {kTextModulesField, kGeneralModuleExpansion, false},
    {kMisspeltMarksField, kEditHideSpellClass1, true},
    {kReformMarksField, kEditShowSpellClass2, false},
};
constexpr int kLanguageBitCount = sizeof kLanguageBits / sizeof kLanguageBits[0];
// The options whose change has the documents checked again.
constexpr uint32_t kSpellingBits = kEditBackgroundSpelling | kEditHideSpellClass1 | kEditShowSpellClass2;

}  // namespace

// Lists only the languages whose files are present and keeps the table index of each in
// languageAt, because left-out languages shift the positions that follow.
int LanguageOptionsPage::DataToControls() {
    if (!fieldTable || fieldCount < kLanguageFieldCount) return 0;
    FieldRecord* t = fieldTable;
    if (!languageNames) languageNames = static_cast<char**>(LoadResBlock(nullptr, kListLanguages, &languageNameCount));
    // Entry p + 1 of the names is list position p; the first and the last entry are no language to proof in.
    offeredCount = 0;
    int32_t selected = 0;
    // With 5 names, entries 1 to 3 are tried as positions 0 to 2, and entries 0 and 4 are passed
    // over. The limit of 32 is the size of offered and languageAt.
    for (int32_t entry = 1; languageNames && entry + 1 < languageNameCount && offeredCount < 32; entry++) {
        const int index = ListPositionToLanguage(entry - 1);
        if (!LanguageFilesPresent(nullptr, index, 1)) continue;
        if (index == TheOptionValues()->defaultLanguage) selected = offeredCount;
        offered[offeredCount] = languageNames[entry];
        languageAt[offeredCount++] = index;
    }
    FieldRecord& language = t[kLanguageField];
    language.list = offered;
    language.mask = 0;
    language.count = static_cast<uint16_t>(offeredCount);
    SetFieldWord(&language, selected);

    const uint32_t edit = TheDisplayOptions()->editOptions;
    // Correcting wins if both bits are set, as the radio group can show only one choice.
    SetFieldWord(&t[kTypingField], (edit & kOptionCorrectWhileTyping) ? kTypingCorrect
                                   : (edit & kEditBackgroundSpelling) ? kTypingCheck
                                                                      : kTypingNothing);
    ShowOptionBits(t, kLanguageBits, kLanguageBitCount, edit);
    // Working copies for the spelling-reform dialog. The option values themselves stay untouched
    // until ControlsToData, so leaving the sheet without confirming drops the changes.
    reformMode = TheOptionValues()->reformValue;
    reformStrict = TheOptionValues()->reformFlag;
    return 1;
}

// Writes the options and raises spellingChanged when the documents have to be checked again. The
// flag is only ever set here; the sheet reads it afterwards in its own ControlsToData.
int LanguageOptionsPage::ControlsToData() {
    if (!fieldTable || fieldCount < kLanguageFieldCount) return 0;
    const FieldRecord* t = fieldTable;
    uint32_t& edit = TheDisplayOptions()->editOptions;
    const uint32_t before = edit;
    uint32_t now = ReadOptionBits(t, kLanguageBits, kLanguageBitCount, edit);
    // Both typing bits are cleared before one at most is set, so they cannot both remain.
    // "Nothing" is simply neither bit.
    now &= ~(kOptionCorrectWhileTyping | kEditBackgroundSpelling);
    if (t[kTypingField].value == kTypingCorrect) now |= kOptionCorrectWhileTyping;
    if (t[kTypingField].value == kTypingCheck) now |= kEditBackgroundSpelling;
    edit = now;
    // Only changes within kSpellingBits count. Going from checking to correcting clears the
    // background bit and has the documents checked again; going from correcting to nothing does
    // not.
    if ((before ^ now) & kSpellingBits) spellingChanged = 1;

    OptionValues* values = TheOptionValues();
    if (values->reformValue != reformMode || values->reformFlag != reformStrict) {
        values->reformValue = reformMode;
        values->reformFlag = reformStrict;
        spellingChanged = 1;
    }
    const int32_t position = t[kLanguageField].value;
    // The position is looked up in languageAt, and the default language is set only if it really
    // differs, which spares a needless new check of every document.
    if (position >= 0 && position < offeredCount && languageAt[position] != values->defaultLanguage) {
        values->defaultLanguage = languageAt[position];
        SetDefaultLanguage(values->defaultLanguage);
        spellingChanged = 1;
    }
    return 1;
}

int LanguageOptionsPage::End() {
    MemFree(languageNames);
    languageNames = nullptr;
    offeredCount = 0;
    return OptionsPage::End();
}

// Only ticking a box moves the radio group, to the choice that the box depends on. Clearing a box
// leaves the group as it is, and so does choosing another radio button leave the boxes.
LRESULT LanguageOptionsPage::OnClicked(HWND page, int id) {
    const bool ticked = SendItemMessage(page, id, BTM_GETCHECK, 0, 0) == 1;
    // Marks are made by the check while typing, corrections by the corrections while typing.
    if (ticked && (id == kMisspeltMarks || id == kReformMarks))
        CheckRadioInRange(page, kTypingFirst, kTypingLast, kTypingFirst + kTypingCheck - 1);
    if (ticked && id == kCorrectionSound)
        CheckRadioInRange(page, kTypingFirst, kTypingLast, kTypingFirst + kTypingCorrect - 1);
    return 0;
}

LRESULT LanguageOptionsPage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFieldPageMayEnd) {
        // The list offers only languages with their files; they may have gone since.
        const int32_t position = fieldTable ? fieldTable[kLanguageField].value : -1;
        // No valid choice, or the language already in use, passes without a look at its files, so
        // missing files of the current default do not hold up the sheet. Only a newly chosen
        // language is tested; failing that, the answer is 0 and the focus goes to the list.
        if (position < 0 || position >= offeredCount || languageAt[position] == TheOptionValues()->defaultLanguage ||
            LanguageFilesPresent(nullptr, languageAt[position], 1))
            return 1;
        ShowErrorBox(w, kTextProofingFilesMissing);
        FocusItem(w, kLanguageList);
        return 0;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == kNotifyClicked) {
        const int id = LOWORD(wParam);
        if (id == kReformButton) {
            // The dialog works on the page's copies, so its result counts only once the sheet is
            // confirmed.
            RunReformOptionsDialog(sheet ? sheet->window : w, &reformMode, &reformStrict);
            return 1;
        }
        if (id == kMisspeltMarks || id == kReformMarks || id == kCorrectionSound) return OnClicked(w, id);
    }
    return OptionsPage::DispatchMessageMap(w, message, wParam, lParam);
}
