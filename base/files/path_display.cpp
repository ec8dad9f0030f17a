/*
 * Shortens a path in place until a width function supplied by the caller reports that it fits.
 * FitPathToWidthBy may first drop the standard folder, then sets aside what precedes the first
 * backslash and hands the remainder to FitRest with the width still left. FitRest tries harsher
 * cuts in turn: none, the front of the path, the end of the file name, and last the name without
 * dots. Measure carries the callback and its context through these steps.
 */
#include "base/files/path_display.h"

#include "base/files/paths.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"

namespace {

const char kEllipsis[] = "...";
constexpr int kEllipsisLength = 3;

struct Measure {
    TextWidthFunction width;
    void* context;
    // A length of zero or less counts as width 0 without reaching the callback.
    int32_t operator()(const char* text, int length) const { return length > 0 ? width(context, text, length) : 0; }
    int32_t operator()(const char* text) const { return (*this)(text, StrLen(text)); }
    // "..." followed by text, or text followed by "...".
    int32_t AfterEllipsis(const char* text, int length) const { return Joined(kEllipsis, text, length, ""); }
    int32_t BeforeEllipsis(const char* text, int length) const { return Joined("", text, length, kEllipsis); }

private:
    int32_t Joined(const char* before, const char* text, int length, const char* after) const {
        char joined[2 * kMaxPathLength + 8];
        StrCopy(joined, before);
        int start = StrLen(joined);
        StrCopyN(joined + start, text, static_cast<size_t>(length));
        joined[start + length] = 0;
        StrCat(joined, after);
        return (*this)(joined);
    }
};

// Shortens rest (which starts at the path's first backslash, or is the whole
// path) so that it fits available; never makes it longer.
void FitRest(const Measure& measure, char* rest, int32_t available) {
    int restLength = StrLen(rest);
    if (measure(rest, restLength) <= available) return;
    const char* lastSlash = StrFindLastChar(rest, '\\');
    if (lastSlash) {
        int tailStart = static_cast<int>(lastSlash - rest);
        // The tail must begin at index 3 or later, so that the three dots never make the text
        // longer than it was.
        if (measure.AfterEllipsis(rest + tailStart, restLength - tailStart) <= available &&
            restLength - tailStart + kEllipsisLength <= restLength) {
            // The tail grows leftwards one character at a time. With one unit per character and 12
            // available, \docs\notes\a.txt starts from ...\a.txt (9) and ends as ...tes\a.txt
            // (12).
            while (tailStart > 0 && restLength - (tailStart - 1) + kEllipsisLength <= restLength &&
                   measure.AfterEllipsis(rest + tailStart - 1, restLength - tailStart + 1) <= available) {
                --tailStart;
            }
            char tail[2 * kMaxPathLength + 8];
            // The tail lies inside rest, so it is copied out before the dots overwrite the start.
            StrCopy(tail, rest + tailStart);
            StrCopy(rest, kEllipsis);
            StrCat(rest, tail);
            return;
        }
    }
    // Only the file name is left, cut from its end until it fits with "...".
    const char* name = lastSlash ? lastSlash + 1 : rest;
    char file[2 * kMaxPathLength + 8];
    StrCopy(file, name);
    int length = StrLen(file);
    int limit = restLength - kEllipsisLength;
    // Spaces at the cut are dropped too, so that the dots do not follow a space.
    while (length > 0 &&
           (length > limit || file[length - 1] == ' ' || measure.BeforeEllipsis(file, length) > available)) {
        --length;
    }
    if (length > 0) {
        file[length] = 0;
        StrCopy(rest, file);
        StrCat(rest, kEllipsis);
        return;
    }
    // Not one character fits beside "...": as much of the name as fits alone.
    length = 0;
    // The loop above lowered only length; file still holds the whole name.
    int nameLength = StrLen(file);
    while (length < nameLength && measure(file, length + 1) <= available) ++length;
    file[length] = 0;
    StrCopy(rest, file);
}

}  // namespace

int32_t FitPathToWidthBy(char* path, int32_t width, int dropStandardFolder, TextWidthFunction textWidth,
                         void* context) {
    if (!path || !textWidth) return 0;
    Measure measure{textWidth, context};
    if (dropStandardFolder) {
        char standard[kMaxPathLength + 1];
        LoadResString(nullptr, kTextStandardFolder, standard, sizeof standard);
        int standardLength = StrLen(standard);
        if (standardLength > 0 && StrCmpNoCaseN(path, standard, static_cast<size_t>(standardLength)) == 0 &&
            measure(path) > width) {
            char rest[2 * kMaxPathLength + 8];
            StrCopy(rest, path + standardLength);
            StrCopy(path, rest);
        }
    }
    char* rest = path;
    int32_t available = width;
    if (char* slash = StrFindChar(path, '\\')) {
        // A path that starts with a backslash has nothing before it, so the full width stays
        // available.
        available -= measure(path, static_cast<int>(slash - path));
        rest = slash;
    }
    FitRest(measure, rest, available);
    return measure(path);
}
