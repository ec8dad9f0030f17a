#include "base/settings/text_profile.h"

#include <initializer_list>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/settings/name_list.h"
#include "base/text/strings.h"

namespace {

// A profile read whole into memory and walked line by line, so that a line of
// any length is one line to the reader and to the writer alike.
struct ProfileText {
    char* bytes = nullptr;
    uint32_t size = 0;
    uint32_t at = 0;

    ~ProfileText() { MemFree(bytes); }
};

// A line without its line end. Its bytes are kept whole for rewriting, NUL
// bytes included; as text (names, values) it ends at its first NUL.
struct Line {
    char* text;
    uint32_t length;
};

// False when the file cannot be opened or read.
bool ReadProfile(const char* file, ProfileText& profile) {
    FileStream* stream = OpenStream(file, "rb");
    if (!stream) return false;
    const int32_t size = GetFileStreamSize(stream);
    bool ok = size >= 0 && static_cast<uint32_t>(size) < kMaxMemRequest;
    if (ok) {
        // One spare byte terminates the last line.
        profile.bytes = static_cast<char*>(MemAlloc(static_cast<uint32_t>(size) + 1));
        profile.size = static_cast<uint32_t>(size);
        ok = profile.bytes && FileRead(profile.bytes, 1, size, stream) == size;
    }
    FileClose(stream);
    return ok;
}

// Lines end at LF; the CRs before it (or before the end of the file) belong to
// the line end, a CR inside the line to the line.
bool NextLine(ProfileText& profile, Line& line) {
    if (profile.at >= profile.size) return false;
    const uint32_t start = profile.at;
    uint32_t end = start;
    while (end < profile.size && profile.bytes[end] != '\n') ++end;
    profile.at = end < profile.size ? end + 1 : end;
    while (end > start && profile.bytes[end - 1] == '\r') --end;
    profile.bytes[end] = 0;
    line = {profile.bytes + start, end - start};
    return true;
}

// Any line that begins with '[' ends a section, for the reader and the writer.
bool EndsSection(const Line& line) { return line.text[0] == '['; }

bool IsSectionHeader(const char* line, const char* section) {
    int length = StrLen(line);
    int sectionLength = StrLen(section);
    return length == sectionLength + 2 && line[0] == '[' && line[length - 1] == ']' &&
           StrCmpNoCaseN(line + 1, section, static_cast<size_t>(sectionLength)) == 0;
}

// The length of a key line's key (the text before the first '='), or -1.
int KeyLength(const char* line) {
    const char* equals = StrFindChar(line, '=');
    return equals ? static_cast<int>(equals - line) : -1;
}

bool KeyEquals(const char* line, int keyLength, const char* key) {
    return keyLength == StrLen(key) && StrCmpNoCaseN(line, key, static_cast<size_t>(keyLength)) == 0;
}

int CopyCut(const char* text, char* out, int size) {
    if (!out || size < 1) return 0;
    StrCopyN(out, text ? text : "", static_cast<size_t>(size - 1));
    out[size - 1] = 0;
    return StrLen(out);
}

bool HasLineEnd(const char* text) { return text && (StrFindChar(text, '\r') || StrFindChar(text, '\n')); }

// What the reader could not give back as written: a line end inside a name or
// value, a key holding '=' or beginning with '[' (it would end the section).
bool CanBeWritten(const char* section, const char* key, const char* value) {
    if (HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value)) return false;
    return !key || (!StrFindChar(key, '=') && key[0] != '[');
}

}  // namespace

int IniGetString(const char* section, const char* key, const char* defaultValue, char* out, int size,
                 const char* file) {
    if (!out || size < 1) return 0;
    out[0] = 0;
    bool lookup = section && key;
    NameList list{out, size};
    ProfileText profile;
    bool found = false;
    if (ReadProfile(file, profile)) {
        Line line;
        bool inside = false;
        while (!found && NextLine(profile, line)) {
            if (!section) {
                if (line.text[0]) AddListName(list, line.text);
                continue;
            }
            if (inside && EndsSection(line)) break;
            if (!inside) {
                inside = IsSectionHeader(line.text, section);
                continue;
            }
            const int keyLength = KeyLength(line.text);
            if (keyLength < 0) continue;
            if (!lookup) {
                line.text[keyLength] = 0;
                if (keyLength > 0) AddListName(list, line.text);
            } else if (KeyEquals(line.text, keyLength, key)) {
                CopyCut(line.text + keyLength + 1, out, size);
                found = true;
            }
        }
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

    void Put(const char* part, uint32_t length) {
        if (length > 0 && FileWrite(part, 1, static_cast<int32_t>(length), out) != static_cast<int32_t>(length)) {
            failed = true;
        }
    }
    void Put(const char* part) {
        if (part) Put(part, static_cast<uint32_t>(StrLen(part)));
    }
    void Line(const char* a, const char* b = nullptr, const char* c = nullptr) {
        for (const char* part : {a, b, c}) Put(part);
        Put("\r\n");
    }
};

}  // namespace

int IniSetString(const char* section, const char* key, const char* value, const char* file) {
    if (!section || !file || !CanBeWritten(section, key, value)) return 0;
    bool exists = FileExistsByFind(file) == 0;
    ProfileText old;
    if (exists && !ReadProfile(file, old)) return 0;
    char temporary[264];
    if (!MakeSaveTempFile(file, file, temporary)) return 0;
    ProfileRewrite rewrite{OpenStream(temporary, "wb")};
    if (!rewrite.out) {
        DeleteFileByName(temporary);
        return 0;
    }
    // The reader takes the first copy of a section; later copies are left
    // alone, except that deleting the section deletes them all.
    bool sectionSeen = false, inside = false, dropping = false, written = false;
    Line line;
    while (!rewrite.failed && NextLine(old, line)) {
        if (line.length == 0) continue;
        if (EndsSection(line)) {
            if (inside && key && value && !written) {
                rewrite.Line(key, "=", value);
                written = true;
            }
            const bool target = IsSectionHeader(line.text, section);
            inside = target && !sectionSeen;
            dropping = target && !key;
            if (target) sectionSeen = true;
            if (dropping) continue;
        } else if (dropping || (inside && !key)) {
            continue;
        } else if (inside) {
            const int keyLength = KeyLength(line.text);
            if (keyLength >= 0 && KeyEquals(line.text, keyLength, key)) {
                // The old value gives way to the new one; its key keeps its spelling.
                written = true;
                if (value) {
                    rewrite.Put(line.text, static_cast<uint32_t>(keyLength));
                    rewrite.Line("=", value);
                }
                continue;
            }
        }
        rewrite.Put(line.text, line.length);
        rewrite.Put("\r\n");
    }
    if (key && value && !written) {
        if (!sectionSeen) rewrite.Line("[", section, "]");
        rewrite.Line(key, "=", value);
    }
    // The old profile stays until a complete new one takes its place.
    if (!rewrite.failed) rewrite.failed = FileCommit(rewrite.out) != 1;
    if (FileClose(rewrite.out) != 0 || rewrite.failed || !ReplaceFileByRename(temporary, file)) {
        DeleteFileByName(temporary);
        return 0;
    }
    return 1;
}
