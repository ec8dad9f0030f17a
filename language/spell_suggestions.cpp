/*
 * Produces suggestions for a rejected word by making small changes to it and looking up each
 * result. The lower layer, StartCandidates and NextCandidate, runs through capital, transposition,
 * insertion, deletion and replacement, with its place kept in the dictionary's candidate state.
 * NextSuggestion runs that sequence several times, while ChangeWord alters the word's case or its
 * sharp s between runs. CheckWord must have set the word and step first, and the caller repeats
 * NextSuggestion until it returns 0.
 */
#include "language/spell_suggestions.h"

#include <cstring>

#include "base/text/strings.h"
#include "language/spell_checker.h"
#include "language/spelling_dictionary.h"

namespace {

enum Phase : uint8_t { kCapital, kTransposition, kInsertion, kDeletion, kReplacement, kDone };

bool IsLowerLetter(char c) {
    const auto b = static_cast<uint8_t>(c);
    return CharToUpper(b) != b;
}
bool IsCapitalLetter(uint8_t c) { return CharToLower(c) != c; }

size_t CommonLength(const char* a, const char* b) {
    size_t n = 0;
    while (a[n] && a[n] == b[n]) ++n;
    return n;
}

// Tests a candidate exactly; found: copied to out.
bool Try(SpellingDictionary* d, const char* candidate, char* out) {
    if (!LookupWord(d, candidate)) return false;
    StrCopy(out, candidate);
    return true;
}

// After a missed candidate at the position, the words that follow its place
// in the dictionaries tell which letters cannot lead to a word here.
void PruneAlphabet(SpellingDictionary* d, const char* candidate) {
    CandidateState& s = d->candidates;
    const size_t j = d->nextMainWord[0] ? CommonLength(candidate, d->nextMainWord) : 0;
    const size_t i = d->nextUserWord[0] ? CommonLength(candidate, d->nextUserWord) : 0;
    if (j == 0 && i == 0) return;
    // Both following words part from the candidate well before the position, so the remaining
    // letters here are given up. With position 5 and common lengths 2 and 0, 2 + 2 < 5 holds; the
    // full index makes the next call move on.
    if (s.position > 1 && j + 2 < s.position && i + 2 < s.position) {
        s.index = static_cast<uint8_t>(d->alphabetCount);
        return;
    }
    int next = -1;
    // Candidate "hbt" at position 1 with the following word "hit" shares 1 letter, so next is 'i'
    // and the letters c to h are skipped. If both dictionaries offer a letter, the smaller one
    // counts. This relies on the alphabet being in ascending byte order.
    if (j == s.position) next = static_cast<uint8_t>(d->nextMainWord[s.position]);
    if (i == s.position) {
        const int user = static_cast<uint8_t>(d->nextUserWord[s.position]);
        next = next < 0 || user < next ? user : next;
    }
    if (next < 0) return;
    while (s.index < d->alphabetCount && d->alphabet[s.index] < next) ++s.index;
}

// Done before a lookup so that PruneAlphabet cannot judge by words left from an earlier one; an
// empty text means no following word.
void ClearNextWords(SpellingDictionary* d) {
    d->nextMainWord[0] = 0;
    d->nextUserWord[0] = 0;
}

int Insertion(SpellingDictionary* d, char* out) {
    CandidateState& s = d->candidates;
    if (s.index >= d->alphabetCount) {
        ++s.position;
        s.index = 0;
    }
    // position == length is still valid and appends a letter. A word of full length has no room
    // for one and goes straight to deletion.
    if (s.position > s.length || s.length >= kMaxWordLength) {
        s.phase = kDeletion;
        s.position = 0;
        return kCandidateNotYet;
    }
    const uint8_t c = d->alphabet[s.index++];
    // Capitals are inserted only at the front. A letter equal to the one it would precede is left
    // for the next position, which gives the same word: in "helo" the l is passed over at 2 and
    // yields "hello" at 3.
    if ((s.position >= 1 && IsCapitalLetter(c)) || c == static_cast<uint8_t>(s.word[s.position]))
        return kCandidateNotYet;
    char candidate[kMaxWordLength + 2];
    std::memcpy(candidate, s.word, s.position);
    candidate[s.position] = static_cast<char>(c);
    std::memcpy(candidate + s.position + 1, s.word + s.position, s.length - s.position + 1);
    ClearNextWords(d);
    if (Try(d, candidate, out)) return kCandidateFound;
    PruneAlphabet(d, candidate);
    return kCandidateNotYet;
}

// Unlike insertion and replacement, one call goes on through the positions until a word is found
// or none is left.
int Deletion(SpellingDictionary* d, char* out) {
    CandidateState& s = d->candidates;
    for (; s.position < s.length; ++s.position) {
        // Removing either of two equal letters gives the same word, so only the last of a run is
        // removed: "hallo" gives "halo" at position 3.
        if (s.word[s.position] == s.word[s.position + 1]) continue;
        char candidate[kMaxWordLength + 1];
        std::memcpy(candidate, s.word, s.position);
        std::memcpy(candidate + s.position, s.word + s.position + 1, s.length - s.position);
        if (Try(d, candidate, out)) {
            // The next call must resume behind this position, or it would find the same word
            // again.
            ++s.position;
            return kCandidateFound;
        }
    }
    s.phase = kReplacement;
    s.position = 0;
    s.index = 0;
    return kCandidateNotYet;
}

int Replacement(SpellingDictionary* d, char* out) {
    CandidateState& s = d->candidates;
    if (s.index >= d->alphabetCount) {
        ++s.position;
        s.index = 0;
    }
    if (s.position >= s.length) {
        s.phase = kDone;
        return kCandidatesDone;
    }
    const uint8_t c = d->alphabet[s.index++];
    if (c == static_cast<uint8_t>(s.word[s.position])) return kCandidateNotYet;
    char candidate[kMaxWordLength + 1];
    StrCopy(candidate, s.word);
    candidate[s.position] = static_cast<char>(c);
    ClearNextWords(d);
    if (Try(d, candidate, out)) return kCandidateFound;
    PruneAlphabet(d, candidate);
    return kCandidateNotYet;
}

}  // namespace

// Also tests the first candidate. The state belongs to the dictionary, so a new start abandons a
// sequence still running on it.
int StartCandidates(SpellingDictionary* d, const char* word, char* out) {
    CandidateState& s = d->candidates;
    s.phase = kCapital;
    s.position = 0;
    s.index = 0;
    StrCopyN(s.word, word, kMaxWordLength);
    s.word[kMaxWordLength] = 0;
    s.length = static_cast<int>(std::strlen(s.word));
    return NextCandidate(d, out);
}

// kCandidateNotYet means only that this step gave no word; kCandidatesDone ends the sequence.
int NextCandidate(SpellingDictionary* d, char* out) {
    CandidateState& s = d->candidates;
    out[0] = 0;
    switch (s.phase) {
        case kCapital: {
            s.phase = kTransposition;
            if (!IsLowerLetter(s.word[0])) return kCandidateNotYet;
            char candidate[kMaxWordLength + 1];
            StrCopy(candidate, s.word);
            candidate[0] = static_cast<char>(CharToUpper(static_cast<uint8_t>(candidate[0])));
            return Try(d, candidate, out) ? kCandidateFound : kCandidateNotYet;
        }
        case kTransposition: {
            if (s.position + 1 >= s.length) {
                s.phase = kInsertion;
                s.position = 0;
                s.index = 0;
                return kCandidateNotYet;
            }
            char candidate[kMaxWordLength + 1];
            StrCopy(candidate, s.word);
            const char c = candidate[s.position];
            candidate[s.position] = candidate[s.position + 1];
            candidate[s.position + 1] = c;
            ++s.position;
            // position has already moved on, so this compares the two swapped letters; equal ones
            // would give back the unchanged word.
            if (c == candidate[s.position - 1]) return kCandidateNotYet;
            return Try(d, candidate, out) ? kCandidateFound : kCandidateNotYet;
        }
        case kInsertion:
            return Insertion(d, out);
        case kDeletion:
            return Deletion(d, out);
        case kReplacement:
            return Replacement(d, out);
        default:
            return kCandidatesDone;
    }
}

namespace {

constexpr uint16_t kRestart = 11;  // step 0 again, keeping the first form
constexpr char kSharpS = '\xDF';

bool IsGerman(const SpellChecker* checker) { return std::strstr(checker->mainPath, "german") != nullptr; }

// Also true for a word without letters, such as "12".
bool IsAllCapitals(const char* word) {
    for (const char* c = word; *c; ++c)
        if (CharToUpper(static_cast<uint8_t>(*c)) != static_cast<uint8_t>(*c)) return false;
    return true;
}

// Replaces the first occurrence of `from` by `to` in a word of at most
// kMaxWordLength bytes; false when there is none or it would not fit.
bool ReplaceFirst(char* word, const char* from, const char* to) {
    char* at = std::strstr(word, from);
    const size_t n = std::strlen(word);
    const size_t fromLength = std::strlen(from);
    const size_t toLength = std::strlen(to);
    if (!at || n - fromLength + toLength > kMaxWordLength) return false;
    // Moves the tail with its end zero; the ranges can overlap. For "ss" to one byte in "Strasse"
    // (n = 7, found at 4), 7 - 4 - 2 + 1 = 2 bytes move from index 6 to 5.
    std::memmove(at + toLength, at + fromLength, n - (at - word) - fromLength + 1);
    std::memcpy(at, to, toLength);
    return true;
}

// The change of the word before the run of an even step; false when the
// sequence is exhausted.
bool ChangeWord(SpellChecker* c) {
    // A step whose change does not apply names a later step and loops. "HAUS" is run as written,
    // then as "haus" (2), "Haus" (4) and "haus" again (6); "Haus" goes from 2 directly to 6.
    for (;;) {
        switch (c->suggestionStep) {
            case 2:
                // The second test excludes words that lowering does not change, such as numbers.
                // The suggestion buffer is only scratch space here.
                if (IsAllCapitals(c->word) && !IsAllCapitals(LowerCaseString(StrCopy(c->suggestion, c->word)))) {
                    StrToLower(c->word);
                    return true;
                }
                c->suggestionStep = 6;
                break;
            case 4:
                if (!IsCapitalLetter(static_cast<uint8_t>(c->word[0])) && IsLowerLetter(c->word[0])) {
                    c->word[0] = static_cast<char>(CharToUpper(static_cast<uint8_t>(c->word[0])));
                    return true;
                }
                c->suggestionStep = 6;
                break;
            case 6:
                if (IsCapitalLetter(static_cast<uint8_t>(c->word[0]))) {
                    c->word[0] = static_cast<char>(CharToLower(static_cast<uint8_t>(c->word[0])));
                    return true;
                }
                c->suggestionStep = 8;
                break;
            case 8:
                if (IsGerman(c) && ReplaceFirst(c->word, "ss", "\xDF")) return true;
                c->suggestionStep = 10;
                break;
            default: {
                char* sharp = std::strchr(c->firstForm, kSharpS);
                if (!IsGerman(c) || !sharp) return false;
                // The copy has to come before the '#', so that word keeps its sharp s while
                // firstForm loses it. Each sharp s thus allows one restart, and the sequence ends
                // when none is left.
                StrCopy(c->word, c->firstForm);
                *sharp = '#';  // counts only once
                c->suggestionStep = kRestart;
                return true;
            }
        }
    }
}

}  // namespace

int NextSuggestion(SpellChecker* c, char* out) {
    out[0] = 0;
    if (!c) return 0;
    c->suggestion[0] = 0;
    SpellingDictionary* d = c->dictionary;
    if (c->suggestionStep == 0) {
        StrCopy(c->firstForm, c->word);
        // The first pass tries "ss" for a sharp s; the restart from ChangeWord skips this block
        // and runs with the sharp s itself.
        if (IsGerman(c)) ReplaceFirst(c->word, "\xDF", "ss");
    }
    if (c->suggestionStep == kRestart) c->suggestionStep = 0;
    int result;
    // An even step starts a run over the current word and becomes odd; odd steps continue it. When
    // the run is done, the step becomes even again and ChangeWord prepares the next word.
    if (c->suggestionStep % 2 == 0) {
        result = StartCandidates(d, c->word, c->suggestion);
        ++c->suggestionStep;
    } else {
        result = NextCandidate(d, c->suggestion);
    }
    if (result == kCandidateFound) {
        StrCopy(out, c->suggestion);
        // Step 3 is the run over the lowered form of a word in capitals, so its finds go back to
        // capitals.
        if (c->suggestionStep == 3) StrToUpper(out);
        return 1;
    }
    // Returns with out empty, so the caller regains control between lookups and must not take 1 as
    // a suggestion.
    if (result == kCandidateNotYet) return 1;
    ++c->suggestionStep;
    return ChangeWord(c) ? 1 : 0;
}
