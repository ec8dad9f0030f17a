#include "base/settings/text_profile.h"

#include <initializer_list>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/settings/name_list.h"
#include "base/text/strings.h"

namespace {

constexpr int kLineSize = 2048;

// Reads the next line, or its first piece when it is longer than one read,
// without its line end; false at the end of the file. complete is false while
// more of the line follows.
bool ReadLine(FileStream* stream, char* line, bool& complete) {
    if (!FileGetLine(line, kLineSize, stream)) return false;
    int length = StrLen(line);
    complete = (length > 0 && line[length - 1] == '\n') || FileAtEnd(stream) != 0;
    while (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) line[--length] = 0;
    return true;
}

// The pieces that follow an incomplete first piece; each is handed to take,
// when there is one, so that a long line is kept whole or dropped whole.
template <typename Take>
void RestOfLine(FileStream* stream, bool complete, Take take) {
    char piece[kLineSize];
    while (!complete && ReadLine(stream, piece, complete)) take(piece);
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
        bool inside = false, complete = true;
        // The rest of a long line is not a line of its own.
        for (; !found && ReadLine(stream, line, complete); RestOfLine(stream, complete, [](const char*) {})) {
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

    void Put(const char* part) {
        if (part && *part && FilePutString(part, out) < 0) failed = true;
    }
    void Line(const char* a, const char* b = nullptr, const char* c = nullptr) {
        for (const char* part : {a, b, c}) Put(part);
        Put("\r\n");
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
        bool complete = true;
        while (!rewrite.failed && ReadLine(old, line, complete)) {
            int length = StrLen(line);
            if (length == 0) continue;
            bool keep = true;
            if (line[0] == '[' && line[length - 1] == ']') {
                bool target = IsSectionHeader(line, section);
                if (inside && !target && key && value && !written) {
                    rewrite.Line(key, "=", value);
                    written = true;
                }
                inside = target;
                if (target) {
                    sectionSeen = true;
                    keep = key != nullptr;
                }
            } else if (inside && !key) {
                keep = false;
            } else if (inside && KeyOf(line, lineKey) && StrCmpNoCase(lineKey, key) == 0) {
                // The old value, however long, gives way to the new one.
                written = true;
                if (value) rewrite.Line(lineKey, "=", value);
                RestOfLine(old, complete, [](const char*) {});
                continue;
            }
            if (!keep) {
                RestOfLine(old, complete, [](const char*) {});
                continue;
            }
            rewrite.Put(line);
            RestOfLine(old, complete, [&rewrite](const char* piece) { rewrite.Put(piece); });
            rewrite.Put("\r\n");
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
