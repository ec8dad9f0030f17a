/*
 * Reads the class name, description and extra extensions from a resource list, adds the program's
 * own two extensions, and has the desktop register them. The texts are widened into local arrays
 * first, so the resource block can be freed before the registration is compared or written.
 */
#include "shell/file_types.h"

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/desktop.h"

namespace {

constexpr int kDescriptionEntry = 6;
constexpr int kClassEntry = 7;
constexpr int kFirstExtraExtension = 12;
constexpr int kMaxExtensions = 16;
constexpr int kWideSize = 128;

bool KeepsRegistrations(int platformCode) { return platformCode == 2 || platformCode == 4 || platformCode == 7; }

}  // namespace

int RegisterFileTypes(const char*, const char*, int force) {
    if (!KeepsRegistrations(TheProgramFacts()->platformCode)) return 1;
    int32_t count = 0;
    void* block = LoadResBlock(TheProgramFacts()->instance, kListFileTypeRegistration, &count);
    // Entry 7 is the highest one read without a further check, so the list needs at least 8
    // entries.
    if (block == nullptr || count <= kClassEntry) {
        MemFree(block);
        return 0;
    }
    char** texts = static_cast<char**>(block);
    WCHAR className[kWideSize], description[kWideSize];
    WCHAR extensions[kMaxExtensions][kWideSize];
    LPCWSTR extensionList[kMaxExtensions];
    int extensionCount = 0;
    NarrowToWide(0, texts[kClassEntry], -1, className, kWideSize);
    NarrowToWide(0, texts[kDescriptionEntry], -1, description, kWideSize);
    const char* own[2] = {"qwd", "qwv"};  // the document and the template extension
    for (const char* extension : own) NarrowToWide(0, extension, -1, extensions[extensionCount++], kWideSize);
    // The program's own extensions fill slots 0 and 1, which leaves room for 14 more. A leading
    // dot is dropped (".abc" becomes "abc") and empty entries take no slot.
    for (int k = kFirstExtraExtension; k < count && extensionCount < kMaxExtensions; ++k) {
        const char* extension = texts[k][0] == '.' ? texts[k] + 1 : texts[k];
        if (extension[0] != 0) NarrowToWide(0, extension, -1, extensions[extensionCount++], kWideSize);
    }
    MemFree(block);
    for (int i = 0; i < extensionCount; ++i) extensionList[i] = extensions[i];
    // With force set, the comparison is skipped and the registration is written again.
    if (!force && QwkDocumentTypesRegistered(className, description, extensionList, extensionCount)) return 1;
    return QwkRegisterDocumentTypes(className, description, extensionList, extensionCount) ? 1 : 0;
}
