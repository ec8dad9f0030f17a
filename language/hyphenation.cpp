/*
 * Finds a break position in a word by calling a hyphenation library loaded at run time for the
 * word's language. Hyphenate drives the rest: it unloads the library of another language, loads
 * the wanted one when no library path is held, and passes on a converted copy of the word. Path,
 * buffers and entry points live in one shared state, so a change of language replaces them. A
 * failed load sets a flag that keeps later calls for valid languages at 0 until ResetHyphenation
 * clears it.
 */
#include "language/hyphenation.h"

#include <cstring>

#include "base/files/file_search.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/system/program_folders.h"
#include "base/text/strings.h"
#include "dialogs/message_boxes.h"
#include "kits/hyphenation/hyphenation_exports.h"
#include "language/language_table.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "wince/api/module.h"
#include "wince/api/user.h"

namespace {

constexpr int kWordBufferSize = 80;
constexpr int kLibraryPathSize = 262;
constexpr int kMessageBoxStop = 16;

// kLoading blocks a second load when Hyphenate is entered again for the same language during the
// first, as can happen while a message box dispatches messages.
enum LoadState : uint8_t { kNeverTried = 0, kLoading = 1, kTriedBefore = 2 };

struct HyphenatorState {
    char libraryPath[kLibraryPathSize];
    int16_t hyphenationNumber;
    int loadedLanguage;
    HINSTANCE instance;
    HMODULE library;
    char* dictionaryPath;
    char* wordBuffer;
    InitHyphProc initHyph;
    ExecHyphProc execHyph;
    ExitHyphProc exitHyph;
};

HyphenatorState state;
bool hyphenationFailed = false;
LoadState loadStates[kLanguageSlots];

// Zeroing leaves an empty libraryPath, which Hyphenate takes as the sign to load, and
// loadedLanguage 0, which matches no valid language.
void ClearHyphenatorState(HyphenatorState* s) {
    MemFree(s->dictionaryPath);
    MemFree(s->wordBuffer);
    std::memset(s, 0, sizeof *s);
}

// The library is named by its plain file name: nothing that could lead out
// of the program folder or be taken as a format.
bool IsPlainLibraryName(const char* name) {
    // Empty names and names with ".." go here; the loop refuses separators and '%', so
    // "libqwkhyph.so" passes and "vlw7s%s.dll" does not.
    if (!name[0] || std::strstr(name, "..")) return false;
    for (const char* c = name; *c; ++c) {
        const bool allowed = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                             *c == '.' || *c == '_' || *c == '-';
        if (!allowed) return false;
    }
    return true;
}

HyphenatorState* PrepareHyphenator(HINSTANCE instance, const LanguageRecord* record) {
    (void)instance;
    char name[41];
    LanguageField(record, kLanguageHyphenationLibrary, name);
    const char* folder = TheProgramFolders()->programFolder;
    if (!IsPlainLibraryName(name) || !JoinFolderAndName(folder, state.libraryPath, name)) return nullptr;
    char file[41];
    LanguageField(record, kLanguageHyphenationFile, file);
    char path[kMaxPathLength + 1];
    if (!file[0] || !JoinFolderAndName(folder, path, file)) return nullptr;
    state.dictionaryPath = StrDup(path);
    state.hyphenationNumber = LanguageHyphenationNumber(record);
    state.wordBuffer = static_cast<char*>(MemAlloc(kWordBufferSize));
    if (!state.dictionaryPath || !state.wordBuffer) return nullptr;
    return &state;
}

// An export by name, as the type the library defines it with.
template <typename Proc>
Proc Export(HMODULE library, const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddressNarrow(library, name)));
}

void ShowHyphenationError(const LanguageRecord* record) {
    char name[41];
    LanguageField(record, kLanguageDisplayName, name);
    ShowFormattedMessageBox(GetActiveWindow(), kTextNoHyphenation, kTextErrorCaption, kMessageBoxStop, name);
}

}  // namespace

int LoadHyphenator(HINSTANCE instance, const LanguageRecord* record, int showMessage) {
    const auto fail = [&]() {
        if (showMessage) ShowHyphenationError(record);
        hyphenationFailed = true;
        return 1;
    };
    if (!PrepareHyphenator(instance, record) || !FileExists(state.dictionaryPath)) return fail();
    state.instance = instance;
    state.library = LoadLibraryNarrow(state.libraryPath);
    if (!state.library) {
        // With the program folder refused the failure is silent, yet it still turns hyphenation
        // off.
        if (!TheAppRecord()->programFolderRefused) return fail();
        hyphenationFailed = true;
        return 1;
    }
    state.initHyph = Export<InitHyphProc>(state.library, "InitHyph");
    state.execHyph = Export<ExecHyphProc>(state.library, "ExecHyph");
    state.exitHyph = Export<ExitHyphProc>(state.library, "ExitHyph");
    if (!state.initHyph || !state.execHyph || !state.exitHyph) {
        // A library without its exports is of no use: let it go at once.
        FreeLibrary(state.library);
        ClearHyphenatorState(&state);
        return fail();
    }
    state.initHyph(nullptr, nullptr, state.dictionaryPath, state.hyphenationNumber);
    return 0;
}

int UnloadHyphenator() {
    if (!state.library) return 0;
    if (hyphenationFailed) return 1;
    // ExitHyph has to run before FreeLibrary, since its code may be gone once the library is
    // released.
    if (state.exitHyph) state.exitHyph(0);
    FreeLibrary(state.library);
    ClearHyphenatorState(&state);
    return 0;
}

void ResetHyphenation() {
    // The flag goes first, because UnloadHyphenator refuses to act while it is set.
    hyphenationFailed = false;
    UnloadHyphenator();
    // UnloadHyphenator returns early when no library is held, so strings left by a failed load are
    // freed here.
    ClearHyphenatorState(&state);
    std::memset(loadStates, 0, sizeof loadStates);
}

int Hyphenate(const char* word, int limit, int language) {
    // Languages count from 1; without a loaded table LanguageCount is 0 and every language gives
    // -1. The last test keeps the index inside loadStates.
    if (language < 1 || language > LanguageCount() || language >= kLanguageSlots) return -1;
    if (language != state.loadedLanguage) UnloadHyphenator();
    // Once hyphenation has failed no library is loaded again.
    if (!hyphenationFailed && !state.libraryPath[0] && loadStates[language] != kLoading) {
        // Only the first attempt for a language may show a message; a reload after a switch to
        // another language and back is quiet.
        const LoadState before = loadStates[language];
        loadStates[language] = kLoading;
        LoadHyphenator(TheProgramFacts()->instance, LanguageByIndex(language), before == kNeverTried);
        state.loadedLanguage = language;
        loadStates[language] = kTriedBefore;
    }
    if (hyphenationFailed) return 0;
    // No entry point is bound yet when this call is nested in the load of the same language.
    if (!state.execHyph) return -1;
    // At most 79 characters, in the library's code page.
    StrCopyN(state.wordBuffer, word, kWordBufferSize);
    state.wordBuffer[kWordBufferSize - 1] = 0;
    char local[kWordBufferSize];
    StrCopy(local, state.wordBuffer);
    AnsiToOemText(local, local);
    const int result = state.execHyph(local, static_cast<uint16_t>(limit));
    // With limit 5 an answer of 7 becomes 0, while 5, 0 and negative codes pass unchanged.
    return result > limit ? 0 : result;
}
