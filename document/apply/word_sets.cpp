/*
 * Folds runs of words into a summary and overlays requested words on a target; once a summary word
 * is 0x8000 it stays so.
 */
#include "document/apply/word_sets.h"

int MarkWordDifferences(const uint16_t* reference, uint16_t* summary, int n) {
    int differed = 0;
    for (int i = 0; i < n; ++i) {
        if (summary[i] != reference[i]) {
            summary[i] = kWordNotSet;
            differed = 1;
        }
    }
    return differed;
}

void CopySetWords(const uint16_t* source, uint16_t* target, int n) {
    for (int i = 0; i < n; ++i) {
        if (source[i] != kWordNotSet) target[i] = source[i];
    }
}
