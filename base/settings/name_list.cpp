/*
 * Appends names, each time keeping a byte spare for the closing zero that finishing writes.
 */
#include "base/settings/name_list.h"

#include "base/text/strings.h"

// With size 5, "abc" fits (3 + 1 + 1).
void AddListName(NameList& list, const char* name) {
    int length = StrLen(name);
    if (list.used + length + 1 + 1 > list.size) return;
    StrCopy(list.out + list.used, name);
    list.used += length + 1;
}

// A one-byte buffer gets a single zero and returns 1.
int FinishNameList(NameList& list) {
    if (list.size < 1) return 0;
    list.out[list.used] = 0;
    if (list.used > 0) return list.used + 1;
    if (list.size >= 2) list.out[1] = 0;
    return list.size >= 2 ? 2 : 1;
}
