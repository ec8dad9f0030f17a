// The general page of the options sheet: the look of the controls, quotes,
// redrawing, undo steps, the interface language, sounds, font lists, the
// notice after opening, and the user's data.
#include "base/files/file_search.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "controls/core/control_messages.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_box_facts.h"
#include "document/model/document_view.h"
#include "editing/text/option_values.h"
#include "editing/undo/undo_history.h"
#include "formatdialogs/dialog_values.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/display_options.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "resources/resource_ids.h"
#include "shell/options_pages.h"
#include "shell/user_data_dialogs.h"
#include "views/commands/strip_states.h"
#include "wince/api/user.h"

namespace {

enum GeneralField {
    kLookField,
    kQuotesField,
    kRedrawField,
    kUndoField,
    kInterfaceField,
    kSoundsField,
    kFontFacesField,
    kNoticeField,
    kGeneralFieldCount
};

constexpr int kPrivateDataButton = 219, kBusinessDataButton = 220;
// The highest values accepted: quote styles run from 0 to 4 and redraw levels from 0 to 2.
constexpr int32_t kLastQuoteStyle = 4, kLastRedrawLevel = 2;
// The resource file of each interface variant, and the entry of the language names that names it.
constexpr const char* kVariantExtensions[] = {".dwr", ".nwr", ".uwr"};
// Indexed by variant like kVariantExtensions, so variant 2 pairs ".uwr" with entry 5. A further
// variant also needs a larger loop bound in ListInterfaceLanguages and more room in offered and
// variantAt.
constexpr int32_t kVariantNameEntry[] = {1, 2, 5};

// A value outside 0 to last becomes 0, not the nearest limit: with last 4, a 4 stays, but 5 and -1
// both give 0.
int32_t InRange(int32_t value, int32_t last) { return value < 0 || value > last ? 0 : value; }

const char* Notices() { return ProfileTextNumber(kTextSectionNotices); }
const char* NoticeKey() { return ProfileTextNumber(kTextKeyEmbeddedObjectNotice); }

}  // namespace

// Fills offered and variantAt side by side without gaps, so a list position is not a variant
// number. If only the file of variant 1 is missing, the list holds variants 0 and 2, and position
// 1 means variant 2. The entries of offered are pointers taken from languageNames, which therefore
// has to stay loaded while the list is in use.
void GeneralOptionsPage::ListInterfaceLanguages() {
    offeredCount = 0;
    // Loaded on the first filling and kept for later ones until End clears the pointer. If loading
    // fails, the list stays empty.
    if (!languageNames) languageNames = static_cast<char**>(LoadResBlock(nullptr, kListLanguages, &languageNameCount));
    const ProgramFolders* folders = TheProgramFolders();
    for (int32_t variant = 0; variant < 3; variant++) {
        if (!languageNames || kVariantNameEntry[variant] >= languageNameCount) continue;
        char path[600];
        // The three parts are joined without a separator, so the program folder has to bring its
        // closing backslash.
        StrCopy(path, folders->programFolder);
        StrCat(path, folders->programFileName);
        StrCat(path, kVariantExtensions[variant]);
        // Only an interface whose resource file is there can be chosen.
        if (variant != TheCommandBarRecord()->languageVariant && !FileExists(path)) continue;
        offered[offeredCount] = languageNames[kVariantNameEntry[variant]];
        variantAt[offeredCount++] = variant;
    }
}

int GeneralOptionsPage::DataToControls() {
    if (!fieldTable || fieldCount < kGeneralFieldCount) return 0;
    FieldRecord* t = fieldTable;
    // Filling the page again drops a language chosen earlier; -1 means no switch.
    chosenVariant = -1;
    SetFieldWord(&t[kLookField], DisplayKindToIndex(TheDisplayFacts()->displayFlags));
    SetFieldWord(&t[kQuotesField], InRange(TheOptionValues()->quoteStyle, kLastQuoteStyle));
    SetFieldWord(&t[kRedrawField], InRange(TheDisplayOptions()->redrawLevel, kLastRedrawLevel));
    SetFieldWord(&t[kUndoField], GetUndoLimit());
    ListInterfaceLanguages();
    FieldRecord& language = t[kInterfaceField];
    language.list = offered;
    language.mask = 0;
    language.count = static_cast<uint16_t>(offeredCount);
    int32_t position = 0;
    for (int32_t i = 0; i < offeredCount; i++)
        if (variantAt[i] == TheCommandBarRecord()->languageVariant) position = i;
    SetFieldWord(&language, position);
    SetFieldWord(&t[kSoundsField], TheMessageBoxFacts()->soundsOn != 0);
    SetFieldWord(&t[kFontFacesField], TheOptionValues()->fontListFlag != 0);
    // The stored number means that the notice is off, the reverse of the check box. A missing key
    // reads as 0 and so shows a tick.
    SetFieldWord(&t[kNoticeField], ProfileGetInt(Notices(), NoticeKey(), 0) == 0);
    return 1;
}

// Most options take effect here at once, but another interface language is only noted in
// chosenVariant, because the sheet itself is still showing texts of the old one. RunOptionsDialog
// makes the switch after the sheet has ended.
int GeneralOptionsPage::ControlsToData() {
    if (!fieldTable || fieldCount < kGeneralFieldCount) return 0;
    const FieldRecord* t = fieldTable;
    // A missing key shows the notice.
    ProfileSetString(Notices(), NoticeKey(), t[kNoticeField].value == 1 ? nullptr : "1");
    const int32_t position = t[kInterfaceField].value;
    // The range test also covers an empty list, where no position is valid.
    if (position >= 0 && position < offeredCount && variantAt[position] != TheCommandBarRecord()->languageVariant) {
        chosenVariant = variantAt[position];
    }
    const uint32_t look = DisplayKindFromIndex(t[kLookField].value);
    if (look != TheDisplayFacts()->displayFlags) {
        TheDisplayFacts()->displayFlags = look;
        SaveDisplayKind(look);
        // Every window draws its controls in the new look.
        InvalidateRect(nullptr, nullptr, TRUE);
    }
    const int32_t faces = t[kFontFacesField].value == 1;
    // Both sides are compared as yes or no, so a stored flag of 2 with the box ticked is no change
    // and the toolbars are left alone.
    if (faces != (TheOptionValues()->fontListFlag != 0)) {
        TheOptionValues()->fontListFlag = faces;
        UpdateToolbarControls(1, 1);
    }
    if (t[kUndoField].value != GetUndoLimit()) {
        SetUndoLimit(t[kUndoField].value);
        // Read back from the undo history, so that the stored option is the limit in force there
        // and not merely the number entered.
        TheOptionValues()->undoLimit = GetUndoLimit();
    }
    TheDisplayOptions()->redrawLevel = InRange(t[kRedrawField].value, kLastRedrawLevel);
    TheMessageBoxFacts()->soundsOn = t[kSoundsField].value == 1;
    TheOptionValues()->quoteStyle = InRange(t[kQuotesField].value, kLastQuoteStyle);
    return 1;
}

int GeneralOptionsPage::End() {
    MemFree(languageNames);
    languageNames = nullptr;
    // offered still holds pointers from the freed block, and a count of 0 keeps them out of use.
    // With languageNames cleared, the next filling loads the names again.
    offeredCount = 0;
    return OptionsPage::End();
}

// The two user data buttons open their dialogs over the sheet. A document on show is laid out
// again as soon as such a dialog reports success, without waiting for the sheet to be confirmed.
LRESULT GeneralOptionsPage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == kNotifyClicked &&
        (LOWORD(wParam) == kPrivateDataButton || LOWORD(wParam) == kBusinessDataButton)) {
        HWND owner = sheet ? sheet->window : w;
        const int ran =
            LOWORD(wParam) == kPrivateDataButton ? EditUserDataPrimary(owner) : EditUserDataSecondary(owner);
        // Fields of the document show the user's data.
        if (ran && document && view) {
            ReformatDocument(document, view);
            InvalidateRect(view->window, nullptr, TRUE);
        }
        return 1;
    }
    return OptionsPage::DispatchMessageMap(w, message, wParam, lParam);
}
