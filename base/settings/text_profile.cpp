#include "base/settings/text_profile.h"

#include <initializer_list>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/settings/name_list.h"
#include "base/text/strings.h"

namespace {

constexpr int kLineSize = 2048;

// Reads the next line without its line end; false at the end of the file.
bool ReadLine(FileStream* stream, char* line) {
    if (!FileGetLine(line, kLineSize, stream)) return false;
    int length = StrLen(line);
    while (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) line[--length] = 0;
    return true;
}

bool IsSectionHeader(const char* line, const char* section) {
    int length = StrLen(line);
    int sectionLength = StrLen(section);
    return length == sectionLength + 2 && line[0] == '[' && line[length - 1] == ']' &&
           StrCmpNoCaseN(line + 1, section, static_cast<size_t>(sectionLength)) == 0;
}

// The key of a key line (text before the first '='), or false for other lines.
bool KeyOf(const char* line, char* key) {
    const char* equals = StrFindChar(line, '=');
    if (!equals) return false;
    int length = static_cast<int>(equals - line);
    StrCopyN(key, line, static_cast<size_t>(length));
    key[length] = 0;
    return true;
}

int CopyCut(const char* text, char* out, int size) {
    if (!out || size < 1) return 0;
    StrCopyN(out, text ? text : "", static_cast<size_t>(size - 1));
    out[size - 1] = 0;
    return StrLen(out);
}

}  // namespace

int IniGetString(const char* section, const char* key, const char* defaultValue, char* out, int size,
                 const char* file) {
    if (!out || size < 1) return 0;
    out[0] = 0;
    bool lookup = section && key;
    NameList list{out, size};
    FileStream* stream = OpenStream(file, "rb");
    bool found = false;
    if (stream) {
        char line[kLineSize], lineKey[kLineSize];
        bool inside = false;
        while (!found && ReadLine(stream, line)) {
            if (!section) {
                if (line[0]) AddListName(list, line);
                continue;
            }
            if (inside && line[0] == '[') break;
            if (!inside) {
                inside = IsSectionHeader(line, section);
                continue;
            }
            if (!KeyOf(line, lineKey)) continue;
            if (!lookup) {
                if (lineKey[0]) AddListName(list, lineKey);
            } else if (StrCmpNoCase(lineKey, key) == 0) {
                CopyCut(line + StrLen(lineKey) + 1, out, size);
                found = true;
            }
        }
        FileClose(stream);
    }
    if (lookup) {
        if (!found) CopyCut(defaultValue, out, size);
    } else {
        FinishNameList(list);
    }
    return StrLen(out);
}

namespace {

struct ProfileRewrite {
    FileStream* out;
    bool failed = false;

    void Line(const char* a, const char* b = nullptr, const char* c = nullptr) {
        for (const char* part : {a, b, c}) {
            if (part && *part && FilePutString(part, out) < 0) failed = true;
        }
        if (FilePutString("\r\n", out) < 0) failed = true;
    }
};

}  // namespace

int IniSetString(const char* section, const char* key, const char* value, const char* file) {
    if (!section || !file) return 0;
    bool exists = FileExistsByFind(file) == 0;
    char temporary[264];
    if (!MakeTempFileName("QWK", temporary)) return 0;
    ProfileRewrite rewrite{OpenStream(temporary, "wb")};
    if (!rewrite.out) {
        DeleteFileByName(temporary);
        return 0;
    }
    bool sectionSeen = false, inside = false, written = false;
    if (exists) {
        FileStream* old = OpenStream(file, "rb");
        if (!old) {
            FileClose(rewrite.out);
            DeleteFileByName(temporary);
            return 0;
        }
        char line[kLineSize], lineKey[kLineSize];
        while (!rewrite.failed && ReadLine(old, line)) {
            int length = StrLen(line);
            if (length == 0) continue;
            if (line[0] == '[' && line[length - 1] == ']') {
                bool target = IsSectionHeader(line, section);
                if (inside && !target && key && value && !written) {
                    rewrite.Line(key, "=", value);
                    written = true;
                }
                inside = target;
                if (target) {
                    sectionSeen = true;
                    if (!key) continue;
                }
                rewrite.Line(line);
                continue;
            }
            if (inside && !key) continue;
            if (inside && KeyOf(line, lineKey) && StrCmpNoCase(lineKey, key) == 0) {
                written = true;
                if (value) rewrite.Line(lineKey, "=", value);
                continue;
            }
            rewrite.Line(line);
        }
        FileClose(old);
    }
    if (key && value && !written) {
        if (!sectionSeen) {
            rewrite.Line("[", section, "]");
        }
        rewrite.Line(key, "=", value);
    }
    // The old profile stays until a complete new one takes its place.
    if (FileClose(rewrite.out) != 0 || rewrite.failed || !ReplaceFileByRename(temporary, file)) {
        DeleteFileByName(temporary);
        return 0;
    }
    return 1;
}
