// The separator choices the conversion dialogs offer: paragraphs (the empty
// separator), tab, semicolon, or a text of the user's.
#pragma once
#include <cstdint>

enum SeparatorChoice : int32_t { kSeparatorParagraphs = 1, kSeparatorTab, kSeparatorSemicolon, kSeparatorOther };

// The choice a separator text stands for.
SeparatorChoice ChoiceOfSeparator(const char* separator);
// The separator of the choice into out (room for length + 1), the other text
// cut to length characters.
void SeparatorOfChoice(int32_t choice, const char* other, int length, char* out);
