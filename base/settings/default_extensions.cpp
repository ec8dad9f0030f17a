#include "base/settings/default_extensions.h"

#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kExtensionSize = 4;

char documentExtension[kExtensionSize] = "qwd";
char backupExtension[kExtensionSize] = "bak";
char templateExtension[kExtensionSize] = "qwv";

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void ReadExtension(uint16_t key, const char* fallback, char* out) {
    char value[64];
    ProfileGetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(key), fallback, value, sizeof value);
    // A longer value keeps its first three characters, as before; they must be letters.
    value[kExtensionSize - 1] = 0;
    StrToLower(value);
    StrCopy(out, IsValidExtension(value) ? value : fallback);
}

void StoreExtension(uint16_t key, const char* builtIn, const char* value, char* out) {
    if (!IsValidExtension(value)) return;
    // The value may be out itself: the callers pass the stored extensions they keep.
    char taken[kExtensionSize];
    StrCopy(taken, value);
    StrToLower(taken);
    StrCopy(out, taken);
    // The built-in extension is the default: its key goes.
    ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(key),
                     StrCmp(out, builtIn) == 0 ? nullptr : out);
}

// The text from the found place on becomes the extension and ")"; the
// extension is never longer than what it replaces.
void Overwrite(char* place, const char* extension) {
    StrCopy(place, extension);
    StrCat(place, ")");
}

}  // namespace

// One to three letters: an extension goes into file patterns ("*.qwd"), the
// file types of the file dialogs and the file-type registration, where a
// wildcard, a separator or a path would change what they name.
int IsValidExtension(const char* value) {
    int length = 0;
    for (; value[length]; ++length)
        if (length >= kExtensionSize - 1 || !IsLetter(value[length])) return 0;
    return length > 0;
}

void LoadDefaultExtensions() {
    ReadExtension(kTextKeyDocumentExtension, "qwd", documentExtension);
    ReadExtension(kTextKeyBackupExtension, "bak", backupExtension);
    ReadExtension(kTextKeyTemplateExtension, "qwv", templateExtension);
}

void StoreDefaultExtensions(const char* document, const char* templ, const char* backup) {
    StoreExtension(kTextKeyDocumentExtension, "qwd", document, documentExtension);
    StoreExtension(kTextKeyBackupExtension, "bak", backup, backupExtension);
    StoreExtension(kTextKeyTemplateExtension, "qwv", templ, templateExtension);
}

const char* DocumentExtension() { return documentExtension; }
const char* BackupExtension() { return backupExtension; }
const char* TemplateExtension() { return templateExtension; }

void PatchFilterExtensions(char** texts, int count) {
    if (texts == nullptr || count <= 0) return;
    int holder = -1;
    char* place = nullptr;
    for (int i = 0; i < 2 && i < count && place == nullptr; ++i) {
        if (texts[i] == nullptr) continue;
        place = StrFindString(texts[i], "qwd");
        holder = i;
    }
    if (place == nullptr) return;
    Overwrite(place, documentExtension);
    if (holder + 1 >= count || texts[holder + 1] == nullptr) return;
    char* templatePlace = StrFindString(texts[holder + 1], "qwv");
    if (templatePlace != nullptr) Overwrite(templatePlace, templateExtension);
}
