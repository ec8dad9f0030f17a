/*
 * Turns a separator text into the choice a dialog shows, and a choice back into its text.
 */
#include "tables/interface/separator_choice.h"

#include <cstring>

#include "base/text/strings.h"

SeparatorChoice ChoiceOfSeparator(const char* separator) {
    if (!separator[0]) return kSeparatorParagraphs;
    if (!strcmp(separator, "\t")) return kSeparatorTab;
    if (!strcmp(separator, ";")) return kSeparatorSemicolon;
    return kSeparatorOther;
}

void SeparatorOfChoice(int32_t choice, const char* other, int length, char* out) {
    const char* chosen = other;
    if (choice == kSeparatorParagraphs) chosen = "";
    if (choice == kSeparatorTab) chosen = "\t";
    if (choice == kSeparatorSemicolon) chosen = ";";
    StrCopyN(out, chosen, static_cast<size_t>(length) + 1);
    // Ends the text at the last of the length + 1 characters: with length 1, "ab" becomes "a".
    out[length] = 0;
}
